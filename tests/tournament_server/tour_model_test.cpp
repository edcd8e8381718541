// The tournament server's model without sockets: frames, the judge of one game, and a table
// with two scripted seats that run the program's own turn driver, so every game played here is
// also checked from both seats' side.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/rules.h"
#include "seat_bot.h"
#include "tour_config.h"
#include "tour_frames.h"
#include "tour_game.h"
#include "tour_options.h"
#include "tour_table.h"

namespace tarnel::tour {
namespace {

// The text is padded with '#' up to 19 bytes and the 20th byte is the seat digit, so "shello" (6
// bytes) becomes 6 + 13 padding + 1 digit = 20.
TEST(TourFrames, TextsArePaddedToTwentyWithTheSeatDigitLast) {
  EXPECT_EQ(FrameText("shello", 1), "shello#############1");
  EXPECT_EQ(FrameText("O", 2), "O##################2");
  EXPECT_EQ(FrameText("hhod\xD2\xEF", 2), std::string("hhod\xD2\xEF") + std::string(13, '#') + "2");
  // A text of 20 or more keeps its first 19 bytes.
  EXPECT_EQ(FrameText("s12345678901234567890", 1),
            "s123456789012345678"
            "1");
}

// Each case pairs a 20-byte frame with the kind and seat the parser should give it. A missing kind
// means the parser must return nothing: the last byte must be the seat digit 1 or 2, and a '#' or
// '3' there rejects the frame.
TEST(TourFrames, ParsesWhatTheProgramSendsAndNothingLoose) {
  struct Case {
    std::string Frame;
    std::optional<FrameKind> Kind;  // nothing: out of step
    int Seat = 0;
  };
  // Known frame shapes with a bad body still parse, as kUnknown with the seat taken from the last
  // byte. Examples are a claim of seat 3, a move whose card bytes are not a card, or stray bytes
  // after the card.
  const std::vector<Case> cases = {
      {"connect1###########1", FrameKind::kConnect, 1},
      {"connect2###########1", FrameKind::kConnect, 1},  // a claim whose digits differ
      {"connect3###########1", FrameKind::kUnknown, 1},
      {std::string("hhod\xD2\xEF") + std::string(13, '#') + "2", FrameKind::kMove, 2},
      {"hhodXY#############2", FrameKind::kUnknown, 2},
      {std::string("hhod\xD2\xEF") + "#x" + std::string(11, '#') + "2", FrameKind::kUnknown, 2},
      {"hsitkon2###########1", FrameKind::kRoundStart, 1},
      {"O##################2", FrameKind::kGoAhead, 2},
      {"OO#################2", FrameKind::kUnknown, 2},
      {"o  -70   70########1", FrameKind::kSumUp, 1},
      {"bnext##############1", FrameKind::kNextRound, 1},
      {"sany # text here###2", FrameKind::kChat, 2},
      {"TOut###############2", FrameKind::kTimeOut, 2},
      {"disA###############1", FrameKind::kLeave, 1},
      {"hello##############1", FrameKind::kUnknown, 1},
      {"O###################", std::nullopt},
      {"O##################3", std::nullopt},
      {"O#################2#", std::nullopt},
  };
  // The ASSERT on has_value comes first, so Kind and Seat are only read when the parser and the
  // case agree that a frame exists.
  for (const Case& c : cases) {
    std::optional<ClientFrame> f = ParseClientFrame(c.Frame);
    ASSERT_EQ(f.has_value(), c.Kind.has_value()) << c.Frame;
    if (!f) continue;
    EXPECT_EQ(f->Kind, *c.Kind) << c.Frame;
    EXPECT_EQ(f->Seat, c.Seat) << c.Frame;
  }
  // ClaimedSeat is the digit inside the text ("connect2"), kept apart from Seat, which comes from
  // the frame's own last byte (1 here).
  EXPECT_EQ(ParseClientFrame("connect2###########1")->ClaimedSeat, 2);
  EXPECT_EQ(ParseClientFrame(FrameText("hhod\xD2\xEF", 2))->Card, (CardCode{'\xD2', '\xEF'}));
}

// The stream holds three whole frames plus the five-byte tail "disA#", 65 bytes in all. The step
// sizes cut it inside frames, exactly on their edges and across several frames, and 100 delivers
// it whole.
TEST(TourFrames, TheReaderCutsAnySplitOfTheStreamIntoFrames) {
  const std::string stream =
      FrameText("hhod\xD2\xEF", 1) + FrameText("sabcde", 1) + FrameText("O", 1) + "disA#";
  for (std::size_t step : {1u, 7u, 19u, 20u, 40u, 100u}) {
    FrameReader reader;
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < stream.size(); at += step)
      reader.Feed(std::string_view(stream).substr(at, step), [&](std::string_view f) {
        frames.emplace_back(f);
        return true;
      });
    // Whatever the split, exactly three frames come out, and the partial tail stays buffered as
    // Pending() == 5.
    ASSERT_EQ(frames.size(), 3u) << "step " << step;
    EXPECT_EQ(frames[1], "sabcde#############1");
    EXPECT_EQ(reader.Pending(), 5u);
  }
  // Giving up stops at once: the rest of the read is not looked at.
  FrameReader reader;
  int seen = 0;
  // The callback returns false on the second frame (++seen is 2, and 2 < 2 fails), so seen stays 2
  // although a third whole frame was in the same read.
  reader.Feed(stream, [&](std::string_view) { return ++seen < 2; });
  EXPECT_EQ(seen, 2);
}

// The server's notice delay kTimeOutNotice must lie between kMoveClock and kTimeOutLatest, and the
// default options must use exactly that delay.
TEST(TourClock, TheServersTimeOutFallsInsideWhatTheProgramsAllow) {
  // "T" may come no earlier than the silent program's own clock and no later than 30 s.
  EXPECT_GE(kTimeOutNotice, std::chrono::milliseconds(kMoveClock));
  EXPECT_LE(kTimeOutNotice, std::chrono::milliseconds(kTimeOutLatest));
  EXPECT_EQ(kMoveClock, std::chrono::seconds(26));
  EXPECT_EQ(TourServerOptions{}.MoveClock, kTimeOutNotice);
}

TEST(TourConfig, TakesItsKeysAndNamesTheFirstLineItCannot) {
  TourServerOptions options;
  std::string error;
  ASSERT_TRUE(
      ParseTourConfig("# comment\nsecret = abc\r\nlisten = 0.0.0.0\naddress = 10.0.0.1\n"
                      "round_gap_ms = 0\nmax_connections = 64\n",
                      options, error))
      << error;
  EXPECT_EQ(options.Secret, "abc");
  EXPECT_EQ(options.Listen, "0.0.0.0");
  EXPECT_EQ(options.Address, "10.0.0.1");
  EXPECT_EQ(options.RoundGap, std::chrono::milliseconds(0));
  EXPECT_EQ(options.MaxConnections, 64u);
  for (const char* bad : {"secret\n", "round_gap_ms = -1\n", "round_gap_ms = 5x\n",
                          "max_connections = 2\n", "address = a b\n", "colour = red\n"}) {
    EXPECT_FALSE(ParseTourConfig(std::string("listen = 127.0.0.1\n") + bad, options, error)) << bad;
    EXPECT_TRUE(error.starts_with("line 2: bad ")) << error;
  }
}

// A game dealt from a seed with round 1 begun: the leader (seat 1) is to play.
struct BegunGame {
  // random is declared before game, so it is built first and game gets a seeded generator. Begin
  // must give both seats the same round frame. Seat 1's "hsitkon2" start is then relayed as a
  // single delivery.
  explicit BegunGame(int table, std::uint64_t seed) : random(seed), game(table, random) {
    const std::vector<Delivery> round = game.Begin();
    EXPECT_EQ(round.size(), 2u);
    EXPECT_EQ(round[0].Bytes.size(), kRoundFrameSize);
    EXPECT_EQ(round[0].Bytes, round[1].Bytes);
    const std::string start = FrameText("hsitkon2", 1);
    const std::vector<Delivery> relayed = game.Take(1, *ParseClientFrame(start), start);
    EXPECT_EQ(relayed.size(), 1u);
  }
  // Each card goes through FrameText and ParseClientFrame, like a real client's frame. An empty
  // delivery list means the server refused it.
  std::vector<Delivery> Play(int seat, CardCode card) {
    const std::string f = FrameText("hhod" + card.Bytes(), seat);
    return game.Take(seat, *ParseClientFrame(f), f);
  }
  SeededRandom random;
  TourGame game;
};

// Seeds are tried until five deals have the shape needed, and the test fails if fewer than five
// turn up below seed 200.
TEST(TourGameJudge, RefusesACardNotHeldAndAnAnswerThatBreaksTheRules) {
  int checked = 0;
  for (std::uint64_t seed = 1; seed < 200 && checked < 5; ++seed) {
    BegunGame g(1, seed);
    const TTableState& t = g.game.Table();
    ASSERT_EQ(g.game.Waiting(), 1);  // seat 1 leads the first round
    const char trump = t.TrumpSuit;
    // A lead whose suit seat 2 holds, and a card of seat 2 that neither follows nor is needed.
    CardCode lead = EmptyCard, wrong = EmptyCard, right = EmptyCard;
    // For each seat-1 card whose suit seat 2 holds: right ends as seat 2's last card of that suit,
    // and wrong as its first card of another suit. A lead is only chosen once wrong exists.
    for (int p = 1; p <= 10 && lead == EmptyCard; ++p) {
      const CardCode c = t.HandCard[1][p];
      if (!HasSuit(t.HandCard[2], c.Suit)) continue;
      for (int q = 1; q <= 10; ++q) {
        const CardCode d = t.HandCard[2][q];
        if (d.Suit == c.Suit) right = d;
        if (d.Suit != c.Suit && wrong == EmptyCard) wrong = d;
      }
      if (wrong != EmptyCard) lead = c;
    }
    if (lead == EmptyCard) continue;
    ++checked;
    // This card is in seat 2's hand, so seat 1 cannot play it.
    const CardCode notHeld = t.HandCard[2][1];
    EXPECT_TRUE(g.Play(1, notHeld).empty()) << "seat 1 does not hold it";
    // A card seat 2 does hold is still refused while seat 1 is to lead.
    EXPECT_TRUE(g.Play(2, t.HandCard[2][1]).empty()) << "not seat 2's turn";
    const std::vector<Delivery> led = g.Play(1, lead);
    ASSERT_EQ(led.size(), 1u);
    EXPECT_EQ(led[0].Seat, 2);
    // The relayed bytes are seat 1's own frame, digit 1 included.
    EXPECT_EQ(led[0].Bytes, FrameText("hhod" + lead.Bytes(), 1));  // passed on as framed
    // The refused card leaves the turn with seat 2, as the Waiting check that follows confirms.
    EXPECT_TRUE(g.Play(2, wrong).empty()) << "must follow suit";
    EXPECT_EQ(g.game.Waiting(), 2);
    const std::uint64_t handOvers = g.game.HandOvers();
    ASSERT_EQ(g.Play(2, right).size(), 1u);
    // Completing the trick raises HandOvers.
    EXPECT_GT(g.game.HandOvers(), handOvers);
    EXPECT_EQ(g.game.Waiting(), Opponent(TrickWinner(t)));  // the loser acknowledges
    (void)trump;
  }
  EXPECT_EQ(checked, 5);
}

// This needs a lead in a non-trump suit that seat 2 lacks, while seat 2 holds both a trump and a
// non-trump card that passes IsDeckCard.
TEST(TourGameJudge, AnAnswerWithoutTheSuitMustTrumpWhenItCan) {
  int checked = 0;
  for (std::uint64_t seed = 1; seed < 400 && checked < 3; ++seed) {
    BegunGame g(6, seed);
    const TTableState& t = g.game.Table();
    const char trump = t.TrumpSuit;
    CardCode lead = EmptyCard, plain = EmptyCard, trumpCard = EmptyCard;
    for (int p = 1; p <= 6 && lead == EmptyCard; ++p) {
      const CardCode c = t.HandCard[1][p];
      if (c.Suit == trump || HasSuit(t.HandCard[2], c.Suit)) continue;
      plain = trumpCard = EmptyCard;
      for (int q = 1; q <= 6; ++q) {
        const CardCode d = t.HandCard[2][q];
        if (d.Suit == trump) trumpCard = d;
        if (IsDeckCard(d) && d.Suit != trump) plain = d;
      }
      if (plain != EmptyCard && trumpCard != EmptyCard) lead = c;
    }
    if (lead == EmptyCard) continue;
    ++checked;
    ASSERT_EQ(g.Play(1, lead).size(), 1u);
    // The plain card is refused because seat 2 could trump, and the trump is then accepted.
    EXPECT_TRUE(g.Play(2, plain).empty());
    EXPECT_EQ(g.Play(2, trumpCard).size(), 1u);
  }
  EXPECT_EQ(checked, 3);
}

TEST(TourGameJudge, ForfeitsAndTheCountOfAFinishedGame) {
  // Two fixed pairs of totals and the seat-1 result the count gives for them: 45 and 38 give 70,
  // 20 and 41 give -210.
  EXPECT_EQ(ResultForSeat1(45, 38), 70);
  EXPECT_EQ(ResultForSeat1(20, 41), -210);
  struct Case {
    std::string Frame;
    int Seat;
    int Loser;
    std::string Notice;  // to the other seat
  };
  // A time-out from seat 2 or a leave from seat 1 right after Begin ends the game against the
  // sender. The other seat hears "T" or "a" carrying the loser's digit.
  for (const Case& c : std::vector<Case>{{FrameText("TOut", 2), 2, 2, FrameText("T", 2)},
                                         {FrameText("disA", 1), 1, 1, FrameText("a", 1)}}) {
    SeededRandom random(7);
    TourGame game(3, random);
    game.Begin();
    const std::vector<Delivery> out = game.Take(c.Seat, *ParseClientFrame(c.Frame), c.Frame);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Seat, Opponent(c.Seat));
    EXPECT_EQ(out[0].Bytes, c.Notice);
    EXPECT_TRUE(game.Over());
    EXPECT_EQ(game.Result().Results[c.Loser], -kForfeitPoints);
    EXPECT_EQ(game.Result().Results[Opponent(c.Loser)], kForfeitPoints);
    // Once over, nothing more happens.
    EXPECT_TRUE(game.Left(Opponent(c.Seat)).empty());
    EXPECT_TRUE(game.ClockRanOut().empty());
  }
  // The clock: the silent seat loses, its opponent hears "T" with the silent seat's digit.
  SeededRandom random(8);
  TourGame game(3, random);
  game.Begin();
  const std::vector<Delivery> out = game.ClockRanOut();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Seat, 2);
  EXPECT_EQ(out[0].Bytes, FrameText("T", 1));
  EXPECT_EQ(game.Result().Results[1], -kForfeitPoints);
}

