#include "analysis/game_log.h"

namespace tarnel::analysis {

GameLogRead ParseGameLog(std::string_view) {
  return {std::nullopt, "not yet"};
}
GameLogRead ReadGameLog(const std::filesystem::path&) {
  return {std::nullopt, "not yet"};
}
GameLogRead ReadGameLog(FileSystem&, const std::filesystem::path&) {
  return {std::nullopt, "not yet"};
}
std::string WriteGameLogText(const GameLog&) {
  return {};
}
std::string GameLogFileName(int) {
  return {};
}
bool SaveGameLog(FileSystem&, const std::filesystem::path&, const GameLog&) {
  return false;
}
std::optional<std::filesystem::path> FindLogForHistoryLine(const std::filesystem::path&,
                                                           std::string_view) {
  return std::nullopt;
}
std::optional<std::filesystem::path> LatestGameLog(const std::filesystem::path&) {
  return std::nullopt;
}
void GameLogRecorder::StartGame(std::string, std::string, std::string) {}
void GameLogRecorder::RoundDealt(const TTableState&) {}
void GameLogRecorder::CardPlayed(int, CardCode) {}
void GameLogRecorder::RoundScored(const TTableState&) {}
GameLog GameLogRecorder::Finish(const TTableState&, std::string) {
  return {};
}

}  // namespace tarnel::analysis
