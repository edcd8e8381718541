// PostgreSQL through libpq: a pool of reading connections and one group-committing writer per
// server process; any number of processes share the database. Statements are prepared once per
// connection under a name of their own.
#include <libpq-fe.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "connection_pool.h"
#include "group_commit.h"

namespace tarnel::server {
namespace {

class PgConnection : public WriterConnection {
 public:
  explicit PgConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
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

  bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }

  void Exec(const char* sql) override {
    PGresult* result = PQexec(conn_, sql);
    ExecStatusType status = PQresultStatus(result);
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw StoreError("postgresql: " + message);
  }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlParam>& params) override {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
      std::string name = "s" + std::to_string(statements_.size());
      PGresult* prepared = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
      bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
      std::string message = PQresultErrorMessage(prepared);
      PQclear(prepared);
      if (!ok) throw StoreError("postgresql prepare: " + message);
      found = statements_.emplace(sql, name).first;
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlParam& p : params) {
      if (auto* n = std::get_if<long long>(&p)) {
        texts.push_back(std::to_string(*n));
      } else if (auto* d = std::get_if<double>(&p)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", *d);
        texts.emplace_back(buffer);
      } else {
        texts.push_back(std::get<std::string>(p));
      }
    }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const std::string& t : texts) {
      values.push_back(t.c_str());
      lengths.push_back(static_cast<int>(t.size()));
      formats.push_back(0);
    }
    PGresult* result = PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                                      values.data(), lengths.data(), formats.data(), 0);
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw StoreError("postgresql: " + message);
    }
    std::vector<SqlRow> rows;
    int n = PQntuples(result), columns = PQnfields(result);
    for (int r = 0; r < n; ++r) {
      SqlRow row;
      for (int c = 0; c < columns; ++c)
        row.emplace_back(PQgetvalue(result, r, c), PQgetlength(result, r, c));
      rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
  }

 private:
  PGconn* conn_;
  std::map<std::string, std::string> statements_;
};

class PgBackend : public SqlBackend {
 public:
  PgBackend(std::string conninfo, int connections)
      : conninfo_(std::move(conninfo)),
        readers_(connections < 2 ? 1 : connections - 1,
                 [info = conninfo_] { return std::make_unique<PgConnection>(info); }),
        writer_([info = conninfo_] { return std::make_unique<PgConnection>(info); }, {}) {}
  SqlDialect Dialect() const override { return SqlDialect::kPostgres; }

  void Write(const std::function<void(SqlSession&)>& work) override { writer_.Write(work); }
  // Every read is one statement, consistent on its own: no transaction round trips.
  void Read(const std::function<void(SqlSession&)>& work) override {
    std::unique_ptr<PgConnection> c = readers_.Take();
    try {
      work(*c);
    } catch (...) {
      const bool broken = c->Broken();  // a lost connection is dropped for a fresh one
      readers_.Give(std::move(c), broken);
      throw;
    }
    const bool broken = c->Broken();
    readers_.Give(std::move(c), broken);
  }

 private:
  std::string conninfo_;
  ConnectionPool<PgConnection> readers_;
  GroupCommit writer_;  // last: its thread stops before the pool goes
};

}  // namespace

std::unique_ptr<WriterConnection> OpenPostgresConnection(const std::string& conninfo) {
  return std::make_unique<PgConnection>(conninfo);
}

std::unique_ptr<SqlBackend> OpenPostgres(const std::string& conninfo, int connections) {
  return std::make_unique<PgBackend>(conninfo, connections);
}

}  // namespace tarnel::server
