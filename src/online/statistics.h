// The club's global statistics of this game: the start, like and game reports, the read of the
// counters, the "Statistics" window's lines and the main window's rotating indicator. Standard
// library only; requests go through ClubTransport so tests can put faults on the wire.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "club/club_addresses.h"
#include "online/club_transport.h"
#include "ui/words/word_rows.h"

namespace tarnel {

// The shared client's read time-out the statistics read sets (it stays for the run).
inline constexpr std::chrono::milliseconds kStatReadTimeout{3000};
inline constexpr int kStatCounters = 12;
inline constexpr char kIncognito[] = "Incognito";

// The counters of one game number as the server keeps them. StatX[0] is counter 1.
struct TQelStat {
  std::int32_t GID = 0;
  std::int32_t Stat1 = 0;  // starts
  std::int32_t Stat2 = 0;  // unique starts
  std::int32_t Stat3 = 0;  // likes
  std::string Stat4;       // the last member who liked
  std::array<std::int32_t, kStatCounters> StatX{};
  std::int32_t StatY = 0;
  std::string StatZ;
};

// Counter numbers (1-based) of the per-mode counters.
namespace stat_counter {
inline constexpr int kGamesWithPc = 1;
inline constexpr int kCyclesWithPc = 2;
inline constexpr int kPeopleWon = 3;
inline constexpr int kPeopleLost = 4;
inline constexpr int kNetGames = 5;
inline constexpr int kOnlineGames = 6;
}  // namespace stat_counter

using GameCounters = std::array<long long, kStatCounters>;

// Where a finished game was played, as this machine saw it.
enum class StatGameKind {
  Computer,      // against the computer (local club or rated play)
  NetworkHost,   // a network game, on the hosting side
  NetworkGuest,  // a network game, on the joining side: counts nothing
  Tournament,    // an online tournament game
};

struct FinishedStatGame {
  StatGameKind Kind = StatGameKind::Computer;
  int GameNo = 0;  // the game's number in the player's count
  long long GameScore = 0;
  bool TournamentCounts = false;  // the tournament marks this side as the one that counts it
};

// The twelve counters of one finished game.
GameCounters GameReportCounters(const FinishedStatGame& game);

// Request bodies.
std::string ReadStatisticsLines(int gid);  // PostFields
std::string StartReportBody(int gid, bool unique);
std::string LikeReportBody(int gid, std::string_view nick);
std::string GameReportBody(int gid, const GameCounters& counters);

// The statistics record from a read's reply into `stat` (reset first). False when the reply holds
// no record or a counter that is not a number.
bool ReadStatisticsReply(std::string_view reply, int gid, TQelStat& stat);

// The leading entry of a world board as the indicator needs it.
struct BoardLeader {
  bool Read = false;  // the board read went through
  bool Empty = true;  // no entries
  std::string Nick;   // Windows-1251
  long long Score = 0;
  std::string Country;  // "R-NNN"
};

class StatisticsClient {
 public:
  // Both must outlive the client; the statistics address is read at every request.
  StatisticsClient(ClubTransport& transport, const ClubAddresses& addresses, int gid);

  // `stat` is reset before sending and filled from the reply.
  bool Read(TQelStat& stat);
  bool ReportStart(bool unique);
  bool ReportLike(std::string_view nick);
  bool ReportGame(const GameCounters& counters);
  // The first entry of a world board, read through the board script as the indicator shows it.
  BoardLeader ReadBoardLeader(int board);
  int GameNumber() const { return gid_; }

 private:
  bool Report(const std::string& body);
  ClubTransport& transport_;
  const ClubAddresses& addresses_;
  int gid_;
};

// The start report of a run. Returns the new UniqueStartReported; `save` says whether the settings
// are to be written (only when a unique start was attempted).
bool ReportStartUp(StatisticsClient& client, bool uniqueStartReported, bool& save);

// Liking the game.
bool NickNeedsAsking(std::string_view passportNick);
// The nick prompt repeats while this is false.
bool LikeNickAcceptable(std::string_view nick);
// Sends the like; on success `shown` gets one more like and the nick as the last one.
bool LikeGame(StatisticsClient& client, std::string_view nick, TQelStat& shown);

// One line of the "Statistics" window: the label's word row and the value.
struct StatLine {
  int Row = rows::kNone;
  std::string Value;
};
inline constexpr int kStatLines = 10;
inline constexpr char kNoConnect[] = "No Connect";
// `stat` is nothing when the read failed: the first value says so and the rest stay empty.
std::array<StatLine, kStatLines> StatisticsLines(const std::optional<TQelStat>& stat);

// The main window's indicator.
// The figure shown in `minute` (0..59): 1 to 7, never 6.
int IndicatorFigure(int minute);

// A count as the indicator writes it: up to 999 as it is, then rounded thousands with "K",
// millions with "M", thousands of millions with "G".
struct ScaledCount {
  std::string Digits;
  char Letter = 0;  // 0, 'K', 'M' or 'G'
};
ScaledCount ScaleCount(long long value);

// The people's share of points lost to the computer, in whole percent; 0 when nothing was played.
long long DynamicIq(const TQelStat& stat);

enum class IndicatorIcon { Windows, Android, Account };

struct IndicatorView {
  int Figure = 1;
  int HintRow = rows::kNone;
  std::string HintTail;  // after the row's text: a nick, "No" (as a row), or the failure
  bool HintTailIsEmptyBoard = false;  // the tail is row 1036 "No"
  std::string Number;                 // digits, a leading "-" for negatives
  char Letter = 0;                    // figure 2's multiplier
  std::string Small;                  // "IQ" or "D"
  std::string DigitSet;               // "GRClock", ...
  IndicatorIcon Icon = IndicatorIcon::Windows;
  std::string Flag;  // figure 3: the leader's country code
  bool Connected = true;
};

// What the indicator shows for `figure`, from what was read for it.
struct IndicatorReads {
  std::optional<TQelStat> Stat;  // nothing: the read failed
  BoardLeader Leader;            // the figure's board
  int MemberCount = -1;          // -1: the count failed
};
IndicatorView ShowIndicatorFigure(int figure, const IndicatorReads& reads);

// The board each of figures 3 to 5 shows; 0 for the others.
int IndicatorBoard(int figure, int gameNumber);

// Reads what `figure` shows: the statistics, its board's leader or the member count
// (`countMembers` gives -1 on failure).
IndicatorReads ReadIndicatorFigure(StatisticsClient& client, int figure,
                                   const std::function<int()>& countMembers);

}  // namespace tarnel
