#include "analysis/game_analysis.h"

namespace tarnel::analysis {

GameAnalysis AnalyseGame(const GameLog&, const AnalysisOptions&,
                         const std::function<void(int, int)>&, std::stop_token) {
  GameAnalysis a;
  a.Error = "not yet";
  return a;
}

Verdict VerdictFor(double, double, double) {
  return Verdict::Best;
}
double AccuracyOf(double) {
  return 0;
}
const char* VerdictName(Verdict) {
  return "best";
}

}  // namespace tarnel::analysis
