// bench analysis-window: how long the analysis window holds up its thread when it is closed and
// destroyed while its analysis runs (the window waits for the analysis thread to end).
#include <QApplication>
#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>

#include "analysis/careless_game.h"
#include "analysis/windows/t_form_analysis.h"
#include "bench.h"
#include "lab_application.h"

namespace tarnel::lab {
namespace {

int RunBenchAnalysisWindow(const Args& args, std::ostream& out, std::ostream& err) {
  const int samples = static_cast<int>(FlagInt(args, "--samples", 500));
  const double targetMs = 100;
  if (samples < 1) throw UsageError{"--samples must be at least 1"};
  const auto app = OpenLabApplication();
  const std::optional<analysis::CarelessGame> game =
      analysis::PlayCarelessGame(10, 5, "Computer", "Vera");
  if (!game) {
    err << "the game did not end\n";
    return 1;
  }
  AnalysisWindowContext context;
  context.Options.Samples = samples;
  double worst = 0;
  // Closed before the first decision is done, and after a few.
  for (const int decisions : {0, 1, 4, 12}) {
    auto window = std::make_unique<TFormAnalysis>(game->Log, context);
    window->show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (decisions > 0 && window->Progress()->value() < decisions &&
           std::chrono::steady_clock::now() < deadline)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    const int reached = std::max(0, window->Progress()->value());
    const double ms = TimeMs([&] {
      window->close();
      window.reset();
    });
    worst = std::max(worst, ms);
    out << std::fixed << std::setprecision(1) << "after_decisions=" << reached
        << " close_and_destroy_ms=" << ms << "\n";
  }
  out << std::fixed << std::setprecision(1) << "samples=" << samples << " worst_ms=" << worst
      << " target_ms=" << targetMs << (worst > targetMs ? " OVER" : " ok") << "\n";
  return 0;
}

BenchRegistrar analysisWindow("analysis-window", "analysis-window [--samples N]",
                              RunBenchAnalysisWindow);

}  // namespace
}  // namespace tarnel::lab
