// A server process's claim on its PostgreSQL database: a session advisory lock, exclusive for a
// process that runs alone and shared among processes that run together, so the two kinds never
// use one database at the same time.
//
// A process alone makes every write, so it may keep replies until its own next commit. That
// holds only while the claim does: when the claim's connection is lost (a restart of the
// database, a terminated session), another process could claim the database and write. A watcher
// notices the loss at once, the claim reads as not held, and it is taken again.
//
// Each taking of the claim alone counts up an epoch in the database (table club_claim). The
// writer of a process alone locks that row in every transaction and checks it still holds its
// own epoch: a new holder's count waits for a batch in flight to commit, and any later batch of
// the old holder fails. So no process writes behind the kept replies of another.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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

  // The epoch of the claim alone (the term in shared use): different each time it is taken;
  // nothing while not held.
  std::optional<std::uint64_t> Term() const {
    const std::uint64_t term = term_.load(std::memory_order_acquire);
    if (term == 0) return std::nullopt;
    return term;
  }

  // Asks for the claim to be taken again now, and waits at most `patience` for it. Gives up at
  // once when another process holds it. True when it is held.
  bool AwaitTerm(std::chrono::milliseconds patience);

  // The writer's check, in its own transaction: true when the database's epoch is this claim's.
  // Takes $1, this claim's epoch (0 when not held, which never matches). Any other epoch is an
  // error in the database itself (a text that is no boolean), so the transaction is aborted
  // there: the writer sends its COMMIT before it reads this answer.
  static constexpr const char* kEpochCheck =
      "SELECT CASE WHEN epoch = $1 THEN true ELSE ('this server no longer holds its database "
      "alone (epoch ' || epoch || ')')::boolean END FROM club_claim WHERE id = 1 FOR SHARE";

  static constexpr const char* kApplicationName = "tarnel-club-claim";
  static constexpr long long kLockKey = 846823;  // the club's own advisory lock number

 private:
  // A connection holding the lock, with term set; nullptr (and `why`, and `heldElsewhere` when
  // another process has it) when it is not free.
  pg_conn* TryClaim(std::string& why, std::uint64_t& term, bool& heldElsewhere);
  void Watch();

  void Wake(char why);

  const std::string conninfo_;
  const bool alone_;
  pg_conn* conn_ = nullptr;  // the watcher's once it runs
  std::atomic<std::uint64_t> term_{0};
  // The watcher's attempts to take the claim back, and whether the last found it held elsewhere.
  std::mutex attemptMutex_;
  std::condition_variable attempted_;
  std::uint64_t attempts_ = 0;
  bool heldElsewhere_ = false;
  std::atomic<bool> hurried_{false};  // an attempt is asked for and not yet begun
  int wake_[2] = {-1, -1};            // 'h' hurries the watcher, 's' stops it
  std::thread watcher_;
};

}  // namespace tarnel::server
