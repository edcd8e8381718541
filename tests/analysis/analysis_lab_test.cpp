// Self-play's logs, written by tarnel-lab, replay to the totals it printed, and tarnel-lab
// analyse reads them back.
#include <gtest/gtest.h>

#include <regex>

#include "analysis/game_log.h"
#include "analysis/game_replay.h"
#include "run_lab.h"
#include "temp_folder.h"

namespace tarnel::analysis {
namespace {

// Runs the lab for hands of 6 and 10, each into its own log folder under one temporary folder,
// then checks that a damaged log is refused.
TEST(AnalysisLab, SelfplayLogsReplayToThePrintedTotalsAndAreAnalysed) {
  const tarnel::testing::TempFolder logs("tarnel-selfplay-logs");
  for (const char* hand : {"6", "10"}) {
    SCOPED_TRACE(hand);
    const std::filesystem::path folder = logs / hand;
    const tarnel::testing::LabOutcome o =
        tarnel::testing::RunLab(TARNEL_LAB,
                                {"selfplay", "--games", "3", "--hand", hand, "--seed", "12",
                                 "--log-folder", folder.string()},
                                logs.path());
    ASSERT_EQ(o.Status, 0) << o.Err;
    // Each printed game line gives its number and the final totals of co and me; these must equal
    // GameTotal[1] and GameTotal[2] of the last round end of that game's replayed log.
    const std::regex line("game (\\d+): co (\\d+) me (\\d+)");
    int games = 0;
    for (std::sregex_iterator m(o.Out.begin(), o.Out.end(), line), end; m != end; ++m) {
      ++games;
      const int n = std::stoi((*m)[1]);
      GameLogRead read = ReadGameLog(folder / GameLogFileName(n));
      ASSERT_TRUE(read.Log) << read.Error;
      const GameReplay replay = ReplayGame(*read.Log);
      ASSERT_EQ(replay.Error, "");
      EXPECT_EQ(replay.RoundEnds.back().GameTotal[1], std::stoi((*m)[2]));
      EXPECT_EQ(replay.RoundEnds.back().GameTotal[2], std::stoi((*m)[3]));
    }
    // Three games were asked for, so exactly three lines must match.
    EXPECT_EQ(games, 3);

    const tarnel::testing::LabOutcome a = tarnel::testing::RunLab(
        TARNEL_LAB, {"analyse", (folder / GameLogFileName(1)).string(), "--samples", "20"},
        logs.path());
    ASSERT_EQ(a.Status, 0) << a.Err;
    // Only game 1 is analysed; its output must start with a decision of round 1 and end with the
    // summary line.
    EXPECT_TRUE(std::regex_search(
        a.Out, std::regex("^round=1 trick=\\d+ played=\\S+ best=\\S+ loss=[0-9.]+ "
                          "verdict=(best|inaccuracy|mistake)\n")));
    EXPECT_TRUE(std::regex_search(
        a.Out, std::regex("\ndecisions=\\d+ mean_loss=[0-9.]+ accuracy=[0-9.]+\n$")));
  }
  // A damaged log is refused with its reason.
  const std::filesystem::path bad = logs / "bad.tgl";
  { std::ofstream(bad) << "TarnelGameLog 1\r\nkind computer\r\n"; }
  // The log holds only a header and a kind line; exit status 2 and the reason on the error stream
  // mark the refusal.
  const tarnel::testing::LabOutcome refused =
      tarnel::testing::RunLab(TARNEL_LAB, {"analyse", bad.string()}, logs.path());
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find("The game log is damaged"), std::string::npos) << refused.Err;
}

}  // namespace
}  // namespace tarnel::analysis
