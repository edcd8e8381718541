/*
 * Checks the speed dialog from outside. Moving the track bar writes FlySpeed into the settings at
 * once, and the icon timer takes the matching interval at its next tick. A resource folder without
 * the design library makes the dialog fall back to the gray look and rewrite the design settings.
 * Separately, each number label must sit centred under the tick that the slider draws, with tick
 * positions found by scanning the slider's own grabbed picture.
 */
#include "ui/flights/t_form_speed.h"

#include <gtest/gtest.h>

#include "offscreen_app.h"
#include "temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "build_folders.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

// Makes sure the offscreen application exists before any widget is built.
QApplication& App() { return testing::OffscreenApp(); }

TEST(TFormSpeed, TheTrackBarSetsTheSpeedAtOnceAndTheIconTurnsFasterWithIt) {
  App();
  Settings settings;
  settings.FlySpeed = 2;
  settings.PurpleDialogs = true;  // wants the design library, which this folder lacks
  settings.DialogDesign = 3;
  settings.SaluteButtons = true;
  const testing::TempFolder empty("tarnel-no-library");
  // An empty temporary folder as the resource root means the purple design cannot load. The
  // constructor then clears PurpleDialogs and sets DialogDesign to 2.
  TFormSpeed dialog(settings, ResourceLocator{empty.path()}, nullptr);
  EXPECT_EQ(dialog.Look(), DialogLook::GrayAristocratic);
  EXPECT_FALSE(settings.PurpleDialogs);
  EXPECT_EQ(settings.DialogDesign, 2);
  EXPECT_EQ(dialog.size(), QSize(310, 275));
  EXPECT_EQ(dialog.TrackBar1()->value(), 2);

  dialog.show();
  dialog.TrackBar1()->setValue(6);
  EXPECT_EQ(settings.FlySpeed, 6);
  // The icon's timer takes the new speed at its next tick.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Timer48().interval() == 25; }, 5000))
      << dialog.Timer48().interval();
  // Speed 6 gave an interval of 25 ms, and speed 1 gives 110 ms.
  dialog.TrackBar1()->setValue(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Timer48().interval() == 110; }, 5000))
      << dialog.Timer48().interval();

  // Without the library the burst is skipped and OK closes at once.
  QTest::mouseClick(dialog.Button1(), Qt::LeftButton);
  // Accepting also stops the icon's timer.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.Timer48().isActive());
}

// Centres of the tick marks the track bar draws below its groove, read from its picture.
std::vector<int> TickCentres(QSlider& slider) {
  // The ground colour is taken from the bottom-left pixel. A column counts as a tick when any of
  // its bottom 8 pixels differs from the ground in lightness by more than 40. Each run of such
  // columns yields (first + last) / 2; a run of columns 10..12 gives 11.
  const QImage picture = slider.grab().toImage();
  const QColor ground = picture.pixelColor(1, picture.height() - 1);
  std::vector<int> centres;
  int runStart = -1;
  // The loop runs one column past the end so that a run touching the right edge is still closed.
  // The inner loop does nothing at x == width.
  for (int x = 0; x <= picture.width(); ++x) {
    bool mark = false;
    for (int y = picture.height() - 8; x < picture.width() && y < picture.height(); ++y)
      mark = mark || std::abs(picture.pixelColor(x, y).lightness() - ground.lightness()) > 40;
    if (mark && runStart < 0) runStart = x;
    if (!mark && runStart >= 0) {
      centres.push_back((runStart + x - 1) / 2);
      runStart = -1;
    }
  }
  return centres;
}

// In every design and language each number stands centred under its own tick.
TEST(TFormSpeed, TheStepNumbersStandUnderTheirTicks) {
  App();
  for (const int design : {1, 2, 3, 4}) {
    for (const int language : {0, 1, 5}) {
      SCOPED_TRACE(::testing::Message() << "design " << design << " language " << language);
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      // Design 4 stands for the purple look on top of design 2.
      settings.DialogDesign = design == 4 ? 2 : design;
      settings.PurpleDialogs = design == 4;
      TFormSpeed dialog(settings, ResourceLocator{build::ProgramFolder()}, nullptr);
      dialog.show();
      QSlider& slider = *dialog.TrackBar1();
      const std::vector<int> ticks = TickCentres(slider);
      ASSERT_EQ(ticks.size(), 6u);
      for (int n = 0; n < 6; ++n) {
        const QLabel& label = *dialog.StepLabels()[n];
        EXPECT_EQ(label.text(), QString::number(n + 1));
        EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The label's centre in the slider's coordinates must be within one pixel of its tick.
        const int centre = label.x() + label.width() / 2 - slider.x();
        EXPECT_LE(std::abs(centre - ticks[n]), 1) << "number " << n + 1;
      }
    }
  }
}

}  // namespace
}  // namespace tarnel
