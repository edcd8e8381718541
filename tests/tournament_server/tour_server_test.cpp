// The tournament server over real sockets on 127.0.0.1: its event loop runs on a thread of the
// test, the seats are raw sockets or scripted seats. The move clock is shortened here; its real
// length is checked by arithmetic in the model's tests.
#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>

#include "seat_socket.h"
#include "tour_frames.h"
#include "tour_server.h"
#include "wait_until.h"

namespace tarnel::tour {
namespace {

using namespace std::chrono_literals;
using testing::Player;
using testing::SeatSocket;

class TourServerTest : public ::testing::Test {
 protected:
  void StartServer(std::chrono::milliseconds moveClock = 60s, std::string club = "") {
    // Below the ephemeral range, where outgoing connections take their ports.
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 50 && !server_; ++attempt) {
      TourServerOptions options;
      options.BasePort = std::uniform_int_distribution<int>(20000, 32000)(pick);
      options.MoveClock = moveClock;
      options.Linger = 2s;
      options.Seed = 42;
      options.ClubUrl = club;
      auto server = std::make_unique<TourServer>(io_, options);
      std::string error;
      if (server->Listen(error)) {
        server_ = std::move(server);
        base_ = options.BasePort;
      }
    }
    ASSERT_TRUE(server_) << "no free ports";
    server_->Start();
    thread_ = std::thread([this] { io_.run(); });
  }
  void TearDown() override {
    if (!server_) return;
    asio::post(io_, [this] { server_->Stop([this] { io_.stop(); }); });
    thread_.join();
  }
  int Port(int table) const { return base_ + table; }
  // Runs `f` on the server's thread and waits for it.
  template <class F>
  auto OnLoop(F f) {
    std::promise<decltype(f())> done;
    asio::post(io_, [&] { done.set_value(f()); });
    return done.get_future().get();
  }

  // Two raw seats at `table`, seat 2 announcing first; both have read their first round.
  std::pair<std::unique_ptr<SeatSocket>, std::unique_ptr<SeatSocket>> Pair(int table,
                                                                           std::string* round) {
    auto one = std::make_unique<SeatSocket>(Port(table));
    auto two = std::make_unique<SeatSocket>(Port(table));
    two->Send(FrameText("connect2", 2));
    EXPECT_EQ(two->Read(100ms), "") << "nothing before the first round";
    one->Send(FrameText("connect1", 1));
    const std::string first = one->ReadBytes(kRoundFrameSize, 5s);
    const std::string second = two->ReadBytes(kRoundFrameSize, 5s);
    EXPECT_EQ(first.size(), kRoundFrameSize);
    EXPECT_EQ(first, second) << "one deal for both";
    if (round) *round = first;
    return {std::move(one), std::move(two)};
  }

