#include "ui/painting/program_fonts.h"

#include <gtest/gtest.h>

#include <QRawFont>

#include "offscreen_app.h"

namespace tarnel {
namespace {

// The first face alone, without the fallbacks that would fill its gaps letter by letter.
bool OwnFaceHasAll(const QFont& font, const QString& text) {
  const QRawFont face = QRawFont::fromFont(font);
  for (const char32_t c : text.toUcs4())
    if (c != U' ' && !face.supportsCharacter(c)) return false;
  return true;
}

// A text is set in one face: the asked one when it has every letter, else one that has them all,
// so the colon of "Раунд:" matches the word.
TEST(ProgramFonts, EveryLetterOfATextComesFromOneFace) {
  testing::OffscreenApp();
  MapProgramFonts();
  struct Case {
    const char* Family;
    const char* Text;
    bool KeepsFamily;
  };
  const Case cases[] = {
      {"Comic Sans MS", "Round: 12", true},
      {"Comic Sans MS", "Раунд: 12", false},
      {"Comic Sans MS", "局: 3", false},
      {"Comic Sans MS", "Подвести итог игры", false},
      {"Courier New", "Члены клуба    Игры", true},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.Text);
    const QFont asked = PixelFont(c.Family, 20, true);
    const QFont whole = WholeTextFont(asked, text);
    EXPECT_TRUE(OwnFaceHasAll(whole, text)) << c.Text;
    EXPECT_EQ(whole.family() == asked.family(), c.KeepsFamily) << c.Text;
    EXPECT_EQ(whole.pixelSize(), 20) << c.Text;
    EXPECT_TRUE(whole.bold()) << c.Text;
  }
}

}  // namespace
}  // namespace tarnel
