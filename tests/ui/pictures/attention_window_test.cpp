/*
 * Tests the attention dialog and its width rule. The window is 400 wide for short text and grows
 * with the widest line beyond a threshold. Empty lines get no label, a third line becomes a link,
 * and the dialog closes through Ok or through a link action that reports success. The suite starts
 * the offscreen application once, while the plain width test needs no widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "offscreen_app.h"
#include "ui/pictures/show_attention.h"

namespace tarnel {
namespace {

class AttentionWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::OffscreenApp(); }
};

TEST(AttentionClientWidth, NarrowWindowsAreFourHundredWideAndWideOnesGetFiftyMore) {
  EXPECT_EQ(AttentionClientWidth(0), 400);
  // From a text width of 291 the client width is the text plus 109, so 292 gives 401 and 500 gives
  // 609. Below that it stays 400.
  EXPECT_EQ(AttentionClientWidth(290), 400);  // 349 in all
  EXPECT_EQ(AttentionClientWidth(291), 400);  // 350 reaches the wide rule: 400 as well
  EXPECT_EQ(AttentionClientWidth(292), 401);
  EXPECT_EQ(AttentionClientWidth(500), 609);
}

TEST_F(AttentionWindow, ShowsItsLinesAndSizesToTheWidest) {
  QString longLine = "Can`t find the file QelCards06A.dll and a good deal more text besides";
  TFormAttention form(longLine, "", "http://example.invalid/downloads");
  EXPECT_EQ(form.windowTitle(), "Attention");
  QFont font("Comic Sans MS");
  font.setPixelSize(20);
  // The expected width comes from the widest line's advance in Comic Sans MS at 20 pixels, the
  // font this test expects the lines to use.
  int widest = QFontMetrics(font).horizontalAdvance(longLine);
  EXPECT_EQ(form.width(), AttentionClientWidth(widest));
  EXPECT_TRUE(form.findChild<QLabel*>("Line1"));
  EXPECT_FALSE(form.findChild<QLabel*>("Line2"));  // empty lines are hidden
  auto* link = form.findChild<QLabel*>("Line3");
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->text().contains("<a href"));
  auto* ok = form.findChild<QPushButton*>("ButtonOk");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text(), "Ok");
  // The Ok button spans the window less 10 pixels.
  EXPECT_EQ(ok->width(), form.width() - 10);
  form.show();
  ok->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AttentionWindow, AShortMessageGetsTheNarrowWidth) {
  TFormAttention form("Can`t find the file", "", "");
  EXPECT_EQ(form.width(), 400);
}

TEST_F(AttentionWindow, ALinkWithAnActionRunsItAndClosesOnlyWhenItSucceeds) {
  int runs = 0;
  bool succeed = false;
  // The fifth argument is the action that the link runs. Its result decides whether the window
  // closes.
  TFormAttention form("Can`t find the file QelCGraph1.dll", "", "Download QelCGraph1.dll", nullptr,
                      [&] {
                        ++runs;
                        return succeed;
                      });
  auto* link = form.findChild<QLabel*>("Line3");
  ASSERT_TRUE(link);
  form.show();
  // The signal is emitted directly, so the action runs without a real mouse click on the link.
  emit link->linkActivated("Download QelCGraph1.dll");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(form.isVisible());  // a failed download leaves the window for another try
  succeed = true;
  emit link->linkActivated("Download QelCGraph1.dll");
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarnel
