#include "ui/pictures/country_flags.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "build_folders.h"
#include "flag_table.h"
#include "online/countries.h"
#include "platform/picture_codecs.h"
#include "temp_folder.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

std::vector<FlagRow> TableRows() {
  std::string error;
  std::optional<std::vector<FlagRow>> rows = ReadFlagTable(TARNEL_FLAG_TABLE, error);
  EXPECT_TRUE(rows) << error;
  return rows.value_or(std::vector<FlagRow>());
}

bool IsUnknown(const FlagRow& row) {
  return row.Index == 0;
}

// The flag table is kept by hand beside the country tables: one line per entry, in table order,
// each naming the same country.
TEST(CountryFlagTable, FollowsTheCountryTablesRowForRow) {
  const std::vector<FlagRow> rows = TableRows();
  std::size_t line = 0;
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::span<const Country> countries = RegionCountries(region);
    for (std::size_t index = 0; index < countries.size(); ++index, ++line) {
      ASSERT_LT(line, rows.size())
          << "the table ends before region " << region << " entry " << index;
      EXPECT_EQ(rows[line].Region, region) << "line of " << countries[index].English;
      EXPECT_EQ(rows[line].Index, static_cast<int>(index)) << countries[index].English;
      EXPECT_EQ(rows[line].Name, countries[index].English)
          << "region " << region << " entry " << index;
      // Only the "Unknown" entries go without a flag.
      EXPECT_EQ(rows[line].Code.empty(), index == 0) << countries[index].English;
    }
  }
  EXPECT_EQ(line, rows.size()) << "lines beyond the country tables";
}

TEST(CountryFlagTable, RefusesMalformedLinesByNumber) {
  std::string error;
  const auto good = ParseFlagTable("# comment\r\n\n1\t0\t-\tUnknown\r\n6\t12\tcg\tCongo\n", error);
  ASSERT_TRUE(good);
  ASSERT_EQ(good->size(), 2u);
  EXPECT_EQ((*good)[0].Code, "");
  EXPECT_EQ((*good)[0].Name, "Unknown");
  EXPECT_EQ((*good)[1].Region, 6);
  EXPECT_EQ((*good)[1].Index, 12);
  EXPECT_EQ((*good)[1].Code, "cg");
  EXPECT_EQ((*good)[1].Name, "Congo");
  for (const char* bad :
       {"7\t1\tru\tRussia", "0\t1\tru\tRussia", "1\t-1\tru\tRussia", "1\t1000\tru\tRussia",
        "1\t1\tRU\tRussia", "1\t1\trus\tRussia", "1\t1\tru\t", "1\t1\tru",
        "1\t1\tru\tRussia\textra", "1 1 ru Russia", "x\t1\tru\tRussia"}) {
    error.clear();
    EXPECT_FALSE(ParseFlagTable(std::string("1\t0\t-\tUnknown\n") + bad + "\n", error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << bad << ": " << error;
  }
  EXPECT_FALSE(ReadFlagTable("/nonexistent/flags.tsv", error));
  EXPECT_NE(error.find("/nonexistent/flags.tsv"), std::string::npos);
}

class BuiltFlags : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = ResourceArchive::Open(build::ProgramFolder() / kBuiltinLibrary);
  }
  static void TearDownTestSuite() { library_.reset(); }
  static std::unique_ptr<ResourceArchive> library_;
  const ResourceLocator locator_{build::ProgramFolder()};
};
std::unique_ptr<ResourceArchive> BuiltFlags::library_;

// Every real country of the table has its picture in the program's own library (a missing
// flag-picture package at build time shows here), and the "Unknown" entries have none.
TEST_F(BuiltFlags, EveryCountryButUnknownHasItsFlagInTheLibrary) {
  ASSERT_TRUE(library_);
  for (const FlagRow& row : TableRows()) {
    const std::string name = CountryFlagName(row.Region, row.Index);
    const std::optional<Picture> flag = ReadPng(*library_, name);
    if (IsUnknown(row)) {
      EXPECT_FALSE(flag) << name;
      continue;
    }
    ASSERT_TRUE(flag) << name << " (" << row.Name << ", \"" << row.Code << "\")";
    EXPECT_EQ(flag->Width, kFlagWidth) << name;
    EXPECT_EQ(flag->Height, kFlagHeight) << name;
    // Mostly opaque and of more than two colours: a flag, not an empty or blank picture (Nepal,
    // the one flag that is not a rectangle, covers well over a quarter).
    int opaque = 0;
    for (std::uint32_t px : flag->Pixels)
      opaque += AlphaOf(px) == 255;
    EXPECT_GT(opaque, kFlagWidth * kFlagHeight / 4) << name;
    std::set<std::uint32_t> colours(flag->Pixels.begin(), flag->Pixels.end());
    EXPECT_GT(colours.size(), 2u) << name;
  }
}

