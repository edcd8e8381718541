/*
 * Holds the store operations that SQLite and PostgreSQL both accept, most of them a single
 * db_->Read or db_->Write body. Each statement goes through Query, which runs it at once and
 * returns its rows, or through QueryLater, which queues it and may hand its rows to a callback
 * later. Both convert string parameters to UTF-8 and every result cell back to Windows-1251.
 * Accounts, sessions and game records are looked up by NickKey, so a nick's letter case does not
 * matter. The tournament writes share private helpers that work inside the caller's write session
 * and its transaction.
 */
#include "club_store.h"

#include <algorithm>

#include "board_tallies.h"
#include "club_schema.h"
#include "core/cp1251.h"

namespace tarnel::server {

// The nick is taken by value and lowered byte by byte, so "Ab" and "aB" give the same key "ab".
// ASCII 'A'..'Z' move up by 32 ('A', 65, becomes 'a', 97). Bytes 0xC0..0xDF also move up by 32,
// and byte 0xA8 becomes 0xB8. Every other byte stays as it is.
std::string NickKey(std::string nick) {
  for (char& ch : nick) {
    // The byte is handled as unsigned, so that the ranges from 0xA8 up compare as values above 127
    // and not as negative chars.
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c >= 0xC0 && c <= 0xDF) c += 32;
    if (c == 0xA8) c = 0xB8;
    ch = static_cast<char>(c);
  }
  return nick;
}

std::unique_ptr<ClubStore> ClubStore::Open(std::unique_ptr<SqlBackend> db) {
  // The schema is migrated before a store is built, so neither dialect's store ever runs against
  // old tables. A migration that fails throws here, and no store is returned.
  MigrateClubSchema(*db);
  return db->Dialect() == SqlDialect::kSqlite ? OpenSqliteClubStore(std::move(db))
                                              : OpenPgClubStore(std::move(db));
}

std::vector<SqlRow> ClubStore::Query(SqlSession& s, const std::string& sql,
                                     std::vector<SqlParam> params) {
  // Only string parameters are converted to UTF-8. Integer and double parameters go to the session
  // unchanged.
  for (SqlParam& p : params)
    if (auto* text = std::get_if<std::string>(&p)) *text = Cp1251ToUtf8(*text);
  std::vector<SqlRow> rows = s.Run(sql, params);
  // Every cell is converted back to Windows-1251, numbers included, because each cell arrives as
  // text.
  for (SqlRow& row : rows)
    for (std::string& cell : row)
      cell = Utf8ToCp1251(cell);
  return rows;
}

void ClubStore::QueryLater(SqlSession& s, const std::string& sql, std::vector<SqlParam> params,
                           const std::function<void(std::vector<SqlRow>)>& done) {
  // The conversion happens before Send, so the queued statement holds UTF-8 text even when it runs
  // later.
  for (SqlParam& p : params)
    if (auto* text = std::get_if<std::string>(&p)) *text = Cp1251ToUtf8(*text);
  s.Send(sql, params, [done](std::vector<SqlRow> rows) {  // may run after this returns
    // When there is no callback, the rows are dropped without being converted.
    if (!done) return;
    for (SqlRow& row : rows)
      for (std::string& cell : row)
        cell = Utf8ToCp1251(cell);
    done(std::move(rows));
  });
}

namespace {

// Moves out the first row, or gives nullopt when the query matched nothing. Callers use it for
// lookups that expect at most one row.
std::optional<SqlRow> First(std::vector<SqlRow> rows) {
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

}  // namespace

// Accounts.

bool ClubStore::AddAccount(const Account& a) {
  // The callback sets this flag from RETURNING. A conflicting nick_key inserts nothing and returns
  // no row, so the flag stays false.
  bool created = false;
  db_->Write([&](SqlSession& s) {
    QueryLater(s,
               "INSERT INTO accounts VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
               "$12, $13, $14, $15, $16) ON CONFLICT (nick_key) DO NOTHING RETURNING nick",
               {NickKey(a.Nick), a.Nick, a.PasswordHash, a.City, a.Country1, a.Country2, a.Sex,
                a.Email, a.Dater, a.R01, a.R02, a.R03, a.R04, a.R05, a.R06, a.Profile},
               [&](std::vector<SqlRow> rows) { created = !rows.empty(); });
  });
  return created;
}

std::string ClubStore::AccountCount() {
  std::string count;
  // count(*) always returns one row, so taking [0][0] cannot run past the result. The count is
  // handed back as the database's text.
  db_->Read([&](SqlSession& s) { count = Query(s, "SELECT count(*) FROM accounts", {})[0][0]; });
  return count;
}

std::string ClubStore::PasswordHash(const std::string& nick) {
  std::string hash;
  db_->Read([&](SqlSession& s) {
    auto rows = Query(s, "SELECT pwhash FROM accounts WHERE nick_key = $1", {NickKey(nick)});
    // An unknown nick leaves hash as "", which the header documents as "no such account".
    if (!rows.empty()) hash = rows[0][0];
  });
  return hash;
}

std::optional<SqlRow> ClubStore::AccountRecord(const std::string& nick) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT city, country1, country2, sex, email, dater, r01, r02, r03, r04, r05, "
                 "r06 FROM accounts WHERE nick_key = $1",
                 {NickKey(nick)});
  });
  return First(std::move(rows));
}

