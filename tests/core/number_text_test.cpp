/*
 * Checks the strict text-to-number parsers. ParseInteger takes only an optional minus followed by
 * digits that fill the whole string and fit the target type. ParseReal takes finite decimal or
 * exponent forms. ParsePort takes one to five digits whose value lies between 1 and 65535.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {
namespace {

TEST(NumberText, WholeNumbersAreDigitsWithAnOptionalMinusAndFitTheirType) {
  struct Case {
    std::string Text;
    std::optional<int> Value;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},  // beyond int
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},  // std::stoi would take 12
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"+12", std::nullopt},
      {"0x1A", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseInteger<int>(c.Text), c.Value) << "'" << c.Text << "'";
  EXPECT_EQ(ParseInteger<std::uint16_t>("65535"), 65535);
  EXPECT_EQ(ParseInteger<std::uint16_t>("65536"), std::nullopt);
  EXPECT_EQ(ParseInteger<std::uint16_t>("-1"), std::nullopt);
  // The extreme values of the 64-bit types are accepted exactly, without overflowing on the way.
  EXPECT_EQ(ParseInteger<long long>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInteger<std::uint64_t>("18446744073709551615"), UINT64_MAX);
}

TEST(NumberText, RealNumbersAreFiniteAndWhole) {
  struct Case {
    std::string Text;
    std::optional<double> Value;
  };
  const Case cases[] = {
      {"12.5", 12.5},         {"-0.05", -0.05},       {"3", 3.0},
      {"1.0e-05", 1e-5},  // how SQLite writes a small REAL
      {"", std::nullopt},     {"abc", std::nullopt},  {"1,5", std::nullopt},
      {"inf", std::nullopt},  {"nan", std::nullopt},  {"1e400", std::nullopt},
      {" 1.5", std::nullopt}, {"1.5x", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseReal(c.Text), c.Value) << "'" << c.Text << "'";
}

TEST(NumberText, PortsAreOneToFiveDigitsFromOneTo65535) {
  struct Case {
    std::string Text;
    std::optional<std::uint16_t> Port;
  };
  const Case cases[] = {
      {"25666", 25666},        {"1", 1},
      {"65535", 65535},        {"00080", 80},
      {"0", std::nullopt},     {"65536", std::nullopt},
      {"99999", std::nullopt}, {"000080", std::nullopt},
      {"abc", std::nullopt},   {"", std::nullopt},
      {"-1", std::nullopt},    {"+80", std::nullopt},
      {"80 ", std::nullopt},   {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParsePort(c.Text), c.Port) << "'" << c.Text << "'";
}

}  // namespace
}  // namespace tarnel