// A table whose output goes straight to two scripted seats, in memory.
class BotTable : public TableOutput {
 public:
  // random_ precedes table_, so the table gets a seeded generator and this object as its output.
  // The bots get seeds seed+1 and seed+2, so their scripts differ from each other and from the
  // deal.
  BotTable(int table, std::uint64_t seed)
      : random_(seed),
        table_(table, random_, *this),
        bots_{{{table, 1, seed + 1}, {table, 2, seed + 2}}} {}

  // Every send is recorded per connection and round frames are counted. Only connection ids 1 and
  // 2 feed the bots, so in this harness those ids double as seats, and other ids (7, 8) are only
  // recorded.
  void Send(ConnId to, std::string bytes, bool round) override {
    sent_[to].push_back(bytes);
    if (round) ++rounds_;
    if (to == 1 || to == 2) inbox_[to - 1] += bytes;
  }
  // These callbacks only record or count what the table reports, for the tests to check
  // afterwards.
  void Release(ConnId conn, bool giveUp) override { released_.emplace_back(conn, giveUp); }
  void ArmClock(std::uint64_t) override { ++arms_; }
  void StopClock() override {}
  void GameBegan(std::uint64_t) override { ++began_; }
  void GameEnded(std::uint64_t, const GameResult& r) override { results_.push_back(r); }

