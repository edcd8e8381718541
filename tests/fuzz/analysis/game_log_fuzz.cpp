// Game log reader: never crashes on any bytes; what it accepts writes back to a text that reads
// to the same log, and replays (and, when small, is analysed) without fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/game_analysis.h"
#include "analysis/game_log.h"
#include "analysis/game_replay.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The bytes with their closing line's checksum made right, so that what lies past the checksum
// (the rules of the replay, the analysis) is reached too.
std::string Resealed(std::string_view bytes) {
  std::string body(bytes.substr(0, std::min(bytes.size(), bytes.rfind("end "))));
  std::uint32_t h = 2166136261u;
  for (unsigned char c : body) {
    h ^= c;
    h *= 16777619u;
  }
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08x", h);
  return body + "end " + sum + "\r\n";
}

void Check(std::string_view bytes) {
  using namespace tarnel::analysis;
  GameLogRead read = ParseGameLog(bytes);
  Require(read.Log.has_value() != !read.Error.empty());
  if (!read.Log) return;
  GameLogRead again = ParseGameLog(WriteGameLogText(*read.Log));
  Require(again.Log && *again.Log == *read.Log);
  GameReplay replay = ReplayGame(*read.Log);
  if (!replay.Error.empty() || read.Log->Rounds.size() > 1) return;
  AnalysisOptions options;
  options.Samples = 2;
  options.Threads = 1;
  GameAnalysis a = AnalyseGame(*read.Log, options);
  Require(a.Error.empty());
  for (const DecisionAnalysis& d : a.Decisions)
    Require(d.Loss >= 0 && !d.Values.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check(Resealed(bytes));
  return 0;
}
