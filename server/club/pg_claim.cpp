#include "pg_claim.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "sql_backend.h"

namespace tarnel::server {

PgClaim::PgClaim(std::string conninfo, bool alone, std::chrono::milliseconds patience)
    : conninfo_(std::move(conninfo)), alone_(alone) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  std::string why;
  std::uint64_t term = 0;
  bool heldElsewhere = false;
  while (!(conn_ = TryClaim(why, term, heldElsewhere))) {
    if (std::chrono::steady_clock::now() >= giveUp) throw StoreError(why);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    PQfinish(conn_);
    throw StoreError("postgresql claim: no pipe");
  }
  term_.store(term, std::memory_order_release);
  watcher_ = std::thread([this] { Watch(); });
}

PgClaim::~PgClaim() {
  Wake('s');
  watcher_.join();
  close(wake_[0]);
  close(wake_[1]);
  if (conn_) PQfinish(conn_);
}

// A connection of its own, named so that an operator can tell it from the others, with TCP
// keep-alives so that a silently lost network is noticed here before the database lets the lock go.
pg_conn* PgClaim::TryClaim(std::string& why, std::uint64_t& term, bool& heldElsewhere) {
  const char* keys[] = {"dbname",
                        "application_name",
                        "connect_timeout",
                        "keepalives_idle",
                        "keepalives_interval",
                        "keepalives_count",
                        nullptr};
  const char* values[] = {conninfo_.c_str(), kApplicationName, "5", "5", "2", "3", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  if (PQstatus(conn) != CONNECTION_OK) {
    why = "postgresql connect: " + std::string(PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  const std::string sql =
      std::string(alone_ ? "SELECT pg_try_advisory_lock(" : "SELECT pg_try_advisory_lock_shared(") +
      std::to_string(kLockKey) + ")";
  PGresult* result = PQexec(conn, sql.c_str());
  const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
  const bool held = ok && PQntuples(result) == 1 && std::string(PQgetvalue(result, 0, 0)) == "t";
  if (!ok) why = "postgresql claim: " + std::string(PQresultErrorMessage(result));
  PQclear(result);
  if (held && !alone_) {
    term = 1;
    return conn;
  }
  if (held) {
    // Only a holder alone counts the epoch, so nobody else touches the table.
    // Quietly: the table is there whenever the claim is taken again.
    result = PQexec(conn,
                    "SET client_min_messages = warning; "
                    "CREATE TABLE IF NOT EXISTS club_claim (id INTEGER PRIMARY KEY, epoch BIGINT "
                    "NOT NULL); INSERT INTO club_claim VALUES (1, 0) ON CONFLICT (id) DO NOTHING; "
                    "UPDATE club_claim SET epoch = epoch + 1 WHERE id = 1 RETURNING epoch");
    const std::optional<std::uint64_t> epoch =
        PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
            ? ParseInteger<std::uint64_t>(PQgetvalue(result, 0, 0))
            : std::nullopt;
    const bool counted = epoch.has_value();
    if (counted)
      term = *epoch;
    else
      why = "postgresql claim: " + std::string(PQresultErrorMessage(result));
    PQclear(result);
    if (counted) return conn;
    PQfinish(conn);
    return nullptr;
  }
  PQfinish(conn);
  heldElsewhere = ok;
  if (ok)
    why = alone_ ? "another club server uses this PostgreSQL database; to run several on it, "
                   "set postgresql_processes = several in each one's configuration"
                 : "a club server that runs alone (postgresql_processes = one) uses this "
                   "PostgreSQL database";
  return nullptr;
}

void PgClaim::Wake(char why) {
  // A stop always gets through; hurrying once is enough until the watcher has seen it.
  if (why != 's' && hurried_.exchange(true)) return;
  while (write(wake_[1], &why, 1) < 0 && errno == EINTR) {
  }
}

bool PgClaim::AwaitTerm(std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  std::unique_lock lock(attemptMutex_);
  while (!Term()) {
    const std::uint64_t asked = attempts_;
    Wake('h');
    // Each attempt answers; one that found the claim held elsewhere ends the wait.
    if (!attempted_.wait_until(lock, giveUp, [&] { return Term() || attempts_ > asked; }))
      return false;
    if (!Term() && heldElsewhere_) return false;
  }
  return true;
}

void PgClaim::Watch() {
  bool retryNow = false;
  for (;;) {
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {conn_ ? PQsocket(conn_) : -1, POLLIN, 0}};
    // A lost claim is tried again at once, then every second, and whenever a writer waits for it.
    const int ready = poll(fds, 2, conn_ ? -1 : retryNow ? 0 : 1000);
    retryNow = false;
    if (ready < 0) continue;  // a signal
    if (fds[0].revents) {
      char why[16];
      bool stop = false;
      for (ssize_t n; (n = read(wake_[0], why, sizeof why)) > 0;)
        for (ssize_t i = 0; i < n; ++i)
          stop = stop || why[i] == 's';
      if (stop) return;
      hurried_ = false;
      retryNow = !conn_;
      if (conn_) {  // held all along: nothing to take
        std::lock_guard lock(attemptMutex_);
        ++attempts_;
        attempted_.notify_all();
      }
      continue;
    }
    if (conn_ && fds[1].revents) {
      // Nothing is asked on this connection, so whatever arrives is the database saying goodbye
      // (or a notice, which changes nothing).
      if (PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK) {
        term_.store(0, std::memory_order_release);
        PQfinish(conn_);
        conn_ = nullptr;
        retryNow = true;
        std::cerr << "tarnel-club-server: the claim on the database was lost; taking it again\n";
      }
      continue;
    }
    if (!conn_) {
      std::string why;
      std::uint64_t term = 0;
      bool heldElsewhere = false;
      conn_ = TryClaim(why, term, heldElsewhere);
      std::lock_guard lock(attemptMutex_);
      if (conn_) term_.store(term, std::memory_order_release);
      ++attempts_;
      heldElsewhere_ = heldElsewhere;
      attempted_.notify_all();
    }
  }
}

}  // namespace tarnel::server
