// What the "World Top Ten" window's decorated look shows on each of its seven boards: the
// heading, the corner picture, the list lines with their columns and the side panel (board size
// and own entries, or the tournament's order). Also the run's selections and the board the
// window opens on. The window paints these and forwards clicks; every read goes through
// WorldBoardReads, so the rules here are tested without a server.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/board_client.h"
#include "online/board_lines.h"
#include "online/board_requests.h"
#include "online/online_records.h"

namespace tarnel {

// The decorated look's boards, in the order of their buttons.
enum WorldBoard {
  kBoardAccountRating = 1,  // the rating top ten of club accounts
  kBoardAccountScore = 2,   // board 333
  kBoardWindowsScore = 3,   // board 33
  kBoardAndroidScore = 4,   // board 133
  kBoardTournament = 5,     // the online tournament's top ten
  kBoardLocalGames = 6,     // the local club file's top ten
  kBoardNetGames = 7,       // the network club file's top ten
};
inline constexpr int kWorldBoards = 7;

// What the window keeps for the run: the plain look's club, the decorated look's board and the
// tournament list's order. The caller owns it from one opening to the next.
struct WorldSelection {
  BoardClub Club = BoardClub::Desktop;
  int Board = kBoardWindowsScore;
  TournamentOrder Order = TournamentOrder::Score;
};

// The world-list picture opens on board 3 unless the last choice was one of the three score
// boards (2, 3 or 4), which it keeps.
int OpeningBoard(int lastBoard);

// Word-table row of a board's heading ("WINDOWS. SCORE. GAMES IN CYCLE"); of an order's item.
int BoardHeadingRow(int board);
int OrderRow(TournamentOrder order);

// The picture in the window's corner: the desktop edition, the Android one, or the account's.
enum class BoardPicture { Windows, Android, Account };
BoardPicture BoardPictureOf(int board);

// Boards 2 to 4 have a side panel with their size and the player's own entries.
bool BoardHasOwnEntries(int board);
// The score board a board of the decorated look reads (33, 133, 333), 0 for the others.
int ScoreBoardOf(int board);

// Columns of the decorated list: place, flag, sex face, nick, where, the value's right edge; the
// local boards' name. Lines stand at y = 16 + 31 x position.
inline constexpr int kWorldPlaceX = 15, kWorldFlagX = 45, kWorldFaceX = 75, kWorldNickX = 105,
                     kWorldWhereX = 255, kWorldValueRight = 505, kWorldClubNameX = 45;
inline constexpr int kWorldLineFirstY = 16, kWorldLineStep = 31;
// The side panel: the size line's middle, the own entries' columns and first line.
inline constexpr int kSideSizeY = 170;
inline constexpr int kSidePlaceX = 0, kSideNickX = 50, kSideScoreRight = 320;
inline constexpr int kSideLineStep = 31, kSideLineOffset = -24;

struct WorldListLine {
  int Position = 0;  // 1..10
  int Y = 0;
  std::string Place;    // "N."
  std::string Country;  // the flag's code; empty: no flag
  bool Face = true;     // the sex face (not on the local boards)
  bool Woman = false;
  std::string Nick;  // Windows-1251 bytes, as read
  int NickX = kWorldNickX;
  std::string Where;  // the city, or the city, ", " and the country
  std::string Value;  // the rating in the display format, or the score
};

// Board 1: one line per entry with a nick (the rating top ten keeps empty nicks for free places).
std::vector<WorldListLine> RatingListLines(const TopTenList& top);
// Boards 2 to 5: one line per filled entry, at its position on the list. Flags on the desktop
// and tournament lists, the country's name after the city on the account and Android boards.
std::vector<WorldListLine> ScoreListLines(const BoardList& list, int board);
// Boards 6 and 7: the club file's top-ten lines (lines 6 to 15), each the name in characters 1
// to 20 and the score in 21 to 26, both trimmed; a line too short keeps what it has.
std::vector<WorldListLine> ClubListLines(const std::vector<std::string>& topTenLines);

struct SideEntryLine {
  int Y = 0;
  std::string Place;
  std::string Nick;
  std::string Score;
};
// The first five filled entries of a board around the player, at y = 31 x position - 24.
std::vector<SideEntryLine> SideEntryLines(const BoardList& list);

// Where the reads come from; an empty function reads nothing and fails.
struct WorldBoardReads {
  std::function<bool(TopTenList&)> RatingTopTen;  // also keeps it as the account's TopTen
  std::function<bool(int board, BoardList&)> Board;
  std::function<int(int board)> BoardSize;  // -1 on failure
  // The entries of the player of that nick and city.
  std::function<bool(int board, std::string_view nick, std::string_view city, BoardList&)> Around;
  std::function<bool(TournamentOrder, BoardList&)> Tournament;
  // Lines 6 to 15 of the local (false) or network (true) club file; nothing when unreadable.
  std::function<std::optional<std::vector<std::string>>(bool network)> ClubTopTen;
};

// One board's view as the window draws it.
struct WorldBoardView {
  int Board = kBoardWindowsScore;
  bool ListRead = false;  // false: "No Connect" in the list area
  std::vector<WorldListLine> Lines;
  bool Side = false;  // boards 2 to 4
  int Size = -1;      // -1: not shown
  bool OwnRead = false;
  std::vector<SideEntryLine> Own;
};

// The board requests of `boards` (also the tournament's top ten); the caller adds the rating top
// ten and the club files.
WorldBoardReads BoardClientReads(BoardClient& boards);

// Whose own entries a board shows: the account's on the account board, the Passport's on the
// desktop and Android boards.
struct OwnName {
  std::string Nick, City;
};

// Reads everything board `board` shows, afresh: boards 2 to 4 read the list, the size and the
// own entries, board 5 the tournament list in `order`.
WorldBoardView ReadWorldBoard(int board, TournamentOrder order, const OwnName& passport,
                              const OwnName& account, const WorldBoardReads& reads);

}  // namespace tarnel
