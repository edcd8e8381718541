/*
 * Builds the club statistics requests for one game number and turns the replies into the
 * Statistics window's lines and the main window's indicator. StatisticsClient posts the bodies
 * built by the free functions over a shared ClubTransport and parses the counter record. The
 * indicator works in three steps: IndicatorFigure picks a figure from the minute,
 * ReadIndicatorFigure fetches the statistics, a board's leader or the member count, and
 * ShowIndicatorFigure turns those reads into the view without touching the network.
 */
#include "online/statistics.h"

#include <cfenv>
#include <cmath>
#include <vector>

#include "club/address_cipher.h"
#include "club/club_wire.h"
#include "online/account_fields.h"
#include "online/board_client.h"

namespace tarnel {
namespace {

// Indexed by figure - 1. Figure 6 is always drawn as 7, so its entry is never used.
constexpr int kCycleGames = 20;
// Figures 1 to 7 draw their digits in these sets.
constexpr const char* kDigitSets[] = {"GRClock", "GAClock", "GGClock", "GYClock",
                                      "GVClock", "GLClock", "GNClock"};

}  // namespace

GameCounters GameReportCounters(const FinishedStatGame& game) {
  using namespace stat_counter;
  // Counter number n sits at index n - 1. No case sets counters 7 to 12, so they are sent as zero.
  GameCounters c{};
  switch (game.Kind) {
    case StatGameKind::Computer:
      c[kGamesWithPc - 1] = 1;
      // Games 20, 40 and so on each close a cycle of twenty; game 0 or a negative number counts no
      // cycle.
      if (game.GameNo > 0 && game.GameNo % kCycleGames == 0) c[kCyclesWithPc - 1] = 1;
      // Positive scores add to the points the people won. Negative ones add their size to the
      // points lost: a score of -35 adds 35 to counter 4.
      if (game.GameScore > 0) c[kPeopleWon - 1] = game.GameScore;
      if (game.GameScore < 0) c[kPeopleLost - 1] = -game.GameScore;
      break;
    case StatGameKind::NetworkHost:
      // Only the hosting side counts a network game; the joining side adds nothing.
      c[kNetGames - 1] = 1;
      break;
    case StatGameKind::NetworkGuest:
      break;
    case StatGameKind::Tournament:
      if (game.TournamentCounts) c[kOnlineGames - 1] = 1;
      break;
  }
  return c;
}

std::string ReadStatisticsLines(int gid) {
  return PostFieldsLines({{"gid", std::to_string(gid)}});
}

std::string StartReportBody(int gid, bool unique) {
  return PostTextBody(
      {{"gid", std::to_string(gid)}, {"stat1", "1"}, {"stat2", unique ? "1" : "0"}});
}

std::string LikeReportBody(int gid, std::string_view nick) {
  return PostTextBody({{"gid", std::to_string(gid)}, {"stat3", "1"}, {"stat4", std::string(nick)}});
}

std::string GameReportBody(int gid, const GameCounters& counters) {
  std::vector<ClubField> fields{{"gid", std::to_string(gid)}};
  for (int i = 0; i < kStatCounters; ++i)
    fields.emplace_back("R" + std::to_string(i + 1), std::to_string(counters[i]));
  return PostTextBody(fields);
}

bool ReadStatisticsReply(std::string_view reply, int gid, TQelStat& stat) {
  stat = TQelStat{};
  stat.GID = gid;
  std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', 1);
  // A page without the record (an error page served as 200) is no statistics, not zeros.
  if (records.empty()) return false;
  const ClubRecord& r = records.front();
  // Parsing into a copy means a bad token leaves `stat` reset, with only GID set, instead of half
  // filled.
  TQelStat read = stat;
  std::int32_t* numbers[] = {&read.Stat1, &read.Stat2, &read.Stat3};
  // Tokens 1 to 3 are the starts, unique starts and likes, token 4 is the last liker, and tokens 5
  // to 16 are the twelve counters.
  for (int t = 1; t <= 3; ++t) {
    std::optional<std::int32_t> v = ParseClubInt(r.Token(t));
    if (!v) return false;
    *numbers[t - 1] = *v;
  }
  read.Stat4 = r.Token(4);
  for (int i = 0; i < kStatCounters; ++i) {
    std::optional<std::int32_t> v = ParseClubInt(r.Token(5 + i));
    if (!v) return false;
    read.StatX[i] = *v;
  }
  // The reserved fields are read only when present: older servers end the record early.
  if (!r.Token(17).empty()) {
    std::optional<std::int32_t> v = ParseClubInt(r.Token(17));
    if (!v) return false;
    read.StatY = *v;
  }
  read.StatZ = r.Token(18);
  stat = read;
  return true;
}

StatisticsClient::StatisticsClient(ClubTransport& transport, const ClubAddresses& addresses,
                                   int gid)
    : transport_(transport), addresses_(addresses), gid_(gid) {}

bool StatisticsClient::Read(TQelStat& stat) {
  stat = TQelStat{};
  stat.GID = gid_;
  // Set on the shared transport, so the time-out also applies to later requests made through it.
  transport_.SetReadTimeout(kStatReadTimeout);
  std::optional<std::string> reply =
      transport_.PostFields(addresses_.StatAddressPlain, ReadStatisticsLines(gid_));
  return reply && ReadStatisticsReply(*reply, gid_, stat);
}

bool StatisticsClient::Report(const std::string& body) {
  std::optional<std::string> reply = transport_.PostText(addresses_.StatAddressPlain, body);
  return reply && ReadReportReply(*reply);
}

bool StatisticsClient::ReportStart(bool unique) {
  return Report(StartReportBody(gid_, unique));
}

bool StatisticsClient::ReportLike(std::string_view nick) {
  return Report(LikeReportBody(gid_, nick));
}

bool StatisticsClient::ReportGame(const GameCounters& counters) {
  return Report(GameReportBody(gid_, counters));
}

bool ReportStartUp(StatisticsClient& client, bool uniqueStartReported, bool& save) {
  // Already reported: this run sends a plain start whose result is ignored, the flag stays true
  // and nothing needs saving.
  if (uniqueStartReported) {
    save = false;
    client.ReportStart(false);
    return true;
  }
  // A unique start is attempted, so the settings are saved either way. A failed send returns
  // false, and the next run tries the unique start again.
  save = true;
  return client.ReportStart(true);
}

bool NickNeedsAsking(std::string_view passportNick) {
  return passportNick == kIncognito;
}

bool LikeNickAcceptable(std::string_view nick) {
  return CheckAccountField(nick, AccountField::Nick) != Lamp::Red;
}

bool LikeGame(StatisticsClient& client, std::string_view nick, TQelStat& shown) {
  if (!client.ReportLike(nick)) return false;
  // The window's copy is updated locally, not read again from the server.
  ++shown.Stat3;
  shown.Stat4 = nick;
  return true;
}

std::array<StatLine, kStatLines> StatisticsLines(const std::optional<TQelStat>& stat) {
  std::array<StatLine, kStatLines> lines{{{rows::kNumberOfStarts, ""},
                                          {rows::kNumberOfUniqueStarts, ""},
                                          {rows::kLikes, ""},
                                          {rows::kLastLike, ""},
                                          {rows::kGamesWithPc, ""},
                                          {rows::kCyclesWithPc, ""},
                                          {rows::kPeopleWins, ""},
                                          {rows::kPeopleLosses, ""},
                                          {rows::kGamesNet, ""},
                                          {rows::kGamesOnline, ""}}};
  if (!stat) {
    lines[0].Value = kNoConnect;
    return lines;
  }
  lines[0].Value = std::to_string(stat->Stat1);
  lines[1].Value = std::to_string(stat->Stat2);
  lines[2].Value = std::to_string(stat->Stat3);
  lines[3].Value = stat->Stat4;
  for (int i = 0; i < 6; ++i)
    lines[4 + i].Value = std::to_string(stat->StatX[i]);
  return lines;
}

int IndicatorFigure(int minute) {
  // A negative minute is also folded into 0..6, then shifted to 1..7, and 6 becomes 7. Minutes 12
  // and 13 both give 7; minute 14 gives 1.
  const int figure = ((minute % 7) + 7) % 7 + 1;
  return figure == 6 ? 7 : figure;
}

namespace {

// The platform's rounding: halves go to the even neighbour.
long long RoundHalfEven(double x) {
  // The caller's rounding mode is saved and restored around the rounding.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(mode);
  return static_cast<long long>(r);
}

}  // namespace

ScaledCount ScaleCount(long long value) {
  // Values up to 999, negatives included, are written whole. Rounding can reach 1000 within a
  // step: 999'600 gives 999.6 and shows as 1000K, while 2'500 gives 2.5 and shows as 2K.
  if (value <= 999) return {std::to_string(value), 0};
  if (value <= 999'999) return {std::to_string(RoundHalfEven(value / 1e3)), 'K'};
  if (value <= 999'999'999) return {std::to_string(RoundHalfEven(value / 1e6)), 'M'};
  return {std::to_string(RoundHalfEven(value / 1e9)), 'G'};
}

long long DynamicIq(const TQelStat& stat) {
  const double won = stat.StatX[stat_counter::kPeopleWon - 1];
  const double lost = stat.StatX[stat_counter::kPeopleLost - 1];
  // Example: 300 points won and 100 lost give 100 * 100 / 400 = 25.
  if (won + lost == 0) return 0;
  return RoundHalfEven(100.0 * lost / (won + lost));
}

BoardLeader StatisticsClient::ReadBoardLeader(int board) {
  BoardLeader leader;
  BoardList list;
  // A new BoardClient on the same transport and addresses reads the whole board, but only the
  // first entry is used. An unfilled first entry leaves Empty true.
  leader.Read = BoardClient(transport_, addresses_).ReadBoard(board, list);
  if (!leader.Read || !list[0].Filled()) return leader;
  leader.Empty = false;
  leader.Score = list[0].Score;
  leader.Nick = list[0].Nick;
  leader.Country = list[0].Country;
  return leader;
}

// Example: game 12 gives boards 12, 112 and 312 for figures 3, 4 and 5.
int IndicatorBoard(int figure, int gameNumber) {
  switch (figure) {
    case 3:
      return gameNumber;
    case 4:
      return gameNumber + 100;
    case 5:
      return gameNumber + 300;
    default:
      return 0;
  }
}

IndicatorReads ReadIndicatorFigure(StatisticsClient& client, int figure,
                                   const std::function<int()>& countMembers) {
  IndicatorReads reads;
  if (figure == 1 || figure == 2) {
    TQelStat stat;
    if (client.Read(stat)) reads.Stat = stat;
  } else if (const int board = IndicatorBoard(figure, client.GameNumber())) {
    reads.Leader = client.ReadBoardLeader(board);
  } else {
    reads.MemberCount = countMembers ? countMembers() : -1;
  }
  return reads;
}

IndicatorView ShowIndicatorFigure(int figure, const IndicatorReads& reads) {
  // The figure must be 1 to 7 to index the digit sets. Six is drawn as 7, as IndicatorFigure does.
  if (figure == 6) figure = 7;
  IndicatorView v;
  v.Figure = figure;
  v.DigitSet = kDigitSets[figure - 1];
  switch (figure) {
    case 1:
    case 2:
      v.HintRow = figure == 1 ? rows::kDynamicIq : rows::kFigureGamesWithPc;
      v.Small = figure == 1 ? "IQ" : "D";
      v.Icon = IndicatorIcon::Windows;
      if (!reads.Stat) {
        v.Connected = false;
        v.HintTail = ": NO CONNECT";
        v.Number = "00";
        break;
      }
      if (figure == 1) {
        v.Number = std::to_string(DynamicIq(*reads.Stat));
      } else {
        ScaledCount c = ScaleCount(reads.Stat->StatX[stat_counter::kGamesWithPc - 1]);
        v.Number = c.Digits;
        v.Letter = c.Letter;
      }
      break;
    case 3:
    case 4:
    case 5:
      v.HintRow = figure == 3   ? rows::kBestWindowsPlayer
                  : figure == 4 ? rows::kBestAndroidPlayer
                                : rows::kBestAccountPlayer;
      v.Icon = figure == 3   ? IndicatorIcon::Windows
               : figure == 4 ? IndicatorIcon::Android
                             : IndicatorIcon::Account;
      // The number stays 0 on a failed read or an empty board. For an empty board the tail is the
      // word row, not text.
      v.Number = "0";
      if (!reads.Leader.Read) {
        v.Connected = false;
        v.HintTail = "NO CONNECT";
      } else if (reads.Leader.Empty) {
        v.HintTailIsEmptyBoard = true;
      } else {
        v.HintTail = reads.Leader.Nick;
        v.Number = std::to_string(reads.Leader.Score);
        if (figure == 3) v.Flag = reads.Leader.Country;
      }
      break;
    default:
      v.HintRow = rows::kClubMembers;
      v.Icon = IndicatorIcon::Account;
      // Covers figure 7; a negative count means the count failed.
      if (reads.MemberCount < 0) {
        v.Connected = false;
        v.HintTail = " NO CONNECT";
        v.Number = "0";
      } else {
        v.Number = std::to_string(reads.MemberCount);
      }
      break;
  }
  return v;
}

}  // namespace tarnel
