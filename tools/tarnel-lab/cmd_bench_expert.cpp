// bench expert: the expert's decisions on positions from real games, timed one by one.
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include "bench.h"
#include "core/computer_player.h"
#include "core/expert_player.h"
#include "core/game_positions.h"

namespace tarnel::lab {
namespace {

// Reads and checks the flags, gathers the positions, then times one ExpertMove per position and
// prints the throughput, the deals and nodes per decision, and the spread of the times. Bad flags
// throw UsageError, so the error stream goes unused.
int RunBenchExpert(const Args& args, std::ostream& out, std::ostream&) {
  long long positions = FlagInt(args, "--positions", 200);
  long long seed = FlagInt(args, "--seed", 1);
  long long hand = FlagInt(args, "--hand", 6);
  ExpertOptions options;
  options.Samples = static_cast<int>(FlagInt(args, "--samples", kExpertDefaultSamples));
  options.Threads = static_cast<int>(FlagInt(args, "--threads", 0));
  options.InferFromPlay = !FindFlag(args, "--no-inference");
  if (positions < 1) throw UsageError{"--positions must be at least 1"};
  if (hand != 6 && hand != 10) throw UsageError{"--hand must be 6 or 10"};
  if (options.Samples < 1) throw UsageError{"--samples must be at least 1"};

  SeededRandom random(static_cast<std::uint64_t>(seed));
  // The exact endgame is not the expert's work: time the sampled decisions only.
  std::vector<TTableState> sampled;
  // Seat1Decisions is drawn again and again from the one generator, 100 at a time, until enough
  // positions without the endgame are kept. The inner size check stops partway through a batch, so
  // exactly --positions are kept, for example 200.
  while (static_cast<long long>(sampled.size()) < positions) {
    for (const TTableState& s : Seat1Decisions(random, static_cast<int>(hand), 100))
      if (!EndgameApplies(s) && static_cast<long long>(sampled.size()) < positions)
        sampled.push_back(s);
  }

  std::vector<double> ms;
  long long deals = 0;
  std::int64_t nodes = 0;
  // This clock spans every decision, including the push_back of each time, so decisions/s is the
  // count divided by the whole wall time rather than by the sum of the single times.
  auto start = std::chrono::steady_clock::now();
  for (const TTableState& s : sampled) {
    auto t0 = std::chrono::steady_clock::now();
    ExpertDecision d = ExpertMove(s, options);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // The per-decision averages below divide these sums by the number of decisions timed, which
    // equals the number of positions.
    deals += d.Samples;
    nodes += d.Nodes;
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::sort(ms.begin(), ms.end());
  double mean = 0;
  for (double x : ms)
    mean += x;
  mean /= static_cast<double>(ms.size());
  // The 99th-percentile index truncates toward zero: 200 times give index 198, the 199th smallest;
  // min keeps it on the last element.
  std::size_t i99 = std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99));
  // hardware_concurrency may be 0 when the count cannot be found; the value is only printed, not
  // used to choose threads.
  unsigned cores = std::thread::hardware_concurrency();
  out << "positions=" << sampled.size() << " hand=" << hand << " seed=" << seed
      << " samples=" << options.Samples << " cores=" << cores << "\n";
  out << std::fixed << std::setprecision(1) << "decisions/s=" << ms.size() / total
      << " deals/decision=" << static_cast<double>(deals) / ms.size() << std::setprecision(2)
      << " time_ms mean=" << mean << " p99=" << ms[i99] << " max=" << ms.back()
      << std::setprecision(0) << " nodes/decision=" << static_cast<double>(nodes) / ms.size()
      << "\n";
  return 0;
}

// The name "expert" and this usage text are what the bench command lists and matches.
BenchRegistrar expert("expert",
                      "expert [--positions N] [--seed S] [--hand 6|10] [--samples N] "
                      "[--threads N] [--no-inference]",
                      RunBenchExpert);

}  // namespace
}  // namespace tarnel::lab
