// The boards script's requests as bodies and its replies read into board entries: the score
// boards of desktop, Android and account players, and board 100, which is the chat. No
// transport here: board_client.h sends what these build.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_number.h"

namespace tarnel {

inline constexpr int kDesktopBoard = kGameNumber;
inline constexpr int kAndroidBoard = kGameNumber + 100;
inline constexpr int kAccountBoard = kGameNumber + 300;
inline constexpr int kChatBoard = 100;

// One entry of a score board, or one chat message (Score its number, R09 its stamp, R10 its
// text).
struct TQelRecord {
  std::int32_t RID = 0;  // never filled
  std::int32_t GID = 0;
  std::int32_t Score = 0;
  std::string Nick = "#";  // "#": an empty entry
  std::string Country = "#";
  std::string City = "#";
  std::string R07 = "#";  // sex letter
  std::string R08 = "#";  // version of the program that wrote it
  std::string R09 = "#";
  std::string R10 = "#*";
  std::int32_t Place = 0;

  bool Filled() const { return Nick != "#"; }
  bool operator==(const TQelRecord&) const = default;
};

inline constexpr int kBoardListSize = 10;
using BoardList = std::array<TQelRecord, kBoardListSize>;

// Every entry as a read of `board` starts: no score, "#" texts, R10 "#*".
void ResetBoardList(BoardList& list, int board);

std::string ReadBoardLines(int board);  // PostFields
// Board around a player (PostText): the player's own entries with their places.
std::string BoardAroundBody(int board, std::string_view nick, std::string_view city);
std::string BoardSizeLines(int board);  // PostFields; ReadTailNumber reads the size

// Fills one entry per "*"-terminated record, at most ten, over a list reset for the board:
// place, score, nick, country, city, R07 to R10. Tokens a record lacks keep their placeholder.
// False, with the list left as it was, when a place or score does not read as a number.
bool ReadBoardReply(std::string_view reply, BoardList& list);

// Write to board (PostText): one entry of `score`, the program's version in R8, the body closed
// by "*". ReadTailNumber reads the place it took.
struct BoardWrite {
  int Board = 0;
  std::string Nick, City, Country;
  long long Score = 0;
  char Sex = 'M';
  std::string R9 = "#", R10 = "#";
};
std::string WriteBoardBody(const BoardWrite& write);

// The online tournament's top ten, read from the tournament script in one of three orders.
enum class TournamentOrder { Score = 0, Rating = 1, Games = 2 };
inline constexpr int kTournamentOrders = 3;
char TournamentOrderLetter(TournamentOrder order);  // 's', 'r', 'k'
// "top10" + the letter + the game number, "=0", and "nick=z" (PostFields).
std::string TournamentTopTenLines(TournamentOrder order);
// Fills one entry per "*"-terminated record, at most ten, over a list reset as for a board read:
// place, nick, city, country code, sex letter, then the ordering value as Score. False, with the
// list left as it was, when a place or value does not read as a number.
bool ReadTournamentReply(std::string_view reply, BoardList& list);

}  // namespace tarnel
