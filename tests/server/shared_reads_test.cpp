// Shared reads: a caller is answered only by a run that began after it came, so it never misses a
// write acknowledged before its request, while callers that arrive together share one run.
#include "shared_reads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "wait_until.h"

namespace tarnel::server {
namespace {

using namespace std::chrono_literals;

TEST(SharedReads, EveryCallerSeesWhatWasWrittenBeforeItCameAndCallersShareRuns) {
  SharedReads<long> reads;
  std::atomic<long> stored{0};  // the "database": a counter a writer keeps raising
  std::atomic<int> runs{0}, calls{0}, stale{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      ++stored;
      std::this_thread::sleep_for(50us);
    }
  });
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t)
    readers.emplace_back([&] {
      for (int i = 0; i < 60; ++i) {
        const long before = stored.load();  // acknowledged before this request
        const long seen = reads.Read("board 33", [&] {
          ++runs;
          const long now = stored.load();
          std::this_thread::sleep_for(300us);  // a query's time, while writes go on
          return now;
        });
        ++calls;
        if (seen < before) ++stale;
      }
    });
  for (std::thread& r : readers)
    r.join();
  stop = true;
  writer.join();
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(calls, 480);
  EXPECT_LT(runs, calls) << "callers that met never shared a run";
  EXPECT_EQ(reads.Keys(), 0u);
}

TEST(SharedReads, KeysAreReadApartAndAFailedRunFailsOnlyTheCallersItWasFor) {
  SharedReads<std::string> reads;
  std::atomic<bool> release{false}, entered{false};
  std::thread slow([&] {
    EXPECT_THROW(reads.Read("a",
                            [&]() -> std::string {
                              entered = true;
                              while (!release)
                                std::this_thread::sleep_for(1ms);
                              throw std::runtime_error("database gone");
                            }),
                 std::runtime_error);
  });
  EXPECT_TRUE(testing::WaitUntil([&] { return entered.load(); }));
  // Another key is not held up by the slow one.
  EXPECT_EQ(reads.Read("b", [] { return std::string("b1"); }), "b1");
  // A caller that comes while the failing run is under way waits for a run of its own.
  std::string late;
  std::thread waiter([&] { late = reads.Read("a", [] { return std::string("a2"); }); });
  EXPECT_TRUE(testing::WaitUntil([&] { return reads.Callers("a") == 2; }));
  release = true;
  slow.join();
  waiter.join();
  EXPECT_EQ(late, "a2");
  EXPECT_EQ(reads.Keys(), 0u);
}

}  // namespace
}  // namespace tarnel::server
