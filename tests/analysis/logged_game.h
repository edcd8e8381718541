// Games for the analysis tests: the computer against random legal cards, played through the
// turn driver as the table plays them, with the recorder fed by what the driver showed.
#pragma once

#include <optional>

#include "analysis/careless_game.h"

namespace tarnel::testing {

using LoggedGame = analysis::CarelessGame;

inline std::optional<LoggedGame> PlayLoggedGame(int handSize, std::uint64_t seed) {
  return analysis::PlayCarelessGame(handSize, seed, "co", "me", "12:00:00 01.01.2027 history line");
}

}  // namespace tarnel::testing
