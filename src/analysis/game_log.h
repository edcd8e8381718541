// The log of a finished game: every deal and every card played, kept as a small text file per
// game under History/Games/ so the game can be replayed and analysed afterwards. The history
// files themselves are left as they are; the log names the history line it belongs to.
//
// The file, Windows-1251, lines ended by CR LF:
//   TarnelGameLog 1
//   kind computer|network|rated|tournament
//   history <the history record line, may be empty>
//   player1 <name>
//   player2 <name>
//   round <hand size 6|10> <first leader 1|2>
//   deck <36 card codes, two bytes each, separated by spaces>
//   plays <seat><card> ...            (e.g. "1Тч 2кп"; may be empty)
//   score <seat 1> <seat 2>
//   ... one round block per round ...
//   totals <seat 1> <seat 2>
//   end
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/table_state.h"
#include "platform/file_system.h"

namespace tarnel::analysis {

struct LoggedCard {
  int Seat = 0;  // 1 the computer or the opponent, 2 the local player
  CardCode Card = EmptyCard;
  bool operator==(const LoggedCard&) const = default;
};

struct LoggedRound {
  int HandSize = 6;  // 6 or 10
  // Index 1..36 in dealing order: seat 1's hand, seat 2's hand, then the stock; [36] is the
  // face-up bottom card whose suit is trump. Index 0 unused.
  std::array<CardCode, 37> Deck{};
  int FirstLeader = 1;              // the seat that leads the first trick
  std::vector<LoggedCard> Plays;    // every card played, in order
  std::array<int, 3> RoundScore{};  // [1], [2] as the round scored them
  bool operator==(const LoggedRound&) const = default;
};

struct GameLog {
  int Version = 1;
  std::string Kind;              // "computer", "network", "rated", "tournament"
  std::string HistoryLine;       // the history record line written for this game ("" if none)
  std::string Player1, Player2;  // names, Windows-1251
  std::vector<LoggedRound> Rounds;
  std::array<int, 3> Totals{};
  bool operator==(const GameLog&) const = default;
};

inline constexpr char kGameLogFolder[] = "History/Games";  // under the folder that holds History/
inline constexpr int kGameLogVersion = 1;
inline constexpr int kGameLogsKept = 1000;
// A log is a few kilobytes; anything far larger is not one of ours.
inline constexpr std::size_t kGameLogMaxBytes = 64 * 1024;

struct GameLogRead {
  std::optional<GameLog> Log;
  std::string Error;  // clear text for people when refused
};

// Parses a log's bytes; refuses anything damaged, truncated or inconsistent.
GameLogRead ParseGameLog(std::string_view bytes);
GameLogRead ReadGameLog(const std::filesystem::path& file);
GameLogRead ReadGameLog(FileSystem& fs, const std::filesystem::path& file);
std::string WriteGameLogText(const GameLog& log);  // the file's bytes

// The file name of a new log: "G" + 8-digit sequence number + ".tgl"; numbers rise with time.
std::string GameLogFileName(int number);
// Writes the log as a new file (atomic), then removes the oldest beyond the newest `keep`.
// False, removing nothing, when it could not be written.
bool SaveGameLog(FileSystem& fs, const std::filesystem::path& dataFolder, const GameLog& log,
                 int keep = kGameLogsKept);
// The same in a folder of logs given whole (self-play).
bool SaveGameLogIn(FileSystem& fs, const std::filesystem::path& folder, const GameLog& log,
                   int keep = kGameLogsKept);
// The log whose history line is `historyLine` (the newest when several).
std::optional<std::filesystem::path> FindLogForHistoryLine(const std::filesystem::path& dataFolder,
                                                           std::string_view historyLine);
std::optional<std::filesystem::path> LatestGameLog(const std::filesystem::path& dataFolder);

// Collects a game's log from what the table does: each deal, each card and each round's score.
class GameLogRecorder {
 public:
  // A new game of `kind` between `player1` (seat 1) and `player2` (seat 2).
  void StartGame(std::string kind, std::string player1, std::string player2);
  // A round was dealt: the hands, the stock and the first leader as the state holds them. A
  // state that is not a round just dealt is ignored.
  void RoundDealt(const TTableState& state);
  void CardPlayed(int seat, CardCode card);
  // The round's score is counted (RoundScore set).
  void RoundScored(const TTableState& state);
  // The game is over: the log with its totals and history line; the recorder stops.
  GameLog Finish(const TTableState& state, std::string historyLine);
  bool Recording() const { return recording_; }
  const GameLog& Log() const { return log_; }

 private:
  GameLog log_;
  bool recording_ = false;
};

}  // namespace tarnel::analysis
