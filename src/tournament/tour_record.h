// What a finished tournament game leaves behind: the history line with what the tournament
// server reports once the game is over, and the game's count in the club's statistics.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "online/statistics.h"
#include "records/game_recording.h"
#include "tournament/tour_tables.h"

namespace tarnel::tournament {

// The history's record: both names, the change of the score from `before` to `after`, the
// rating and game count of `after`. Without a standing read back the change is 0 and the rating
// the one before.
FinishedGame TournamentHistoryRecord(std::string_view ownName, std::string_view opponentName,
                                     const Standing& before, const std::optional<Standing>& after);

// The statistics' game report of a tournament game: only the first seat counts it, so each game
// is counted once.
FinishedStatGame TournamentStatGame(int seatNo, int gameNo, int gameScore);

// "History/" + nick + ".bmp" in the program folder, where a player's picture is kept. Nothing for
// a nick that is no plain file name (empty, "." or "..", a path separator or a control
// character), so no nick a server sends can write anywhere else.
std::optional<std::filesystem::path> PlayerPicturePath(const std::filesystem::path& programFolder,
                                                       std::string_view nick);

}  // namespace tarnel::tournament
