// The club's storage engines behind one small interface: run a prepared statement with
// parameters, inside a transaction. SQLite (one file, WAL) and PostgreSQL (shared by several
// server processes) implement it. The club's statements are all in its store (club_store.cpp,
// in SQL both accept, and club_store_sqlite.cpp, club_store_pg.cpp where the two differ), its
// tables in the schema's migrations (club_schema.cpp); a backend adds only its transaction
// control and, on PostgreSQL, the claim on the database (pg_claim.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/number_text.h"

namespace tarnel::server {

using SqlParam = std::variant<long long, double, std::string>;
using SqlRow = std::vector<std::string>;  // NULL reads as ""

// A cell of a numeric column; NULL (and anything that is no number) reads as 0.
inline long long CellInteger(const std::string& cell) {
  return ParseInteger<long long>(cell).value_or(0);
}
inline double CellReal(const std::string& cell) {
  return ParseReal(cell).value_or(0.0);
}

// Any storage failure; the request that met it fails, nothing is acknowledged.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A lost connection that certainly left nothing committed: the COMMIT never left, or the
// database refused the transaction before it. All of it may run again on a fresh connection.
struct StoreUnreached : StoreError {
  using StoreError::StoreError;
};

class SqlSession {
 public:
  virtual ~SqlSession() = default;
  // Prepared once per connection and kept; `sql` numbers its parameters $1, $2, ...
  virtual std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlParam>& params) = 0;
  // Like Run, for a statement whose rows nothing else in the transaction waits for: `done` gets
  // them before the commit, possibly later than this returns (PostgreSQL's writer sends a whole
  // batch of such statements in one round trip).
  virtual void Send(const std::string& sql, const std::vector<SqlParam>& params,
                    const std::function<void(std::vector<SqlRow>)>& done) {
    done(Run(sql, params));
  }
};

enum class SqlDialect { kSqlite, kPostgres };

class SqlBackend {
 public:
  virtual ~SqlBackend() = default;
  virtual SqlDialect Dialect() const = 0;
  // Runs `work` in a transaction, usually shared with other writes; it is committed (and
  // durable) when this returns. Throws StoreError, or what `work` threw, when it is not stored.
  // `work` may run more than once (after a neighbour failed): it sets its results on every run.
  virtual void Write(const std::function<void(SqlSession&)>& work) = 0;
  // A read of one statement, or of a few that need not agree to the last commit (a player's
  // entries, then their places): SQLite runs them in one transaction, PostgreSQL each on its own.
  virtual void Read(const std::function<void(SqlSession&)>& work) = 0;
  // A count that grows with every commit, when this process makes every write of the store
  // (SQLite: one server process per file; PostgreSQL claimed alone). Nothing when other
  // processes may write as well.
  virtual std::optional<std::uint64_t> Commits() const { return std::nullopt; }
};

struct SqliteOptions {
  std::string Path;
  bool FullSync = true;  // fsync every commit (else WAL's NORMAL: safe against a process crash)
  int Readers = 16;
};
std::unique_ptr<SqlBackend> OpenSqlite(const SqliteOptions& options);

struct PostgresOptions {
  std::string ConnInfo;  // as libpq reads it
  int Connections = 16;  // the pool of this process
  // This process makes every write to the database (the others are refused), so replies are
  // kept until its next commit; else several processes share it and every read asks it.
  bool Alone = true;
  std::chrono::milliseconds ClaimPatience{3000};
};
std::unique_ptr<SqlBackend> OpenPostgres(const PostgresOptions& options);

}  // namespace tarnel::server
