// Recording a finished game: the new rating, the history line, the club's member line and top
// ten, and the verdict of a completed cycle. The window shows what comes back, in order: the
// history message, the cue, the club message, then the verdict.
//
// Each way of playing is one case of FinishedGame::Kind. A local or network game goes into the
// club file in use; a rated game (AccountState 3) leaves the local club alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "records/club_file.h"
#include "records/history_file.h"
#include "records/local_time.h"
#include "records/records_message.h"
#include "records/verdict.h"

namespace tarnel {

// A tournament game (Kind Tournament) carries what the tournament server reported afterwards:
// GameNo its game count, GameScore the change of its score, Rating its rating.
struct FinishedGame {
  HistoryKind Kind = HistoryKind::Local;
  std::string PlayerName;       // Windows-1251, as admitted
  std::string OpponentName;     // the other seat of a network or tournament game
  std::string EncodedPassword;  // 15 digits
  int SelectedPlayer = 6;       // 1..5 a member, 6 a new player
  int AccountState = 1;
  bool NetworkMode = false;  // the club in use is the network club
  // The rating inputs and the totals, as the game ended.
  std::string PrevGames = "0";
  int GameNo = 1;
  int GameScore = 0;
  long long GeneralScore = 0;
  double Rating = 0.0;  // in rated play: the account's rating after the game
};

// Where a game is recorded.
struct RecordPlaces {
  std::filesystem::path DataFolder;  // holds History/
  std::filesystem::path ClubFile;    // the club file in use
  LocalTime Now;
  std::string_view ShortDateFormat = kDefaultShortDateFormat;
};

struct GameRecord {
  double Rating = 0.0;  // the rating after the game
  std::optional<RecordsMessage> HistoryMessage;
  // The history record line as written ("" when it could not be written).
  std::string HistoryLine;
  // The won or lost cue, played when no verdict follows (empty: none).
  std::string_view Cue;
  std::optional<RecordsMessage> ClubMessage;
  // A completed cycle's verdict, its places settled by the club write.
  std::optional<Verdict> CycleVerdict;
};

// The history line's name: the player, or for a network game both names, own first.
std::string HistoryName(const FinishedGame& game);

GameRecord RecordFinishedGame(FileSystem& files, const RecordPlaces& places,
                              const FinishedGame& game, ClubState& club);

}  // namespace tarnel
