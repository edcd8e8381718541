#include "analysis/game_replay.h"

namespace tarnel::analysis {

GameReplay ReplayGame(const GameLog&) {
  GameReplay r;
  r.Error = "not yet";
  return r;
}

}  // namespace tarnel::analysis
