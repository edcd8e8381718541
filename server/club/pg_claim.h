// A server process's claim on its PostgreSQL database: a session advisory lock, exclusive for a
// process that runs alone and shared among processes that run together, so the two kinds never
// use one database at the same time.
//
// A process alone makes every write, so it may keep replies until its own next commit. That
// holds only while the claim does: when the claim's connection is lost (a restart of the
// database, a terminated session), another process could claim the database and write. A watcher
// notices the loss at once, the claim reads as not held, and it is taken again under a new term,
// so nothing kept before the loss is served after it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

struct pg_conn;

namespace tarnel::server {

class PgClaim {
 public:
  // Throws StoreError when the database is claimed the other way (or alone by another process)
  // and stays so for `patience` (a process just killed holds its claim until the database
  // notices).
  PgClaim(std::string conninfo, bool alone, std::chrono::milliseconds patience);
  ~PgClaim();
  PgClaim(const PgClaim&) = delete;
  PgClaim& operator=(const PgClaim&) = delete;

  // The current term of the claim: different each time it is taken; nothing while not held.
  std::optional<std::uint64_t> Term() const {
    const std::uint64_t term = term_.load(std::memory_order_acquire);
    if (term == 0) return std::nullopt;
    return term;
  }

  // The database session holding the claim (0 while not held). A writer that runs alone checks
  // in each transaction that this session still holds it, so that a process whose claim another
  // has taken can no longer write behind that one's kept replies.
  int HolderPid() const { return pid_.load(std::memory_order_acquire); }

  static constexpr const char* kApplicationName = "tarnel-club-claim";
  static constexpr long long kLockKey = 846823;  // the club's own advisory lock number

 private:
  pg_conn* TryClaim(std::string& why);
  void Held(pg_conn* conn);
  void Watch();

  const std::string conninfo_;
  const bool alone_;
  pg_conn* conn_ = nullptr;  // the watcher's once it runs
  std::atomic<std::uint64_t> term_{0};
  std::atomic<int> pid_{0};
  std::uint64_t terms_ = 0;
  int wake_[2] = {-1, -1};  // written to stop the watcher
  std::thread watcher_;
};

}  // namespace tarnel::server
