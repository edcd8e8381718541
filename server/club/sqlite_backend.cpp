// SQLite: one file in WAL mode. Readers take a connection from a small pool and read in
// parallel; all writes go through the group committer's one connection, so they never wait on
// SQLite's busy handler. One server process per file: several processes share PostgreSQL instead.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "connection_pool.h"
#include "group_commit.h"

namespace tarnel::server {
namespace {

class SqliteConnection : public WriterConnection {
 public:
  SqliteConnection(const std::string& path, bool fullSync) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError("sqlite open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
  }
  // Waits at most `limit` for a lock held by another connection, in steps short enough that a
  // lock held for a moment costs about that moment (SQLite's own handler sleeps 1, 2, 5, 10 ms
  // and longer).
  void SetBusyLimit(std::chrono::microseconds limit) {
    busyLimit_ = limit;
    sqlite3_busy_handler(db_, &SqliteConnection::Busy, this);
  }

  // A checkpoint in `mode` (SQLITE_CHECKPOINT_...): true when it copied the whole log, of
  // `pages`. False when readers of the log or the writer stood in its way beyond the busy limit,
  // or it failed; it is tried again later.
  bool Checkpoint(int mode, int* pages = nullptr) {
    int logged = 0, copied = 0;
    const bool done =
        sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logged, &copied) == SQLITE_OK &&
        copied == logged;
    if (pages) *pages = logged;
    return done;
  }

  ~SqliteConnection() override {
    for (auto& [sql, stmt] : statements_)
      sqlite3_finalize(stmt);
    for (auto& [sql, stmt] : control_)
      sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  // Transaction control runs on every read: kept prepared, it is not parsed again each time.
  void Exec(const char* sql) override {
    sqlite3_stmt*& stmt = control_[sql];
    const char* rest = nullptr;
    if (!stmt &&
        (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, &rest) != SQLITE_OK ||
         !stmt || (rest && *rest))) {
      sqlite3_finalize(stmt);
      control_.erase(sql);
      ExecText(sql);  // several statements, or an error to report
      return;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      std::string message = sqlite3_errmsg(db_);
      sqlite3_reset(stmt);
      throw StoreError(std::string("sqlite: ") + sql + ": " + message);
    }
    sqlite3_reset(stmt);
  }

  void ExecText(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "?";
      sqlite3_free(error);
      throw StoreError(std::string("sqlite: ") + sql + ": " + message);
    }
  }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlParam>& params) override {
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt && sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                                    nullptr) != SQLITE_OK) {
      statements_.erase(sql);
      throw StoreError("sqlite prepare: " + std::string(sqlite3_errmsg(db_)));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
      std::string name = "$" + std::to_string(i + 1);
      int index = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (index == 0) continue;
      const SqlParam& p = params[i];
      if (auto* n = std::get_if<long long>(&p)) {
        sqlite3_bind_int64(stmt, index, *n);
      } else if (auto* d = std::get_if<double>(&p)) {
        sqlite3_bind_double(stmt, index, *d);
      } else {
        const std::string& s = std::get<std::string>(p);
        sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    std::vector<SqlRow> rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw StoreError("sqlite step: " + message);
      }
      SqlRow row;
      int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                         text ? sqlite3_column_bytes(stmt, c) : 0);
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

 private:
  static int Busy(void* self, int count) {
    auto* c = static_cast<SqliteConnection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) c->busySince_ = now;
    if (now - c->busySince_ >= c->busyLimit_) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 100 : 1000));
    return 1;
  }

  sqlite3* db_ = nullptr;
  std::chrono::microseconds busyLimit_{0};
  std::chrono::steady_clock::time_point busySince_;
  friend class SqliteBackend;
  std::map<std::string, sqlite3_stmt*> statements_;
  std::map<std::string, sqlite3_stmt*, std::less<>> control_;
};

// Held for the backend's life: a second server process on the same file would write behind this
// one's back, and its replies kept until the next commit would go stale.
class ProcessLock {
 public:
  explicit ProcessLock(const std::string& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ < 0) throw StoreError("cannot open " + path);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      throw StoreError(path + ": another server process uses this database");
    }
  }
  ~ProcessLock() { ::close(fd_); }
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

 private:
  int fd_;
};

class SqliteBackend : public SqlBackend {
 public:
  explicit SqliteBackend(const SqliteOptions& options)
      : options_(options),
        lock_(options.Path + ".lock"),
        writer_(
            [this, options] {
              auto c = std::make_unique<SqliteConnection>(options.Path, options.FullSync);
              c->Exec("PRAGMA wal_autocheckpoint=0");  // the checkpointer thread does it
              // A log that starts over is cut back to this size by the first commit after.
              c->Exec(("PRAGMA journal_size_limit=" + std::to_string(kLogKept)).c_str());
              c->SetBusyLimit(kWriterPatience);
              sqlite3_wal_hook(c->db_, &SqliteBackend::LogGrew, this);
              return c;
            },
            // IMMEDIATE: the write lock is taken at once, never upgraded halfway through a batch.
            {.Begin = "BEGIN IMMEDIATE",
             .AfterBatch =
                 [this](WriterConnection& c) { RestartLog(static_cast<SqliteConnection&>(c)); }}),
        checkpointer_([this] { Checkpoints(); }),
        readers_(options.Readers, [options] {
          return std::make_unique<SqliteConnection>(options.Path, options.FullSync);
        }) {}
  ~SqliteBackend() override {
    {
      std::lock_guard lock(checkpointMutex_);
      stopping_ = true;
    }
    checkpointWake_.notify_one();
    checkpointer_.join();
  }
  SqlDialect Dialect() const override { return SqlDialect::kSqlite; }

