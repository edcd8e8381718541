// The HTTP layer's bounds on their own: which connections are kept and which are pushed out, the
// pools that run what may wait, and the password checks that go through the hashing pool.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <thread>

#include "club_store.h"
#include "connection_limits.h"
#include "passwords.h"
#include "server/club_test_store.h"
#include "wait_until.h"
#include "work_pool.h"

namespace tarnel::server {
namespace {

using namespace std::chrono_literals;
using Clock = ConnectionLimits::Clock;

// Limits whose closes are recorded instead of made; the slots are told closed right away, as the
// server's event threads do once the socket is shut.
class Limits {
 public:
  explicit Limits(ConnectionLimits::Settings settings)
      : limits_(settings, [this](int socket) { closed_.push_back(socket); }) {}

  // Opens connection `socket` from `address` at `at` seconds; what was closed meanwhile.
  std::vector<int> Open(int socket, const std::string& address, int at) {
    closed_.clear();
    slots_[socket] = limits_.Opened(socket, address, Clock::time_point(std::chrono::seconds(at)));
    return Settle();
  }
  void HeadersIn(int socket) { limits_.HeadersIn(slots_.at(socket)); }
  void Answer(int socket, int at) {
    limits_.HeadersIn(slots_.at(socket));
    limits_.RequestIn(slots_.at(socket));
    if (at >= 0) limits_.Answered(slots_.at(socket), Clock::time_point(std::chrono::seconds(at)));
  }
  std::vector<int> Sweep(int at) {
    closed_.clear();
    limits_.Sweep(Clock::time_point(std::chrono::seconds(at)));
    return Settle();
  }
  ConnectionLimits& Get() { return limits_; }

