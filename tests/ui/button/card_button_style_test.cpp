#include "ui/button/card_button_style.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "offscreen_app.h"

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

// The largest height that leaves 4 pixels clear on each side, never below 8.
TEST(CardButtonStyle, CaptionsStepDownToTheLargestHeightThatFits) {
  testing::OffscreenApp();
  const QString caption = QStringLiteral("To sum up of game");
  auto advance = [&](int px) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(px);
    return QFontMetrics(font).horizontalAdvance(caption);
  };
  struct Case {
    int Width;
    int Expected;
  };
  // Wide enough at 20, just too narrow at 20 (fits 19), just wide enough at 14, far too narrow.
  const Case cases[] = {
      {advance(20) + 8, 20}, {advance(20) + 7, 19}, {advance(14) + 8, 14}, {20, 8}};
  for (const Case& c : cases) {
    QPushButton button(caption);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(20);
    button.setFont(font);
    FitButtonCaption(button, 20, c.Width);
    EXPECT_EQ(button.font().pixelSize(), c.Expected) << c.Width;
    EXPECT_TRUE(button.font().bold());
  }
  // Not yet laid out: the font stays.
  QPushButton button(caption);
  button.setFont(QFont(QStringLiteral("Comic Sans MS"), 12));
  FitButtonCaption(button, 0, 50);
  EXPECT_EQ(button.font().pointSize(), 12);
}

}  // namespace
}  // namespace tarnel
