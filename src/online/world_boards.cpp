/*
 * Turns board reads into the lines that the decorated window draws. ReadWorldBoard dispatches on
 * the board number: the rating top ten, the tournament in a given order, the two club files, or
 * one of the three score boards. A score board also gets a side panel with the board's size and
 * the player's own entries. The line builders give each line a place text and a Y that the window
 * uses to draw it, and they skip empty records. BoardClientReads wires a BoardClient into the read
 * functions; the rating and club readers are supplied separately.
 */
#include "online/world_boards.h"

#include <string_view>

#include "online/rated_play.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// A line's height on the panel grows with its position; position 1 lies at kWorldLineFirstY +
// kWorldLineStep.
int LineY(int position) {
  return kWorldLineFirstY + kWorldLineStep * position;
}

// Only spaces are stripped: "  Ann  " gives "Ann", and a string of nothing but spaces gives an
// empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The last board is kept when it is one of the three score boards; any other board, such as the
// rating or a club board, opens on the desktop score board.
int OpeningBoard(int lastBoard) {
  const bool scoreBoard = lastBoard == kBoardAccountScore || lastBoard == kBoardWindowsScore ||
                          lastBoard == kBoardAndroidScore;
  return scoreBoard ? lastBoard : kBoardWindowsScore;
}

// Any board not listed, the desktop score board included, gets the desktop score heading.
int BoardHeadingRow(int board) {
  switch (board) {
    case kBoardAccountRating:
      return rows::kBoardAccountRating;
    case kBoardAccountScore:
      return rows::kBoardAccountScore;
    case kBoardAndroidScore:
      return rows::kBoardAndroidScore;
    case kBoardTournament:
      return rows::kBoardWindowsTournament;
    case kBoardLocalGames:
      return rows::kBoardLocalGames;
    case kBoardNetGames:
      return rows::kBoardNetGames;
    default:
      break;
  }
  return rows::kBoardWindowsScore;
}

int OrderRow(TournamentOrder order) {
  switch (order) {
    case TournamentOrder::Rating:
      return rows::kOrderRating;
    case TournamentOrder::Games:
      return rows::kOrderGames;
    case TournamentOrder::Score:
      break;
  }
  return rows::kOrderScore;
}

BoardPicture BoardPictureOf(int board) {
  if (board == kBoardAccountRating || board == kBoardAccountScore) return BoardPicture::Account;
  if (board == kBoardAndroidScore) return BoardPicture::Android;
  return BoardPicture::Windows;
}

// A board has own entries exactly when it maps onto one of the three score boards.
bool BoardHasOwnEntries(int board) {
  return ScoreBoardOf(board) != 0;
}

int ScoreBoardOf(int board) {
  switch (board) {
    case kBoardAccountScore:
      return kAccountBoard;
    case kBoardWindowsScore:
      return kDesktopBoard;
    case kBoardAndroidScore:
      return kAndroidBoard;
    default:
      break;
  }
  return 0;
}

