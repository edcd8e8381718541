// Two seats of one table playing through a tournament table in this process: whole games at
// both hand sizes whatever the reads, the clocks against the real hand-overs, several frames in
// one read, time-outs, an opponent gone, lost connections and chat.
#include "tournament/tour_session.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/test_support.h"
#include "tournament/tour_relay.h"

namespace tarnel::tournament {
namespace {

using tarnel::test::C;
using test::Relay;
using test::Seat;

struct GameCase {
  int Table;
  Relay::Reads Reads;
};

class WholeGameTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGameTest, BothSeatsPlayToTheEnd) {
  const GameCase c = GetParam();
  Seat first(11), second(22);
  Relay relay(first, second, c.Table, 7, c.Reads);
  relay.TakeSeat(1);
  relay.TakeSeat(2);
  relay.Run();

  for (Seat* s : {&first, &second}) {
    EXPECT_EQ(s->Events.Begun, 1);
    EXPECT_TRUE(s->Events.Ended.empty());
    EXPECT_TRUE(s->State.GameOver);
    EXPECT_EQ(s->State.HandSize, c.Table <= 5 ? 10 : 6);
    EXPECT_TRUE(s->Presenter.Button8Enabled);
    // The end has come: the summed-up game takes no further press.
    EXPECT_FALSE(s->Presenter.Button7Enabled);
    EXPECT_EQ(s->Session.TourLink(), kLinkEnded);
  }
  EXPECT_EQ(first.State.GameTotal[kSeatMe], second.State.GameTotal[kSeatCo]);
  EXPECT_EQ(first.State.GameTotal[kSeatCo], second.State.GameTotal[kSeatMe]);
  EXPECT_EQ(first.State.GameScore, -second.State.GameScore);
  EXPECT_GE(std::max(first.State.GameTotal[kSeatMe], first.State.GameTotal[kSeatCo]), 41);
  // Only the first seat reports the result, once, and asks for every round after the first.
  const auto& heard = relay.Heard(1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), ResultFrame(first.State.GameScore, 1)), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Frame(kNextRoundText, 1)), relay.Rounds() - 1);
  for (const std::string& f : relay.Heard(2))
    EXPECT_NE(f[0], kResultTag);
  EXPECT_EQ(first.State.RoundNo, relay.Rounds());
  EXPECT_EQ(second.State.RoundNo, relay.Rounds());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WholeGameTest,
    ::testing::Values(GameCase{3, Relay::Reads::PerFrame}, GameCase{8, Relay::Reads::PerFrame},
                      GameCase{1, Relay::Reads::Joined}, GameCase{10, Relay::Reads::Joined},
                      GameCase{5, Relay::Reads::Split}, GameCase{6, Relay::Reads::Split}));

// Played one step at a time: whenever the table is quiet, exactly one seat can act, and its own
// clock is the one running on both sides.
TEST(TourSessionTest, TheClockRunsForTheSeatThatMustAct) {
  for (int table : {2, 9}) {
    Seat first(5), second(6);
    Relay relay(first, second, table, 3);
    relay.TakeSeat(1);
    relay.TakeSeat(2);
    int steps = 0;
    for (; steps < 5000; ++steps) {
      while (relay.Pump()) {
      }
      if (!first.Session.Clock().Running() || !second.Session.Clock().Running()) break;
      const bool firstActs = first.User.CanAct(), secondActs = second.User.CanAct();
      ASSERT_NE(firstActs, secondActs) << "table " << table << " step " << steps;
      Seat& acting = firstActs ? first : second;
      Seat& waiting = firstActs ? second : first;
      ASSERT_EQ(acting.Session.Clock().Owner(), ClockOwner::Own) << "step " << steps;
      ASSERT_EQ(waiting.Session.Clock().Owner(), ClockOwner::Opponent) << "step " << steps;
      ASSERT_TRUE(acting.User.Step());
    }
    // The first seat summed up; the second may now do so.
    EXPECT_TRUE(first.State.GameOver);
    EXPECT_TRUE(second.User.CanAct());
    EXPECT_GT(steps, 20);
  }
}

