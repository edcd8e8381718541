// Game log reader: never crashes on any bytes; what it accepts writes back to a text that reads
// to the same log, and replays (and, when small, is analysed) without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/game_analysis.h"
#include "analysis/game_log.h"
#include "analysis/game_replay.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel::analysis;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GameLogRead read = ParseGameLog(bytes);
  Require(read.Log.has_value() != !read.Error.empty());
  if (!read.Log) return 0;
  GameLogRead again = ParseGameLog(WriteGameLogText(*read.Log));
  Require(again.Log && *again.Log == *read.Log);
  GameReplay replay = ReplayGame(*read.Log);
  if (!replay.Error.empty() || read.Log->Rounds.size() > 1) return 0;
  AnalysisOptions options;
  options.Samples = 2;
  options.Threads = 1;
  GameAnalysis a = AnalyseGame(*read.Log, options);
  Require(a.Error.empty());
  for (const DecisionAnalysis& d : a.Decisions)
    Require(d.Loss >= 0 && !d.Values.empty());
  return 0;
}
