#include "ui/flights/t_form_speed.h"

#include <gtest/gtest.h>

#include "offscreen_app.h"
#include "temp_folder.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "build_folders.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

QApplication& App() { return testing::OffscreenApp(); }

TEST(TFormSpeed, TheTrackBarSetsTheSpeedAtOnceAndTheIconTurnsFasterWithIt) {
  App();
  Settings settings;
  settings.FlySpeed = 2;
  settings.PurpleDialogs = true;  // wants the design library, which this folder lacks
  settings.DialogDesign = 3;
  settings.SaluteButtons = true;
  const testing::TempFolder empty("tarnel-no-library");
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
  dialog.TrackBar1()->setValue(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Timer48().interval() == 110; }, 5000))
      << dialog.Timer48().interval();

  // Without the library the burst is skipped and OK closes at once.
  QTest::mouseClick(dialog.Button1(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.Timer48().isActive());
}

}  // namespace
}  // namespace tarnel
