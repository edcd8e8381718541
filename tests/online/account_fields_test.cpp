/*
 * Checks the account form's field rules and the country tables. Field texts are converted from
 * UTF-8 to CP1251 before CheckAccountField or AcceptsTyped sees them, so every length is counted
 * in single bytes. The country tests first walk each region's table and its shape. They then parse
 * "region-index" codes into a place, look the place up in RegionCountries, and format it back with
 * CountryCode.
 */
#include "online/account_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp1251.h"
#include "online/countries.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// One table row: the UTF-8 text, the field it is checked as, and the lamp it must light.
struct FieldCase {
  std::string Utf8;
  AccountField Field;
  Lamp Expected;
};

// Bounds below count CP1251 bytes, so "Иван" is four characters, not eight. "abcdefghijklm" is 13,
// one past the nick's 12, and so is red. For e-mail, 26 'a' plus "@b.c" is 30 and green, while 27
// 'a' gives 31 and red. Cyrillic is red everywhere except City, where it lights yellow instead of
// green. Other characters outside the allowed set, such as '$', make City red even next to
// Cyrillic letters.
TEST(AccountFields, LampsFollowLengthsLettersAndTheEMailRule) {
  const std::string cyrillic = "Иван";
  const FieldCase cases[] = {
      // Nick: 2..12, Latin only (local letters make it red).
      {"", AccountField::Nick, Lamp::Red},
      {"a", AccountField::Nick, Lamp::Red},
      {"ab", AccountField::Nick, Lamp::Green},
      {"abcdefghijkl", AccountField::Nick, Lamp::Green},
      {"abcdefghijklm", AccountField::Nick, Lamp::Red},
      {cyrillic, AccountField::Nick, Lamp::Red},
      {"Ёжик", AccountField::Nick, Lamp::Red},
      {"ab cd", AccountField::Nick, Lamp::Red},
      {"a!(),-.@_9", AccountField::Nick, Lamp::Green},
      {"a#b", AccountField::Nick, Lamp::Red},
      // City: 2..15, the only field that may be yellow.
      {"Moscow", AccountField::City, Lamp::Green},
      {"Москва", AccountField::City, Lamp::Yellow},
      {"ёлки", AccountField::City, Lamp::Yellow},
      {"Москва$", AccountField::City, Lamp::Red},
      {"abcdefghijklmno", AccountField::City, Lamp::Green},
      {"abcdefghijklmnop", AccountField::City, Lamp::Red},
      {"M", AccountField::City, Lamp::Red},
      // Password: 4..12.
      {"abc", AccountField::Password, Lamp::Red},
      {"abcd", AccountField::Password, Lamp::Green},
      {"abcdefghijkl", AccountField::Password, Lamp::Green},
      {"abcdefghijklm", AccountField::Password, Lamp::Red},
      {"пароль", AccountField::Password, Lamp::Red},
      {"pass word", AccountField::Password, Lamp::Red},
      // E-mail: up to 30, an "@" that is neither first nor last.
      {"a@b", AccountField::EMail, Lamp::Green},
      {"ab@", AccountField::EMail, Lamp::Red},
      {"@ab", AccountField::EMail, Lamp::Red},
      {"ab", AccountField::EMail, Lamp::Red},
      {"a", AccountField::EMail, Lamp::Red},
      {"v@почта.ru", AccountField::EMail, Lamp::Red},
      {std::string(26, 'a') + "@b.c", AccountField::EMail, Lamp::Green},
      {std::string(27, 'a') + "@b.c", AccountField::EMail, Lamp::Red},
  };
  // The field is printed as its integer because AccountField is a scoped enum with no stream
  // output of its own.
  for (const FieldCase& c : cases)
    EXPECT_EQ(CheckAccountField(Utf8ToCp1251(c.Utf8), c.Field), c.Expected)
        << c.Utf8 << " as field " << static_cast<int>(c.Field);
}

// AcceptsTyped judges a single keystroke byte, so each case must convert to exactly one CP1251
// byte. Nick and City take Cyrillic keys, while Password and E-mail refuse them. Space, '#', '$'
// and '~' are refused by all four fields, and backspace is accepted by all of them.
TEST(AccountFields, TypingLetsNickAndCityTakeLocalLettersButNotPasswordOrEMail) {
  struct Case {
    std::string Utf8;
    // Expected acceptance per field, in the order the loop checks them.
    bool Nick, City, Password, EMail;
  };
  const Case cases[] = {
      {"a", true, true, true, true},     {"7", true, true, true, true},
      {"@", true, true, true, true},     {"_", true, true, true, true},
      {"Ж", true, true, false, false},   {"ё", true, true, false, false},
      {" ", false, false, false, false}, {"#", false, false, false, false},
      {"$", false, false, false, false}, {"~", false, false, false, false},
      {"\b", true, true, true, true},
  };
  for (const Case& c : cases) {
    const std::string typed = Utf8ToCp1251(c.Utf8);
    // A multi-byte conversion would make typed[0] only part of the character, so such a case is
    // aborted rather than checked wrongly.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(AcceptsTyped(AccountField::Nick, typed[0]), c.Nick) << c.Utf8;
    EXPECT_EQ(AcceptsTyped(AccountField::City, typed[0]), c.City) << c.Utf8;
    EXPECT_EQ(AcceptsTyped(AccountField::Password, typed[0]), c.Password) << c.Utf8;
    EXPECT_EQ(AcceptsTyped(AccountField::EMail, typed[0]), c.EMail) << c.Utf8;
  }
  // The typing caps equal the upper length bounds of the lamp test above.
  EXPECT_EQ(MaxLength(AccountField::Nick), 12);
  EXPECT_EQ(MaxLength(AccountField::Password), 12);
  EXPECT_EQ(MaxLength(AccountField::City), 15);
  EXPECT_EQ(MaxLength(AccountField::EMail), 30);
  // SexLetter gives 'M' or 'W'. SexChoiceOf maps 'W' back to Female, and an unrecognised letter
  // such as '#' falls to Male.
  EXPECT_EQ(SexLetter(SexChoice::Male), 'M');
  EXPECT_EQ(SexLetter(SexChoice::Female), 'W');
  EXPECT_EQ(SexChoiceOf('W'), SexChoice::Female);
  EXPECT_EQ(SexChoiceOf('#'), SexChoice::Male);
}