std::optional<std::string> ClubStore::Profile(const std::string& nick) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s, "SELECT profile FROM accounts WHERE nick_key = $1", {NickKey(nick)});
  });
  // nullopt stands for a missing account. An account whose stored profile is empty still gives a
  // value.
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

bool ClubStore::SaveProfile(const std::string& nick, const std::string& profile) {
  bool saved = false;
  db_->Write([&](SqlSession& s) {
    // RETURNING nick yields a row only when some account matched nick_key, so `saved` tells an
    // update apart from no such account.
    QueryLater(s, "UPDATE accounts SET profile = $2 WHERE nick_key = $1 RETURNING nick",
               {NickKey(nick), profile}, [&](std::vector<SqlRow> rows) { saved = !rows.empty(); });
  });
  return saved;
}

// Sessions.

void ClubStore::OpenSession(const std::string& digest, const std::string& nick, long long used,
                            long long lapsedBefore, const std::string& replacing, long long keep) {
  // The key is computed once and shared by the pruning statement and the insert, so both address
  // the same member.
  const std::string key = NickKey(nick);
  db_->Write([&](SqlSession& s) {
    // Clears sessions that have lapsed and the one being replaced. Both deletes must come before
    // the insert, or they could remove the new session.
    QueryLater(s, "DELETE FROM sessions WHERE used < $1 OR token = $2", {lapsedBefore, replacing});
    // Keeps only the member's keep - 1 most recently used sessions, with ties broken by token. The
    // insert that follows brings the count to keep. Example: with keep = 3 and five sessions
    // stored, the three oldest are deleted and the new one makes three.
    QueryLater(s,
               "DELETE FROM sessions WHERE nick_key = $1 AND token NOT IN (SELECT token FROM "
               "sessions WHERE nick_key = $1 ORDER BY used DESC, token LIMIT $2)",
               {key, keep - 1});
    QueryLater(s, "INSERT INTO sessions VALUES ($1, $2, $3)", {digest, key, used});
  });
}

std::optional<SqlRow> ClubStore::Session(const std::string& digest) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s, "SELECT nick_key, used FROM sessions WHERE token = $1", {digest});
  });
  return First(std::move(rows));
}

void ClubStore::TouchSession(const std::string& digest, long long used) {
  db_->Write([&](SqlSession& s) {
    // The `used < $2` condition only moves the time forward, so a late touch carrying an older
    // time cannot make a session look older.
    QueryLater(s, "UPDATE sessions SET used = $2 WHERE token = $1 AND used < $2", {digest, used});
  });
}

// Game records and the rating.

std::optional<SqlRow> ClubStore::ReadGameRecord(const std::string& nick, const std::string& key) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT kon, best, rating, ses, konl, score, r1, r2 FROM games "
                 "WHERE nick_key = $1 AND gamekey = $2",
                 {NickKey(nick), key});
  });
  return First(std::move(rows));
}

void ClubStore::WriteGameRecord(const std::string& nick, const std::string& key,
                                const GameRecord& r) {
  db_->Write([&](SqlSession& s) {
    // Upserts on (nick_key, gamekey). The first write for a game creates the row, and later writes
    // replace every value column.
    QueryLater(s,
               "INSERT INTO games VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
               "ON CONFLICT (nick_key, gamekey) DO UPDATE SET kon = excluded.kon, best = "
               "excluded.best, rating = excluded.rating, ses = excluded.ses, konl = excluded.konl, "
               "score = excluded.score, r1 = excluded.r1, r2 = excluded.r2",
               {NickKey(nick), key, r.Kon, r.Best, r.Rating, r.Ses, r.Konl, r.Score, r.R1, r.R2});
  });
}

