// The SQLite store's log (the -wal file). A reader in the middle of a transaction holds the log:
// it may grow under a load of writes, which never wait for that reader. Once no reader holds it,
// the log is cut back to nothing, and every write is in the store.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "sql_backend.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tarnel::server {
namespace {

TEST(SqliteLog, AfterAWriteLoadTheLogIsTruncatedOnceNoReaderHoldsIt) {
  const testing::TempFolder folder("tarnel-sqlite-log");
  const std::string path = (folder / "club.sqlite").string();
  auto logBytes = [&] {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path + "-wal", error);
    return error ? std::uintmax_t{0} : bytes;
  };
  std::unique_ptr<SqlBackend> store = OpenSqlite({path, true, 2});
  store->Write([](SqlSession& s) {
    s.Run("CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, text TEXT)", {});
  });

  std::atomic<bool> reading{false}, release{false};
  std::string seen;
  std::thread reader([&] {
    store->Read([&](SqlSession& s) {
      s.Run("SELECT count(*) FROM notes", {});
      reading = true;
      while (!release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      seen = s.Run("SELECT count(*) FROM notes", {})[0][0];
    });
  });
  ASSERT_TRUE(testing::WaitUntil([&] { return reading.load(); }));

  constexpr int kWriters = 4, kEach = 500;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i)
        store->Write([&](SqlSession& s) {
          s.Run("INSERT INTO notes VALUES ($1, $2)",
                {static_cast<long long>(w * kEach + i),
                 std::string(4000, static_cast<char>('a' + w))});
        });
    });
  }
  for (std::thread& t : writers)
    t.join();
  ASSERT_GT(logBytes(), std::uintmax_t{8} << 20) << "the load should have filled the log";

  release = true;
  reader.join();
  EXPECT_EQ(seen, "0") << "the reader's view changed under it";
  EXPECT_TRUE(testing::WaitUntil([&] { return logBytes() == 0; }, std::chrono::seconds(30)))
      << "the log still holds " << logBytes() << " bytes";
  std::string count;
  store->Read([&](SqlSession& s) { count = s.Run("SELECT count(*) FROM notes", {})[0][0]; });
  EXPECT_EQ(count, std::to_string(kWriters * kEach));
}

}  // namespace
}  // namespace tarnel::server