// A deck whose first cards are the first seat's: it leads the ace of hearts, and the opponent
// holds the six.
std::string DesignedRound() {
  std::array<CardCode, 37> deck{};
  for (int i = 1; i <= 36; ++i)
    deck[i] = *CardNumber(i);
  auto place = [&](int at, const char* code) {
    for (int i = 1; i <= 36; ++i)
      if (deck[i] == C(code)) std::swap(deck[i], deck[at]);
  };
  place(1, "Тч");
  place(7, "6ч");
  place(36, "8п");
  std::string frame = "b";
  for (int i = 1; i <= 36; ++i)
    frame += deck[i].Bytes();
  for (int i = 1; i <= 36; ++i)
    frame += std::to_string(PlainRankValue(deck[i].Rank));
  return frame;
}

// The first seat at table 7, its first round dealt: it leads.
struct FirstSeat : Seat {
  FirstSeat() : Seat(1) {
    Session.Take(7, 1, "127.0.0.1", 25707);
    Session.Connected();
    Session.DataRead(DesignedRound());
  }
};

TEST(TourSessionTest, AMoveAndAGoAheadInOneReadAreBothTaken) {
  FirstSeat s;
  EXPECT_EQ(s.Port.Sent.front(), ConnectFrame(1));
  EXPECT_EQ(s.State.Leader(), kSeatMe);
  s.Driver.Button7Click();
  EXPECT_EQ(s.Port.Sent.back(), Frame(kRoundStartText, 1));
  ASSERT_EQ(s.Driver.HandClick(PosOfCard(s.State.HandCard[kSeatMe], C("Тч")), false),
            HandClickResult::Played);
  EXPECT_EQ(s.Port.Sent.back(), MoveFrame(C("Тч"), 1));
  EXPECT_EQ(s.Session.Clock().Owner(), ClockOwner::Opponent);
  // The opponent loses the trick with the six and, as its loser, presses "OK" at once.
  s.Session.DataRead(MoveFrame(C("6ч"), 2) + Frame(kAckText, 2));
  EXPECT_EQ(s.State.TurnState, kTurnTrickDone);
  EXPECT_EQ(s.State.Leader(), kSeatMe);
  EXPECT_TRUE(s.Presenter.Button7Enabled);
  EXPECT_EQ(s.Session.Clock().Owner(), ClockOwner::Own);
}

TEST(TourSessionTest, ACardTheOpponentDoesNotHoldEndsTheGame) {
  FirstSeat s;
  s.Driver.Button7Click();
  s.Driver.HandClick(PosOfCard(s.State.HandCard[kSeatMe], C("Тч")), false);
  // The first seat's own card cannot come back as the opponent's answer.
  s.Session.DataRead(MoveFrame(s.State.HandCard[kSeatMe][1], 2));
  EXPECT_EQ(s.Events.Ended, std::vector<EarlyEnd>{EarlyEnd::OpponentBrokeRules});
  EXPECT_TRUE(s.State.GameOver);
  EXPECT_FALSE(s.Port.IsOpen);
  EXPECT_TRUE(s.Presenter.Button8Enabled);
}

TEST(TourSessionTest, OwnTimeOutLosesAndTheOpponentHearsItWon) {
  Seat first(1), second(2);
  Relay relay(first, second, 4, 9);
  relay.TakeSeat(1);
  relay.TakeSeat(2);
  while (relay.Pump()) {
  }
  // The first seat never begins the round; the second seat's clock of its opponent runs out
  // there without any effect.
  for (int second_ = 0; second_ < kMoveSeconds + 3; ++second_)
    second.Session.ClockTick();
  EXPECT_TRUE(second.Events.Ended.empty());
  for (int second_ = 0; second_ < kMoveSeconds; ++second_)
    first.Session.ClockTick();
  EXPECT_EQ(first.Events.Ended, std::vector<EarlyEnd>{EarlyEnd::OwnTimeUp});
  EXPECT_EQ(first.Port.Sent.back(), Frame(kTimeOutText, 1));
  EXPECT_FALSE(first.Port.IsOpen);
  EXPECT_EQ(first.Events.Cues.back(), "WWrongs");
  EXPECT_EQ(std::count(first.Events.Cues.begin(), first.Events.Cues.end(), "STimerA"), 18);
  EXPECT_EQ(std::count(first.Events.Cues.begin(), first.Events.Cues.end(), "STimerB"), 7);
  EXPECT_EQ(first.Events.Clocks.back(), std::make_pair(2, 0));
  EXPECT_EQ(first.State.TurnState, kTurnGameDone);
  EXPECT_TRUE(first.State.GameOver);
  EXPECT_FALSE(first.Presenter.Button7Enabled);
  EXPECT_TRUE(first.Presenter.Button8Enabled);
  // More seconds change nothing.
  first.Session.ClockTick();
  EXPECT_EQ(first.Events.Ended.size(), 1u);

  while (relay.Pump()) {
  }
  EXPECT_EQ(second.Events.Ended, std::vector<EarlyEnd>{EarlyEnd::OpponentTimeUp});
  EXPECT_EQ(second.Events.Cues.back(), "WKoGutX");
  EXPECT_EQ(second.State.TurnState, kTurnNextRound);
  EXPECT_TRUE(second.State.GameOver);
  EXPECT_TRUE(second.Presenter.Button8Enabled);
  EXPECT_FALSE(second.Port.IsOpen);
  EXPECT_EQ(second.Events.Clocks.back().second, -1);
}