std::vector<SqlRow> ClubStore::RatingTopTen(const std::string& key) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    // Only games with kon > 0 are listed. Equal ratings are ordered by kon, highest first, and
    // then by nick_key, so the order is fixed.
    rows = Query(s,
                 "SELECT a.nick, a.city, a.country1, a.country2, a.sex, g.rating FROM games g "
                 "JOIN accounts a ON a.nick_key = g.nick_key WHERE g.gamekey = $1 AND g.kon > 0 "
                 "ORDER BY g.rating DESC, g.kon DESC, g.nick_key LIMIT 10",
                 {key});
  });
  return rows;
}

long long ClubStore::RatingsAbove(const std::string& key, double rating) {
  std::string above;
  db_->Read([&](SqlSession& s) {
    // Counts strictly higher ratings among rated games, so players with an equal rating are not
    // counted.
    above = Query(s, "SELECT count(*) FROM games WHERE gamekey = $1 AND kon > 0 AND rating > $2",
                  {key, rating})[0][0];
  });
  // The count arrives as Windows-1251 text and is turned back into a number.
  return CellInteger(above);
}

// Score boards.

std::string ClubStore::BoardSize(long long gid) {
  std::string count;
  db_->Read([&](SqlSession& s) {
    // coalesce turns the NULL sum of a board with no band rows into 0, so an empty board reports
    // "0".
    count = Query(s, "SELECT coalesce(sum(n), 0) FROM board_bands WHERE gid = $1", {gid})[0][0];
  });
  return count;
}

std::vector<SqlRow> ClubStore::BoardTopTen(long long gid) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    // On the chat, equal scores put the higher id first. On every other board they put the lower
    // id first.
    rows = Query(s,
                 std::string("SELECT ") + kBoardColumns +
                     (gid == kChatBoardNumber
                          ? " FROM board WHERE gid = $1 ORDER BY score DESC, id DESC LIMIT 10"
                          : " FROM board WHERE gid = $1 ORDER BY score DESC, id LIMIT 10"),
                 {gid});
  });
  return rows;
}

std::vector<SqlRow> ClubStore::PlayerEntries(long long gid, const std::string& nick,
                                             const std::string& city) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    // The dialect store supplies the statement. Its columns match BoardTopTen's: id at 0, score at
    // 1.
    rows = Query(s, PlayerEntriesStatement(), {gid, nick, city});
    // Each row gets its place appended from Place, given the row's score and id. This runs in the
    // same read, so the places match the rows returned.
    for (SqlRow& r : rows)
      r.push_back(Place(s, gid, CellInteger(r[1]), CellInteger(r[0])));
  });
  return rows;
}

// Global statistics. The first report of a game number makes its row.

namespace {
// Creates the game number's row if it is missing. It runs before each counter update, because an
// UPDATE on a missing row changes nothing and the first report would be lost. A second insert hits
// ON CONFLICT and is ignored.
constexpr const char* kStatisticsRow =
    "INSERT INTO stats (gid) VALUES ($1) ON CONFLICT (gid) DO NOTHING";
}  // namespace

void ClubStore::CountStart(long long gid, long long unique) {
  db_->Write([&](SqlSession& s) {
    QueryLater(s, kStatisticsRow, {gid});
    // stat1 counts starts, and stat2 adds the caller's `unique` (0 or more) to its total.
    QueryLater(s, "UPDATE stats SET stat1 = stat1 + 1, stat2 = stat2 + $2 WHERE gid = $1",
               {gid, unique});
  });
}

void ClubStore::CountLike(long long gid, const std::string& nick) {
  db_->Write([&](SqlSession& s) {
    QueryLater(s, kStatisticsRow, {gid});
    // stat3 counts likes, while stat4 is overwritten with the nick of the latest liker.
    QueryLater(s, "UPDATE stats SET stat3 = stat3 + 1, stat4 = $2 WHERE gid = $1", {gid, nick});
  });
}

void ClubStore::CountGame(long long gid, const std::vector<long long>& counters) {
  std::vector<SqlParam> params;
  params.reserve(counters.size() + 1);
  params.emplace_back(gid);
  std::string sql = "UPDATE stats SET ";
  // Builds one assignment per counter, with counter i bound to $(i+1) because $1 is the gid.
  // Example: two counters give "UPDATE stats SET x1 = x1 + $2, x2 = x2 + $3 WHERE gid = $1" with
  // params {gid, c1, c2}.
  for (std::size_t i = 1; i <= counters.size(); ++i) {
    sql += (i > 1 ? ", x" : "x") + std::to_string(i) + " = x" + std::to_string(i) + " + $" +
           std::to_string(i + 1);
    params.emplace_back(counters[i - 1]);
  }
  sql += " WHERE gid = $1";
  // The statement is assembled outside the write, so the transaction body only queues the two
  // statements.
  db_->Write([&](SqlSession& s) {
    QueryLater(s, kStatisticsRow, {gid});
    QueryLater(s, sql, params);
  });
}

