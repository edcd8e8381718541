// Runs a tarnel-lab executable as a child process and collects what it printed.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tarnel::testing {

struct LabOutcome {
  int Status = -1;
  std::string Out, Err;
};

inline std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs tarnel-lab with `args` in the folder `cwd`, stdin empty; a run that does not end within
// a minute is stopped and counts as status -1.
inline LabOutcome RunLab(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd) {
  const TempFolder captured("tarnel-lab-output");
  const std::filesystem::path out = captured / "out", err = captured / "err";
  std::vector<char*> argv;
  std::string path = program;
  argv.push_back(path.data());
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
  LabOutcome result;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    result.Status = WEXITSTATUS(status);
  result.Out = Contents(out);
  result.Err = Contents(err);
  return result;
}

}  // namespace tarnel::testing
