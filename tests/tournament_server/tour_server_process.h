// Starts a real tarnel-tournament-server for the tests, as an operator would: "--base-port B
// --club URL --data DIR" and nothing else. Free ports are found by trying: a base whose ten
// ports are not all free makes the process exit, and another is tried.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnel::tour::testing {

class TourServerProcess {
 public:
  TourServerProcess(const std::string& club, std::filesystem::path data,
                    std::vector<std::string> extra = {}) {
    Start([&](int base) {
      std::vector<std::string> args = {"--base-port", std::to_string(base), "--club", club,
                                       "--data",      data.string()};
      args.insert(args.end(), extra.begin(), extra.end());
      return args;
    });
  }
  // Started with `argsFor(base)` alone, e.g. a configuration file that names the base port.
  explicit TourServerProcess(const std::function<std::vector<std::string>(int base)>& argsFor) {
    Start(argsFor);
  }
  ~TourServerProcess() { Stop(SIGTERM); }

  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  int Base() const { return base_; }
  int Port(int table) const { return base_ + table; }

 private:
  void Start(const std::function<std::vector<std::string>(int base)>& argsFor) {
    // Below the ephemeral range, where outgoing connections take their ports.
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 30 && pid_ <= 0; ++attempt) {
      const int base = std::uniform_int_distribution<int>(20000, 32000)(pick);
      std::vector<std::string> args = {TARNEL_TOURNAMENT_SERVER_PATH};
      for (std::string& a : argsFor(base))
        args.push_back(std::move(a));
      if (Launch(args)) base_ = base;
    }
    if (pid_ <= 0) throw std::runtime_error("the tournament server did not start");
  }

  bool Launch(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      std::vector<char*> argv;
      for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[200] = {};
    const bool got = std::fgets(line, sizeof line, out) != nullptr;
    std::fclose(out);
    if (got && std::string(line).starts_with("listening ")) {
      pid_ = pid;
      return true;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return false;
  }

  pid_t pid_ = 0;
  int base_ = 0;
};

}  // namespace tarnel::tour::testing
