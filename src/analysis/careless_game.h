// A whole game of the computer (seat 1) against a careless player who picks any legal card
// (seat 2), played through the turn driver and logged as the table logs it: games with mistakes
// for the lab's pictures and for the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/game_log.h"
#include "core/table_state.h"

namespace tarnel::analysis {

struct CarelessGame {
  GameLog Log;
  TTableState End;  // the table once the game was summed up
};

// Names and the history line in Windows-1251; nullopt if the game did not end.
std::optional<CarelessGame> PlayCarelessGame(int handSize, std::uint64_t seed,
                                             const std::string& player1 = "co",
                                             const std::string& player2 = "me",
                                             const std::string& historyLine = "");

}  // namespace tarnel::analysis
