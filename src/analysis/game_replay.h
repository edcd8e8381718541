// A logged game played again card by card through the game's own rules, giving the whole table
// before every card.
#pragma once

#include <string>
#include <vector>

#include "analysis/game_log.h"
#include "core/table_state.h"

namespace tarnel::analysis {

struct ReplayStep {
  int Round = 0;       // 1-based
  int Trick = 0;       // 1-based within the round
  LoggedCard Played;   // the card played at this step
  TTableState Before;  // the whole table just before the card
};

struct GameReplay {
  std::vector<ReplayStep> Steps;
  std::vector<TTableState> RoundEnds;  // each round after its score was counted
  std::string Error;                   // non-empty when the log's cards break the rules
};

GameReplay ReplayGame(const GameLog& log);

}  // namespace tarnel::analysis