 private:
  std::vector<int> Settle() {
    std::vector<int> closed = closed_;
    for (int socket : closed) {
      limits_.Closed(slots_.at(socket));
      slots_.erase(socket);
    }
    return closed;
  }
  ConnectionLimits limits_;
  std::vector<int> closed_;
  std::map<int, ConnectionLimits::Slot*> slots_;
};

TEST(ConnectionLimits, ANewcomerOverTheCapPushesOutWhoHasWaitedLongestAndNeverAnAnswerInProgress) {
  Limits limits({.PerAddress = 3, .Total = 100, .RequestDeadline = 10s});
  const std::string a = "10.0.0.1", b = "10.0.0.2";
  EXPECT_EQ(limits.Open(1, a, 0), std::vector<int>{});
  EXPECT_EQ(limits.Open(2, a, 1), std::vector<int>{});
  EXPECT_EQ(limits.Open(3, a, 2), std::vector<int>{});
  EXPECT_EQ(limits.Open(10, b, 2), std::vector<int>{});  // another address has its own cap
  // Over the cap: the oldest of the address goes, not the other address's.
  EXPECT_EQ(limits.Open(4, a, 3), std::vector<int>{1});
  EXPECT_EQ(limits.Get().OpenFrom(a), 3u);
  EXPECT_EQ(limits.Get().OpenFrom(b), 1u);

  // A connection that has had its answer goes after every one that has not, however young.
  limits.Answer(2, 4);
  EXPECT_EQ(limits.Open(5, a, 5), std::vector<int>{3});
  EXPECT_EQ(limits.Open(6, a, 6), std::vector<int>{4});
  EXPECT_EQ(limits.Open(7, a, 7), std::vector<int>{5});
  // Answers in progress are never cut: with all of them busy the newcomer itself is refused.
  limits.Answer(2, -1);
  limits.Answer(6, -1);
  limits.Answer(7, -1);
  EXPECT_EQ(limits.Open(8, a, 8), std::vector<int>{8});
  EXPECT_EQ(limits.Get().OpenFrom(a), 3u);
  EXPECT_EQ(limits.Get().Answering(), 3u);
}

TEST(ConnectionLimits, TheTotalCapPushesOutTheOldestOfAnyAddress) {
  Limits limits({.PerAddress = 10, .Total = 3, .RequestDeadline = 10s});
  limits.Open(1, "10.0.0.1", 0);
  limits.Open(2, "10.0.0.2", 1);
  limits.Open(3, "10.0.0.3", 2);
  EXPECT_EQ(limits.Open(4, "10.0.0.4", 3), std::vector<int>{1});
  EXPECT_EQ(limits.Get().Open(), 3u);
  EXPECT_EQ(limits.Get().OpenFrom("10.0.0.1"), 0u);
}

TEST(ConnectionLimits, ARequestLateWholeIsClosedButAnAnswerTakesItsTime) {
  Limits limits({.PerAddress = 10, .Total = 10, .RequestDeadline = 5s});
  const std::string a = "10.0.0.1";
  limits.Open(1, a, 0);  // says nothing
  limits.Open(2, a, 0);  // headers in, body still coming
  limits.HeadersIn(2);
  limits.Open(3, a, 0);  // being answered (a long download)
  limits.Answer(3, -1);
  limits.Open(4, a, 0);  // answered at 4: its next request is due by 9
  limits.Answer(4, 4);
  EXPECT_EQ(limits.Sweep(5), std::vector<int>{});  // the deadline itself is still in time
  EXPECT_EQ(limits.Sweep(6), (std::vector<int>{1, 2}));
  EXPECT_EQ(limits.Sweep(60), std::vector<int>{4});
  EXPECT_EQ(limits.Get().Open(), 1u);
}

// Lets blocked jobs go when the test ends, however it ends, so the pool can be joined.
struct Gate {
  std::latch Open{1};
  ~Gate() {
    if (!Open.try_wait()) Open.count_down();
  }
};

TEST(WorkPool, RunsAtMostItsThreadsAtOnceAndRefusesOverAFullQueue) {
  WorkPool pool(2, 3);
  Gate gate;
  std::atomic<int> running{0}, peak{0}, done{0};
  auto job = [&] {
    const int now = ++running;
    for (int seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    gate.Open.wait();
    --running;
    ++done;
  };
  ASSERT_TRUE(pool.Post(job));
  ASSERT_TRUE(pool.Post(job));
  ASSERT_TRUE(testing::WaitUntil([&] { return running == 2; }));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(pool.Post(job)) << i;
  EXPECT_FALSE(pool.Post(job));  // two running, three queued: full
  EXPECT_EQ(pool.Run([] { return 7; }), std::nullopt);
  EXPECT_EQ(pool.Queued(), 3u);
  gate.Open.count_down();
  EXPECT_TRUE(testing::WaitUntil([&] { return done == 5; }));
  EXPECT_EQ(pool.Run([] { return 7; }), 7);
  pool.Stop();
  EXPECT_EQ(peak, 2);
  EXPECT_FALSE(pool.Post(job));  // stopped
}

// A password check pays a hash on the pool whether or not the nick has an account; only a
// password already verified is answered without one.
TEST(Passwords, EveryCheckNotYetVerifiedWaitsForTheHashingPool) {
  test::ClubTestStore test;
  std::unique_ptr<ClubStore> store = ClubStore::Open(test.Open());
  ClubConfig config;
  config.HashOps = 1;
  config.HashMemory = 8192;
  WorkPool hashes(1, 1);
  Passwords passwords(*store, config, hashes);
  ClubStore::Account known;
  known.Nick = "Known";
  known.PasswordHash = *passwords.Hash("right1");
  ASSERT_TRUE(store->AddAccount(known));

  struct Case {
    const char* Nick;
    const char* Pw;
    bool Right;
  };
  const Case cases[] = {
      {"Nobody", "right1", false}, {"Known", "wrong1", false}, {"Known", "right1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Nick) + " " + c.Pw);
    Gate release;
    ASSERT_TRUE(hashes.Post([&] { release.Open.wait(); }));  // the only hashing thread is busy
    ASSERT_TRUE(testing::WaitUntil([&] { return hashes.Queued() == 0; }));
    std::atomic<int> result{-1};
    std::thread check([&] { result = passwords.Check(c.Nick, c.Pw); });
    EXPECT_TRUE(testing::WaitUntil([&] { return hashes.Queued() == 1; })) << "no hash queued";
    // The queue is full now: a further check is told the server is busy, not that it is wrong.
    EXPECT_THROW(passwords.Check("Other", "pw"), ServerBusy);
    EXPECT_EQ(result, -1);
    release.Open.count_down();
    check.join();
    EXPECT_EQ(result, c.Right);
  }
  // Verified once: no hash at all now, even with the pool blocked.
  Gate release;
  ASSERT_TRUE(hashes.Post([&] { release.Open.wait(); }));
  ASSERT_TRUE(testing::WaitUntil([&] { return hashes.Queued() == 0; }));
  EXPECT_TRUE(passwords.Check("Known", "right1"));
}

}  // namespace
}  // namespace tarnel::server