  // Announces both seats (seat 2 first) and plays until nothing moves.
  void Play(std::int64_t& now) {
    // Seat 2 announces first, so the check shows that the table sends nothing until both seats are
    // there.
    Feed(2, bots_[1].ConnectFrame(), now);
    EXPECT_TRUE(inbox_[1].empty()) << "nothing before the first round";
    Feed(1, bots_[0].ConnectFrame(), now);
    // The loop stops after a full pass in which neither bot read, acted or sent anything. Capping
    // steps and presses keeps a stuck exchange from looping forever, and each batch of output
    // advances now by 1.
    for (int steps = 0; steps < 100000; ++steps) {
      bool moved = false;
      for (int s : {1, 2}) {
        SeatBot& bot = bots_[s - 1];
        if (!inbox_[s - 1].empty()) {
          // The inbox is emptied before Read, so bytes the table sends during later Feed calls
          // gather fresh for the next pass.
          bot.Read(std::exchange(inbox_[s - 1], std::string()));
          moved = true;
        }
        for (int presses = 0; presses < 50 && bot.Act(); ++presses)
          moved = true;
        const std::string out = bot.TakeOutgoing();
        if (!out.empty()) {
          Feed(s, out, ++now);
          moved = true;
        }
      }
      if (!moved) return;
    }
    ADD_FAILURE() << "the game did not settle";
  }
  // Bytes are cut into kFrameSize pieces, and a trailing piece shorter than a frame is not passed
  // to the table.
  void Feed(int seat, const std::string& bytes, std::int64_t now) {
    for (std::size_t at = 0; at + kFrameSize <= bytes.size(); at += kFrameSize)
      table_.Frame(static_cast<ConnId>(seat), std::string_view(bytes).substr(at, kFrameSize), now);
  }