// 49 + 52 + 36 + 15 + 24 + 55 = 231. Regions are numbered 1 to kRegionCount, and index 0 of every
// table is the "Unknown" entry.
TEST(Countries, SixRegionsHold231EntriesEachStartingWithUnknown) {
  const std::size_t sizes[] = {49, 52, 36, 15, 24, 55};
  std::size_t total = 0;
  for (int region = 1; region <= kRegionCount; ++region) {
    const auto table = RegionCountries(region);
    // ASSERT rather than EXPECT, so table[0] and the loop never run over a table of the wrong
    // size.
    ASSERT_EQ(table.size(), sizes[region - 1]) << region;
    EXPECT_STREQ(table[0].English, "Unknown");
    EXPECT_STREQ(table[0].Short, "Unknown");
    EXPECT_STREQ(table[0].Russian, "Неизвестная");
    for (const Country& c : table) {
      EXPECT_NE(std::string(c.English), "") << region;
      EXPECT_NE(std::string(c.Russian), "") << c.English;
      // Short names travel inside space-separated records.
      EXPECT_EQ(std::string(c.Short).find(' '), std::string::npos) << c.English;
    }
    total += table.size();
  }
  EXPECT_EQ(total, 231u);
  // Regions outside 1..6 give an empty table instead of failing.
  EXPECT_TRUE(RegionCountries(0).empty());
  EXPECT_TRUE(RegionCountries(7).empty());
  EXPECT_EQ(RegionNameRow(1), rows::kEurope);
  EXPECT_EQ(RegionNameRow(6), rows::kAfrica);
}

// A code is a one-digit region, a dash and exactly three digits of index, with 000 for Unknown.
// "1-049" is one past region 1's entries 0..48, and "6-055" one past region 6's 0..54. A wrong
// separator, two digits or a letter among the digits names no entry.
TEST(Countries, CodesNameEntriesByRegionAndIndex) {
  struct Case {
    std::string Code;
    const char* English;  // nullptr: names no entry
    const char* Short;
  };
  const Case cases[] = {
      {"1-001", "Russia", "Russia"},
      {"1-048", "United Kingdom", "United_Kingdom"},
      {"2-007", "British Indian Ocean Territory", "B.I.O.T."},
      {"2-048", "United Arab Emirates", "UAE"},
      {"3-034", "USA", "USA"},
      {"3-031", "Saint Vincent and the Grenadines", "S.V._Grenadines"},
      {"4-014", "Venezuela", "Venezuela"},
      {"5-023", "Wallis and Futuna", "Wallis-Futuna"},
      {"6-012", "Congo Republic", ""},
      {"6-024", "Ivory Coast (Cote Divoire)", "Cote_Divoire"},
      {"6-054", "Zimbabwe", "Zimbabwe"},
      {"1-049", nullptr, nullptr},
      {"6-055", nullptr, nullptr},
      {"7-000", nullptr, nullptr},
      {"0-000", nullptr, nullptr},
      {"1_001", nullptr, nullptr},
      {"1-01", nullptr, nullptr},
      {"1-0a1", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<CountryPlace> place = ParseCountryCode(c.Code);
    const std::optional<std::string> shortName = CountryShortName(c.Code);
    // An invalid code must yield neither a place nor a short name.
    if (!c.English) {
      EXPECT_FALSE(place) << c.Code;
      EXPECT_FALSE(shortName) << c.Code;
      continue;
    }
    ASSERT_TRUE(place) << c.Code;
    EXPECT_STREQ(RegionCountries(place->Region)[place->Index].English, c.English);
    // The optional is compared to the expected text, so "6-012" must give a present but empty
    // short name, not nullopt.
    EXPECT_EQ(shortName, c.Short);
    // Formatting the parsed place must reproduce the code exactly, zero padding included.
    EXPECT_EQ(CountryCode(*place), c.Code);
  }
}

}  // namespace
}  // namespace tarnel
