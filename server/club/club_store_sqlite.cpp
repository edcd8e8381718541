// SQLite's own statements of the club store. Its writer runs on a connection in this process, so
// a statement that waits for the one before costs no round trip.
#include "board_tallies.h"
#include "club_store.h"

namespace tarnel::server {
namespace {

class SqliteClubStore : public ClubStore {
 public:
  explicit SqliteClubStore(std::unique_ptr<SqlBackend> db) : ClubStore(std::move(db)) {}

  std::string AddBoardEntry(const BoardEntry& e) override {
    std::string place;
    Db().Write([&](SqlSession& s) {
      std::string id =
          Query(s,
                "INSERT INTO board (gid, score, nick, country, city, r07, r08, r09, "
                "r10) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
                {e.Gid, e.Score, e.Nick, e.Country, e.City, e.R7, e.R8, e.R9, e.R10})[0][0];
      CountEntry(s, e.Gid, e.Score, 1);
      place = Place(s, e.Gid, e.Score, CellInteger(id));
    });
    return place;
  }

 protected:
  // SQLite, which keeps no statistics here, would walk the whole board in its own order to
  // spare a sort of a player's few entries: told to look the player up instead.
  const std::string& PlayerEntriesStatement() const override { return playerEntries_; }

 private:
  const std::string playerEntries_ = std::string("SELECT ") + kBoardColumns +
                                     " FROM board INDEXED BY board_by_nick WHERE gid = $1 AND nick "
                                     "= $2 AND ($3 = '' OR city = $3) ORDER BY score DESC, id "
                                     "LIMIT 10";
};

}  // namespace

std::unique_ptr<ClubStore> OpenSqliteClubStore(std::unique_ptr<SqlBackend> db) {
  return std::make_unique<SqliteClubStore>(std::move(db));
}

}  // namespace tarnel::server