  SeededRandom random_;
  TourTable table_;
  std::array<SeatBot, 2> bots_;
  std::array<std::string, 2> inbox_;
  std::map<ConnId, std::vector<std::string>> sent_;
  std::vector<std::pair<ConnId, bool>> released_;
  std::vector<GameResult> results_;
  int rounds_ = 0, arms_ = 0, began_ = 0;
};

TEST(TourTablePlay, WholeGamesAgreeWithBothSeatsPrograms) {
  for (int table : {1, 5, 6, 10}) {
    for (std::uint64_t seed : {11u, 12u, 13u}) {
      // Each table and seed pair gets its own seed, for example table 5 with seed 12 gives 1205.
      BotTable t(table, seed * 100 + static_cast<std::uint64_t>(table));
      std::int64_t now = 0;
      t.Play(now);
      SCOPED_TRACE("table " + std::to_string(table) + " seed " + std::to_string(seed));
      for (const SeatBot& bot : t.bots_) {
        // gtest builds the message only when the check fails, so front() is reached only when a
        // fault exists.
        EXPECT_TRUE(bot.Faults().empty()) << bot.Faults().front();
        EXPECT_EQ(bot.Ended(), 'e');
      }
      ASSERT_EQ(t.results_.size(), 1u);
      const GameResult& r = t.results_[0];
      EXPECT_EQ(r.How, GameEnd::kFinished);
      // Seat 1's program sees itself as "me": its totals are the server's seat 1 totals.
      const TTableState& first = t.bots_[0].Table();
      const TTableState& second = t.bots_[1].Table();
      EXPECT_EQ(r.Totals[1], first.GameTotal[kSeatMe]);
      EXPECT_EQ(r.Totals[2], first.GameTotal[kSeatCo]);
      EXPECT_EQ(r.Totals[2], second.GameTotal[kSeatMe]);
      EXPECT_TRUE(r.Totals[1] >= kGameTarget || r.Totals[2] >= kGameTarget);
      EXPECT_EQ(r.Results[1], first.GameScore);
      EXPECT_EQ(r.Results[2], -r.Results[1]);
      EXPECT_EQ(r.Rounds, t.bots_[0].Rounds());
      // Each round frame goes to both seats, so the table sends twice as many as there were
      // rounds.
      EXPECT_EQ(t.rounds_, 2 * r.Rounds);
      // Both connections leave the table, which is free again.
      EXPECT_EQ(t.released_.size(), 2u);
      EXPECT_FALSE(t.table_.Playing());
      EXPECT_EQ(t.table_.SeatOf(1), 0);
      // Every frame out is 20 bytes ending in the recipient's opponent's digit, or a round.
      for (const auto& [to, frames] : t.sent_)
        for (const std::string& f : frames)
          if (f[0] != 'b') {
            // Relayed frames carry the sender's digit, so a frame to connection 1 ends in '2'.
            // Frames starting with 'b' are exempt.
            EXPECT_EQ(f.back(), SeatDigit(Opponent(static_cast<int>(to)))) << f;
          }
    }
  }
}