TEST(TourSessionTest, AnAbandonedGameIgnoresTheLostConnectionThatFollows) {
  Seat first(1), second(2);
  Relay relay(first, second, 9, 4);
  relay.TakeSeat(1);
  relay.TakeSeat(2);
  for (int i = 0; i < 6; ++i) {
    first.User.Step();
    second.User.Step();
    relay.Pump();
  }
  first.Session.GameLeft();
  while (relay.Pump()) {
  }
  second.Session.Disconnected();
  EXPECT_EQ(second.Events.Ended, std::vector<EarlyEnd>{EarlyEnd::OpponentLeft});
  EXPECT_EQ(std::count(second.Events.Cues.begin(), second.Events.Cues.end(), "WWrongs"), 1);
  EXPECT_TRUE(second.State.GameOver);
  EXPECT_EQ(second.State.TurnState, kTurnNextRound);
  EXPECT_TRUE(first.Events.Ended.empty());
}

TEST(TourSessionTest, ALostConnectionEndsAGameButOnlyBreaksAWait) {
  FirstSeat playing;
  playing.Session.Disconnected();
  EXPECT_EQ(playing.Events.Ended, std::vector<EarlyEnd>{EarlyEnd::ConnectionLost});
  EXPECT_TRUE(playing.State.GameOver);
  EXPECT_EQ(playing.State.TurnState, kTurnNextRound);
  EXPECT_FALSE(playing.Session.ClientWaiting());

  for (bool error : {false, true}) {
    Seat waiting(3);
    waiting.Session.Take(2, 1, "127.0.0.1", 25702);
    waiting.Session.Connected();
    error ? waiting.Session.SocketError() : waiting.Session.Disconnected();
    EXPECT_TRUE(waiting.Events.Ended.empty());
    EXPECT_EQ(waiting.Events.Failed, 1);
    EXPECT_TRUE(waiting.Session.ClientWaiting());
    EXPECT_FALSE(waiting.Port.IsOpen);
  }
}

TEST(TourSessionTest, ChatGoesThroughTheTableInTheSendersColour) {
  Seat first(1), second(2);
  Relay relay(first, second, 6, 2);
  relay.TakeSeat(1);
  relay.TakeSeat(2);
  while (relay.Pump()) {
  }
  EXPECT_FALSE(first.Session.SendChat(""));
  ASSERT_TRUE(first.Session.SendChat("Hello"));
  EXPECT_EQ(first.Port.Sent.back(), "sHello#############1");
  ASSERT_TRUE(second.Session.SendChat(Utf8ToCp1251("Привет")));
  while (relay.Pump()) {
  }
  ASSERT_EQ(first.Events.Chat.size(), 2u);
  EXPECT_EQ(first.Events.Chat[0].first.Text, "Hello");
  EXPECT_EQ(first.Events.Chat[0].first.Colour, net::kChatMaroon);
  EXPECT_FALSE(first.Events.Chat[0].second);
  EXPECT_EQ(first.Events.Chat[1].first.Text, Utf8ToCp1251("Привет"));
  EXPECT_EQ(first.Events.Chat[1].first.Colour, net::kChatNavy);
  EXPECT_TRUE(first.Events.Chat[1].second);
  ASSERT_EQ(second.Events.Chat.size(), 2u);
  EXPECT_EQ(second.Events.Chat[1].first.Text, "Hello");
  EXPECT_EQ(second.Events.Chat[1].first.Colour, net::kChatMaroon);
  EXPECT_EQ(std::count(second.Events.Cues.begin(), second.Events.Cues.end(), "WToMenK"), 1);
}

}  // namespace
}  // namespace tarnel::tournament
