// bench flags: the 231 country flags as a country list or a member list asks for them, through
// CountryFlag (library kept open, flags kept once read) and, for comparison, by opening the
// library for each flag.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <vector>

#include "bench.h"
#include "online/countries.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// Every flag of every region, as a list filled with all countries at once would, must stay below.
constexpr double kAllFlagsBudgetMs = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Every flag once; the number that are real flags rather than the neutral one.
template <typename Load>
int EveryFlag(Load&& load) {
  const QImage neutral = NeutralFlag();
  int real = 0;
  for (int region = 1; region <= kRegionCount; ++region)
    for (int index = 0; index < static_cast<int>(RegionCountries(region).size()); ++index)
      real += load(region, index) != neutral;
  return real;
}

int RunBenchFlags(const Args& args, std::ostream& out, std::ostream& err) {
  const int repeat = static_cast<int>(FlagInt(args, "--repeat", 20));
  if (repeat < 1) throw UsageError{"--repeat needs a positive number"};
  const fs::path folder = ProgramFolderOf(args);
  if (!fs::exists(folder / kBuiltinLibrary)) {
    err << "bench flags: no " << kBuiltinLibrary << " in " << folder.string() << "\n";
    return 2;
  }
  const ResourceLocator locator{folder};
  auto cached = [&](int region, int index) { return CountryFlag(locator, region, index); };
  auto uncached = [&](int region, int index) {
    return LoadPngImage(locator, CountryFlagName(region, index));
  };
  int real = 0;
  const double first = TimeMs([&] { real = EveryFlag(cached); });
  std::vector<double> again, opened;
  for (int i = 0; i < repeat; ++i) {
    again.push_back(TimeMs([&] { EveryFlag(cached); }));
    opened.push_back(TimeMs([&] { EveryFlag(uncached); }));
  }
  out << std::fixed << std::setprecision(2);
  out << "all flags (" << real << " real): first list " << first << " ms, later lists median "
      << Median(again) << " ms; opening the library for each flag median " << Median(opened)
      << " ms (budget " << kAllFlagsBudgetMs << " ms for the first list)\n";
  const bool within = first < kAllFlagsBudgetMs;
  out << (within ? "within budget\n" : "OVER BUDGET\n");
  return within ? 0 : 1;
}

BenchRegistrar flags("flags", "flags [--repeat N] [--program-folder DIR]", RunBenchFlags);

}  // namespace
}  // namespace tarnel::lab
