// Everything the club keeps, and every statement it keeps it with: each operation is one read or
// one write transaction of the backend (sql_backend.h). Texts go in and come out as
// Windows-1251; the database holds them as UTF-8 (PostgreSQL insists on a valid encoding).
//
// The statements that SQLite and PostgreSQL both accept are written once, in club_store.cpp;
// where the two are best served differently, each dialect's store has its own
// (club_store_sqlite.cpp, club_store_pg.cpp). The tables themselves are made by the migrations
// in club_schema.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sql_backend.h"

namespace tarnel::server {

// Nicks are unique without regard to case, Latin and Cyrillic alike: accounts are kept under
// this key.
std::string NickKey(std::string nick);

class ClubStore {
 public:
  // The store of the backend's dialect, its tables brought up to date first.
  static std::unique_ptr<ClubStore> Open(std::unique_ptr<SqlBackend> db);
  virtual ~ClubStore() = default;
  ClubStore(const ClubStore&) = delete;
  ClubStore& operator=(const ClubStore&) = delete;

  // The backend's commit count (SqlBackend::Commits).
  std::optional<std::uint64_t> Commits() const { return db_->Commits(); }

  // Accounts, found by their nick's key.
  struct Account {
    std::string Nick, PasswordHash, City, Country1, Country2, Sex, Email, Dater, R01, R02, R03;
    long long R04 = 0, R05 = 0, R06 = 0;
    std::string Profile;
  };
  // False when the nick is taken.
  bool AddAccount(const Account& account);
  std::string AccountCount();
  // "" when there is no such account.
  std::string PasswordHash(const std::string& nick);
  // city, country1, country2, sex, email, dater, r01 .. r06.
  std::optional<SqlRow> AccountRecord(const std::string& nick);
  std::optional<std::string> Profile(const std::string& nick);
  // False when there is no such account.
  bool SaveProfile(const std::string& nick, const std::string& profile);

  // Members' sessions, kept by their token's digest; `used` is when one was last used, in seconds
  // since the epoch. Opening one also closes `replacing` (a digest, or ""), every session unused
  // since before `lapsedBefore`, and the member's oldest beyond `keep` - 1, in one transaction.
  void OpenSession(const std::string& digest, const std::string& nick, long long used,
                   long long lapsedBefore, const std::string& replacing, long long keep);
  // nick_key, used.
  std::optional<SqlRow> Session(const std::string& digest);
  void TouchSession(const std::string& digest, long long used);

  // A member's record of one game (`key`) and the game's rating list.
  struct GameRecord {
    long long Kon = 0, Best = 0;
    double Rating = 0;
    long long Ses = 0, Konl = 0, Score = 0, R1 = 0;
    std::string R2;
  };
  // kon, best, rating, ses, konl, score, r1, r2.
  std::optional<SqlRow> ReadGameRecord(const std::string& nick, const std::string& key);
  void WriteGameRecord(const std::string& nick, const std::string& key, const GameRecord& record);
  // Members with a rated game, best first: nick, city, country1, country2, sex, rating.
  std::vector<SqlRow> RatingTopTen(const std::string& key);
  long long RatingsAbove(const std::string& key, double rating);

  // Score boards. Board 100 is the chat, a message's score its number: two programs that send at
  // once may give theirs the same number, and the later one is the newer.
  static constexpr long long kChatBoardNumber = 100;
  struct BoardEntry {
    long long Gid = 0, Score = 0;
    std::string Nick, Country, City, R7, R8, R9, R10;
  };
  // Its place, as the database's text.
  virtual std::string AddBoardEntry(const BoardEntry& entry) = 0;
  std::string BoardSize(long long gid);
  // The first ten: id, score, nick, country, city, r07 .. r10. Equal scores in the order written,
  // except on the chat, where the newest comes first.
  std::vector<SqlRow> BoardTopTen(long long gid);
  // A player's best ten (of one city, unless `city` is ""): the same columns, then the place.
  std::vector<SqlRow> PlayerEntries(long long gid, const std::string& nick,
                                    const std::string& city);

  // Global statistics of one game number.
  void CountStart(long long gid, long long unique);
  void CountLike(long long gid, const std::string& nick);
  // The twelve counters of a finished game, added.
  void CountGame(long long gid, const std::vector<long long>& counters);
  // stat1, stat2, stat3, stat4, x1 .. x12, staty, statz.
  std::optional<SqlRow> Statistics(long long gid);

