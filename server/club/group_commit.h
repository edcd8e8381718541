// Group commit: every write of the process goes to one writer thread, which takes all the writes
// queued while the previous commit was on disk and commits them in one transaction. The cost of
// a durable commit (an fsync, or a round trip to PostgreSQL and its WAL flush) is then paid once
// per batch instead of once per request.
//
// A write that fails must not take its neighbours with it. Savepoints would cost a round trip per
// write to a database server, so instead the batch runs bare, and when one write throws, the
// transaction is rolled back and the batch runs again without that write (failures are rare:
// the requests are checked before they reach the store). A write may therefore run more than
// once; only its last run counts.
//
// A caller waits until the batch holding its write is committed: nothing is acknowledged before
// it is durable. When the commit itself fails, every write of the batch fails, and none of them
// was acknowledged. Only when the connection was lost before anything can have been committed
// (StoreUnreached) does the whole batch run once more, on a fresh connection.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sql_backend.h"

namespace tarnel::server {

// The writer thread's own connection.
class WriterConnection : public SqlSession {
 public:
  // Runs statements that return no rows (transaction control), several separated by ";";
  // throws StoreError.
  virtual void Exec(const char* sql) = 0;
  // A connection that can no longer be used is replaced before the next batch.
  virtual bool Broken() const { return false; }
  // A batch: begun with `begin`, the writes run with SetWriter naming each one, then committed.
  // A connection that sends statements ahead throws SentWriteFailed from Run or Commit when one
  // of an earlier write failed. Begin, a statement or Commit throw StoreUnreached when the
  // connection was lost before the transaction can have committed.
  virtual void Begin(const char* begin) { Exec(begin); }
  virtual void SetWriter(std::size_t) {}
  virtual void Commit() { Exec("COMMIT"); }
};

// A statement sent ahead failed, or its `done` threw: the write (as named by SetWriter) that sent
// it, and the error. Not a std::exception, so no write's own handler takes it for its own.
struct SentWriteFailed {
  std::size_t Writer;
  std::exception_ptr Error;
};

struct GroupCommitOptions {
  const char* Begin = "BEGIN";
  std::size_t MaxBatch = 256;
  // Upkeep on the writer's connection, outside any transaction, after a batch's writers are
  // answered (the next batch waits for it). What it throws is ignored.
  std::function<void(WriterConnection&)> AfterBatch = nullptr;
};

class GroupCommit {
 public:
  using Open = std::function<std::unique_ptr<WriterConnection>()>;
  // `open` is called on the caller's thread for the first connection (so a wrong address fails
  // at once) and on the writer thread when a broken one is replaced.
  GroupCommit(Open open, GroupCommitOptions options);
  // Commits what is still queued, then stops the writer.
  ~GroupCommit();
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // Returns once `work` is committed; throws (StoreError, or what `work` threw) when it is not.
  void Write(const std::function<void(SqlSession&)>& work);

  // Writes queued for the next batch (for tests and monitoring).
  std::size_t Waiting();

  // Grows after every batch, before its writers are answered: a read that began at one count
  // saw every write acknowledged before it.
  std::uint64_t Batches() const { return batches_.load(std::memory_order_acquire); }

 private:
  struct Job {
    const std::function<void(SqlSession&)>* Work = nullptr;
    std::exception_ptr Error;
    bool Done = false;  // under mutex_
    // Not a semaphore: libstdc++'s spins on sched_yield before it sleeps, which starves the
    // writer on a small machine.
    std::condition_variable Committed;
  };
  void Loop();
  void RunBatch(std::deque<Job*>& batch);
  void RunLive(WriterConnection& c, std::vector<Job*>& live);
  static void FailAll(const std::vector<Job*>& live, std::exception_ptr error);
  static bool RollBack(WriterConnection& c);

  Open open_;
  GroupCommitOptions options_;
  std::unique_ptr<WriterConnection> connection_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::atomic<std::uint64_t> batches_{0};
  std::thread writer_;
};

// A connection as each backend's writer opens it.
std::unique_ptr<WriterConnection> OpenSqliteConnection(const SqliteOptions& options);
std::unique_ptr<WriterConnection> OpenPostgresConnection(const std::string& conninfo);

}  // namespace tarnel::server
