// The expert on a worker thread: an answer is handed out only for the position it was asked
// about, a stopped search leaves nothing behind, and the cards are the synchronous expert's.
#include "core/async_expert.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/expert_seat.h"
#include "core/null_presenter.h"
#include "core/rules.h"
#include "core/turn_driver.h"

namespace tarnel {
namespace {

using namespace std::chrono_literals;

// Polls `done` until it holds or a generous deadline passes.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A search that answers 10 times the game number once the test opens its gate, and that a stop
// ends while it waits.
struct GatedSearch {
  std::mutex mutex;
  std::condition_variable_any opened;
  bool open = false;
  int started = 0;
  int stopped = 0;

  AsyncSearch::Search Search() {
    return [this](const TTableState& state, std::stop_token stop) {
      std::unique_lock lock(mutex);
      ++started;
      if (!opened.wait(lock, stop, [this] { return open; })) {
        ++stopped;
        return -1;
      }
      return state.GameNo * 10;
    };
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  int Started() {
    std::lock_guard lock(mutex);
    return started;
  }
  int Stopped() {
    std::lock_guard lock(mutex);
    return stopped;
  }
};

TTableState Position(int gameNo) {
  TTableState s;
  s.GameNo = gameNo;
  return s;
}

TEST(AsyncSearch, HandsTheAnswerOutOnceAndOnlyForItsOwnPosition) {
  GatedSearch gate;
  AsyncSearch search(gate.Search());
  const TTableState first = Position(1), second = Position(2);

  search.Ask(first);
  search.Ask(first);                            // the same position: the running search goes on
  EXPECT_EQ(search.Take(first), std::nullopt);  // not finished
  EXPECT_TRUE(search.Pending());
  gate.Open();
  ASSERT_TRUE(Eventually([&] { return search.Finished(); }));
  EXPECT_EQ(gate.Started(), 1);

  // The game moved on: the finished answer is stale and dropped, never handed out later.
  EXPECT_EQ(search.Take(second), std::nullopt);
  EXPECT_FALSE(search.Pending());
  EXPECT_EQ(search.Take(first), std::nullopt);

  search.Ask(second);
  std::optional<int> answer;
  ASSERT_TRUE(Eventually([&] { return (answer = search.Take(second)).has_value(); }));
  EXPECT_EQ(*answer, 20);
  EXPECT_EQ(search.Take(second), std::nullopt);  // handed out once
  EXPECT_EQ(gate.Started(), 2);
}

TEST(AsyncSearch, AStoppedSearchLeavesNothingBehind) {
  GatedSearch gate;  // never opened: only a stop ends its searches
  {
    AsyncSearch search(gate.Search());
    search.Ask(Position(1));
    ASSERT_TRUE(Eventually([&] { return gate.Started() == 1; }));
    // Another position stops the running search before starting its own.
    search.Ask(Position(2));
    EXPECT_EQ(gate.Stopped(), 1);
    ASSERT_TRUE(Eventually([&] { return gate.Started() == 2; }));
    search.Cancel();
    EXPECT_EQ(gate.Stopped(), 2);
    EXPECT_FALSE(search.Pending());
    EXPECT_EQ(search.Take(Position(2)), std::nullopt);
    search.Ask(Position(3));
    ASSERT_TRUE(Eventually([&] { return gate.Started() == 3; }));
  }  // destroyed mid-search: it returns once the search has seen its stop
  EXPECT_EQ(gate.Stopped(), 3);
}

// A decision of seat 1 in a 10-card game, right after the deal.
TTableState FirstDecision(int handSize) {
  SeededRandom random(5);
  TTableState s;
  NullTablePresenter presenter;
  TurnDriver driver(s, presenter, random);
  ExpertSeat seat;
  GameConfig config;
  config.HandSize = handSize;
  driver.StartGame(seat, config, {});
  driver.Button7Click();
  if (s.TurnState == kTurnSeat2) driver.HandClick(LegalPositions(s, kSeatMe)[0], false);
  return s;
}

TEST(AsyncExpertSeat, DestroyedOrCancelledMidSearchItStopsBetweenDeals) {
  ExpertOptions endless;
  endless.Samples = 1 << 30;  // days of work unless it stops
  const TTableState s = FirstDecision(10);
  ASSERT_EQ(s.TurnState, kTurnSeat1);
  // The expert's own search, told apart only by a count of the times it was entered, so the
  // stop is known to come while it deals.
  std::atomic<int> entered{0};
  const AsyncSearch::Search expert = ExpertSearch(endless);
  auto search = std::make_unique<AsyncSearch>([&](const TTableState& at, std::stop_token stop) {
    ++entered;
    return expert(at, stop);
  });
  search->Ask(s);
  ASSERT_TRUE(Eventually([&] { return entered == 1; }));
  search->Cancel();  // returns only once the endless search has stopped
  EXPECT_FALSE(search->Pending());
  EXPECT_EQ(search->Take(s), std::nullopt);
  search->Ask(s);
  ASSERT_TRUE(Eventually([&] { return entered == 2; }));
  search.reset();  // must not wait for the search to end on its own

  // The seat: no card while it thinks, and none from a stopped search.
  auto seat = std::make_unique<AsyncExpertSeat>(endless);
  EXPECT_EQ(seat->Seat1MoveOnTick(s), 0);
  EXPECT_EQ(seat->Seat1MoveOnTick(s), 0);
  seat->Cancel();
  EXPECT_EQ(seat->Seat1MoveOnTick(s), 0);  // a tick after the cancel starts afresh
  seat.reset();
}

// Plays a whole game with the expert at seat 1 and its hint choosing seat 2's cards: either
// both asked directly, or both on worker threads and picked up by polling as the tick would.
// Returns the cards in the order they were played.
std::vector<CardCode> PlayExpertGame(int handSize, bool async, TTableState& s) {
  ExpertOptions options;
  options.Samples = 40;
  SeededRandom random(11);
  NullTablePresenter presenter;
  TurnDriver driver(s, presenter, random);
  ExpertSeat syncSeat(options);
  AsyncExpertSeat asyncSeat(options);
  AsyncSearch hint(HintSearch(options));
  GameConfig config;
  config.HandSize = handSize;
  driver.StartGame(async ? static_cast<SeatLink&>(asyncSeat) : syncSeat, config, {});
  std::vector<CardCode> played;
  for (int guard = 0; guard < 2000 && !s.GameOver; ++guard) {
    if (s.RoundPhase == kPhaseDealt || (s.TurnState != kTurnSeat1 && s.TurnState != kTurnSeat2)) {
      driver.Button7Click();
    } else if (s.TurnState == kTurnSeat1) {
      const TTableState before = s;
      driver.Timer1Timer();
      if (async) {
        // The first tick of a decision never has the card; later ones do once it is ready.
        EXPECT_TRUE(s == before);
        if (!Eventually([&] {
              driver.Timer1Timer();
              return s.TurnState != kTurnSeat1;
            })) {
          ADD_FAILURE() << "seat 1 never moved";
          break;
        }
      }
      played.push_back(s.TableCard[kSeatCo]);
    } else {
      int p = 0;
      if (async) {
        hint.Ask(s);
        std::optional<int> ready;
        if (!Eventually([&] { return (ready = hint.Take(s)).has_value(); })) {
          ADD_FAILURE() << "no hint";
          break;
        }
        p = *ready;
      } else {
        p = HintFor(s, options);
      }
      played.push_back(s.HandCard[kSeatMe][p]);
      if (driver.HandClick(p, false) != HandClickResult::Played) {
        ADD_FAILURE() << "the hint's card was refused";
        break;
      }
    }
  }
  EXPECT_TRUE(s.GameOver);
  return played;
}

class AsyncEqualsSync : public testing::TestWithParam<int> {};

TEST_P(AsyncEqualsSync, TheWholeGameGoesTheSameWay) {
  TTableState syncState, asyncState;
  const std::vector<CardCode> sync = PlayExpertGame(GetParam(), false, syncState);
  const std::vector<CardCode> async = PlayExpertGame(GetParam(), true, asyncState);
  EXPECT_GT(sync.size(), 10u);
  EXPECT_EQ(async, sync);
  EXPECT_TRUE(asyncState == syncState);
}

INSTANTIATE_TEST_SUITE_P(HandSizes, AsyncEqualsSync, testing::Values(6, 10));

}  // namespace
}  // namespace tarnel
