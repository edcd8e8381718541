/*
 * Builds what a finished tournament game leaves: the history record from the standings before and
 * after the game, the statistics report, and the checked path of a player's picture.
 */
#include "tournament/tour_record.h"

#include "tournament/tour_session.h"

namespace tarnel::tournament {

FinishedGame TournamentHistoryRecord(std::string_view ownName, std::string_view opponentName,
                                     const Standing& before, const std::optional<Standing>& after) {
  FinishedGame game;
  game.Kind = HistoryKind::Tournament;
  game.PlayerName = std::string(ownName);
  game.OpponentName = std::string(opponentName);
  game.SelectedPlayer = kTournamentPlayer;
  // Example: before has Score 100 and Kon 12, after has Score 112 and Kon 13. The record gets
  // GameNo 13, PrevGames "12", GameScore 12 and GeneralScore 112.
  const Standing now = after.value_or(before);
  game.GameNo = now.Kon;
  game.PrevGames = std::to_string(before.Kon);
  game.GameScore = now.Score - before.Score;
  game.GeneralScore = now.Score;
  game.Rating = now.Rating;
  return game;
}

FinishedStatGame TournamentStatGame(int seatNo, int gameNo, int gameScore) {
  FinishedStatGame played;
  played.Kind = StatGameKind::Tournament;
  played.GameNo = gameNo;
  played.GameScore = gameScore;
  // Only the first seat's report counts toward the tournament.
  played.TournamentCounts = seatNo == 1;
  return played;
}

std::optional<std::filesystem::path> PlayerPicturePath(const std::filesystem::path& programFolder,
                                                       std::string_view nick) {
  if (nick.empty() || nick == "." || nick == "..") return std::nullopt;
  // Example: "a/b" gives nothing, while "ann" gives "ann.bmp" in the history folder.
  for (const char c : nick)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  return programFolder / kHistoryFolder / (std::string(nick) + ".bmp");
}

}  // namespace tarnel::tournament
