// PostgreSQL through libpq: a pool of reading connections and one group-committing writer per
// server process; any number of processes share the database. Statements are prepared once per
// connection under a name of their own.
#include <libpq-fe.h>
#include <poll.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>

#include "connection_pool.h"
#include "group_commit.h"
#include "pg_claim.h"

namespace tarnel::server {
namespace {

class PgConnection : public WriterConnection {
 public:
  // `fence`: the claim a writer that runs alone checks in every transaction.
  // `shared`: a writer of one of several processes.
  explicit PgConnection(const std::string& conninfo, PgClaim* fence = nullptr, bool shared = false)
      : conn_(PQconnectdb(conninfo.c_str())), fence_(fence), shared_(shared) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string message = PQerrorMessage(conn_);
      PQfinish(conn_);
      throw StoreError("postgresql connect: " + message);
    }
    // Nothing the club acts on comes as a notice or warning (a ROLLBACK after a failed COMMIT
    // warns that no transaction is left, which is the point).
    Exec("SET client_min_messages = error");
    // Between two automatic analyses a board that grew fast still counts as a few entries, and
    // the planner would gather them all by bitmap and sort them. Every statement of the club
    // finds its few rows through an index in the order it wants them.
    Exec("SET enable_bitmapscan = off");
  }
  ~PgConnection() override { PQfinish(conn_); }

  // As far as libpq knows: a statement found the connection gone.
  bool Lost() const { return lost_ || PQstatus(conn_) != CONNECTION_OK; }

  // Between two batches the writer expects nothing from the server, so anything that arrived is
  // the server saying goodbye (a restart, a terminated session): the connection is replaced
  // before a batch goes into it, when that costs no write.
  bool Broken() const override {
    if (Lost()) return true;
    if (pipeline_) return false;
    pollfd socket{PQsocket(conn_), POLLIN | POLLRDHUP, 0};
    return socket.fd < 0 || poll(&socket, 1, 0) != 0;
  }

