// Migrations are numbered from 1 and never change once released; a change to the tables is a new
// migration at the end. Migrations 1 to 3 also run on a database that an earlier server made
// before it kept a version (it reads as version 0), which may hold any part of their work: they
// create only what is missing and fill tallies only where none are kept. A later migration may
// rely on the version it starts from.
#include "club_schema.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "board_tallies.h"

namespace tarnel::server {
namespace {

void RunAll(SqlSession& s, std::initializer_list<const char*> statements) {
  for (const char* sql : statements)
    s.Run(sql, {});
}

// The accounts with their game records, the boards, the statistics and the tournament tables.
void CreateTables(SqlSession& s, SqlDialect dialect) {
  s.Run(std::string(dialect == SqlDialect::kSqlite
                        ? "CREATE TABLE IF NOT EXISTS board (id INTEGER PRIMARY KEY, "
                        : "CREATE TABLE IF NOT EXISTS board (id BIGSERIAL PRIMARY KEY, ") +
            "gid INTEGER NOT NULL, score INTEGER NOT NULL, nick TEXT NOT NULL, country TEXT NOT "
            "NULL, city TEXT NOT NULL, r07 TEXT NOT NULL, r08 TEXT NOT NULL, r09 TEXT NOT NULL, "
            "r10 TEXT NOT NULL)",
        {});
  RunAll(
      s,
      {
          "CREATE TABLE IF NOT EXISTS accounts (nick_key TEXT PRIMARY KEY, nick TEXT NOT NULL, "
          "pwhash TEXT NOT NULL, city TEXT NOT NULL, country1 TEXT NOT NULL, country2 TEXT NOT "
          "NULL, sex TEXT NOT NULL, email TEXT NOT NULL, dater TEXT NOT NULL, r01 TEXT NOT NULL, "
          "r02 TEXT NOT NULL, r03 TEXT NOT NULL, r04 INTEGER NOT NULL, r05 INTEGER NOT NULL, "
          "r06 INTEGER NOT NULL, profile TEXT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS games (nick_key TEXT NOT NULL, gamekey TEXT NOT NULL, "
          "kon INTEGER NOT NULL, best INTEGER NOT NULL, rating DOUBLE PRECISION NOT NULL, "
          "ses INTEGER NOT NULL, konl INTEGER NOT NULL, score INTEGER NOT NULL, r1 INTEGER NOT "
          "NULL, r2 TEXT NOT NULL, PRIMARY KEY (nick_key, gamekey))",
          "CREATE TABLE IF NOT EXISTS stats (gid INTEGER PRIMARY KEY, stat1 BIGINT NOT NULL "
          "DEFAULT 0, stat2 BIGINT NOT NULL DEFAULT 0, stat3 BIGINT NOT NULL DEFAULT 0, stat4 "
          "TEXT NOT NULL DEFAULT '', x1 BIGINT NOT NULL DEFAULT 0, x2 BIGINT NOT NULL DEFAULT 0, "
          "x3 BIGINT NOT NULL DEFAULT 0, x4 BIGINT NOT NULL DEFAULT 0, x5 BIGINT NOT NULL DEFAULT "
          "0, x6 BIGINT NOT NULL DEFAULT 0, x7 BIGINT NOT NULL DEFAULT 0, x8 BIGINT NOT NULL "
          "DEFAULT 0, x9 BIGINT NOT NULL DEFAULT 0, x10 BIGINT NOT NULL DEFAULT 0, x11 BIGINT NOT "
          "NULL DEFAULT 0, x12 BIGINT NOT NULL DEFAULT 0, staty BIGINT NOT NULL DEFAULT 0, statz "
          "TEXT NOT NULL DEFAULT '')",
          "CREATE TABLE IF NOT EXISTS tour_seats (gid INTEGER NOT NULL, tablenum INTEGER NOT "
          "NULL, seat INTEGER NOT NULL, nick TEXT NOT NULL, score INTEGER NOT NULL, kon INTEGER "
          "NOT NULL, rating INTEGER NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL, sex TEXT "
          "NOT NULL, ip TEXT NOT NULL, PRIMARY KEY (gid, tablenum, seat))",
          "CREATE TABLE IF NOT EXISTS tour_players (gid INTEGER NOT NULL, nick TEXT NOT NULL, "
          "score INTEGER NOT NULL, kon INTEGER NOT NULL, rating INTEGER NOT NULL, city TEXT NOT "
          "NULL, country TEXT NOT NULL, sex TEXT NOT NULL, PRIMARY KEY (gid, nick))",
      });
}

// Indexes in each read's own order, replacing earlier ones of other names.
void CreateIndexes(SqlSession& s, SqlDialect) {
  RunAll(s, {
                // In the top ten's order, over the rated games only: the top ten walks its first
                // ten entries instead of joining and sorting every member, and a place counts
                // only rated games.
                "DROP INDEX IF EXISTS games_by_rating",
                "CREATE INDEX IF NOT EXISTS games_by_rank ON games (gamekey, rating DESC, kon "
                "DESC, nick_key) WHERE kon > 0",
                // In the board's own order, so a read stops after its ten entries (an index on
                // score ascending would make a database server sort the whole board for the ties'
                // order).
                "DROP INDEX IF EXISTS board_by_rank",
                "CREATE INDEX IF NOT EXISTS board_by_place ON board (gid, score DESC, id)",
                // Not led by the board number: a planner that misjudges a growing board could
                // pick it for a board read and sort the whole board.
                "DROP INDEX IF EXISTS board_by_player",
                "CREATE INDEX IF NOT EXISTS board_by_nick ON board (nick, gid, city)",
            });
}

// Entries per score, per cell and per band of scores (board_tallies.h), counted from the board
// where an earlier server kept none, or no cells.
void CreateTallies(SqlSession& s, SqlDialect) {
  RunAll(s, {
                "CREATE TABLE IF NOT EXISTS board_scores (gid INTEGER NOT NULL, score INTEGER NOT "
                "NULL, n BIGINT NOT NULL, PRIMARY KEY (gid, score))",
                "CREATE TABLE IF NOT EXISTS board_bands (gid INTEGER NOT NULL, band INTEGER NOT "
                "NULL, n BIGINT NOT NULL, PRIMARY KEY (gid, band))",
                "CREATE TABLE IF NOT EXISTS board_cells (gid INTEGER NOT NULL, cell INTEGER NOT "
                "NULL, n BIGINT NOT NULL, PRIMARY KEY (gid, cell))",
            });
  if (s.Run("SELECT 1 FROM board_scores LIMIT 1", {}).empty()) {
    for (const SqlRow& r : s.Run("SELECT gid, score, count(*) FROM board GROUP BY gid, score", {}))
      CountEntry(s, CellInteger(r[0]), CellInteger(r[1]), CellInteger(r[2]));
  } else if (s.Run("SELECT 1 FROM board_cells LIMIT 1", {}).empty()) {
    for (const SqlRow& r : s.Run("SELECT gid, score, n FROM board_scores", {}))
      CountCell(s, CellInteger(r[0]), CellInteger(r[1]), CellInteger(r[2]));
  }
}

// Members' sessions, kept by their token's digest: a member's newest are found by the first
// index, lapsed ones by the second.
void CreateSessions(SqlSession& s, SqlDialect) {
  RunAll(s, {
                "CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, nick_key TEXT NOT "
                "NULL, used BIGINT NOT NULL)",
                "CREATE INDEX IF NOT EXISTS sessions_by_member ON sessions (nick_key, used)",
                "CREATE INDEX IF NOT EXISTS sessions_by_use ON sessions (used)",
            });
}

// The tournament server the club has heard of, and the games it reported begun: who sits at
// their table, kept until the game's result comes.
void CreateTourServer(SqlSession& s, SqlDialect) {
  RunAll(s, {
                "CREATE TABLE IF NOT EXISTS tour_server (gid INTEGER PRIMARY KEY, run TEXT NOT "
                "NULL, address TEXT NOT NULL, port_base INTEGER NOT NULL, heard BIGINT NOT NULL)",
                "CREATE TABLE IF NOT EXISTS tour_games (gid INTEGER NOT NULL, game TEXT NOT NULL, "
                "run TEXT NOT NULL, tablenum INTEGER NOT NULL, nick1 TEXT NOT NULL, city1 TEXT "
                "NOT NULL, country1 TEXT NOT NULL, sex1 TEXT NOT NULL, nick2 TEXT NOT NULL, city2 "
                "TEXT NOT NULL, country2 TEXT NOT NULL, sex2 TEXT NOT NULL, PRIMARY KEY (gid, "
                "game))",
            });
}

struct Migration {
  int Version;
  void (*Apply)(SqlSession&, SqlDialect);
};

constexpr Migration kMigrations[] = {
    {1, CreateTables},   {2, CreateIndexes},    {3, CreateTallies},
    {4, CreateSessions}, {5, CreateTourServer},
};
static_assert(std::size(kMigrations) == kClubSchemaVersion);

int VersionIn(SqlSession& s) {
  s.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {});
  std::vector<SqlRow> rows = s.Run("SELECT version FROM schema_version", {});
  return rows.empty() ? 0 : static_cast<int>(CellInteger(rows[0][0]));
}

}  // namespace

void MigrateClubSchema(SqlBackend& db) {
  const SqlDialect dialect = db.Dialect();
  db.Write([&](SqlSession& s) {
    if (dialect == SqlDialect::kPostgres)  // several processes may start at once
      s.Run("SELECT pg_advisory_xact_lock(3333)", {});
    const int from = VersionIn(s);
    if (from > kClubSchemaVersion)
      throw StoreError("the database's tables are at version " + std::to_string(from) +
                       ", newer than this server's " + std::to_string(kClubSchemaVersion) +
                       ": it needs a newer server");
    if (from == kClubSchemaVersion) return;
    for (const Migration& m : kMigrations)
      if (m.Version > from) m.Apply(s, dialect);
    if (from == 0)
      s.Run("INSERT INTO schema_version (version) VALUES ($1)",
            {static_cast<long long>(kClubSchemaVersion)});
    else
      s.Run("UPDATE schema_version SET version = $1", {static_cast<long long>(kClubSchemaVersion)});
  });
}

}  // namespace tarnel::server