  void Write(const std::function<void(SqlSession&)>& work) override { writer_.Write(work); }
  std::optional<std::uint64_t> Commits() const override { return writer_.Batches(); }

  void Read(const std::function<void(SqlSession&)>& work) override {
    std::unique_ptr<SqliteConnection> connection = readers_.Take();
    try {
      connection->Exec("BEGIN");
      work(*connection);
      connection->Exec("COMMIT");
    } catch (...) {
      try {
        connection->Exec("ROLLBACK");
      } catch (const StoreError&) {
      }
      readers_.Give(std::move(connection));
      throw;
    }
    readers_.Give(std::move(connection));
  }

 private:
  // The log (the -wal file) would grow for as long as the server runs: SQLite starts it over
  // only when a writer begins just after a checkpoint copied all of it and no reader still reads
  // from it, which under a steady load of reads and writes hardly ever happens.
  //
  // So the checkpointer thread copies the log into the database file beside the writer, so no
  // commit waits for that (a passive checkpoint never blocks anybody), when the log has grown by
  // a thousand pages or after a second. Once the log holds a thousand pages it asks the writer,
  // between two batches, to restart the log: that copies the few pages committed since, waits a
  // moment (kCheckpointPatience) for readers of the log to finish, and makes the next batch write
  // the log from its start again, cutting the file back to kLogKept bytes. When a second went by
  // without a write, the checkpointer truncates the log to nothing itself. Readers that hold the
  // log longer only put this off to the next turn; nobody waits for them.
  static int LogGrew(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) {
      auto* backend = static_cast<SqliteBackend*>(self);
      {
        std::lock_guard lock(backend->checkpointMutex_);
        backend->checkpointWanted_ = true;
      }
      backend->checkpointWake_.notify_one();
    }
    return SQLITE_OK;
  }
  static constexpr int kCheckpointPages = 1000;
  static constexpr long long kLogKept = 4 << 20;
  static constexpr std::chrono::microseconds kWriterPatience = std::chrono::seconds(5);
  // How long a checkpoint waits for readers of the log, or for the writer, before it gives up.
  static constexpr std::chrono::microseconds kCheckpointPatience = std::chrono::milliseconds(10);

  // On the writer's thread, between batches. Two checkpoints never run at once (the second would
  // fail): while the checkpointer's runs, the restart waits for a later batch.
  void RestartLog(SqliteConnection& c) {
    if (!restartWanted_) return;
    std::unique_lock running(checkpointing_, std::try_to_lock);
    if (!running) return;
    restartWanted_ = false;
    c.SetBusyLimit(kCheckpointPatience);
    c.Checkpoint(SQLITE_CHECKPOINT_RESTART);
    c.SetBusyLimit(kWriterPatience);
  }

  std::uintmax_t LogBytes() const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(options_.Path + "-wal", error);
    return error ? 0 : bytes;
  }

  void Checkpoints() {
    std::unique_ptr<SqliteConnection> c;
    std::uint64_t batches = writer_.Batches();
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
      checkpointWake_.wait_for(lock, std::chrono::seconds(1),
                               [&] { return stopping_ || checkpointWanted_; });
      if (stopping_) break;
      checkpointWanted_ = false;
      lock.unlock();
      const std::uint64_t before = std::exchange(batches, writer_.Batches());
      try {
        if (!c) {
          c = std::make_unique<SqliteConnection>(options_.Path, options_.FullSync);
          c->SetBusyLimit(kCheckpointPatience);
        }
        std::lock_guard running(checkpointing_);
        const bool logged = LogBytes() > 0;
        if (logged && batches == before) {
          restartWanted_ = false;
          c->Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
        } else if (logged && !restartWanted_) {  // a restart asked for copies what is new itself
          int pages = 0;
          // Not while a reader holds back part of the log: the writer would wait for it.
          if (c->Checkpoint(SQLITE_CHECKPOINT_PASSIVE, &pages) && pages >= kCheckpointPages)
            restartWanted_ = true;
        }
      } catch (const StoreError&) {
        c.reset();  // tried again at the next turn
      }
      lock.lock();
    }
  }

  SqliteOptions options_;
  ProcessLock lock_;
  // Before the writer, whose thread uses them.
  std::atomic<bool> restartWanted_{false};
  std::mutex checkpointing_;  // held while a checkpoint runs
  GroupCommit writer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  bool checkpointWanted_ = false;
  std::thread checkpointer_;
  ConnectionPool<SqliteConnection> readers_;
};

}  // namespace

std::unique_ptr<WriterConnection> OpenSqliteConnection(const SqliteOptions& options) {
  return std::make_unique<SqliteConnection>(options.Path, options.FullSync);
}

std::unique_ptr<SqlBackend> OpenSqlite(const SqliteOptions& options) {
  return std::make_unique<SqliteBackend>(options);
}

}  // namespace tarnel::server