  void Exec(const char* sql) override {
    if (pipeline_) {  // a write gave up halfway through a batch: what was sent is dropped
      try {
        Settle();
      } catch (...) {
      }
      if (pipeline_) LeavePipeline();
    }
    PGresult* result = PQexec(conn_, sql);
    ExecStatusType status = PQresultStatus(result);
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw StoreError("postgresql: " + message);
  }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlParam>& params) override {
    if (pipeline_) {
      std::vector<SqlRow> rows;
      Send(sql, params, [&rows](std::vector<SqlRow> r) { rows = std::move(r); });
      Settle();
      return rows;
    }
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
      std::string name = "s" + std::to_string(++named_);
      PGresult* prepared = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
      bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
      std::string message = PQresultErrorMessage(prepared);
      PQclear(prepared);
      if (!ok) throw StoreError("postgresql prepare: " + message);
      found = statements_.emplace(sql, name).first;
    }
    Texts t(params);
    PGresult* result =
        PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(t.Values.size()),
                       t.Values.data(), t.Lengths.data(), nullptr, 0);
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw StoreError("postgresql: " + message);
    }
    std::vector<SqlRow> rows = Rows(result);
    PQclear(result);
    return rows;
  }

  // The writer's batch goes out in pipeline mode: BEGIN, every statement sent with Send, and the
  // COMMIT leave in one flush, and their results come back together. A statement whose rows are
  // needed at once (Run) costs a round trip of its own.
  void Begin(const char* begin) override {
    // A claim lost with a restart of the database is taken again within moments: the batch waits
    // for it rather than fail.
    if (fence_ && !fence_->Term()) fence_->AwaitTerm(kClaimPatience);
    commitSent_ = false;
    refused_ = false;
    if (PQenterPipelineMode(conn_) != 1) {
      lost_ = true;
      throw StoreUnreached("postgresql: " + std::string(PQerrorMessage(conn_)));
    }
    pipeline_ = true;
    writer_ = kNoWriter;
    SendText(begin);
    // Processes that share the database keep their transactions in turn: no two hold row locks
    // at once, so a board write never dies in a deadlock over the tallies, and each batch sees
    // every one committed before it. (A process alone has one writer and needs no turn.)
    if (shared_) SendText("SELECT pg_advisory_xact_lock(846824)");
    if (fence_) {
      // Checked in the transaction it guards, at no extra round trip: if another process has
      // claimed the database since, nothing of this batch is committed.
      Send(PgClaim::kEpochCheck, {static_cast<long long>(fence_->Term().value_or(0))},
           [](std::vector<SqlRow> rows) {
             if (rows.empty() || rows[0].empty() || rows[0][0] != "t")
               throw StoreError("this server no longer holds its database alone");
           });
    }
  }
  void SetWriter(std::size_t writer) override { writer_ = writer; }
  void Commit() override {
    if (!pipeline_) return Exec("COMMIT");
    writer_ = kNoWriter;
    SendText("COMMIT");
    commitSent_ = true;
    Settle();
    LeavePipeline();
  }

  void Send(const std::string& sql, const std::vector<SqlParam>& params,
            const std::function<void(std::vector<SqlRow>)>& done) override {
    if (!pipeline_) return done(Run(sql, params));
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
      std::string name = "s" + std::to_string(++named_);
      if (PQsendPrepare(conn_, name.c_str(), sql.c_str(), 0, nullptr) != 1) Drop();
      found = statements_.emplace(sql, name).first;
      sent_.push_back({writer_, nullptr, sql});
    }
    Texts t(params);
    if (PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(t.Values.size()),
                            t.Values.data(), t.Lengths.data(), nullptr, 0) != 1)
      Drop();
    sent_.push_back({writer_, done, {}});
  }

 private:
  static constexpr std::size_t kNoWriter = static_cast<std::size_t>(-1);
  static constexpr std::chrono::milliseconds kClaimPatience{3000};

  // Parameters as text, for libpq.
  struct Texts {
    explicit Texts(const std::vector<SqlParam>& params) {
      Strings.reserve(params.size());
      for (const SqlParam& p : params) {
        if (auto* n = std::get_if<long long>(&p)) {
          Strings.push_back(std::to_string(*n));
        } else if (auto* d = std::get_if<double>(&p)) {
          char buffer[40];
          std::snprintf(buffer, sizeof buffer, "%.17g", *d);
          Strings.emplace_back(buffer);
        } else {
          Strings.push_back(std::get<std::string>(p));
        }
      }
      for (const std::string& s : Strings) {
        Values.push_back(s.c_str());
        Lengths.push_back(static_cast<int>(s.size()));
      }
    }
    std::vector<std::string> Strings;
    std::vector<const char*> Values;
    std::vector<int> Lengths;
  };

  static std::vector<SqlRow> Rows(const PGresult* result) {
    std::vector<SqlRow> rows;
    int n = PQntuples(result), columns = PQnfields(result);
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
      SqlRow row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c)
        row.emplace_back(PQgetvalue(result, r, c), PQgetlength(result, r, c));
      rows.push_back(std::move(row));
    }
    return rows;
  }

  struct Sent {
    std::size_t Writer;
    std::function<void(std::vector<SqlRow>)> Done;
    std::string Prepared;  // the statement a Parse prepares, forgotten when that did not happen
  };

  void SendText(const char* sql) {
    if (PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) Drop();
    sent_.push_back({writer_, nullptr, {}});
  }

  // The connection is gone halfway through a batch. Nothing is committed when the COMMIT never
  // left, or when the server refused something of the batch first (it then skips the rest, the
  // COMMIT too); otherwise the COMMIT may have been carried out before the connection broke.
  [[noreturn]] void Drop() {
    std::string message = "postgresql: " + std::string(PQerrorMessage(conn_));
    lost_ = true;  // the pipeline's state is unknown: the connection is replaced
    sent_.clear();
    pipeline_ = false;
    if (!commitSent_ || refused_) throw StoreUnreached(message);
    throw StoreError(message);
  }

  void LeavePipeline() {
    pipeline_ = false;
    if (PQexitPipelineMode(conn_) != 1) lost_ = true;
  }

  // Reads the results of everything sent so far, up to a sync. The first failure is thrown once
  // all are read: after it the server skipped the rest, and the transaction must be rolled back.
  void Settle() {
    if (PQpipelineSync(conn_) != 1) Drop();
    std::size_t next = 0;
    std::size_t failedWriter = kNoWriter;
    std::exception_ptr failure;
    auto fail = [&](std::size_t writer, std::exception_ptr error) {
      if (failure) return;
      failure = std::move(error);
      failedWriter = writer;
    };
    for (int nulls = 0;;) {
      PGresult* result = PQgetResult(conn_);
      if (!result) {
        // Each statement's results end with one null; two in a row mean nothing more comes.
        if (++nulls > 1 || PQstatus(conn_) != CONNECTION_OK) Drop();
        continue;
      }
      nulls = 0;
      const ExecStatusType status = PQresultStatus(result);
      if (status == PGRES_PIPELINE_SYNC) {
        PQclear(result);
        break;
      }
      if (next >= sent_.size()) {
        PQclear(result);
        Drop();
      }
      Sent& sent = sent_[next++];
      if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        if (sent.Done && !failure) {
          try {
            sent.Done(Rows(result));
          } catch (...) {
            fail(sent.Writer, std::current_exception());
          }
        }
      } else {
        // The server's own refusal carries its code; libpq's word that the connection broke
        // does not.
        if (!sent.Prepared.empty()) statements_.erase(sent.Prepared);
        if (status != PGRES_PIPELINE_ABORTED) {
          if (PQresultErrorField(result, PG_DIAG_SQLSTATE)) refused_ = true;
          fail(sent.Writer, std::make_exception_ptr(StoreError(
                                "postgresql: " + std::string(PQresultErrorMessage(result)))));
        }
      }
      PQclear(result);
    }
    sent_.clear();
    if (!failure) return;
    LeavePipeline();
    if (failedWriter == kNoWriter) std::rethrow_exception(failure);  // BEGIN or COMMIT
    throw SentWriteFailed{failedWriter, failure};
  }

  PGconn* conn_;
  PgClaim* fence_;
  const bool shared_;
  std::map<std::string, std::string> statements_;
  int named_ = 0;  // a forgotten statement's name is not used again
  bool pipeline_ = false;
  bool lost_ = false;
  bool commitSent_ = false;  // this batch's COMMIT is on its way
  bool refused_ = false;     // the server refused a statement of this batch
  std::size_t writer_ = kNoWriter;
  std::vector<Sent> sent_;
};

