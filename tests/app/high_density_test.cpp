// The table on a high-density screen (two device pixels per window pixel): the window keeps its
// mode's size in window pixels, and the cards are drawn at the device's resolution rather than
// blown up from a buffer of window pixels. A process of its own: the scale is set before the
// application starts.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <cstdlib>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "ui/layout/window_layout.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

QApplication& DoubleDensityApp() {
  qputenv("QT_SCALE_FACTOR", "2");
  return testing::App();
}

int Difference(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// Share of the aligned 2 x 2 blocks of `area` whose four pixels are not all alike: 0 for a
// picture of window pixels blown up to twice its size.
double SplitBlocks(const QImage& image, const QRect& area) {
  int split = 0, all = 0;
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb a = image.pixel(x, y);
      ++all;
      if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a ||
          image.pixel(x + 1, y + 1) != a)
        ++split;
    }
  return all ? double(split) / all : 0;
}

class HighDensity : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { DoubleDensityApp(); }

  TForm1& Start(int windowMode) {
    Settings settings;
    settings.WindowMode = windowMode;
    settings.FlyCards = false;
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    services.RunPlayerDialog = [](const PlayerDialogInput& input,
                                  std::optional<std::string>& typed) {
      typed = "Vera";
      PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, {});
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    testing::Spin();
    return *form;
  }

  ProgramFolder folder;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::unique_ptr<TForm1> form;
};

TEST_P(HighDensity, TheTableIsDrawnAtTheDevicesResolution) {
  TForm1& window = Start(GetParam());
  ASSERT_EQ(window.devicePixelRatioF(), 2.0);
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  testing::Spin();
  GameTable& table = window.Table();

  // The window keeps its size in window pixels; its picture has twice as many.
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.size(), window.size() * 2);

  // The hand's surface holds device pixels, and the window shows them one to one.
  PictureBox* hand = table.HandBox(kSeatMe);
  const QImage& surface = hand->Surface();
  ASSERT_EQ(surface.size(), hand->size() * 2);
  EXPECT_EQ(surface.devicePixelRatio(), 2.0);
  const QImage shown = hand->grab().toImage().convertToFormat(surface.format());
  ASSERT_EQ(shown.size(), surface.size());
  EXPECT_EQ(shown, surface);

  // The last card lies whole: its face has detail finer than a window pixel ...
  const int n = table.State().CardCount[kSeatMe];
  const CardSize size = window.Pictures().Size();
  const int left = HandPositions(hand->width(), n, size.CardWidth)[n - 1];
  const QRect card(2 * left, 0, 2 * size.CardWidth, 2 * size.CardHeight);
  EXPECT_GT(SplitBlocks(surface, card), 0.05);
  // ... and its left edge steps from the cloth to the card within one device pixel: the two
  // pixels before the edge are alike (cloth), the edge pixel is the card's.
  int sharp = 0, checked = 0;
  const int edge = 2 * left;
  for (int y = card.height() / 4; y < card.height() * 3 / 4; y += 7) {
    ++checked;
    const int step = Difference(surface.pixel(edge - 1, y), surface.pixel(edge, y));
    const int cloth = Difference(surface.pixel(edge - 2, y), surface.pixel(edge - 1, y));
    if (step > 60 && cloth * 4 < step) ++sharp;
  }
  EXPECT_GT(sharp * 10, checked * 9) << sharp << " of " << checked << " lines sharp";
}

// The smallest window (small cards) and the largest (large cards).
INSTANTIATE_TEST_SUITE_P(WindowModes, HighDensity, ::testing::Values(1, 5));

}  // namespace
}  // namespace tarnel
