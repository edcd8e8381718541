// The tarnel-lab executable's command line: a request for help anywhere runs nothing, and an
// option never stands in for a file or folder ("shots --help" once wrote a folder "--help").
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int Status = -1;
  std::string Out, Err;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs tarnel-lab with `args` in the folder `cwd`, stdin empty; a run that does not end within
// a minute is stopped and counts as status -1.
Outcome RunLab(const std::vector<std::string>& args, const fs::path& cwd) {
  const testing::TempFolder captured("tarnel-lab-output");
  const fs::path out = captured / "out", err = captured / "err";
  std::vector<char*> argv;
  std::string program = TARNEL_LAB;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Outcome result;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    result.Status = WEXITSTATUS(status);
  result.Out = Contents(out);
  result.Err = Contents(err);
  return result;
}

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
  };
  const testing::TempFolder cwd("tarnel-lab-cwd");
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.Args)
      line += " " + a;
    SCOPED_TRACE("tarnel-lab" + line);
    const Outcome o = RunLab(c.Args, cwd.path());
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
  const Outcome o =
      RunLab({"history", "add", ".", "--name", "Ann", "--result", "-5", "--rating", "-1.5"},
             folder.path());
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_NE(o.Out.find("wrote "), std::string::npos) << o.Out;
  const Outcome shown =
      RunLab({"history", "show", o.Out.substr(6, o.Out.size() - 7)}, folder.path());
  EXPECT_EQ(shown.Status, 0) << shown.Err;
  EXPECT_NE(shown.Out.find("-5"), std::string::npos) << shown.Out;
}

}  // namespace
}  // namespace tarnel
