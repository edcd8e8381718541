// tarnel-lab: developer and power-user tools around the game (self-play, analysis, files).
#include <algorithm>
#include <iostream>

#include "build_folders.h"
#include "command.h"
#include "core/number_text.h"
#include "platform/resource_library.h"

namespace tarnel::lab {

// Commands register from static objects in other files, whose start-up order is unspecified. A
// function-local static is built on its first call, so the list exists whichever registrar runs
// first.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

Registrar::Registrar(std::string name, std::string usage, CommandFn run, HelpFn help) {
  // Commands are kept in registration order. A second command with the same name is stored too,
  // but main's lookup only ever finds the first.
  Registry().push_back({std::move(name), std::move(usage), std::move(run), std::move(help)});
}

bool HelpRequested(const Args& args) {
  // Only whole words match, so a value such as "--helpful" does not count.
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
}

bool FindFlag(const Args& args, const std::string& flag) {
  // True when the exact word appears anywhere, including as another flag's value.
  return std::find(args.begin(), args.end(), flag) != args.end();
}

std::string FlagValue(const Args& args, const std::string& flag, const std::string& fallback) {
  // Only the first occurrence counts, and the word after it is returned whatever it is, even one
  // beginning with '-'.
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return fallback;
  if (std::next(it) == args.end()) throw UsageError{flag + " needs a value"};
  return *std::next(it);
}

const std::string& Positional(const Args& args, std::size_t index, const std::string& what) {
  if (index >= args.size()) throw UsageError{"needs " + what};
  const std::string& given = args[index];
  if (given.starts_with('-'))
    throw UsageError{"needs " + what + ", not the option '" + given + "'"};
  return given;
}

long long FlagInt(const Args& args, const std::string& flag, long long fallback) {
  // An absent flag and a flag given an empty value both yield the fallback. Any other text must
  // parse as a whole number, or the command stops with a usage error.
  std::string text = FlagValue(args, flag, "");
  if (text.empty()) return fallback;
  std::optional<long long> v = ParseInteger<long long>(text);
  if (!v) throw UsageError{flag + " needs a whole number, not '" + text + "'"};
  return *v;
}

std::filesystem::path ProgramFolderOf(const Args& args) {
  // An empty --program-folder value counts as not given. The second case looks for the built-in
  // library file beside the running executable.
  std::string given = FlagValue(args, "--program-folder", "");
  if (!given.empty()) return given;
  std::filesystem::path own = ExecutableFolder();
  if (std::filesystem::exists(own / kBuiltinLibrary)) return own;
  return build::ProgramFolder();
}

}  // namespace tarnel::lab

namespace {

void PrintUsage(std::ostream& out) {
  // `auto` copies the registry, so the sort orders only this listing and leaves the lookup list in
  // registration order.
  auto commands = tarnel::lab::Registry();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.Name < b.Name; });
  out << "usage: tarnel-lab COMMAND [options]\n\ncommands:\n";
  for (const auto& c : commands) out << "  " << c.Usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarnel::lab;
  // Skips the program's own name.
  const Args all(argv + 1, argv + argc);
  if (all.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string& name = all[0];
  const Args args(all.begin() + 1, all.end());
  const auto& commands = Registry();
  // The lookup comes before the help check, so help for a known command can use that command's own
  // text.
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.Name == name; });
  // A request for help runs nothing, wherever it stands on the line.
  if (name == "help" || HelpRequested(all)) {
    // HelpRequested scans every word, the name included. "tarnel-lab --help" has the name
    // "--help", which matches no command, so the full list goes to standard output with status 0.
    // "tarnel-lab help" goes the same way. "tarnel-lab COMMAND -h" passes the words after COMMAND
    // to that command's help.
    if (command == commands.end())
      PrintUsage(std::cout);
    else if (command->Help)
      command->Help(args, std::cout);
    else
      std::cout << "usage: tarnel-lab " << command->Usage << "\n";
    return 0;
  }
  // An unknown name is bad usage: status 2, with the command list on standard error.
  if (command == commands.end()) {
    std::cerr << "tarnel-lab: unknown command '" << name << "'\n";
    PrintUsage(std::cerr);
    return 2;
  }
  // Only UsageError becomes status 2 with the command's usage line; any other exception leaves
  // main uncaught.
  try {
    return command->Run(args, std::cout, std::cerr);
  } catch (const UsageError& e) {
    std::cerr << "tarnel-lab " << name << ": " << e.Message << "\nusage: tarnel-lab "
              << command->Usage << "\n";
    return 2;
  }
}
