// The reading pool: waiters are served in the order they came, and the place of a dropped or
// unopenable connection passes to the next waiter instead of being lost.
#include "connection_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace tarnel::server {
namespace {

struct Fake {
  int Id;
};

void WaitForWaiters(ConnectionPool<Fake>& pool, std::size_t count) {
  while (pool.Waiting() < count)
    std::this_thread::yield();
}

// A pool of one place, held by a first caller, whose next open can be made to fail.
struct OnePlace {
  // A caller queued for the place: `got` is what it is handed once the thread is joined.
  std::thread Waiter(std::unique_ptr<Fake>& got) {
    std::thread waiter([this, out = &got] { *out = Pool.Take(); });
    WaitForWaiters(Pool, 1);
    return waiter;
  }

  std::atomic<int> Opened{0};
  std::atomic<bool> FailNext{false};
  ConnectionPool<Fake> Pool{1, [this]() -> std::unique_ptr<Fake> {
                              if (FailNext.exchange(false)) throw std::runtime_error("refused");
                              return std::make_unique<Fake>(Fake{++Opened});
                            }};
  std::unique_ptr<Fake> Held = Pool.Take();
};

TEST(ConnectionPool, AReturnedConnectionGoesToTheLongestWaiterNotBackToItsGiver) {
  int opened = 0;
  ConnectionPool<Fake> pool(1, [&] { return std::make_unique<Fake>(Fake{++opened}); });
  auto held = pool.Take();
  std::atomic<int> order{0};
  std::atomic<int> firstServed{0}, secondServed{0}, firstAgain{0};
  std::thread first([&] {
    auto c = pool.Take();
    firstServed = ++order;
    pool.Give(std::move(c));
    // Straight back for its next request: it must not overtake the one already waiting.
    c = pool.Take();
    firstAgain = ++order;
    pool.Give(std::move(c));
  });
  WaitForWaiters(pool, 1);
  std::thread second([&] {
    auto c = pool.Take();
    secondServed = ++order;
    pool.Give(std::move(c));
  });
  WaitForWaiters(pool, 2);
  pool.Give(std::move(held));
  first.join();
  second.join();
  EXPECT_EQ(firstServed, 1);
  EXPECT_EQ(secondServed, 2);
  EXPECT_EQ(firstAgain, 3);
  EXPECT_EQ(opened, 1);  // one connection served everybody
}

TEST(ConnectionPool, ABrokenConnectionsPlaceGoesToTheNextWaiter) {
  OnePlace place;
  ConnectionPool<Fake>& pool = place.Pool;
  std::unique_ptr<Fake> got;
  std::thread waiter = place.Waiter(got);
  pool.Give(std::move(place.Held), /*broken=*/true);
  waiter.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Id, 2);  // a fresh one, opened for the waiter

  // An open that fails gives its place back: the pool is not left full of nothing.
  pool.Give(std::move(got), /*broken=*/true);
  place.FailNext = true;
  EXPECT_THROW(pool.Take(), std::runtime_error);
  auto again = pool.Take();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Id, 3);
}

// A request that met a broken connection tries again on a fresh one without queueing anew: the
// place stays its own, and when the fresh one cannot be opened the place is not lost.
TEST(ConnectionPool, ARenewedConnectionKeepsItsPlace) {
  OnePlace place;
  ConnectionPool<Fake>& pool = place.Pool;
  std::unique_ptr<Fake> got;
  std::thread waiter = place.Waiter(got);
  auto held = pool.Renew(std::move(place.Held));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Id, 2);
  EXPECT_EQ(pool.Waiting(), 1u) << "the waiter was let in beside the renewed connection";

  place.FailNext = true;
  EXPECT_THROW(pool.Renew(std::move(held)), std::runtime_error);
  waiter.join();  // the place went to the waiter
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Id, 3);
}

}  // namespace
}  // namespace tarnel::server
