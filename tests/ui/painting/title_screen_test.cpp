#include "ui/painting/title_screen.h"

#include <gtest/gtest.h>

#include "build_folders.h"
#include "offscreen_app.h"
#include "ui/painting/program_fonts.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// In every language the three lines and the two logos lie apart, all inside the inner frame.
TEST(TitleScreen, TheTextLinesAndTheLogosNeverOverlap) {
  testing::OffscreenApp();
  MapProgramFonts();
  TitleScreen title(ResourceLocator{build::ProgramFolder()}, 760, 500);
  const QRect inside(QPoint(234, 154), QPoint(526, 346));  // within the inner frame's pen
  for (int language = 0; language < kLanguageCount; ++language) {
    const TitleLayout layout = title.Layout(language);
    const QRect lines[] = {layout.Credit, layout.Date, layout.Version};
    for (const QRect& line : lines) {
      EXPECT_TRUE(inside.contains(line)) << language;
      for (const QRect& logo : layout.Logos)
        EXPECT_FALSE(line.intersects(logo)) << language << " line at y " << line.y();
    }
    for (const QRect& logo : layout.Logos)
      EXPECT_TRUE(inside.contains(logo)) << language;
    EXPECT_FALSE(layout.Credit.intersects(layout.Date)) << language;
    EXPECT_FALSE(layout.Date.intersects(layout.Version)) << language;
    // A date that fits keeps the lines' own height.
    EXPECT_GE(layout.DatePixels, 16) << language;
  }
  EXPECT_EQ(title.Layout(kEnglish).Logos[0].size(), QSize(56, 56));
}

}  // namespace
}  // namespace tarnel