std::vector<WorldListLine> RatingListLines(const TopTenList& top) {
  std::vector<WorldListLine> lines;
  for (std::size_t i = 0; i < top.size(); ++i) {
    const TQelTop10& e = top[i];
    if (e.Nick.empty()) continue;
    const int position = static_cast<int>(i + 1);
    WorldListLine line;
    line.Position = position;
    line.Y = LineY(position);
    line.Place = std::to_string(position) + ".";
    line.Country = e.Country;
    line.Woman = e.Sex != 'M';
    line.Nick = e.Nick;
    line.Where = e.City;
    line.Value = FormatRatingDisplay(e.Rating);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<WorldListLine> ScoreListLines(const BoardList& list, int board) {
  // The desktop board and the tournament keep a country code, drawn as a flag; the others a
  // country's name.
  const bool flags = board == kBoardWindowsScore || board == kBoardTournament;
  std::vector<WorldListLine> lines;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TQelRecord& e = list[i];
    if (!e.Filled()) continue;
    const int position = static_cast<int>(i + 1);
    WorldListLine line;
    line.Position = position;
    line.Y = LineY(position);
    // The place text comes from the record's own Place, not from its index in the list.
    line.Place = std::to_string(e.Place) + ".";
    // Counts as a woman unless the R07 field starts with 'M', so an empty field counts as a woman
    // too.
    line.Woman = !e.R07.starts_with('M');
    line.Nick = e.Nick;
    line.Value = std::to_string(e.Score);
    if (flags) {
      line.Country = e.Country;
      line.Where = e.City;
    } else {
      // Boards without flags show the city and the country's name together in one text.
      line.Where = e.City + ", " + e.Country;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<WorldListLine> ClubListLines(const std::vector<std::string>& topTenLines) {
  // Each line has fixed columns: the name takes the first 20 characters and the score the next 6.
  // Lines past kBoardListSize are ignored, and a line of 20 characters or fewer gets no score.
  constexpr std::size_t kNameWidth = 20, kScoreWidth = 6;
  std::vector<WorldListLine> lines;
  for (std::size_t i = 0; i < topTenLines.size() && i < kBoardListSize; ++i) {
    const std::string_view text = topTenLines[i];
    const int position = static_cast<int>(i + 1);
    WorldListLine line;
    line.Position = position;
    line.Y = LineY(position);
    line.Place = std::to_string(position) + ".";
    line.Face = false;
    line.Nick = Trimmed(text.substr(0, kNameWidth));
    line.NickX = kWorldClubNameX;
    if (text.size() > kNameWidth) line.Value = Trimmed(text.substr(kNameWidth, kScoreWidth));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<SideEntryLine> SideEntryLines(const BoardList& list) {
  std::vector<SideEntryLine> lines;
  for (const TQelRecord& e : list) {
    if (!e.Filled()) continue;
    // Stops after kOwnEntriesShown filled records. Here Y follows the count of lines kept, not the
    // record's index, so skipped records leave no gaps.
    if (lines.size() == kOwnEntriesShown) break;
    const int position = static_cast<int>(lines.size() + 1);
    lines.push_back({.Y = kSideLineStep * position + kSideLineOffset,
                     .Place = std::to_string(e.Place) + ".",
                     .Nick = e.Nick,
                     .Score = std::to_string(e.Score)});
  }
  return lines;
}

WorldBoardReads BoardClientReads(BoardClient& boards) {
  WorldBoardReads reads;
  // Every closure holds the BoardClient by reference, so the reads must not be used after it is
  // gone. The rating and club readers are left unset here.
  reads.Board = [&boards](int board, BoardList& list) { return boards.ReadBoard(board, list); };
  reads.BoardSize = [&boards](int board) { return boards.BoardSize(board); };
  reads.Around = [&boards](int board, std::string_view nick, std::string_view city,
                           BoardList& list) { return boards.ReadAround(board, nick, city, list); };
  reads.Tournament = [&boards](TournamentOrder order, BoardList& list) {
    return boards.ReadTournamentTopTen(order, list);
  };
  return reads;
}

WorldBoardView ReadWorldBoard(int board, TournamentOrder order, const OwnName& passport,
                              const OwnName& account, const WorldBoardReads& reads) {
  WorldBoardView view;
  view.Board = board;
  switch (board) {
    case kBoardAccountRating: {
      TopTenList top;
      // A reader that is not set counts as a failed read, and the view then has no lines.
      view.ListRead = reads.RatingTopTen && reads.RatingTopTen(top);
      if (view.ListRead) view.Lines = RatingListLines(top);
      return view;
    }
    case kBoardTournament: {
      BoardList list;
      view.ListRead = reads.Tournament && reads.Tournament(order, list);
      if (view.ListRead) view.Lines = ScoreListLines(list, board);
      return view;
    }
    case kBoardLocalGames:
    case kBoardNetGames: {
      std::optional<std::vector<std::string>> top;
      if (reads.ClubTopTen) top = reads.ClubTopTen(board == kBoardNetGames);
      // A club file that yields an empty list still counts as read; only a missing result means
      // nothing was read.
      view.ListRead = top.has_value();
      if (top) view.Lines = ClubListLines(*top);
      return view;
    }
    default:
      break;
  }
  const int scoreBoard = ScoreBoardOf(board);
  // A board number with no matching score board returns an empty view: nothing read and no side
  // panel.
  if (scoreBoard == 0) return view;
  BoardList list;
  view.ListRead = reads.Board && reads.Board(scoreBoard, list);
  if (view.ListRead) view.Lines = ScoreListLines(list, board);
  // The side panel is shown even when the list read fails, because the size and the own entries
  // are read separately.
  view.Side = true;
  // Without a size reader the size stays at -1, which the window treats as not read.
  view.Size = reads.BoardSize ? reads.BoardSize(scoreBoard) : -1;
  BoardList own;
  // The account board looks up the account's name and city; the desktop and Android boards use the
  // Passport's.
  const OwnName& who = board == kBoardAccountScore ? account : passport;
  view.OwnRead = reads.Around && reads.Around(scoreBoard, who.Nick, who.City, own);
  if (view.OwnRead) view.Own = SideEntryLines(own);
  return view;
}

}  // namespace tarnel
