/*
 * Builds the SQL that places an entry on a board and keeps its three tally tables up to date.
 * Place adds the ties whose id is at most the entry's to HigherScores' sum, so the entry counts
 * itself and places start at 1.
 */
#include "board_tallies.h"

namespace tarnel::server {

std::string HigherScores(const char* band, const char* cell, const char* lastCell,
                         const char* lastScore) {
  return std::string("(SELECT coalesce(sum(n), 0) FROM board_bands WHERE gid = $1 AND band > ") +
         band + ") + (SELECT coalesce(sum(n), 0) FROM board_cells WHERE gid = $1 AND cell > " +
         cell + " AND cell <= " + lastCell +
         ") + (SELECT coalesce(sum(n), 0) FROM board_scores WHERE gid = $1 AND score > $2 AND "
         "score <= " +
         lastScore + ")";
}

// For score 300 the band is 1, the cell is 18, the band's last cell is 31 and the cell's last
// score is 303, so the sum covers bands above 1, cells 19 to 31 and scores 301 to 303.
std::string Place(SqlSession& s, long long gid, long long score, long long id) {
  return s.Run(
      "SELECT " + HigherScores("$4", "$5", "$6", "$7") +
          " + (SELECT count(*) FROM board WHERE gid = $1 AND score = $2 AND id <= $3)",
      {gid, score, id, Band(score), Cell(score), BandLastCell(score), CellLastScore(score)})[0][0];
}

void CountCell(SqlSession& s, long long gid, long long score, long long entries) {
  s.Run(
      "INSERT INTO board_cells (gid, cell, n) VALUES ($1, $2, $3) ON CONFLICT (gid, cell) DO "
      "UPDATE SET n = board_cells.n + excluded.n",
      {gid, Cell(score), entries});
}

void CountEntry(SqlSession& s, long long gid, long long score, long long entries) {
  // Each upsert adds `entries` to any count already kept, so a migration can pass a whole group's
  // count in one call.
  s.Run(
      "INSERT INTO board_scores (gid, score, n) VALUES ($1, $2, $3) ON CONFLICT (gid, score) DO "
      "UPDATE SET n = board_scores.n + excluded.n",
      {gid, score, entries});
  CountCell(s, gid, score, entries);
  s.Run(
      "INSERT INTO board_bands (gid, band, n) VALUES ($1, $2, $3) ON CONFLICT (gid, band) DO "
      "UPDATE SET n = board_bands.n + excluded.n",
      {gid, Band(score), entries});
}

}  // namespace tarnel::server
