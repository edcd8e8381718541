#include "ui/button/card_button_style.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "offscreen_app.h"
#include "ui/painting/program_fonts.h"

namespace tarnel {
namespace {

TEST(CardButtonStyle, ThePurpleDesignGivesEveryButtonTheCardFaceAndAGoldenCaption) {
  testing::OffscreenApp();
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPixelSize(17);
  for (const bool purple : {false, true}) {
    TQelCardsButton button;
    StyleCardButton(button, {TColorSB::DNavy, QColor(255, 255, 0), 50, purple, true, font});
    EXPECT_EQ(button.ColorSB(), purple ? TColorSB::DCards : TColorSB::DNavy);
    EXPECT_EQ(button.FontColor(), purple ? QColor(200, 175, 50) : QColor(255, 255, 0));
    EXPECT_EQ(button.KLightSB(), 50);
    EXPECT_EQ(button.ColorMouse(), QColor(255, 255, 0));
    EXPECT_TRUE(button.LightFont());
    EXPECT_TRUE(button.GrayDis());
    EXPECT_TRUE(button.Nata());
    EXPECT_EQ(button.font().pixelSize(), 17);
  }
}

// The largest height at which the caption keeps clear of both caps, never below 8. The caps
// widen with the button's height.
TEST(CardButtonStyle, CaptionsStepDownToTheLargestHeightThatKeepsClearOfTheCaps) {
  testing::OffscreenApp();
  auto advance = [](const QString& caption, int px) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(px);
    return QFontMetrics(WholeTextFont(font, caption)).horizontalAdvance(caption);
  };
  struct Case {
    const char* Caption;
    int Height;
    int Width;  // the caption's width at a height, plus this
    int At;
    int Expected;
  };
  // Caps are 8 wide on a 30-high button and round(13 * 39 / 45) = 11 on a 39-high one.
  const Case cases[] = {
      {"To sum up of game", 30, 2 * (8 + 4), 20, 20},
      {"To sum up of game", 30, 2 * (8 + 4) - 1, 20, 19},
      {"To sum up of game", 39, 2 * (11 + 4), 20, 20},
      {"To sum up of game", 39, 2 * (11 + 4) - 1, 20, 19},
      {"To sum up of game", 30, 2 * (8 + 4), 14, 14},
      {"Подвести итог игры", 30, 2 * (8 + 4), 16, 16},
      {"Подвести итог игры", 30, 2 * (8 + 4) - 1, 16, 15},
  };
  for (const Case& c : cases) {
    const QString caption = QString::fromUtf8(c.Caption);
    const int width = advance(caption, c.At) + c.Width;
    QPushButton button(caption);
    button.resize(width, c.Height);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(20);
    button.setFont(font);
    FitButtonCaption(button, 20, width);
    EXPECT_EQ(button.font().pixelSize(), c.Expected) << c.Caption << " " << c.Height;
    EXPECT_TRUE(button.font().bold());
  }
  // Far too narrow: the smallest height.
  QPushButton narrow(QStringLiteral("To sum up of game"));
  narrow.resize(20, 30);
  FitButtonCaption(narrow, 20, 20);
  EXPECT_EQ(narrow.font().pixelSize(), 8);
  // Not yet laid out: the font stays.
  QPushButton button(QStringLiteral("To sum up of game"));
  button.setFont(QFont(QStringLiteral("Comic Sans MS"), 12));
  FitButtonCaption(button, 0, 50);
  EXPECT_EQ(button.font().pointSize(), 12);
}

}  // namespace
}  // namespace tarnel
