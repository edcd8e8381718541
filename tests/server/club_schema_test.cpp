// The schema's migrations on databases that servers made before the versions were kept: every
// row stays as it was, missing tallies are counted, and the version ends at this server's.
#include "club_schema.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <map>
#include <string>
#include <vector>

#include "board_tallies.h"
#include "club_service.h"
#include "form_body.h"
#include "server/club_test_store.h"

namespace tarnel::server {
namespace {

// The layouts earlier servers left behind.
enum class Before {
  kVersionless,  // the last server without a version: every table and tally
  kNoCells,      // tallies per score and band only
  kNoTallies,    // no tallies at all, and the first names of the indexes
};

// The tables as the server made them before it kept a version, statement for statement.
void MakeTables(SqlSession& s, SqlDialect dialect, Before before) {
  // The board table is made on its own because its key type differs by dialect: INTEGER PRIMARY
  // KEY in SQLite and BIGSERIAL in PostgreSQL. Either way the store assigns the id, so the inserts
  // in Fill leave it out, and Rows sorts board rows by it.
  s.Run(std::string(dialect == SqlDialect::kSqlite
                        ? "CREATE TABLE IF NOT EXISTS board (id INTEGER PRIMARY KEY, "
                        : "CREATE TABLE IF NOT EXISTS board (id BIGSERIAL PRIMARY KEY, ") +
            "gid INTEGER NOT NULL, score INTEGER NOT NULL, nick TEXT NOT NULL, country TEXT NOT "
            "NULL, city TEXT NOT NULL, r07 TEXT NOT NULL, r08 TEXT NOT NULL, r09 TEXT NOT NULL, "
            "r10 TEXT NOT NULL)",
        {});
  std::vector<std::string> statements = {
      "CREATE TABLE IF NOT EXISTS accounts (nick_key TEXT PRIMARY KEY, nick TEXT NOT NULL, "
      "pwhash TEXT NOT NULL, city TEXT NOT NULL, country1 TEXT NOT NULL, country2 TEXT NOT NULL, "
      "sex TEXT NOT NULL, email TEXT NOT NULL, dater TEXT NOT NULL, r01 TEXT NOT NULL, "
      "r02 TEXT NOT NULL, r03 TEXT NOT NULL, r04 INTEGER NOT NULL, r05 INTEGER NOT NULL, "
      "r06 INTEGER NOT NULL, profile TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS games (nick_key TEXT NOT NULL, gamekey TEXT NOT NULL, "
      "kon INTEGER NOT NULL, best INTEGER NOT NULL, rating DOUBLE PRECISION NOT NULL, "
      "ses INTEGER NOT NULL, konl INTEGER NOT NULL, score INTEGER NOT NULL, r1 INTEGER NOT NULL, "
      "r2 TEXT NOT NULL, PRIMARY KEY (nick_key, gamekey))",
      "CREATE TABLE IF NOT EXISTS stats (gid INTEGER PRIMARY KEY, stat1 BIGINT NOT NULL DEFAULT 0, "
      "stat2 BIGINT NOT NULL DEFAULT 0, stat3 BIGINT NOT NULL DEFAULT 0, stat4 TEXT NOT NULL "
      "DEFAULT '', x1 BIGINT NOT NULL DEFAULT 0, x2 BIGINT NOT NULL DEFAULT 0, x3 BIGINT NOT NULL "
      "DEFAULT 0, x4 BIGINT NOT NULL DEFAULT 0, x5 BIGINT NOT NULL DEFAULT 0, x6 BIGINT NOT NULL "
      "DEFAULT 0, x7 BIGINT NOT NULL DEFAULT 0, x8 BIGINT NOT NULL DEFAULT 0, x9 BIGINT NOT NULL "
      "DEFAULT 0, x10 BIGINT NOT NULL DEFAULT 0, x11 BIGINT NOT NULL DEFAULT 0, x12 BIGINT NOT "
      "NULL "
      "DEFAULT 0, staty BIGINT NOT NULL DEFAULT 0, statz TEXT NOT NULL DEFAULT '')",
      "CREATE TABLE IF NOT EXISTS tour_seats (gid INTEGER NOT NULL, tablenum INTEGER NOT NULL, "
      "seat INTEGER NOT NULL, nick TEXT NOT NULL, score INTEGER NOT NULL, kon INTEGER NOT NULL, "
      "rating INTEGER NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL, sex TEXT NOT NULL, "
      "ip TEXT NOT NULL, PRIMARY KEY (gid, tablenum, seat))",
      "CREATE TABLE IF NOT EXISTS tour_players (gid INTEGER NOT NULL, nick TEXT NOT NULL, "
      "score INTEGER NOT NULL, kon INTEGER NOT NULL, rating INTEGER NOT NULL, city TEXT NOT NULL, "
      "country TEXT NOT NULL, sex TEXT NOT NULL, PRIMARY KEY (gid, nick))",
  };
  // The oldest layout has the indexes under their first names and no tally tables. The other two
  // layouts get the later index names and the score and band tallies.
  if (before == Before::kNoTallies) {
    statements.insert(statements.end(),
                      {"CREATE INDEX games_by_rating ON games (gamekey, rating)",
                       "CREATE INDEX board_by_rank ON board (gid, score)",
                       "CREATE INDEX board_by_player ON board (gid, nick, city)"});
  } else {
    statements.insert(
        statements.end(),
        {"CREATE INDEX IF NOT EXISTS games_by_rank ON games (gamekey, rating DESC, kon DESC, "
         "nick_key) WHERE kon > 0",
         "CREATE INDEX IF NOT EXISTS board_by_place ON board (gid, score DESC, id)",
         "CREATE INDEX IF NOT EXISTS board_by_nick ON board (nick, gid, city)",
         "CREATE TABLE IF NOT EXISTS board_scores (gid INTEGER NOT NULL, score INTEGER NOT NULL, "
         "n BIGINT NOT NULL, PRIMARY KEY (gid, score))",
         "CREATE TABLE IF NOT EXISTS board_bands (gid INTEGER NOT NULL, band INTEGER NOT NULL, "
         "n BIGINT NOT NULL, PRIMARY KEY (gid, band))"});
  }
  // Only the versionless layout has the cell tallies. So kNoCells lacks board_cells, and
  // kNoTallies lacks all three tally tables.
  if (before == Before::kVersionless)
    statements.push_back(
        "CREATE TABLE IF NOT EXISTS board_cells (gid INTEGER NOT NULL, cell INTEGER NOT NULL, "
        "n BIGINT NOT NULL, PRIMARY KEY (gid, cell))");
  // No layout creates schema_version, which is what makes these databases look older than
  // versioning.
  for (const std::string& sql : statements)
    s.Run(sql, {});
}

// Each pair is a (gid, score) entry. Board 133 gets 8 entries, board 100 gets 2 and board 233 gets
// 3, which are the counts the later "rgid" reads expect.
const std::vector<std::pair<int, int>> kBoard = {
    {133, 40}, {133, -3},   {133, 300}, {133, 17},  {133, 40},  {133, -300}, {133, 16},
    {100, 2},  {133, 1000}, {100, 1},   {233, 255}, {233, 256}, {233, -257}};

// Rows of every kind, as that server wrote them (texts in UTF-8), its tallies with them.
void Fill(SqlSession& s, Before before, const std::string& passwordHash) {
  // The hash is a real crypto_pwhash string, so logging in with "secret1" after the migration
  // checks that the stored password column came through unchanged.
  s.Run(
      "INSERT INTO accounts VALUES ('ann', 'Ann', $1, 'Omsk', 'Russia', '1-001', 'W', "
      "'a@b.c', '01.02.2024', 'x1', 'x2', 'x3', 4, -5, 6, 'Anna~~~~~~~~~~~~~')",
      {passwordHash});
  // The second account's key, nick and city are non-Latin UTF-8, and its first country is empty.
  // The games list later returns these texts re-encoded, with the empty field showing as two
  // spaces.
  s.Run(
      "INSERT INTO accounts VALUES ('\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD', "
      "'\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD', $1, '\xD0\x9A\xD0\xB8\xD0\xB5\xD0\xB2', '', '1-046', "
      "'M', 'i@v.n', '03.04.2024', 'y', 'y', 'y', 0, 0, 0, '~~~~~~~~~~~~~')",
      {passwordHash});
  // Both players have kon above 0, so both appear in the rating list. It is ordered by rating,
  // 150.05 before -20.5.
  s.Run("INSERT INTO games VALUES ('ann', 'crdtarnel', 3, 120, 150.05, 2, 1, 77, 9, 'a_b')", {});
  s.Run(
      "INSERT INTO games VALUES ('\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD', 'crdtarnel', 1, 0, -20.5, "
      "0, 0, 0, 0, '#')",
      {});
  // The index i becomes the nick suffix, so "Old3" is the entry with score 17.
  for (std::size_t i = 0; i < kBoard.size(); ++i) {
    const auto [gid, score] = kBoard[i];
    s.Run(
        "INSERT INTO board (gid, score, nick, country, city, r07, r08, r09, r10) VALUES ($1, "
        "$2, $3, '1-046', 'Kiev', 'M', '5.7f', '#', '#')",
        {static_cast<long long>(gid), static_cast<long long>(score), "Old" + std::to_string(i)});
    // The versionless layout's tallies are counted the way the server itself counts them, one call
    // per entry.
    if (before == Before::kVersionless) CountEntry(s, gid, score, 1);
  }
  // For kNoCells the score and band tallies are built by hand with upserts. A repeated (gid,
  // score), such as the two 40s on board 133, raises n to 2 instead of adding a row.
  if (before == Before::kNoCells) {
    for (const auto& [gid, score] : kBoard) {
      s.Run(
          "INSERT INTO board_scores VALUES ($1, $2, 1) ON CONFLICT (gid, score) DO UPDATE SET n "
          "= board_scores.n + 1",
          {static_cast<long long>(gid), static_cast<long long>(score)});
      s.Run(
          "INSERT INTO board_bands VALUES ($1, $2, 1) ON CONFLICT (gid, band) DO UPDATE SET n = "
          "board_bands.n + 1",
          {static_cast<long long>(gid), Band(score)});
    }
  }
  // Only some counters are given; the rest take their column defaults.
  s.Run("INSERT INTO stats (gid, stat1, stat2, stat3, stat4, x3) VALUES (77, 2, 1, 1, 'Ann', 300)",
        {});
  s.Run(
      "INSERT INTO tour_seats VALUES (33, 3, 1, 'Ann', 5, 2, 7, 'Russia', 'Omsk', 'W', "
      "'10.0.0.1')",
      {});
  s.Run("INSERT INTO tour_players VALUES (33, 'Ann', 50, 4, 1520, 'Omsk', 'Russia', 'W')", {});
}

// These are the tables whose rows must survive unchanged. The tally tables are left out because
// the migration may build or rebuild them.
const char* kKeptTables[] = {"accounts", "games", "board", "stats", "tour_seats", "tour_players"};

// Every row of the club's own tables, in a fixed order.
std::map<std::string, std::vector<SqlRow>> Rows(SqlBackend& db) {
  std::map<std::string, std::vector<SqlRow>> tables;
  db.Read([&](SqlSession& s) {
    // ORDER BY 1, 2, 3 sorts by the first three columns. Each table has at least three, so the
    // snapshot does not depend on the order the store returns rows in.
    for (const char* table : kKeptTables)
      tables[table] = s.Run(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3", {});
  });
  return tables;
}

std::vector<SqlRow> Versions(SqlBackend& db) {
  std::vector<SqlRow> rows;
  db.Read([&](SqlSession& s) { rows = s.Run("SELECT version FROM schema_version", {}); });
  return rows;
}

// The body must parse as a form, because the optional result of ParseFormBody is dereferenced
// unchecked. The member pointer picks which script handles it.
ScriptReply Send(ClubService& club, ScriptReply (ClubService::*script)(const FormFields&),
                 const std::string& body) {
  return (club.*script)(*ParseFormBody(body));
}

ClubConfig LightConfig() {
  ClubConfig c;
  c.HashOps = 1;
  c.HashMemory = 8192;
  return c;
}

TEST(ClubSchema, ADatabaseFromBeforeTheVersionsKeepsEveryRowAndGetsItsTallies) {
  ASSERT_GE(sodium_init(), 0);
  char hash[crypto_pwhash_STRBYTES];
  ASSERT_EQ(crypto_pwhash_str(hash, "secret1", 7, 1, 8192), 0);
  // Each layout gets a fresh store, so no run sees what an earlier one left.
  for (Before before : {Before::kVersionless, Before::kNoCells, Before::kNoTallies}) {
    SCOPED_TRACE(static_cast<int>(before));
    test::ClubTestStore store;
    std::map<std::string, std::vector<SqlRow>> rows;
    {
      // The old layout is written and snapshotted inside this scope, so this backend is closed
      // before a ClubService opens the store.
      std::unique_ptr<SqlBackend> db = store.Open(false);
      db->Write([&](SqlSession& s) {
        MakeTables(s, db->Dialect(), before);
        Fill(s, before, hash);
      });
      rows = Rows(*db);
    }
    ASSERT_EQ(rows["board"].size(), kBoard.size());

    { ClubService club(store.Open(), LightConfig()); }
    {
      // The service has opened the store once. Every kept row must now match the snapshot, and
      // schema_version must hold exactly one row with this server's version.
      std::unique_ptr<SqlBackend> db = store.Open(false);
      EXPECT_EQ(Rows(*db), rows);
      EXPECT_EQ(Versions(*db), std::vector<SqlRow>{{std::to_string(kClubSchemaVersion)}});
    }

    // A second open checks that an already migrated store starts again.
    ClubService club(store.Open(), LightConfig());
    // "ANN" finds the row keyed "ann", so the log-in ignores case. The reply lists city through
    // r06 in column order.
    EXPECT_EQ(Send(club, &ClubService::Account, "nick=ANN&pw=secret1&label0=0").Body,
              "$Omsk Russia 1-001 W a@b.c 01.02.2024 x1 x2 x3 4 -5 6$");
    EXPECT_EQ(Send(club, &ClubService::Account, "crdtarnelkon=0").Body,
              "$1 Ann Omsk Russia 1-001 W 150.05*$2 \xC8\xE2\xE0\xED \xCA\xE8\xE5\xE2  1-046 M "
              "-20.5*");
    EXPECT_EQ(Send(club, &ClubService::Tour, "readrating33=0&nick=Ann").Body, "$50 4 1520");
    // Both counts come from rows that were written before the migration: 8 on board 133 and 3 on
    // board 233.
    EXPECT_EQ(Send(club, &ClubService::Board, "rgid=133").Body, "$8");
    EXPECT_EQ(Send(club, &ClubService::Board, "rgid=233").Body, "$3");
    // 17 has 40, 40, 300 and 1000 above it; a new 20 goes in just above it, and a new 40 after
    // the two old ones.
    EXPECT_EQ(Send(club, &ClubService::Board, "gid=133&nick=Old3").Body,
              "$5 4 17 Old3 1-046 Kiev M 5.7f # #*");
    EXPECT_EQ(Send(club, &ClubService::Board,
                   "gid=133&nick=New&city=C&country=1&score=20&R7=M&R8=1&R9=#&R10=#*")
                  .Body,
              "$5");
    EXPECT_EQ(Send(club, &ClubService::Board,
                   "gid=133&nick=New&city=C&country=1&score=40&R7=M&R8=1&R9=#&R10=#*")
                  .Body,
              "$5");
    // On board 233 the scores 255 and 256 are above -1, and -257 is below it, so a new -1 takes
    // place 3.
    EXPECT_EQ(Send(club, &ClubService::Board,
                   "gid=233&nick=New&city=C&country=1&score=-1&R7=M&R8=1&R9=#&R10=#*")
                  .Body,
              "$3");
  }
}

TEST(ClubSchema, ADatabaseOfANewerServerIsRefused) {
  test::ClubTestStore store;
  { ClubService club(store.Open(), LightConfig()); }
  // The stored version is set one past this server's, as a newer server would leave it.
  store.Open(false)->Write([](SqlSession& s) {
    s.Run("UPDATE schema_version SET version = $1",
          {static_cast<long long>(kClubSchemaVersion + 1)});
  });
  // Opening must fail with StoreError rather than run migrations over a layout this server does
  // not know.
  EXPECT_THROW(ClubService(store.Open(), LightConfig()), StoreError);
}

}  // namespace
}  // namespace tarnel::server
