// PostgreSQL's own statements of the club store. Every statement is a round trip to the
// database, so a board write does in one what SQLite does in several.
#include "board_tallies.h"
#include "club_store.h"

namespace tarnel::server {
namespace {

class PgClubStore : public ClubStore {
 public:
  explicit PgClubStore(std::unique_ptr<SqlBackend> db) : ClubStore(std::move(db)) {}

  // The entry, all three tallies and the place in one statement. The sums read the tallies as
  // they were before this entry, which it does not count in anyway; its own score's new tally
  // holds the ties written before it, and itself.
  std::string AddBoardEntry(const BoardEntry& e) override {
    std::string place;
    Db().Write([&](SqlSession& s) {
      QueryLater(s,
                 "WITH entry AS (INSERT INTO board (gid, score, nick, country, city, r07, r08, "
                 "r09, r10) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id), tie AS "
                 "(INSERT INTO board_scores (gid, score, n) VALUES ($1, $2, 1) ON CONFLICT (gid, "
                 "score) DO UPDATE SET n = board_scores.n + 1 RETURNING n), cell AS (INSERT INTO "
                 "board_cells (gid, cell, n) VALUES ($1, $11, 1) ON CONFLICT (gid, cell) DO "
                 "UPDATE SET n = board_cells.n + 1 RETURNING n), band AS (INSERT INTO board_bands "
                 "(gid, band, n) VALUES ($1, $10, 1) ON CONFLICT (gid, band) DO UPDATE SET n = "
                 "board_bands.n + 1 RETURNING n) SELECT " +
                     HigherScores("$10", "$11", "$12", "$13") +
                     " + (SELECT n FROM tie), (SELECT n FROM band), (SELECT id FROM entry)",
                 {e.Gid, e.Score, e.Nick, e.Country, e.City, e.R7, e.R8, e.R9, e.R10, Band(e.Score),
                  Cell(e.Score), BandLastCell(e.Score), CellLastScore(e.Score)},
                 [&](std::vector<SqlRow> rows) { place = rows.at(0).at(0); });
    });
    return place;
  }

 protected:
  const std::string& PlayerEntriesStatement() const override { return playerEntries_; }

 private:
  const std::string playerEntries_ = std::string("SELECT ") + kBoardColumns +
                                     " FROM board WHERE gid = $1 AND nick = $2 AND ($3 = '' OR "
                                     "city = $3) ORDER BY score DESC, id LIMIT 10";
};

}  // namespace

std::unique_ptr<ClubStore> OpenPgClubStore(std::unique_ptr<SqlBackend> db) {
  return std::make_unique<PgClubStore>(std::move(db));
}

}  // namespace tarnel::server
