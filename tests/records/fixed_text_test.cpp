#include "records/fixed_text.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Sums = std::array<long, 3>;

// Positions count from 1: the second byte is even, the third divisible by three, the sixth both.
TEST(FixedText, ThreeSumsOfAKnownLine) {
  EXPECT_EQ(fixed::ThreeSums("ABCDEF"), (Sums{65 + 66 + 67 + 68 + 69 + 70, 66 + 68 + 70, 67 + 70}));
  // Windows-1251 letters above 127 add their code, not a negative one.
  EXPECT_EQ(fixed::ThreeSums("\xC0\xC0\xC0"), (Sums{576, 192, 192}));
  EXPECT_EQ(fixed::ThreeSums(""), (Sums{0, 0, 0}));
  // A sum longer than its field is written whole.
  EXPECT_EQ(fixed::ThreeSumsText({1234567, 5, 0}, 6), "1234567000005000000");
}

TEST(FixedText, TrimsPaddingAndDigits) {
  EXPECT_EQ(fixed::TrimSpaces("  Ivan Petrov  "), "Ivan Petrov");
  EXPECT_EQ(fixed::TrimRight("  Ivan  "), "  Ivan");
  EXPECT_EQ(fixed::TrimSpaces("   "), "");
  EXPECT_EQ(fixed::TrimRight(""), "");
  EXPECT_EQ(fixed::ZeroPadded(7, 4), "0007");
  EXPECT_EQ(fixed::ZeroPadded(12345, 4), "12345");
  EXPECT_TRUE(fixed::AllDigits("0123"));
  for (const char* text : {"", "12 3", "-1", "+1"})
    EXPECT_FALSE(fixed::AllDigits(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace tarnel
