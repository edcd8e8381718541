// Games for the analysis tests: played through the turn driver as the table plays them, with
// the recorder fed by what the driver showed.
#pragma once

#include <optional>
#include <vector>

#include "analysis/game_log.h"
#include "core/computer_seat.h"
#include "core/null_presenter.h"
#include "core/rules.h"
#include "core/turn_driver.h"

namespace tarnel::testing {

struct LoggedGame {
  analysis::GameLog Log;
  TTableState End;  // the table once the game was summed up
};

// The computer at seat 1 against random legal cards at seat 2.
inline std::optional<LoggedGame> PlayLoggedGame(int handSize, std::uint64_t seed) {
  SeededRandom random(seed);
  TTableState s;
  NullTablePresenter presenter;
  presenter.KeepCalls = false;
  TurnDriver driver(s, presenter, random);
  ComputerSeat computer(random);
  GameConfig config;
  config.HandSize = handSize;
  driver.StartGame(computer, config, PlayerStanding{});
  analysis::GameLogRecorder recorder;
  recorder.StartGame("computer", "co", "me");
  recorder.RoundDealt(s);
  for (int guard = 0; guard < 10000; ++guard) {
    if (s.RoundPhase == kPhaseDealt) {
      driver.Button7Click();
      continue;
    }
    switch (s.TurnState) {
      case kTurnSeat1:
        driver.Timer1Timer();
        recorder.CardPlayed(kSeatCo, presenter.Played[kSeatCo]);
        break;
      case kTurnSeat2: {
        std::vector<int> legal = LegalPositions(s, kSeatMe);
        driver.HandClick(legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)], false);
        recorder.CardPlayed(kSeatMe, presenter.Played[kSeatMe]);
        break;
      }
      case kTurnNextRound:
        driver.Button7Click();
        recorder.RoundDealt(s);
        break;
      case kTurnGameDone:
        driver.Button7Click();
        return LoggedGame{recorder.Finish(s, "12:00:00 01.01.2027 history line"), s};
      default:
        driver.Button7Click();
        break;
    }
  }
  return std::nullopt;
}

}  // namespace tarnel::testing
