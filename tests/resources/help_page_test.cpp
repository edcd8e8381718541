// The rules page that Help opens says how the stock refills the hands exactly as the game does:
// its refill paragraph is built here from the numbers the rules use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "build_folders.h"
#include "core/round_shape.h"

namespace tarnel {
namespace {

constexpr int kDeckSize = 36;

std::string ReadPage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The paragraph with id "refill", its whitespace folded to single spaces.
std::string RefillParagraph(const std::string& page) {
  std::smatch found;
  if (!std::regex_search(page, found, std::regex(R"(<p id="refill">([\s\S]*?)</p>)"))) return {};
  return std::regex_replace(found[1].str(), std::regex(R"(\s+)"), " ");
}

// What the rules do, in the page's English.
std::string EnglishRefillParagraph() {
  const RoundShape six = RoundShape::Of(6);
  const RoundShape ten = RoundShape::Of(10);
  EXPECT_TRUE(six.Refills);
  EXPECT_FALSE(ten.Refills);
  const int dealt = 2 * six.HandSize;
  const int refills = (six.CardsInPlay() - dealt) / dealt;
  const std::string n = std::to_string(six.HandSize);
  return "With " + n + " cards the hands are refilled from the stock only when both are empty: " +
         "after the trick that empties them, each player draws " + n +
         " cards, one at a time and the winner of that trick first. This happens " +
         std::to_string(refills) + " times, so all " + std::to_string(six.CardsInPlay()) +
         " cards are played in " + std::to_string(six.Tricks) + " tricks. With " +
         std::to_string(ten.HandSize) + " cards the hands are never refilled: " +
         std::to_string(ten.Tricks) + " tricks are played and " +
         std::to_string(kDeckSize - ten.CardsInPlay()) + " cards stay in the stock.";
}

TEST(HelpPage, TheRefillParagraphSaysWhatTheRulesDo) {
  const std::filesystem::path help = build::ProgramFolder() / "Help";
  const std::string english = ReadPage(help / "Tarnel_Eng.html");
  ASSERT_FALSE(english.empty()) << help;
  EXPECT_EQ(RefillParagraph(english), EnglishRefillParagraph());

  // Every page, whatever its language: a refill paragraph, and no draw after each trick.
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(help)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const std::string page = ReadPage(entry.path());
    EXPECT_FALSE(RefillParagraph(page).empty()) << entry.path();
    EXPECT_EQ(page.find("After each trick"), std::string::npos) << entry.path();
  }
  EXPECT_GE(pages, 1);
}

}  // namespace
}  // namespace tarnel