  asio::io_context io_{1};
  std::unique_ptr<TourServer> server_;
  std::thread thread_;
  int base_ = 0;
};

// The card at deck place i (1..36) of a round frame.
CardCode DeckCardOf(const std::string& round, int i) {
  return CardCode{round[2 * i - 1], round[2 * i]};
}

TEST_F(TourServerTest, PassesFramesOnByteForByteHoweverTheyAreRead) {
  StartServer();
  std::string round;
  auto [one, two] = Pair(1, &round);
  EXPECT_EQ(round[0], 'b');
  for (int i = 1; i <= 36; ++i)
    EXPECT_TRUE(IsDeckCard(DeckCardOf(round, i))) << i;
  // A five-letter chat line and the round's start in one write: both come through as framed.
  one->Send(FrameText("shello", 1) + FrameText("hsitkon2", 1));
  EXPECT_EQ(two->ReadBytes(40, 5s), "shello#############1hsitkon2###########1");
  // A frame split over two writes is one frame.
  const std::string chat = FrameText("sabcde", 2);
  two->Send(chat.substr(0, 7));
  EXPECT_EQ(one->Read(50ms), "");
  two->Send(chat.substr(7));
  EXPECT_EQ(one->ReadBytes(20, 5s), "sabcde#############2");
}

TEST_F(TourServerTest, DropsACardNotHeldAndGivesUpAStreamOutOfStep) {
  StartServer();
  std::string round;
  auto [one, two] = Pair(1, &round);
  one->Send(FrameText("hsitkon2", 1));
  EXPECT_EQ(two->ReadBytes(20, 5s), FrameText("hsitkon2", 1));
  // Table 1 deals ten a hand: seat 1 holds deck places 1..10, not 11.
  one->Send(FrameText("hhod" + DeckCardOf(round, 11).Bytes(), 1));
  const std::string legal = FrameText("hhod" + DeckCardOf(round, 3).Bytes(), 1);
  one->Send(legal);
  EXPECT_EQ(two->ReadBytes(20, 5s), legal) << "the refused card was not passed on";
  // A 25-byte frame puts seat 2's stream out of step: it is given up, seat 1 hears "a" once.
  two->Send("s" + std::string(23, 'x') + "2");
  EXPECT_TRUE(two->WaitClosed(5s));
  EXPECT_EQ(one->ReadAll(300ms), FrameText("a", 2));
  // Garbage from a connection that has not announced closes it; it touches no game.
  SeatSocket stranger(Port(1));
  stranger.Send(std::string(20, 'x'));
  EXPECT_TRUE(stranger.WaitClosed(5s));
}

TEST_F(TourServerTest, TheClockOfTheWaitingSeatEndsTheGameForItsOpponent) {
  StartServer(300ms);
  std::string round;
  auto [one, two] = Pair(2, &round);
  // Seat 1 begins the round and leads it: the clock starts again and still waits for seat 1.
  const auto handOver = std::chrono::steady_clock::now();
  one->Send(FrameText("hsitkon2", 1));
  std::string heard = two->ReadBytes(20, 5s);
  if (heard == FrameText("hsitkon2", 1)) {
    heard = two->ReadBytes(20, 5s);
    EXPECT_GE(std::chrono::steady_clock::now() - handOver, 300ms);
  }  // else the round frame's own clock ran out first on a slow machine
  EXPECT_EQ(heard, FrameText("T", 1));
  EXPECT_EQ(one->ReadAll(200ms), "") << "nothing to the silent seat";
  // The game is over: the table takes a new pair at once.
  auto again = Pair(2, nullptr);
  EXPECT_TRUE(again.first && again.second);
}

TEST_F(TourServerTest, ATimeOutSaidBySeatEndsTheGameAsItsLoss) {
  StartServer();
  auto [one, two] = Pair(3, nullptr);
  two->Send(FrameText("TOut", 2));
  EXPECT_EQ(one->ReadBytes(20, 5s), FrameText("T", 2));
  EXPECT_EQ(two->ReadAll(200ms), "");
}

TEST_F(TourServerTest, LeavingGivesTheOtherSeatOneNoticeWhateverFollows) {
  StartServer();
  {
    // "disA" and then the closed connection: one "a".
    auto [one, two] = Pair(4, nullptr);
    two->Send(FrameText("disA", 2));
    two->Close();
    EXPECT_EQ(one->ReadAll(300ms), FrameText("a", 2));
    // What the remaining seat sends afterwards causes nothing.
    one->Send(FrameText("hsitkon2", 1) + FrameText("sstill", 1));
    EXPECT_EQ(one->ReadAll(200ms), "");
  }
  {
    // A lost connection alone: one "a" as well, here to seat 2.
    auto [one, two] = Pair(4, nullptr);
    one->Close();
    EXPECT_EQ(two->ReadAll(300ms), FrameText("a", 1));
  }
  // A seat waiting alone that leaves: nothing sent, and the table is free at once.
  SeatSocket alone(Port(4));
  alone.Send(FrameText("connect1", 1));
  ASSERT_TRUE(::tarnel::testing::WaitUntil(
      [&] { return OnLoop([&] { return server_->Table(4).SeatsTaken(); }) == 1; }));
  alone.Send(FrameText("disA", 1));
  alone.Close();
  ASSERT_TRUE(::tarnel::testing::WaitUntil(
      [&] { return OnLoop([&] { return server_->Table(4).SeatsTaken(); }) == 0; }));
  auto [one, two] = Pair(4, nullptr);
  EXPECT_TRUE(one && two);
}

TEST_F(TourServerTest, SilentAndHalfSpokenConnectionsHoldUpNoTable) {
  StartServer();
  std::vector<std::unique_ptr<SeatSocket>> idle;
  for (int table = 1; table <= kTables; ++table) {
    for (int i = 0; i < 5; ++i)
      idle.push_back(std::make_unique<SeatSocket>(Port(table)));
    idle.back()->Send("connect1###");  // stops inside a frame
  }
  std::vector<std::unique_ptr<Player>> players;
  for (int table = 1; table <= kTables; ++table)
    for (int seat : {1, 2})
      players.push_back(std::make_unique<Player>(Port(table), table, seat, 100 * table + seat));
  ASSERT_TRUE(testing::PlayOut(players));
  for (auto& p : players) {
    SCOPED_TRACE("seat " + std::to_string(p->Bot.Seat()));
    EXPECT_EQ(p->Bot.Ended(), 'e');
    EXPECT_TRUE(p->Bot.Faults().empty()) << p->Bot.Faults().front();
  }
  for (auto& socket : idle)
    EXPECT_FALSE(socket->Closed());
}

TEST_F(TourServerTest, AClubThatCannotBeReachedHoldsUpNoGame) {
  // Port 1 on the loopback: every report fails at once and is tried again later.
  StartServer(60s, "http://127.0.0.1:1");
  std::vector<std::unique_ptr<Player>> players;
  for (int seat : {1, 2})
    players.push_back(std::make_unique<Player>(Port(8), 8, seat, seat));
  ASSERT_TRUE(testing::PlayOut(players));
  EXPECT_EQ(players[0]->Bot.Ended(), 'e');
  EXPECT_EQ(players[1]->Bot.Ended(), 'e');
}

}  // namespace
}  // namespace tarnel::tour
