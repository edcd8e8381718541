// bench: dispatches to the registered benchmarks.
#include <ostream>

#include "bench.h"

namespace tarnel::lab {
namespace {

// A function-local static built on first use, so the BenchRegistrar objects of other files can add
// to it during static initialisation, whatever their order.
std::vector<Command>& Benches() {
  static std::vector<Command> benches;
  return benches;
}

void ListBenches(std::ostream& to) {
  to << "benchmarks:\n";
  for (const auto& b : Benches())
    to << "  bench " << b.Usage << "\n";
}

// "bench NAME --help" shows that benchmark's usage, "bench --help" the list.
void BenchHelp(const Args& args, std::ostream& out) {
  // The first entry whose name matches the first argument wins; no match, or no argument, falls
  // back to the list.
  for (const auto& b : Benches()) {
    if (!args.empty() && b.Name == args[0]) {
      out << "usage: tarnel-lab bench " << b.Usage << "\n";
      return;
    }
  }
  ListBenches(out);
}

int RunBench(const Args& args, std::ostream& out, std::ostream& err) {
  // No argument lists the benchmarks on err and exits 2; "help" lists them on out and exits 0.
  // Later arguments go to the benchmark without its name, so "bench analyse --seed 3" runs it with
  // "--seed 3".
  if (args.empty() || args[0] == "help") {
    ListBenches(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  const std::string& name = Positional(args, 0, "a benchmark");
  for (const auto& b : Benches()) {
    if (b.Name != name) continue;
    try {
      return b.Run(Args(args.begin() + 1, args.end()), out, err);
    } catch (const UsageError& e) {
      err << "tarnel-lab bench " << b.Name << ": " << e.Message << "\nusage: tarnel-lab bench "
          << b.Usage << "\n";
      return 2;
    }
  }
  // An unknown name escapes as UsageError for the outer command to report.
  throw UsageError{"unknown benchmark '" + name + "' (tarnel-lab bench help lists them)"};
}

Registrar bench("bench", "bench <what> [options]   (tarnel-lab bench help lists them)", RunBench,
                BenchHelp);

}  // namespace

void RegisterBench(std::string sub, std::string usage, CommandFn run) {
  Benches().push_back({std::move(sub), std::move(usage), std::move(run), {}});
}

}  // namespace tarnel::lab
