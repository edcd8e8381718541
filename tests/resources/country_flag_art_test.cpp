#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "art.h"
#include "ui/pictures/country_flags.h"

namespace tarnel::art {
namespace {

const std::map<char, QRgb> kColours = {{'F', qRgb(90, 90, 90)},    {'B', qRgb(0, 60, 200)},
                                       {'W', qRgb(250, 250, 250)}, {'R', qRgb(220, 20, 30)},
                                       {'K', qRgb(0, 0, 0)},       {'G', qRgb(0, 150, 60)}};

// A 16 x 11 flag as the package draws it: a frame ring ('F') around columns of one colour each,
// given left to right.
QImage PackageFlag(const std::string& columns) {
  QImage source(static_cast<int>(columns.size()), 11, QImage::Format_ARGB32);
  for (int x = 0; x < source.width(); ++x)
    for (int y = 0; y < source.height(); ++y)
      source.setPixel(x, y, y == 0 || y == 10 ? kColours.at('F') : kColours.at(columns[x]));
  return source;
}

// The package's 16 columns become the list's 14 by dropping whole columns where nothing is lost,
// nearest the middle first: stripes stay sharp, thin lines and the frame stay, and a tricolour's
// stripes come out even. The 11 rows sit below one clear row.
TEST(CountryFlagArt, WideFlagsLoseTwoColumnsWhereNothingIsLost) {
  struct Case {
    const char* What;
    const char* Source;
    const char* Expected;
  };
  const Case cases[] = {
      {"tricolour", "FBBBBWWWWWWRRRRF", "FBBBBWWWWRRRRF"},
      {"thin lines", "FBKBBBBBBBBBBKBF", "FBKBBBBBBBBKBF"},
      {"lines in the middle", "FGGGGGKWKGGGGGGF", "FGGGGKWKGGGGGF"},
      {"already narrow", "FBWRF", "FBWRF"},
  };
  for (const Case& c : cases) {
    const QImage flag =
        FitCountryFlag(PackageFlag(c.Source)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(flag.size(), QSize(kFlagWidth, kFlagHeight)) << c.What;
    const std::string expected = c.Expected;
    const int left = (kFlagWidth - static_cast<int>(expected.size())) / 2;
    for (int x = 0; x < kFlagWidth; ++x) {
      EXPECT_EQ(qAlpha(flag.pixel(x, 0)), 0) << c.What << " column " << x;
      const int column = x - left;
      if (column < 0 || column >= static_cast<int>(expected.size())) {
        EXPECT_EQ(qAlpha(flag.pixel(x, 6)), 0) << c.What << " column " << x;
        continue;
      }
      EXPECT_EQ(flag.pixel(x, 1), kColours.at('F')) << c.What << " column " << x;
      EXPECT_EQ(flag.pixel(x, 11), kColours.at('F')) << c.What << " column " << x;
      for (int y = 2; y <= 10; ++y)
        EXPECT_EQ(flag.pixel(x, y), kColours.at(expected[column]))
            << c.What << " column " << x << " row " << y;
    }
  }
}

// Flags of other shapes keep their shape and their pixels where they fit, centred; pictures far
// from the package's size are resampled into the area; transparency passes through.
TEST(CountryFlagArt, OtherShapesKeepTheirShape) {
  struct Case {
    const char* What;
    QSize Source;
    QRect Expected;  // the opaque area in the 14 x 12 picture
    bool Exact;      // the source's pixels, one to one
  };
  const Case cases[] = {
      {"square", {11, 11}, {1, 1, 11, 11}, true},
      {"tall", {9, 11}, {2, 1, 9, 11}, true},
      {"16 x 12", {16, 12}, {0, 1, 14, 11}, false},
      {"twice as wide", {22, 11}, {0, 3, 14, 7}, false},
      {"twice the size", {32, 22}, {0, 1, 14, 10}, false},
  };
  for (const Case& c : cases) {
    QImage source(c.Source, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x)
        source.setPixel(x, y, c.Exact ? qRgb(10 * x, 20 * y, 99) : qRgb(20, 160, 40));
    // A shaped flag's cut corner.
    source.setPixel(source.width() - 1, 0, qRgba(0, 0, 0, 0));
    const QImage flag = FitCountryFlag(source).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(flag.size(), QSize(kFlagWidth, kFlagHeight)) << c.What;
    for (int y = 0; y < kFlagHeight; ++y)
      for (int x = 0; x < kFlagWidth; ++x) {
        const bool corner = x == c.Expected.right() && y == c.Expected.top();
        if (!c.Expected.contains(x, y) || corner) {
          EXPECT_LT(qAlpha(flag.pixel(x, y)), 255) << c.What << " at " << x << "," << y;
          continue;
        }
        EXPECT_EQ(qAlpha(flag.pixel(x, y)), 255) << c.What << " at " << x << "," << y;
        const QRgb want =
            c.Exact ? source.pixel(x - c.Expected.left(), y - c.Expected.top()) : qRgb(20, 160, 40);
        // Resampled edges may blend with the cut corner; the inside is the cloth's colour.
        if (c.Exact || c.Expected.adjusted(1, 1, -1, -1).contains(x, y)) {
          EXPECT_EQ(flag.pixel(x, y), want) << c.What << " at " << x << "," << y;
        }
      }
  }
  EXPECT_EQ(qAlpha(FitCountryFlag(QImage()).pixel(7, 6)), 0);
}

}  // namespace
}  // namespace tarnel::art
