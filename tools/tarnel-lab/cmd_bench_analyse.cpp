// bench analyse: a whole game of 10 cards a seat and one of 6, played by the computer on both
// seats, analysed at the window's sample count.
#include <ctime>
#include <iomanip>
#include <ostream>
#include <thread>

#include "analysis/game_analysis.h"
#include "bench.h"
#include "computer_opponent.h"
#include "core/computer_seat.h"
#include "core/null_presenter.h"
#include "core/turn_driver.h"

namespace tarnel::lab {
namespace {

// A game through the turn driver, logged as the table logs it; nullopt if it did not end.
std::optional<analysis::GameLog> PlayLoggedGame(int handSize, std::uint64_t seed) {
  // One seeded generator feeds the driver, the computer seat and seat 2's choices, so the seed
  // fixes the whole game.
  SeededRandom random(seed);
  TTableState s;
  NullTablePresenter presenter;
  presenter.KeepCalls = false;
  TurnDriver driver(s, presenter, random);
  ComputerSeat computer(random);
  GameConfig config;
  config.HandSize = handSize;
  driver.StartGame(computer, config, PlayerStanding{});
  analysis::GameLogRecorder log;
  log.StartGame("computer", "co", "me");
  log.RoundDealt(s);
  std::bitset<256> seat1Voids;
  int leader = kSeatCo;
  // Each turn of the loop takes one step; after 10000 steps without the game ending, the result is
  // nullopt.
  for (int guard = 0; guard < 10000; ++guard) {
    if (s.RoundPhase == kPhaseDealt) {
      driver.Button7Click();
      continue;
    }
    // A trick is new when both table cards are empty. Its leader is the seat whose turn it then
    // is, which NoteSeat1Void needs when the trick ends.
    const bool newTrick = s.TableCard[kSeatCo] == EmptyCard && s.TableCard[kSeatMe] == EmptyCard;
    if (newTrick && (s.TurnState == kTurnSeat1 || s.TurnState == kTurnSeat2))
      leader = s.TurnState == kTurnSeat1 ? kSeatCo : kSeatMe;
    switch (s.TurnState) {
      case kTurnSeat1:
        driver.Timer1Timer();
        // Played is read after the driver call, so it holds the card just played.
        log.CardPlayed(kSeatCo, presenter.Played[kSeatCo]);
        break;
      case kTurnSeat2:
        driver.HandClick(ComputerChoiceForSeat2(s, seat1Voids, random), false);
        log.CardPlayed(kSeatMe, presenter.Played[kSeatMe]);
        break;
      case kTurnTrickDone:
        NoteSeat1Void(s, leader, seat1Voids);
        driver.Button7Click();
        break;
      case kTurnNextRound:
        driver.Button7Click();
        // The noted voids last one round and are cleared at each new deal.
        seat1Voids.reset();
        log.RoundDealt(s);
        break;
      case kTurnGameDone:
        driver.Button7Click();
        // The last Button7Click runs before Finish records the final state.
        return log.Finish(s, "");
      default:
        driver.Button7Click();
        break;
    }
  }
  return std::nullopt;
}

int RunBenchAnalyse(const Args& args, std::ostream& out, std::ostream& err) {
  analysis::AnalysisOptions options;
  options.Samples = static_cast<int>(FlagInt(args, "--samples", 500));
  // Two threads by default, and at least one is required.
  options.Threads = static_cast<int>(FlagInt(args, "--threads", 2));
  const auto seed = static_cast<std::uint64_t>(FlagInt(args, "--seed", 1));
  if (options.Samples < 1) throw UsageError{"--samples must be at least 1"};
  if (options.Threads < 1) throw UsageError{"--threads must be at least 1"};
  out << "samples=" << options.Samples << " threads=" << options.Threads
      << " cores=" << std::thread::hardware_concurrency() << "\n";
  // The 10-card game must be analysed within 10000 ms and the 6-card one within 3000 ms. Going
  // over prints OVER but still exits 0; a game that does not end or cannot be analysed exits 1.
  for (auto [hand, targetMs] : {std::pair{10, 10000.0}, std::pair{6, 3000.0}}) {
    std::optional<analysis::GameLog> log = PlayLoggedGame(hand, seed);
    if (!log) {
      err << "the " << hand << "-card game did not end\n";
      return 1;
    }
    analysis::GameAnalysis a;
    // The machine may be shared: the processor time shows the work apart from waiting.
    const std::clock_t cpu0 = std::clock();
    double ms = TimeMs([&] { a = analysis::AnalyseGame(*log, options); });
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    if (!a.Error.empty()) {
      err << "the " << hand << "-card game could not be analysed: " << a.Error << "\n";
      return 1;
    }
    int exact = 0;
    for (const analysis::DecisionAnalysis& d : a.Decisions)
      exact += d.Exact ? 1 : 0;
    // ms/decision is 0.0 when there are no decisions; otherwise 9000 ms over 60 decisions prints
    // 150.0. Precision switches to 2 for mean_loss and accuracy.
    out << std::fixed << std::setprecision(1) << "hand=" << hand << " rounds=" << log->Rounds.size()
        << " decisions=" << a.Decisions.size() << " exact=" << exact << " time_ms=" << ms
        << " cpu_ms=" << cpuMs
        << " ms/decision=" << (a.Decisions.empty() ? 0.0 : ms / a.Decisions.size())
        << " target_ms=" << targetMs << (ms > targetMs ? " OVER" : " ok") << std::setprecision(2)
        << " mean_loss=" << a.MeanLoss << " accuracy=" << a.Accuracy << "\n";
  }
  return 0;
}

BenchRegistrar analyse("analyse", "analyse [--samples N] [--threads N] [--seed S]",
                       RunBenchAnalyse);

}  // namespace
}  // namespace tarnel::lab
