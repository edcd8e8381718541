// The analysis window's pictures for the shots command.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/game_log.h"

namespace tarnel::lab {

// The analysis window over a game whose player made mistakes: while the analysis runs, then on
// its first mistake, in English and Russian, in window modes 1 and 3. `programFolder` holds the
// built-in pictures.
// The computer at seat 1 against a player who picks any legal card: a game with mistakes to
// show. Names in Windows-1251; nullopt if the game did not end.
std::optional<analysis::GameLog> CarelessGame(int handSize, std::uint64_t seed,
                                              const std::string& player1,
                                              const std::string& player2);

void AnalysisShots(const std::filesystem::path& programFolder,
                   const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
