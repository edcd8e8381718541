/*
 * Tests the statistics client against a scripted transport that replays queued replies and records
 * every request. Reports of starts, likes and finished games go as plain text bodies to the
 * statistics address and succeed only on an "ok" reply. Reads send fields, set a read time-out and
 * parse the first dollar record into a TQelStat, which is reset even when the read fails. The
 * indicator tests cover the per-minute figure choice, the scaling of counts with K, M or G, and
 * the request each figure makes. They also cover how each figure shows its values or NO CONNECT.
 */
#include "online/statistics.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Answers each POST with the next queued reply (nothing: a failed connection) and keeps what was
// sent.
class ScriptedTransport : public ClubTransport {
 public:
  // Each POST takes the front entry; an entry without a value, or an empty queue, stands for a
  // connection that failed.
  std::deque<std::optional<std::string>> Replies;
  std::vector<std::string> Sent;
  std::vector<std::string> Addresses;
  std::chrono::milliseconds Timeout{0};

  // The prefix records which POST kind was used, so tests can tell text bodies from field reads.
  std::optional<std::string> PostText(const std::string& address, std::string_view body) override {
    return Answer(address, "text:" + std::string(body));
  }
  std::optional<std::string> PostFields(const std::string& address,
                                        std::string_view lines) override {
    return Answer(address, "fields:" + std::string(lines));
  }
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }
  void SetReadTimeout(std::chrono::milliseconds timeout) override { Timeout = timeout; }

 private:
  // Address and body are stored before the reply is chosen, so a failed connection still leaves a
  // trace of what was attempted.
  std::optional<std::string> Answer(const std::string& address, std::string sent) {
    Addresses.push_back(address);
    Sent.push_back(std::move(sent));
    if (Replies.empty()) return std::nullopt;
    std::optional<std::string> r = Replies.front();
    Replies.pop_front();
    return r;
  }
};

// Only the address set matters here; the scripted transport never opens a connection to it.
ClubAddresses StatOnly() {
  return ClubAddressesFor("http://127.0.0.1:1");
}

TEST(StatisticsReports, ReplyRuleIgnoresTheCharacterAfterTheLastDollar) {
  struct Case {
    std::string Reply;
    bool Ok;
  };
  // The reply is judged from its last dollar that has text after it. One character after that
  // dollar is skipped, and the next two must read "ok".
  const Case cases[] = {
      {"$ ok#", true},       {"$ ok", true},       {"$xok#tail", true},
      {"$ok#", false},   // "ok" directly after the dollar: the first character is skipped
      {"$ ok#$", true},  // a dollar at the very end is not the one read
      {"$ ok#$ no#", false}, {"$ no#$ ok#", true}, {"ok", false},
      {"", false},           {"$ o#k", false},
  };
  for (const Case& c : cases) {
    ScriptedTransport wire;
    ClubAddresses a = StatOnly();
    StatisticsClient client(wire, a, 33);
    wire.Replies = {c.Reply};
    EXPECT_EQ(client.ReportStart(false), c.Ok) << c.Reply;
  }
}

TEST(StatisticsReports, BodiesGoRawToTheStatisticsScript) {
  ScriptedTransport wire;
  ClubAddresses a = StatOnly();
  StatisticsClient client(wire, a, 33);
  // A unique start sets stat2 to 1 and a plain start sets it to 0; stat1 is 1 in both.
  client.ReportStart(true);
  client.ReportStart(false);
  client.ReportLike("Vera");
  // The twelve counters go out in order as R1 to R12, zeros included.
  GameCounters c{};
  c[0] = 1;
  c[2] = 120;
  client.ReportGame(c);
  const std::vector<std::string> expected = {
      "text:gid=33&stat1=1&stat2=1",
      "text:gid=33&stat1=1&stat2=0",
      "text:gid=33&stat3=1&stat4=Vera",
      "text:gid=33&R1=1&R2=0&R3=120&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
  };
  EXPECT_EQ(wire.Sent, expected);
  for (const std::string& to : wire.Addresses)
    EXPECT_EQ(to, a.StatAddressPlain);
  EXPECT_EQ(wire.Timeout.count(), 0) << "only the read sets the time-out";
}