class PgBackend : public SqlBackend {
 public:
  explicit PgBackend(const PostgresOptions& options)
      : conninfo_(options.ConnInfo),
        alone_(options.Alone),
        claim_(conninfo_, alone_, options.ClaimPatience),
        readers_(options.Connections < 2 ? 1 : options.Connections - 1,
                 [info = conninfo_] { return std::make_unique<PgConnection>(info); }),
        writer_(
            [this] {
              return std::make_unique<PgConnection>(conninfo_, alone_ ? &claim_ : nullptr, !alone_);
            },
            {}) {}
  SqlDialect Dialect() const override { return SqlDialect::kPostgres; }

  // The claim's term in the high bits: a count taken before a lost claim never matches one
  // taken after it.
  std::optional<std::uint64_t> Commits() const override {
    if (!alone_) return std::nullopt;
    const std::optional<std::uint64_t> term = claim_.Term();
    if (!term) return std::nullopt;
    return (*term << 40) + writer_.Batches();
  }

  void Write(const std::function<void(SqlSession&)>& work) override { writer_.Write(work); }
  // No transaction round trips: each statement of a read is consistent on its own, and none
  // of the club's reads needs more. A pooled connection may have been closed by the server
  // since its last use (after a restart every idle one has): a read that finds its connection
  // lost runs once more on a fresh one, which a read may always do.
  void Read(const std::function<void(SqlSession&)>& work) override {
    std::unique_ptr<PgConnection> c = readers_.Take();
    for (bool renewed = false;; renewed = true) {
      try {
        work(*c);
        break;
      } catch (...) {
        if (!c->Lost()) {
          readers_.Give(std::move(c));
          throw;
        }
        if (renewed) {
          readers_.Give(std::move(c), /*broken=*/true);
          throw;
        }
      }
      c = readers_.Renew(std::move(c));  // gives the place up itself when it throws
    }
    const bool lost = c->Lost();
    readers_.Give(std::move(c), lost);
  }

 private:
  std::string conninfo_;
  const bool alone_;
  PgClaim claim_;  // first: a refused process opens nothing else
  ConnectionPool<PgConnection> readers_;
  GroupCommit writer_;  // last: its thread stops before the pool goes
};

}  // namespace

std::unique_ptr<WriterConnection> OpenPostgresConnection(const std::string& conninfo) {
  return std::make_unique<PgConnection>(conninfo);
}

std::unique_ptr<SqlBackend> OpenPostgres(const PostgresOptions& options) {
  return std::make_unique<PgBackend>(options);
}

}  // namespace tarnel::server
