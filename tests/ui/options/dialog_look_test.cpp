#include "ui/options/dialog_look.h"

#include <gtest/gtest.h>

#include "build_folders.h"
#include "offscreen_app.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// The aristocratic header word, in every language and on every dialog's placement of the caption
// bar, stays between the bar's end ornaments with room to spare.
TEST(DialogLook, TheHeaderWordKeepsClearOfTheCaptionBarsOrnaments) {
  testing::OffscreenApp();
  MapProgramFonts();
  struct Case {
    int Row;
    HeaderPlacement Place;
  };
  HeaderPlacement options;  // as the options dialog places it: the bar off the box's middle
  options.Width = 490;
  options.PictureLeft = 95;
  const Case cases[] = {{rows::kOptions, options},
                        {rows::kSpeed, HeaderPlacement{}},
                        {rows::kTopTen, AuxiliaryLook::CentredHeader(440)},
                        {rows::kHistory, AuxiliaryLook::CentredHeader(440)},
                        {rows::kCompletionOfGame, AuxiliaryLook::CentredHeader(430)}};
  constexpr int kBar = 300;
  for (const Case& c : cases) {
    for (int language = 0; language < kLanguageCount; ++language) {
      SCOPED_TRACE(::testing::Message() << "row " << c.Row << " language " << language);
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      AuxiliaryLook look(settings, ResourceLocator{build::ProgramFolder()},
                         {"GFormOpt", "Options", "GIcon48Opt", c.Row});
      ASSERT_EQ(look.Look(), DialogLook::GrayAristocratic);
      const QImage header = look.Header(c.Place, QColor(240, 240, 240));
      // The word's own pixels are pure yellow; the ornaments' gold never is.
      int left = header.width(), right = -1;
      for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < header.width(); ++x) {
          const QColor p = header.pixelColor(x, y);
          if (p.red() >= 240 && p.green() >= 240 && p.blue() <= 60) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      ASSERT_GE(right, 0) << "no word drawn";
      EXPECT_GE(left, c.Place.PictureLeft + kCaptionOrnamentReach + 8);
      EXPECT_LE(right, c.Place.PictureLeft + kBar - kCaptionOrnamentReach - 8);
    }
  }
}

}  // namespace
}  // namespace tarnel
