// The tarnel-lab executable's command line: a request for help anywhere runs nothing, and an
// option never stands in for a file or folder ("shots --help" once wrote a folder "--help").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_lab.h"
#include "temp_folder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::vector<std::string> Args;
  int Status;
  std::string Out;  // a part of what it prints to stdout ("" = anything)
  std::string Err;  // a part of what it prints to stderr
};

TEST(LabCommandLine, HelpAnywhereShowsUsageAndAnOptionIsNeverAFileOrFolder) {
  const std::string general = "usage: tarnel-lab COMMAND";
  const Case cases[] = {
      {{}, 2, "", general},
      {{"--help"}, 0, general, ""},
      {{"-h"}, 0, general, ""},
      {{"help"}, 0, general, ""},
      {{"no-such-command", "--help"}, 0, general, ""},
      {{"no-such-command"}, 2, "", "unknown command 'no-such-command'"},
      // The command's own usage, wherever the request stands, and nothing run.
      {{"shots", "--help"}, 0, "usage: tarnel-lab shots DIR", ""},
      {{"shots", "pictures", "-h"}, 0, "usage: tarnel-lab shots DIR", ""},
      {{"selfplay", "--games", "1", "--help"}, 0, "usage: tarnel-lab selfplay", ""},
      {{"decide", "-h"}, 0, "usage: tarnel-lab decide", ""},
      {{"bench", "--help"}, 0, "benchmarks:", ""},
      {{"bench", "endgame", "--positions", "5", "--help"},
       0,
       "usage: tarnel-lab bench endgame",
       ""},
      // An option where a file or folder belongs is a usage error.
      {{"shots", "--network-only"},
       2,
       "",
       "tarnel-lab shots: needs an output folder, not the option '--network-only'\nusage: "},
      {{"shots"}, 2, "", "tarnel-lab shots: needs an output folder\n"},
      {{"sound-render", "-o"}, 2, "", "needs an output folder, not the option '-o'"},
      {{"resources", "extract", "--program-folder", "."},
       2,
       "",
       "not the option '--program-folder'"},
      {{"resources", "-list", "builtin"}, 2, "", "not the option '-list'"},
      {{"club", "new", "--force"}, 2, "", "needs a club file, not the option '--force'"},
      {{"history", "add", "--name", "Ann"}, 2, "", "needs a folder, not the option '--name'"},
      {{"settings", "write", "-", "SoundOn=1"}, 2, "", "not the option '-'"},
      {{"bench", "-x"}, 2, "", "needs a benchmark, not the option '-x'"},
      {{"record", "--games", "1"}, 2, "", "tarnel-lab record: needs an output folder\n"},
      {{"record", "--hand", "7", "out"}, 2, "", "--hand must be 6 or 10"},
      {{"bench", "gif", "--modes", "1,6"}, 2, "", "--modes takes window modes 1 to 5"},
  };
  const testing::TempFolder cwd("tarnel-lab-cwd");
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.Args)
      line += " " + a;
    SCOPED_TRACE("tarnel-lab" + line);
    const testing::LabOutcome o = testing::RunLab(TARNEL_LAB, c.Args, cwd.path());
    EXPECT_EQ(o.Status, c.Status) << o.Err;
    EXPECT_NE(o.Out.find(c.Out), std::string::npos) << o.Out;
    EXPECT_NE(o.Err.find(c.Err), std::string::npos) << o.Err;
    EXPECT_EQ(c.Status == 0 ? o.Err : o.Out, "") << "printed to the wrong stream";
  }
  // None of them wrote anything where it ran.
  for (const auto& left : fs::directory_iterator(cwd.path()))
    ADD_FAILURE() << "left behind: " << left.path().filename();
}

// Only the positional arguments are checked: an option's value may begin with '-'.
TEST(LabCommandLine, AnOptionsValueMayBeNegative) {
  const testing::TempFolder folder("tarnel-lab-history");
  const testing::LabOutcome o = testing::RunLab(
      TARNEL_LAB, {"history", "add", ".", "--name", "Ann", "--result", "-5", "--rating", "-1.5"},
      folder.path());
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_NE(o.Out.find("wrote "), std::string::npos) << o.Out;
  const testing::LabOutcome shown = testing::RunLab(
      TARNEL_LAB, {"history", "show", o.Out.substr(6, o.Out.size() - 7)}, folder.path());
  EXPECT_EQ(shown.Status, 0) << shown.Err;
  EXPECT_NE(shown.Out.find("-5"), std::string::npos) << shown.Out;
}

}  // namespace
}  // namespace tarnel