TEST(TourTablePlay, PairingIgnoresClaimsOnHeldSeatsAndFramesBeforeTheAnnouncement) {
  BotTable t(2, 5);
  std::int64_t now = 0;
  // Connections 7 and 8 are not wired to the bots, so sent_ shows whether the table spoke to
  // anyone at all.
  t.table_.Frame(7, FrameText("O", 1), now);         // not announced: ignored
  t.table_.Frame(7, FrameText("connect2", 1), now);  // digits differ: ignored
  EXPECT_EQ(t.table_.SeatOf(7), 0);
  t.table_.Frame(7, FrameText("connect1", 1), now);
  EXPECT_EQ(t.table_.SeatOf(7), 1);
  t.table_.Frame(8, FrameText("connect1", 1), now);  // a claim on a held seat
  EXPECT_EQ(t.table_.SeatOf(8), 0);
  // Repeating the announcement from the seated connection starts no game.
  t.table_.Frame(7, FrameText("connect1", 1), now);  // a second announcement
  EXPECT_FALSE(t.table_.Playing());
  EXPECT_TRUE(t.sent_.empty());
  // The one waiting leaves: its seat is free at once and nobody hears of it.
  t.table_.Frame(7, FrameText("disA", 1), now);
  EXPECT_EQ(t.table_.SeatOf(7), 0);
  EXPECT_TRUE(t.sent_.empty());
  t.table_.Frame(8, FrameText("connect1", 1), now);
  EXPECT_EQ(t.table_.SeatOf(8), 1);
  // Out of step: a 20th byte that is not the seat's own gives the connection up.
  t.table_.Frame(8, FrameText("O", 2), now);
  EXPECT_EQ(t.table_.SeatOf(8), 0);
  ASSERT_FALSE(t.released_.empty());
  EXPECT_EQ(t.released_.back(), std::make_pair(ConnId{8}, true));
}

TEST(TourTablePlay, ChatIsPassedOnUpToItsAllowance) {
  BotTable t(4, 9);
  std::int64_t now = 1000;
  t.Feed(1, t.bots_[0].ConnectFrame(), now);
  t.Feed(2, t.bots_[1].ConnectFrame(), now);
  const std::string line = FrameText("shi", 1);
  // Twenty chat frames at the same instant, after both seats have joined.
  for (int i = 0; i < 20; ++i)
    t.table_.Frame(1, line, now);
  int relayed = 0;
  for (const std::string& f : t.sent_[2])
    relayed += f == line;
  EXPECT_EQ(relayed, kChatBurst);
  // Waiting 4 * kChatSpacingMs lets exactly one more line through.
  t.table_.Frame(1, line, now + 4 * kChatSpacingMs);
  relayed = 0;
  for (const std::string& f : t.sent_[2])
    relayed += f == line;
  EXPECT_EQ(relayed, kChatBurst + 1);
}

}  // namespace
}  // namespace tarnel::tour