std::optional<SqlRow> ClubStore::Statistics(long long gid) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, "
                 "x11, x12, staty, statz FROM stats WHERE gid = $1",
                 {gid});
  });
  return First(std::move(rows));
}

// The tournament.

namespace {

// Only these three fixed column names are ever spliced into the SQL. Any value other than kRating
// or kKon selects score.
const char* Column(ClubStore::TourOrder order) {
  return order == ClubStore::TourOrder::kRating ? "rating"
         : order == ClubStore::TourOrder::kKon  ? "kon"
                                                : "score";
}

}  // namespace

std::vector<SqlRow> ClubStore::TourSeats(long long gid) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT tablenum, seat, nick, score, kon, rating, country, city, sex, ip "
                 "FROM tour_seats WHERE gid = $1",
                 {gid});
  });
  return rows;
}

std::optional<SqlRow> ClubStore::TourSeat(long long gid, long long table, long long seat) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT nick, score, kon, rating, country, city, sex, ip FROM tour_seats "
                 "WHERE gid = $1 AND tablenum = $2 AND seat = $3",
                 {gid, table, seat});
  });
  return First(std::move(rows));
}

void ClubStore::FreeSeat(long long gid, long long table, long long seat) {
  db_->Write([&](SqlSession& s) {
    QueryLater(s, "DELETE FROM tour_seats WHERE gid = $1 AND tablenum = $2 AND seat = $3",
               {gid, table, seat});
  });
}

bool ClubStore::TakeSeat(long long gid, long long table, long long seat, const SeatHolder& h) {
  bool taken = false;
  db_->Write([&](SqlSession& s) {
    taken = false;
    // Reads the table's seats and checks whether the holder already sits anywhere in this gid.
    // Both reads come before the insert and happen in the same write transaction.
    auto here = Query(s, "SELECT seat, nick FROM tour_seats WHERE gid = $1 AND tablenum = $2",
                      {gid, table});
    auto elsewhere =
        Query(s, "SELECT 1 FROM tour_seats WHERE gid = $1 AND nick = $2", {gid, h.Nick});
    bool seatBusy = false, firstTaken = false;
    for (const SqlRow& r : here) {
      if (CellInteger(r[0]) == seat) seatBusy = true;
      if (CellInteger(r[0]) == 1) firstTaken = true;
    }
    // Seat 2 is only taken opposite somebody waiting at seat 1; nobody sits twice.
    if (seatBusy || !elsewhere.empty() || (seat == 2 && !firstTaken)) return;
    // Query is used here instead of QueryLater, so the insert has run when `taken` is set.
    Query(s, "INSERT INTO tour_seats VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
          {gid, table, seat, h.Nick, h.Score, h.Kon, h.Rating, h.Country, h.City, h.Sex, h.Ip});
    taken = true;
  });
  return taken;
}

std::optional<SqlRow> ClubStore::TourStanding(long long gid, const std::string& nick) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s, "SELECT score, kon, rating FROM tour_players WHERE gid = $1 AND nick = $2",
                 {gid, nick});
  });
  return First(std::move(rows));
}

long long ClubStore::TourPlayersAbove(long long gid, TourOrder order, long long value) {
  std::string above;
  db_->Read([&](SqlSession& s) {
    above = Query(s,
                  std::string("SELECT count(*) FROM tour_players WHERE gid = $1 AND kon > 0 "
                              "AND ") +
                      Column(order) + " > $2",
                  {gid, value})[0][0];
  });
  return CellInteger(above);
}

std::vector<SqlRow> ClubStore::TourTopTen(long long gid, TourOrder order) {
  const std::string column = Column(order);
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s,
                 "SELECT nick, city, country, sex, " + column +
                     " FROM tour_players WHERE gid = $1 AND kon > 0 ORDER BY " + column +
                     " DESC, nick LIMIT 10",
                 {gid});
  });
  return rows;
}

