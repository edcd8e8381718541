// A board's place of an entry: the entries with a higher score, and those with the same score
// written before it. The higher scores are summed from tallies on three levels: whole bands of
// 256 scores above the entry's band, then cells of 16 scores above its cell inside the band, then
// single scores above it inside the cell; the ties are counted in the board's own index. A write
// reads about two dozen tally rows, whatever the board's size and spread. Part of the store: the
// statements here run inside its reads and writes, and in the migrations that fill the tallies.
#pragma once

#include <string>

#include "sql_backend.h"

namespace tarnel::server {

inline constexpr int kBandBits = 8;
inline constexpr int kCellBits = 4;

// Shifts round towards minus infinity, so negative scores fall into whole bands and cells too.
inline long long Band(long long score) {
  return score >> kBandBits;
}
inline long long Cell(long long score) {
  return score >> kCellBits;
}
inline long long BandLastCell(long long score) {
  return ((Band(score) + 1) << (kBandBits - kCellBits)) - 1;
}
inline long long CellLastScore(long long score) {
  return ((Cell(score) + 1) << kCellBits) - 1;
}

// The higher scores' sum; parameters $1 gid, $2 score, then band, cell, the band's last cell and
// the cell's last score as named.
std::string HigherScores(const char* band, const char* cell, const char* lastCell,
                         const char* lastScore);

// The place of the entry `id` with `score` on board `gid`, as the database's text.
std::string Place(SqlSession& s, long long gid, long long score, long long id);

// Counts `entries` more entries of `score` in the cell tally, or in all three.
void CountCell(SqlSession& s, long long gid, long long score, long long entries);
void CountEntry(SqlSession& s, long long gid, long long score, long long entries);

}  // namespace tarnel::server