// A few flags whose colours say which country they are, so a shifted table, a flag turned on
// its side or stripes in the wrong order show.
TEST_F(BuiltFlags, FlagsShowTheirCountrysColoursInPlace) {
  enum Hue { White, Red, Blue, Green, Dark, Yellow, Other };
  // Wide bands: the pictures carry a glossy light-to-dark shading over the cloth.
  auto hueOf = [](QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 200 && g > 200 && b > 200) return White;
    if (r < 140 && g < 140 && b < 140) return Dark;
    if (r > 170 && g > 140 && b < 110) return Yellow;
    if (r > g + 60 && r > b + 60) return Red;
    if (b > r + 40 && b > g) return Blue;
    if (g > r + 40 && g > b) return Green;
    return Other;
  };
  struct Spot {
    int X, Y;
    Hue Expected;
  };
  struct Case {
    const char* Code;
    const char* Country;
    std::vector<Spot> Spots;
  };
  const Case cases[] = {
      {"1-001", "Russia", {{7, 2, White}, {7, 6, Blue}, {7, 10, Red}}},
      {"1-016", "Germany", {{7, 3, Dark}, {7, 6, Red}, {7, 9, Yellow}}},
      {"1-024", "Italy", {{2, 7, Green}, {7, 7, White}, {11, 7, Red}}},
      {"1-015", "France", {{2, 8, Blue}, {7, 8, White}, {11, 8, Red}}},
      {"2-020", "Japan", {{2, 3, White}, {7, 6, Red}, {11, 9, White}}},
      {"6-038", "Nigeria", {{2, 7, Green}, {7, 7, White}, {11, 7, Green}}},
      {"1-036", "Poland", {{7, 3, White}, {7, 9, Red}}},
      {"1-046", "Ukraine", {{7, 3, Blue}, {7, 9, Yellow}}},
  };
  for (const Case& c : cases) {
    const QImage flag = CountryFlag(locator_, c.Code);
    ASSERT_EQ(flag.size(), QSize(kFlagWidth, kFlagHeight)) << c.Country;
    for (const Spot& s : c.Spots)
      EXPECT_EQ(hueOf(flag.pixel(s.X, s.Y)), s.Expected)
          << c.Country << " at " << s.X << "," << s.Y << " is "
          << QColor(flag.pixel(s.X, s.Y)).name().toStdString();
  }
}

TEST_F(BuiltFlags, CountryFlagFallsBackToTheNeutralFlag) {
  const QImage germany = CountryFlag(locator_, "1-016");
  ASSERT_EQ(germany.size(), QSize(kFlagWidth, kFlagHeight));
  EXPECT_NE(germany, NeutralFlag());
  EXPECT_EQ(CountryFlag(locator_, 1, 16), germany);
  const QImage neutral = NeutralFlag();
  EXPECT_EQ(neutral.size(), QSize(kFlagWidth, kFlagHeight));
  // "Unknown", a region past Africa, an entry past Europe's last, and no code at all.
  for (const char* code : {"1-000", "6-000", "7-001", "1-049", "abc", "", "1-0a1", "0-001"})
    EXPECT_EQ(CountryFlag(locator_, code), neutral) << '"' << code << '"';
  for (auto [region, index] : {std::pair{0, 1}, {7, 1}, {1, -1}, {1, 1000}, {4, 15}})
    EXPECT_EQ(CountryFlag(locator_, region, index), neutral) << region << "-" << index;
  // A program folder without its library draws neutral flags too.
  const testing::TempFolder empty("tarnel-flags-none");
  EXPECT_EQ(CountryFlag(ResourceLocator{empty.path()}, "1-016"), neutral);
}

// Flags are kept once read; a library replaced in the same folder is read afresh.
TEST(CountryFlags, ALibraryReplacedUnderTheSameNameIsReadAgain) {
  const testing::TempFolder dir("tarnel-flags-cache");
  const ResourceLocator locator{dir.path()};
  auto write = [&](std::uint32_t colour, bool withExtra) {
    std::vector<ArchiveEntry> entries = {
        {"Flag3_034.png", EncodePng(Picture(kFlagWidth, kFlagHeight, colour))}};
    if (withExtra) entries.push_back({"Extra.png", EncodePng(Picture(3, 3))});
    ASSERT_TRUE(WriteResourceArchive(dir / kBuiltinLibrary, entries));
  };
  write(Rgb(10, 20, 200), false);
  EXPECT_EQ(CountryFlag(locator, "3-034").pixel(5, 5), qRgb(10, 20, 200));
  EXPECT_EQ(CountryFlag(locator, "3-009"), NeutralFlag());
  write(Rgb(200, 30, 30), true);
  EXPECT_EQ(CountryFlag(locator, "3-034").pixel(5, 5), qRgb(200, 30, 30));
  // A picture of another size is brought to the lists' size.
  ASSERT_TRUE(WriteResourceArchive(dir / kBuiltinLibrary,
                                   {{"Flag3_034.png", EncodePng(Picture(28, 24, Rgb(0, 99, 0)))}}));
  EXPECT_EQ(CountryFlag(locator, "3-034").size(), QSize(kFlagWidth, kFlagHeight));
}

// Each language in the language list wears its own country's flag.
TEST(CountryFlags, EachLanguageWearsItsCountrysFlag) {
  const std::pair<int, const char*> cases[] = {
      {kEnglish, "United Kingdom"}, {kRussian, "Russia"},       {kGerman, "Germany"},
      {kFrench, "France"},          {kSpanish, "Spain"},        {kChinese, "China"},
      {kItalian, "Italy"},          {kCzech, "Czech Republic"}, {kJapanese, "Japan"},
      {kKorean, "South Korea"}};
  for (const auto& [language, country] : cases) {
    const FlagPlace place = LanguageFlag(language);
    const std::span<const Country> table = RegionCountries(place.Region);
    ASSERT_LT(static_cast<std::size_t>(place.Index), table.size()) << country;
    EXPECT_STREQ(table[place.Index].English, country);
  }
}

}  // namespace
}  // namespace tarnel
