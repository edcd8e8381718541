/*
 * Turns a read board list into positions and texts for the top-ten window. Each filled entry takes
 * its y from its slot in the list, a "N." place, and a face chosen from its sex letter. Empty
 * slots are skipped but keep their rows.
 */
#include "online/board_lines.h"

namespace tarnel {

// Desktop is also the fallback after the switch, so any value outside the three enumerators maps
// to the desktop board.
int BoardOfClub(BoardClub club) {
  switch (club) {
    case BoardClub::Android:
      return kAndroidBoard;
    case BoardClub::Account:
      return kAccountBoard;
    case BoardClub::Desktop:
      break;
  }
  return kDesktopBoard;
}

std::vector<TopListLine> TopListLines(const BoardList& list, BoardClub club) {
  std::vector<TopListLine> lines;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TQelRecord& e = list[i];
    if (!e.Filled()) continue;
    TopListLine line;
    // The y follows the slot, not the count of lines: slot 0 draws at 70 and slot 9 at 250, and an
    // empty slot leaves its row blank.
    line.Y = 50 + 20 * static_cast<int>(i + 1);
    line.Place = std::to_string(e.Place) + ".";
    // Any letter but a leading "M", including the "#" placeholder, draws the woman's face.
    line.Woman = !e.R07.starts_with('M');
    line.Nick = e.Nick;
    line.Score = std::to_string(e.Score);
    // The desktop board keeps a country code, drawn as a flag; the others a country's name.
    if (club == BoardClub::Desktop) {
      line.Country = e.Country;
      line.Where = e.City;
    } else {
      line.Where = e.City + ", " + e.Country;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<OwnEntryLine> OwnEntryLines(const BoardList& list) {
  std::vector<OwnEntryLine> lines;
  for (const TQelRecord& e : list) {
    if (!e.Filled()) continue;
    // The check comes before the push, so at most five lines are made. Here y counts shown lines:
    // the first is at 320 and the fifth at 400.
    if (lines.size() == kOwnEntriesShown) break;
    lines.push_back({.Y = 300 + 20 * static_cast<int>(lines.size() + 1),
                     .Place = std::to_string(e.Place) + ".",
                     .Nick = e.Nick,
                     .Score = std::to_string(e.Score)});
  }
  return lines;
}

}  // namespace tarnel