// Frees the seats of `table` still held by the nicks of a game's row (nick1 at column 4, nick2
// at column 8), and forgets the game.
void ClubStore::CloseTourGame(SqlSession& s, long long gid, const SqlRow& game) {
  // In a game row, column 1 is the game, 3 the table, and 4 and 8 the two nicks. Each seat is
  // deleted only if that player still holds it, so someone who has since taken the seat keeps it.
  const std::string table = game[3];
  for (int seat : {1, 2})
    Query(s, "DELETE FROM tour_seats WHERE gid = $1 AND tablenum = $2 AND seat = $3 AND nick = $4",
          {gid, CellInteger(table), static_cast<long long>(seat), game[seat == 1 ? 4 : 8]});
  Query(s, "DELETE FROM tour_games WHERE gid = $1 AND game = $2", {gid, game[1]});
}

namespace {
constexpr const char* kTourGameColumns =
    "gid, game, run, tablenum, nick1, city1, country1, sex1, nick2, city2, country2, sex2";
}  // namespace

// Ends every game of runs other than `keep` ("" ends all), unrecorded.
void ClubStore::CloseTourGamesOfOtherRuns(SqlSession& s, long long gid, const std::string& keep) {
  // The games are read in full before any of them is closed, and each one is handed to
  // CloseTourGame.
  for (const SqlRow& game : Query(s,
                                  std::string("SELECT ") + kTourGameColumns +
                                      " FROM tour_games WHERE gid = $1 AND run <> $2",
                                  {gid, keep}))
    CloseTourGame(s, gid, game);
}

// The account's own spelling of a nick, so one player's results meet under one name.
std::string ClubStore::AccountNick(SqlSession& s, const std::string& nick) {
  std::vector<SqlRow> rows =
      Query(s, "SELECT nick FROM accounts WHERE nick_key = $1", {NickKey(nick)});
  // With no account, the nick reported by the seat is used as it stands.
  return rows.empty() ? nick : rows[0][0];
}

void ClubStore::AddTourResult(SqlSession& s, long long gid, const std::string& nick,
                              const std::string& city, const std::string& country,
                              const std::string& sex, long long result) {
  // Reads the player's standing in this gid. No row means a first game, and the sums start from 0.
  std::vector<SqlRow> rows =
      Query(s, "SELECT score, kon FROM tour_players WHERE gid = $1 AND nick = $2", {gid, nick});
  // Example: a score of 7 over 2 games plus a result of 3 gives score 10, kon 3 and rating 3.
  const long long score = (rows.empty() ? 0 : CellInteger(rows[0][0])) + result;
  const long long kon = (rows.empty() ? 0 : CellInteger(rows[0][1])) + 1;
  const long long rating = score / kon;  // the whole-number mean, as integer division rounds
  // City, country and sex are rewritten from the latest game on every update.
  if (rows.empty())
    Query(s, "INSERT INTO tour_players VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
          {gid, nick, score, kon, rating, city, country, sex});
  else
    Query(s,
          "UPDATE tour_players SET score = $3, kon = $4, rating = $5, city = $6, country = $7, "
          "sex = $8 WHERE gid = $1 AND nick = $2",
          {gid, nick, score, kon, rating, city, country, sex});
}

std::optional<ClubStore::TourServerRecord> ClubStore::TourServer(long long gid) {
  std::vector<SqlRow> rows;
  db_->Read([&](SqlSession& s) {
    rows = Query(s, "SELECT run, address, port_base, heard FROM tour_server WHERE gid = $1", {gid});
  });
  if (rows.empty()) return std::nullopt;
  // Only the first row is used. Port base and heard are turned back into numbers.
  return TourServerRecord{rows[0][0], rows[0][1], CellInteger(rows[0][2]), CellInteger(rows[0][3])};
}

void ClubStore::AnnounceTourServer(long long gid, const TourServerRecord& r,
                                   const std::optional<std::vector<long long>>& playing) {
  db_->Write([&](SqlSession& s) {
    // The delete and insert replace whatever record the gid had with this run's record.
    Query(s, "DELETE FROM tour_server WHERE gid = $1", {gid});
    Query(s, "INSERT INTO tour_server VALUES ($1, $2, $3, $4, $5)",
          {gid, r.Run, r.Address, r.PortBase, r.Heard});
    // Games of any other run end unrecorded and their seats are freed, because that run's server
    // is gone.
    CloseTourGamesOfOtherRuns(s, gid, r.Run);
    // When the server sends no list of tables, its own run's games are kept.
    if (!playing) return;
    for (const SqlRow& game : Query(s,
                                    std::string("SELECT ") + kTourGameColumns +
                                        " FROM tour_games WHERE gid = $1 AND run = $2",
                                    {gid, r.Run}))
      if (std::find(playing->begin(), playing->end(), CellInteger(game[3])) == playing->end())
        CloseTourGame(s, gid, game);
  });
}