  // The tournament's tables and standings.
  struct SeatHolder {
    std::string Nick;
    long long Score = 0, Kon = 0, Rating = 0;
    std::string Country, City, Sex, Ip;
  };
  // tablenum, seat, nick, score, kon, rating, country, city, sex, ip.
  std::vector<SqlRow> TourSeats(long long gid);
  // nick, score, kon, rating, country, city, sex, ip.
  std::optional<SqlRow> TourSeat(long long gid, long long table, long long seat);
  void FreeSeat(long long gid, long long table, long long seat);
  // False when the seat is taken, the holder sits elsewhere, or seat 2 has nobody opposite.
  bool TakeSeat(long long gid, long long table, long long seat, const SeatHolder& holder);
  enum class TourOrder { kScore, kRating, kKon };
  // score, kon, rating.
  std::optional<SqlRow> TourStanding(long long gid, const std::string& nick);
  // Players with at least one game and a value above `value`.
  long long TourPlayersAbove(long long gid, TourOrder order, long long value);
  // nick, city, country, sex and the value ranked by, of players with at least one game.
  std::vector<SqlRow> TourTopTen(long long gid, TourOrder order);

  // The tournament server, as it announced itself; `heard` in seconds since the epoch.
  struct TourServerRecord {
    std::string Run, Address;
    long long PortBase = 0, Heard = 0;
  };
  std::optional<TourServerRecord> TourServer(long long gid);
  // Takes `record` for the server. A new run means the old one's process is gone: its games
  // have ended, unrecorded, and their seats are freed.
  // A run's own games at tables not in `playing`, when the server names them, have ended too.
  void AnnounceTourServer(long long gid, const TourServerRecord& record,
                          const std::optional<std::vector<long long>>& playing = std::nullopt);
  // The server of `run` stops: heard no more, its games ended unrecorded and their seats freed.
  void TourServerGone(long long gid, const std::string& run);
  // Notes who sits at `table` for game `game` of `run`; false (and nothing noted) unless both
  // seats are taken and `run` is the announced server's.
  bool BeginTourGame(long long gid, const std::string& run, const std::string& game,
                     long long table, long long heard);
  // Adds the results of a begun game to both players' standings (score, games, and rating, the
  // whole-number mean) and frees the seats they still hold. A game not begun, or already ended,
  // changes nothing.
  void EndTourGame(long long gid, const std::string& run, const std::string& game,
                   long long result1, long long result2, long long heard);
  // The tables where a game of the server heard since `heardSince` is running.
  std::vector<long long> TourTablesInPlay(long long gid, long long heardSince);

 protected:
  explicit ClubStore(std::unique_ptr<SqlBackend> db) : db_(std::move(db)) {}
  SqlBackend& Db() { return *db_; }

  // The dialect's statement of PlayerEntries, without the places.
  virtual const std::string& PlayerEntriesStatement() const = 0;

  // Run and Send with the texts converted on their way in and out.
  static std::vector<SqlRow> Query(SqlSession& s, const std::string& sql,
                                   std::vector<SqlParam> params);
  // For a write whose rows nothing after it in the transaction needs: the batch may send it
  // along with its neighbours' statements, and `done` may run after this returns.
  static void QueryLater(SqlSession& s, const std::string& sql, std::vector<SqlParam> params,
                         const std::function<void(std::vector<SqlRow>)>& done = nullptr);

  // id, score, nick, country, city, r07 .. r10: what a board's reads select.
  static constexpr const char* kBoardColumns = "id, score, nick, country, city, r07, r08, r09, r10";

 private:
  // The tournament's games, inside a write.
  static void CloseTourGame(SqlSession& s, long long gid, const SqlRow& game);
  static void CloseTourGamesOfOtherRuns(SqlSession& s, long long gid, const std::string& keep);
  static std::string AccountNick(SqlSession& s, const std::string& nick);
  static void AddTourResult(SqlSession& s, long long gid, const std::string& nick,
                            const std::string& city, const std::string& country,
                            const std::string& sex, long long result);

  std::unique_ptr<SqlBackend> db_;
};

// Each dialect's store.
std::unique_ptr<ClubStore> OpenSqliteClubStore(std::unique_ptr<SqlBackend> db);
std::unique_ptr<ClubStore> OpenPgClubStore(std::unique_ptr<SqlBackend> db);

}  // namespace tarnel::server
