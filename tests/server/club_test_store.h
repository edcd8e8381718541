// A store of one test's own: a SQLite file in a fresh folder, or, when TARNEL_TEST_POSTGRES names
// a cluster, a fresh database in it. Both are removed afterwards.
#pragma once

#include <libpq-fe.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "sql_backend.h"

namespace tarnel::test {

class ClubTestStore {
 public:
  ClubTestStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnel-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    if (const char* pg = std::getenv("TARNEL_TEST_POSTGRES")) {
      admin_ = pg;
      static std::atomic<int> made{0};
      database_ = "tarnel_test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
      if (!Admin("CREATE DATABASE " + database_))
        throw std::runtime_error("cannot create the database " + database_);
    }
  }
  ~ClubTestStore() {
    if (!database_.empty()) Admin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ClubTestStore(const ClubTestStore&) = delete;
  ClubTestStore& operator=(const ClubTestStore&) = delete;

  bool Postgres() const { return !database_.empty(); }

  // `alone`: on PostgreSQL, as a server process that claims the database alone (a process that
  // shares it keeps no replies).
  std::unique_ptr<server::SqlBackend> Open(bool alone = true) const {
    if (Postgres()) return server::OpenPostgres({ConnInfo(), 2, alone});
    return server::OpenSqlite({(folder_ / "club.sqlite").string(), true, 2});
  }

  // A later keyword of a libpq connection string overrides an earlier one.
  std::string ConnInfo() const { return admin_ + " dbname=" + database_; }

 private:
  bool Admin(const std::string& sql) const {
    PGconn* c = PQconnectdb(admin_.c_str());
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(c);
    return ok;
  }

  std::filesystem::path folder_;
  std::string admin_, database_;
};

}  // namespace tarnel::test