void ClubStore::TourServerGone(long long gid, const std::string& run) {
  db_->Write([&](SqlSession& s) {
    // RETURNING yields no row when `run` is not the announced run. In that case a stale "gone"
    // report changes nothing.
    if (Query(s, "UPDATE tour_server SET heard = 0 WHERE gid = $1 AND run = $2 RETURNING run",
              {gid, run})
            .empty())
      return;
    // Passing "" closes every game of the gid, the stopped run's games included.
    CloseTourGamesOfOtherRuns(s, gid, "");
  });
}

bool ClubStore::BeginTourGame(long long gid, const std::string& run, const std::string& game,
                              long long table, long long heard) {
  bool begun = false;
  db_->Write([&](SqlSession& s) {
    begun = false;
    // The heard time is refreshed only for the announced run, and a game from any other run is
    // refused here.
    if (Query(s, "UPDATE tour_server SET heard = $3 WHERE gid = $1 AND run = $2 RETURNING run",
              {gid, run, heard})
            .empty())
      return;
    // A game the server no longer plays at this table (its end was never heard) is over.
    for (const SqlRow& old : Query(s,
                                   std::string("SELECT ") + kTourGameColumns +
                                       " FROM tour_games WHERE gid = $1 AND tablenum = $2",
                                   {gid, table}))
      CloseTourGame(s, gid, old);
    std::vector<SqlRow> seats = Query(
        s, "SELECT seat, nick, city, country, sex FROM tour_seats WHERE gid = $1 AND tablenum = $2",
        {gid, table});
    // held is indexed by seat number, 1 or 2, and slot 0 is unused. A slot still empty after the
    // loop means that seat is free.
    SqlRow held[3];
    for (const SqlRow& r : seats)
      if (CellInteger(r[0]) == 1 || CellInteger(r[0]) == 2) held[CellInteger(r[0])] = r;
    // Without both players seated, nothing is inserted and the closes above stand.
    if (held[1].empty() || held[2].empty()) return;
    // The game row copies each seat's nick, city, country and sex, so the results can be credited
    // after the seats have changed.
    Query(s, "INSERT INTO tour_games VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
          {gid, game, run, table, held[1][1], held[1][2], held[1][3], held[1][4], held[2][1],
           held[2][2], held[2][3], held[2][4]});
    begun = true;
  });
  return begun;
}

void ClubStore::EndTourGame(long long gid, const std::string& run, const std::string& game,
                            long long result1, long long result2, long long heard) {
  db_->Write([&](SqlSession& s) {
    // The heard time is refreshed even when no matching game is found.
    Query(s, "UPDATE tour_server SET heard = $3 WHERE gid = $1 AND run = $2", {gid, run, heard});
    std::vector<SqlRow> rows =
        Query(s,
              std::string("SELECT ") + kTourGameColumns +
                  " FROM tour_games WHERE gid = $1 AND game = $2 AND run = $3",
              {gid, game, run});
    // A game never begun, or already ended, has no row here. Its results are therefore never added
    // twice.
    if (rows.empty()) return;
    const SqlRow& g = rows[0];
    // Results are credited under the account's spelling of the nick, so standings from different
    // spellings meet in one row.
    AddTourResult(s, gid, AccountNick(s, g[4]), g[5], g[6], g[7], result1);
    AddTourResult(s, gid, AccountNick(s, g[8]), g[9], g[10], g[11], result2);
    // Closing last deletes the game row, and that makes a repeated EndTourGame a no-op.
    CloseTourGame(s, gid, g);
  });
}

std::vector<long long> ClubStore::TourTablesInPlay(long long gid, long long heardSince) {
  std::vector<long long> tables;
  db_->Read([&](SqlSession& s) {
    tables.clear();
    // The join keeps only games of the run the gid's server record names, and only when that
    // server was heard at or after `heardSince`.
    for (const SqlRow& r : Query(s,
                                 "SELECT g.tablenum FROM tour_games g JOIN tour_server v ON "
                                 "v.gid = g.gid AND v.run = g.run WHERE g.gid = $1 AND v.heard "
                                 ">= $2",
                                 {gid, heardSince}))
      tables.push_back(CellInteger(r[0]));
  });
  return tables;
}

}  // namespace tarnel::server
