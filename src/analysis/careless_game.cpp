/*
 * Plays one game in which the computer holds seat 1 and seat 2 plays any legal card at random,
 * while a GameLogRecorder logs it. A single SeededRandom is shared by the driver, the computer
 * seat and the random choices. The loop acts on RoundPhase and TurnState, calling the driver's
 * click and timer entry points, and logs each card the presenter reports as played.
 */
#include "analysis/careless_game.h"

#include <vector>

#include "core/computer_seat.h"
#include "core/null_presenter.h"
#include "core/random_source.h"
#include "core/rules.h"
#include "core/turn_driver.h"

namespace tarnel::analysis {

std::optional<CarelessGame> PlayCarelessGame(int handSize, std::uint64_t seed,
                                             const std::string& player1, const std::string& player2,
                                             const std::string& historyLine) {
  SeededRandom random(seed);
  TTableState s;
  NullTablePresenter presenter;
  presenter.KeepCalls = false;
  TurnDriver driver(s, presenter, random);
  ComputerSeat computer(random);
  GameConfig config;
  config.HandSize = handSize;
  driver.StartGame(computer, config, PlayerStanding{});
  GameLogRecorder recorder;
  recorder.StartGame("computer", player1, player2);
  recorder.RoundDealt(s);
  // The guard caps the loop at 10000 steps; a game that has not reached kTurnGameDone by then
  // yields nullopt.
  for (int guard = 0; guard < 10000; ++guard) {
    // A freshly dealt round waits for the button before any card is played.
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
        const std::vector<int> legal = LegalPositions(s, kSeatMe);
        // The careless choice is an index from 0 to size minus 1 into the legal positions.
        driver.HandClick(legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)], false);
        recorder.CardPlayed(kSeatMe, presenter.Played[kSeatMe]);
        break;
      }
      case kTurnNextRound:
        driver.Button7Click();
        // RoundDealt checks the state itself and ignores anything that is not a fresh deal.
        recorder.RoundDealt(s);
        break;
      case kTurnGameDone:
        driver.Button7Click();
        // Finish takes the last round's score and the game totals from the final state.
        return CarelessGame{recorder.Finish(s, historyLine), s};
      default:
        driver.Button7Click();
        break;
    }
  }
  return std::nullopt;
}

}  // namespace tarnel::analysis
