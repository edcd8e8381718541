// "tarnel-lab bench <what>": benchmarks register under one command, one subcommand each.
#pragma once

#include <chrono>
#include <string>

#include "command.h"

namespace tarnel::lab {

// Adds `bench <sub>`; `usage` is the text after "bench ". Call it from a static object.
void RegisterBench(std::string sub, std::string usage, CommandFn run);

// Milliseconds `f` takes by the steady clock.
template <typename F>
double TimeMs(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct BenchRegistrar {
  BenchRegistrar(std::string sub, std::string usage, CommandFn run) {
    RegisterBench(std::move(sub), std::move(usage), std::move(run));
  }
};

}  // namespace tarnel::lab
