// analyse: the after-game analysis of a game log, one line per decision of seat 2.
#include <iomanip>
#include <ostream>

#include "analysis/game_analysis.h"
#include "command.h"

namespace tarnel::lab {
namespace {

// Exits 2 with the reason on err when the log cannot be read or replayed, and 0 after printing; a
// bad flag throws UsageError to the caller.
int RunAnalyse(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& file = Positional(args, 0, "a game log");
  analysis::AnalysisOptions options;
  options.Samples = static_cast<int>(FlagInt(args, "--samples", 500));
  options.Seed = static_cast<std::uint64_t>(FlagInt(args, "--seed", 1));
  // 0 threads passes here, unlike bench analyse, which needs at least 1.
  options.Threads = static_cast<int>(FlagInt(args, "--threads", 0));
  if (options.Samples < 1) throw UsageError{"--samples must be at least 1"};
  if (options.Threads < 0) throw UsageError{"--threads must not be negative"};

  const analysis::GameLogRead read = analysis::ReadGameLog(file);
  if (!read.Log) {
    err << file << ": " << read.Error << "\n";
    return 2;
  }
  const analysis::GameAnalysis a = analysis::AnalyseGame(*read.Log, options);
  if (!a.Error.empty()) {
    err << file << ": the game cannot be replayed: " << a.Error << "\n";
    return 2;
  }
  // Floating values print with two decimals from here on; integers are unaffected.
  out << std::fixed << std::setprecision(2);
  for (const analysis::DecisionAnalysis& d : a.Decisions)
    out << "round=" << d.Round << " trick=" << d.Trick << " played=" << CardToUtf8(d.Played)
        << " best=" << CardToUtf8(d.Best) << " loss=" << d.Loss
        << " verdict=" << analysis::VerdictName(d.Verdict) << "\n";
  out << "decisions=" << a.Decisions.size() << " mean_loss=" << a.MeanLoss
      << " accuracy=" << a.Accuracy << "\n";
  return 0;
}

// A namespace-scope static object, so the command registers during static initialisation.
Registrar analyse("analyse", "analyse FILE [--samples N] [--seed S] [--threads N]", RunAnalyse);

}  // namespace
}  // namespace tarnel::lab