TEST(StatisticsReports, CountersOfAFinishedGame) {
  struct Case {
    const char* What;
    FinishedStatGame Game;
    GameCounters Expected;
  };
  using K = StatGameKind;
  // Counter 0 marks a game against the computer, and counter 1 marks every game number divisible
  // by 20. Counter 2 takes the points of a win and counter 3 the size of a loss. Counter 4 marks a
  // network host and counter 5 the counting side of a tournament. A network guest and the other
  // tournament side report nothing.
  const Case cases[] = {
      {"won against the computer", {K::Computer, 7, 150, false}, {1, 0, 150, 0}},
      {"lost against the computer", {K::Computer, 3, -70, false}, {1, 0, 0, 70}},
      {"a draw reports no points", {K::Computer, 5, 0, false}, {1, 0, 0, 0}},
      {"the twentieth game closes a cycle", {K::Computer, 20, 30, false}, {1, 1, 30, 0}},
      {"the fortieth too", {K::Computer, 40, -10, false}, {1, 1, 0, 10}},
      {"the twenty-first does not", {K::Computer, 21, 10, false}, {1, 0, 10, 0}},
      {"network host", {K::NetworkHost, 20, 90, false}, {0, 0, 0, 0, 1}},
      {"network guest", {K::NetworkGuest, 20, 90, false}, {}},
      {"tournament, the counting side", {K::Tournament, 20, 90, true}, {0, 0, 0, 0, 0, 1}},
      {"tournament, the other side", {K::Tournament, 20, 90, false}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameReportCounters(c.Game), c.Expected) << c.What;
}

TEST(StatisticsReports, StartReportCountsTheUniqueStartUntilOneSucceeds) {
  struct Case {
    bool Reported;
    std::optional<std::string> Reply;
    std::string Sent;
    bool ReportedAfter;
    bool Save;
  };
  // Until a unique start has been counted, each start asks for one and sets save to true, whether
  // the report succeeds or not. The flag turns true only on an "ok" reply.
  const Case cases[] = {
      {false, "$ ok#", "text:gid=33&stat1=1&stat2=1", true, true},
      {false, std::nullopt, "text:gid=33&stat1=1&stat2=1", false, true},
      {false, "$ no#", "text:gid=33&stat1=1&stat2=1", false, true},
      // Once counted, every start is plain and a failure changes nothing.
      {true, std::nullopt, "text:gid=33&stat1=1&stat2=0", true, false},
      {true, "$ ok#", "text:gid=33&stat1=1&stat2=0", true, false},
  };
  for (const Case& c : cases) {
    ScriptedTransport wire;
    ClubAddresses a = StatOnly();
    StatisticsClient client(wire, a, 33);
    wire.Replies = {c.Reply};
    // Save starts at the opposite of the expected value, so the check proves the call writes it.
    bool save = !c.Save;
    EXPECT_EQ(ReportStartUp(client, c.Reported, save), c.ReportedAfter) << c.Sent;
    EXPECT_EQ(save, c.Save) << c.Sent;
    ASSERT_EQ(wire.Sent.size(), 1u);
    EXPECT_EQ(wire.Sent[0], c.Sent);
  }
}

TEST(StatisticsRead, RecordFillsTheCountersAndFailuresLeaveTheReset) {
  struct Case {
    std::optional<std::string> Reply;
    bool Ok;
    std::int32_t Starts;
    std::string LastLike;
    std::int32_t Games;
    std::int32_t Online;
  };
  // In each well-formed record the first three numbers fill Stat1 to Stat3, the next token is the
  // last liker, and the numbers after it fill StatX.
  const Case cases[] = {
      {"<p>$12 5 3 Vera 40 2 900 300 6 1 0 0 0 0 0 0 0 *", true, 12, "Vera", 40, 1},
      // No liker yet: two spaces in a row give the empty token.
      {"$7 7 0  1 0 0 0 0 0 0 0 0 0 0 0 0 *", true, 7, "", 1, 0},
      // Only the first record counts.
      {"$1 1 0 a 2 0 0 0 0 0 0 0 0 0 0 0 0 *$9 9 9 b 9 9 9 9 9 9 9 9 9 9 9 9 9 *", true, 1, "a", 2,
       0},
      {std::nullopt, false, 0, "", 0, 0},
      {"<html>Service unavailable</html>", false, 0, "", 0, 0},
      {"$1 1 0 a x 0 0 0 0 0 0 0 0 0 0 0 0 *", false, 0, "", 0, 0},
      {"$1 1 0 a 1 0 *", false, 0, "", 0, 0},  // counters missing
      {"$99999999999 1 0 a 1 0 0 0 0 0 0 0 0 0 0 0 0 *", false, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    ScriptedTransport wire;
    ClubAddresses a = StatOnly();
    StatisticsClient client(wire, a, 33);
    wire.Replies = {c.Reply};
    TQelStat stat;
    // Stale values are set first to show that every outcome resets the record and stamps the game
    // number.
    stat.Stat1 = 55;
    stat.Stat4 = "old";
    EXPECT_EQ(client.Read(stat), c.Ok) << c.Reply.value_or("(no connection)");
    EXPECT_EQ(stat.GID, 33);
    EXPECT_EQ(stat.Stat1, c.Starts);
    EXPECT_EQ(stat.Stat4, c.LastLike);
    EXPECT_EQ(stat.StatX[0], c.Games);
    EXPECT_EQ(stat.StatX[5], c.Online);
    EXPECT_EQ(wire.Sent, std::vector<std::string>{"fields:gid=33"});
    // The read is a field request with its own time-out, unlike the reports, which leave the
    // time-out alone.
    EXPECT_EQ(wire.Timeout, kStatReadTimeout);
  }
}

TEST(StatisticsWindow, LinesShowTheCountersOrNoConnect) {
  TQelStat s;
  s.Stat1 = 12;
  s.Stat2 = 5;
  s.Stat3 = 3;
  s.Stat4 = "Vera";
  s.StatX = {40, 2, 900, 300, 6, 1, 77, 77, 77, 77, 77, 77};
  const auto lines = StatisticsLines(s);
  const std::pair<int, const char*> expected[] = {
      {rows::kNumberOfStarts, "12"}, {rows::kNumberOfUniqueStarts, "5"}, {rows::kLikes, "3"},
      {rows::kLastLike, "Vera"},     {rows::kGamesWithPc, "40"},         {rows::kCyclesWithPc, "2"},
      {rows::kPeopleWins, "900"},    {rows::kPeopleLosses, "300"},       {rows::kGamesNet, "6"},
      {rows::kGamesOnline, "1"}};
  // Only the first counters reach the window; the values 77 in the later StatX entries never show.
  for (int i = 0; i < kStatLines; ++i) {
    EXPECT_EQ(lines[i].Row, expected[i].first) << i;
    EXPECT_EQ(lines[i].Value, expected[i].second) << i;
  }
  // Without a record the first line says No Connect and all the others stay empty.
  const auto failed = StatisticsLines(std::nullopt);
  EXPECT_EQ(failed[0].Value, "No Connect");
  for (int i = 1; i < kStatLines; ++i)
    EXPECT_EQ(failed[i].Value, "") << i;
}

TEST(StatisticsLike, SuccessCountsTheLikeOnceAndFailureChangesNothing) {
  ScriptedTransport wire;
  ClubAddresses a = StatOnly();
  StatisticsClient client(wire, a, 33);
  TQelStat shown;
  shown.Stat3 = 4;
  shown.Stat4 = "Ann";
  // The first like fails to connect and the second gets "$ok#", which the reply rule rejects; only
  // the third succeeds.
  wire.Replies = {std::nullopt, "$ok#", "$ ok#"};
  EXPECT_FALSE(LikeGame(client, "Vera", shown));
  EXPECT_FALSE(LikeGame(client, "Vera", shown));
  EXPECT_EQ(shown.Stat3, 4);
  EXPECT_EQ(shown.Stat4, "Ann");
  // A successful like adds one to the shown count and names the liker, without reading the record
  // again.
  EXPECT_TRUE(LikeGame(client, "Vera", shown));
  EXPECT_EQ(shown.Stat3, 5);
  EXPECT_EQ(shown.Stat4, "Vera");

  EXPECT_TRUE(NickNeedsAsking("Incognito"));
  EXPECT_FALSE(NickNeedsAsking("Vera"));
  EXPECT_FALSE(LikeNickAcceptable(""));
  EXPECT_FALSE(LikeNickAcceptable("with space"));
  EXPECT_TRUE(LikeNickAcceptable("Vera"));
}

TEST(StatisticsIndicator, FigureFollowsTheMinuteAndSkipsSix) {
  // The figure follows the minute modulo 7: remainders 0 to 4 give figures 1 to 5, and both 5 and
  // 6 give figure 7. For example, 59 leaves 3 and shows figure 4.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2},  {4, 5},  {5, 7},  {6, 7},
                                       {7, 1}, {12, 7}, {13, 7}, {14, 1}, {59, 4}};
  for (auto [minute, figure] : cases)
    EXPECT_EQ(IndicatorFigure(minute), figure) << minute;
}

TEST(StatisticsIndicator, CountsScaleToThousandsMillionsAndThousandsOfMillions) {
  struct Case {
    long long Value;
    const char* Digits;
    char Letter;
  };
  // Below 1000 the value stands as it is; otherwise it is divided by the largest power of 1000 it
  // reaches and rounded. 999999 becomes 999.999 K, which rounds to 1000 K instead of moving up to
  // M.
  const Case cases[] = {
      {0, "0", 0},
      {999, "999", 0},
      {1000, "1", 'K'},
      {1499, "1", 'K'},
      {1500, "2", 'K'},
      {2500, "2", 'K'},  // halves to even
      {999'999, "1000", 'K'},
      {1'000'000, "1", 'M'},
      {1'234'567, "1", 'M'},
      {999'999'999, "1000", 'M'},
      {1'000'000'000, "1", 'G'},
      {2'147'483'647, "2", 'G'},
  };
  for (const Case& c : cases) {
    ScaledCount s = ScaleCount(c.Value);
    EXPECT_EQ(s.Digits, c.Digits) << c.Value;
    EXPECT_EQ(s.Letter, c.Letter) << c.Value;
  }
}

TEST(StatisticsIndicator, EachFigureShowsItsNumberHintAndDigits) {
  TQelStat s;
  s.StatX[0] = 1'234'567;
  // The IQ figure is worked out from StatX[2] and StatX[3]; with 300 and 100 it shows 25.
  s.StatX[2] = 300;
  s.StatX[3] = 100;
  IndicatorReads reads;
  reads.Stat = s;
  reads.MemberCount = 4021;
  reads.Leader = {true, false, "Vera", 1250, "1-001"};
  struct Case {
    int Figure;
    int HintRow;
    const char* Tail;
    const char* Number;
    char Letter;
    const char* Small;
    const char* Digits;
    IndicatorIcon Icon;
  };
  using I = IndicatorIcon;
  // Figure 2 scales StatX[0], so 1234567 shows as 1 M. Figures 3 to 5 show the board leader's nick
  // and score with the icon of their board. Figures 6 and 7 both show the member count.
  const Case cases[] = {
      {1, rows::kDynamicIq, "", "25", 0, "IQ", "GRClock", I::Windows},
      {2, rows::kFigureGamesWithPc, "", "1", 'M', "D", "GAClock", I::Windows},
      {3, rows::kBestWindowsPlayer, "Vera", "1250", 0, "", "GGClock", I::Windows},
      {4, rows::kBestAndroidPlayer, "Vera", "1250", 0, "", "GYClock", I::Android},
      {5, rows::kBestAccountPlayer, "Vera", "1250", 0, "", "GVClock", I::Account},
      {6, rows::kClubMembers, "", "4021", 0, "", "GNClock", I::Account},
      {7, rows::kClubMembers, "", "4021", 0, "", "GNClock", I::Account},
  };
  for (const Case& c : cases) {
    IndicatorView v = ShowIndicatorFigure(c.Figure, reads);
    EXPECT_EQ(v.HintRow, c.HintRow) << c.Figure;
    EXPECT_EQ(v.HintTail, c.Tail) << c.Figure;
    EXPECT_EQ(v.Number, c.Number) << c.Figure;
    EXPECT_EQ(v.Letter, c.Letter) << c.Figure;
    EXPECT_EQ(v.Small, c.Small) << c.Figure;
    EXPECT_EQ(v.DigitSet, c.Digits) << c.Figure;
    EXPECT_EQ(v.Icon, c.Icon) << c.Figure;
    EXPECT_TRUE(v.Connected);
  }
  // Only figure 3 carries the leader's flag code.
  EXPECT_EQ(ShowIndicatorFigure(3, reads).Flag, "1-001");
  EXPECT_EQ(ShowIndicatorFigure(4, reads).Flag, "");
  EXPECT_EQ(ShowIndicatorFigure(1, IndicatorReads{TQelStat{}, {}, 0}).Number, "0")
      << "no points played yet";
}

TEST(StatisticsIndicator, FailedReadsSayNoConnectInTheHint) {
  const IndicatorReads failed;  // nothing read
  struct Case {
    int Figure;
    const char* Tail;
    const char* Number;
  };
  // The NO CONNECT tail differs by figure: a colon for figures 1 and 2, none for 3 and 5, and a
  // leading space for 7. The IQ and game figures also show 00 instead of 0.
  const Case cases[] = {{1, ": NO CONNECT", "00"},
                        {2, ": NO CONNECT", "00"},
                        {3, "NO CONNECT", "0"},
                        {5, "NO CONNECT", "0"},
                        {7, " NO CONNECT", "0"}};
  for (const Case& c : cases) {
    IndicatorView v = ShowIndicatorFigure(c.Figure, failed);
    EXPECT_FALSE(v.Connected) << c.Figure;
    EXPECT_EQ(v.HintTail, c.Tail) << c.Figure;
    EXPECT_EQ(v.Number, c.Number) << c.Figure;
    EXPECT_EQ(v.Letter, 0) << c.Figure;
  }
  // A board that was read but has no entries still counts as connected; it shows 0 and marks the
  // empty-board hint.
  IndicatorReads empty;
  empty.Leader.Read = true;
  IndicatorView v = ShowIndicatorFigure(4, empty);
  EXPECT_TRUE(v.Connected);
  EXPECT_TRUE(v.HintTailIsEmptyBoard);
  EXPECT_EQ(v.Number, "0");
}

TEST(StatisticsIndicator, BoardLeaderIsTheFirstEntryOfTheBoardRead) {
  struct Case {
    std::optional<std::string> Reply;
    bool Read;
    bool Empty;
    long long Score;
    const char* Nick;
  };
  // Score and nick come from the third and fourth tokens of the first entry. An empty reply is an
  // empty board, while a missing reply or a non-numeric score leaves the leader unread.
  const Case cases[] = {
      {"$1 0 1250 Vera 1-001 Moscow M 5.7f # #*$2 0 900 Ann 1-002 Kiev W 5.7f # #*", true, false,
       1250, "Vera"},
      {"", true, true, 0, ""},
      {std::nullopt, false, true, 0, ""},
      {"$1 0 lots Vera 1-001 Moscow M 5.7f # #*", false, true, 0, ""},
  };
  for (const Case& c : cases) {
    ScriptedTransport wire;
    ClubAddresses a = StatOnly();
    wire.Replies = {c.Reply};
    StatisticsClient client(wire, a, 33);
    // Board 4 of game 33 is requested as gid 133 at the board address.
    BoardLeader l = client.ReadBoardLeader(IndicatorBoard(4, 33));
    EXPECT_EQ(l.Read, c.Read) << c.Reply.value_or("-");
    EXPECT_EQ(l.Empty, c.Empty) << c.Reply.value_or("-");
    EXPECT_EQ(l.Score, c.Score) << c.Reply.value_or("-");
    EXPECT_EQ(l.Nick, c.Nick) << c.Reply.value_or("-");
    EXPECT_EQ(wire.Sent, std::vector<std::string>{"fields:gid=133"});
    EXPECT_EQ(wire.Addresses, std::vector<std::string>{a.BoardAddressPlain});
  }
}

TEST(StatisticsIndicator, EachFigureReadsOnlyWhatItShows) {
  struct Case {
    int Figure;
    std::string Sent;  // nothing for the member count
    int Counted;
  };
  // Figures 3, 4 and 5 read boards with gids 33, 133 and 333. Figures 6 and 7 call only the member
  // counter and post nothing.
  const Case cases[] = {
      {1, "fields:gid=33", 0},
      {2, "fields:gid=33", 0},
      {3, "fields:gid=33", 0},
      {4, "fields:gid=133", 0},
      {5, "fields:gid=333", 0},
      {6, "", 1},
      {7, "", 1},
  };
  for (const Case& c : cases) {
    ScriptedTransport wire;
    ClubAddresses a = StatOnly();
    StatisticsClient client(wire, a, 33);
    int counted = 0;
    // The counter lambda records whether it ran; a figure that does not count leaves MemberCount
    // at -1.
    IndicatorReads r = ReadIndicatorFigure(client, c.Figure, [&] {
      ++counted;
      return 17;
    });
    EXPECT_EQ(counted, c.Counted) << c.Figure;
    EXPECT_EQ(wire.Sent,
              c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent})
        << c.Figure;
    if (!wire.Addresses.empty()) {
      EXPECT_EQ(wire.Addresses[0], c.Figure <= 2 ? a.StatAddressPlain : a.BoardAddressPlain)
          << c.Figure;
    }
    EXPECT_EQ(r.MemberCount, c.Counted ? 17 : -1) << c.Figure;
  }
}

}  // namespace
}  // namespace tarnel
