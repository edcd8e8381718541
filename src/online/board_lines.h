// What the "World Top Ten" window's plain look draws for a club: the top list's lines, the board
// size and the player's own entries, as positions and texts. The window only paints them.
#pragma once

#include <string>
#include <vector>

#include "online/board_requests.h"

namespace tarnel {

enum class BoardClub { Desktop = 1, Android = 2, Account = 3 };
int BoardOfClub(BoardClub club);

// Columns of the top list: place, flag (desktop club only), sex face, nick, where, score (its
// right edge).
inline constexpr int kTopPlaceX = 72, kTopFlagX = 100, kTopFaceX = 130, kTopNickX = 160,
                     kTopWhereX = 310, kTopScoreRight = 530;
// Columns of the own entries: place, nick, score (its right edge).
inline constexpr int kOwnPlaceX = 180, kOwnNickX = 240, kOwnScoreRight = 450;
inline constexpr int kOwnEntriesShown = 5;
// Where "No Connect" stands for a failed top list and for failed own entries, and the size line.
inline constexpr int kTopNoConnectY = 200, kOwnNoConnectY = 380, kBoardSizeY = 280;

struct TopListLine {
  int Y = 0;
  std::string Place;    // "N."
  std::string Country;  // the flag's code; empty when the club shows no flags
  bool Woman = false;
  std::string Nick;
  std::string Where;  // the city, or the city, ", " and the country
  std::string Score;
};
// One line per filled entry, at y = 50 + 20 x its position on the list.
std::vector<TopListLine> TopListLines(const BoardList& list, BoardClub club);

struct OwnEntryLine {
  int Y = 0;
  std::string Place;  // "N."
  std::string Nick;
  std::string Score;
};
// The first five filled entries of a Board around a player, at y = 300 + 20 x position.
std::vector<OwnEntryLine> OwnEntryLines(const BoardList& list);

}  // namespace tarnel
