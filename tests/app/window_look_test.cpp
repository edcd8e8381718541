// The main window's own colour and the club medals, as the options dialog changes them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <functional>
#include <map>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "net/player_dialog.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "ui/button/card_button_style.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/menu_medals.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;
using testing::Spin;

class WindowLook : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }

  // The window in its menu, started from these settings; the options dialog runs `options`.
  TForm1& StartInMenu(const Settings& settings) {
    files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.RunDialog = [this](QDialog& dialog) {
      auto& o = dynamic_cast<TFormOptions&>(dialog);
      o.show();
      options(o);
      o.close();
      return o.result();
    };
    services.Attention = [](const QString&, const QString&, const QString&) {};
    // Every player dialog admits a new player.
    services.RunPlayerDialog = [](const PlayerDialogInput& input, std::optional<std::string>&) {
      const PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, {});
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    Spin();
    form->LeaveTitle();
    return *form;
  }

  QColor WindowColour() const { return form->palette().color(QPalette::Window); }

  // True when the medal panel shows nothing but the cloth under it.
  bool BareCloth(int medal) const {
    PictureBox* panel = form->Medals().Panel(medal);
    return panel->Surface() == form->Background().copy(panel->geometry()).convertToFormat(
                                   panel->Surface().format());
  }

  ProgramFolder folder;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::unique_ptr<TForm1> form;
  std::function<void(TFormOptions&)> options = [](TFormOptions&) {};
};

TEST_F(WindowLook, TheWindowTakesTheClothColourAtStartAndWhenTheOptionsChangeIt) {
  std::filesystem::copy_file(build::ProgramFolder() / kBackgroundLibrary, folder / kBackgroundLibrary);
  Settings settings;
  settings.BackgroundColour = 4;
  TForm1& window = StartInMenu(settings);
  EXPECT_EQ(WindowColour(), QColor(0, 128, 128));

  options = [](TFormOptions& o) { o.ComboBox("ComboBoxBG2")->setCurrentIndex(5); };
  window.Button10Click();
  EXPECT_EQ(window.Session().settings.BackgroundColour, 5);
  EXPECT_EQ(WindowColour(), QColor(0, 0, 128));

  // Without the cloth library the colour falls back to green, and so does the window.
  std::filesystem::remove(folder / kBackgroundLibrary);
  options = [](TFormOptions& o) { o.ComboBox("ComboBoxBG2")->setCurrentIndex(1); };
  window.Button10Click();
  EXPECT_EQ(window.Session().settings.BackgroundColour, 0);
  EXPECT_EQ(WindowColour(), QColor(0, 128, 0));
}

TEST_F(WindowLook, NewButtonsRedrawTheClubMedalsOnALargeWindow) {
  Settings settings;
  settings.WindowMode = 4;
  TForm1& window = StartInMenu(settings);
  ASSERT_GE(window.Scale().K, 1.6);
  // Without medals the panels are cloth and hidden.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(window.Medals().Panel(i)->isVisible());
    EXPECT_TRUE(BareCloth(i));
  }

  options = [](TFormOptions& o) { o.CheckBox("CheckBoxBut")->click(); };
  window.Button10Click();
  ASSERT_TRUE(window.Session().settings.NewButtons);
  EXPECT_TRUE(static_cast<TQelCardsButton*>(window.NewPlayerButton())->Nata());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(window.Medals().Panel(i)->isVisible());
    EXPECT_FALSE(BareCloth(i)) << i;
  }
  // Gold, silver and bronze differ.
  EXPECT_NE(window.Medals().Panel(0)->Surface(), window.Medals().Panel(2)->Surface());

  window.Button10Click();
  ASSERT_FALSE(window.Session().settings.NewButtons);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(window.Medals().Panel(i)->isVisible());
    EXPECT_TRUE(BareCloth(i)) << i;
  }
}

// Nothing of the menu lies over the two card animations, in any look: in the small window the
// medal panels would cut off the left fan's last card.
TEST_F(WindowLook, NothingCoversTheMenuAnimations) {
  for (const int mode : {1, 3, 5}) {
    for (const bool newButtons : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " new buttons " << newButtons);
      Settings settings;
      settings.WindowMode = mode;
      settings.NewButtons = newButtons;
      TForm1& window = StartInMenu(settings);
      const MainMenuLayout menu = LayOutMainMenu(window.Scale(), mode, false);
      for (const Rect& r : {menu.LeftAnimation, menu.RightAnimation}) {
        const QRect animation(r.Left, r.Top, r.Width, r.Height);
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (w->isVisible() && w->geometry() != animation) {
            EXPECT_FALSE(w->geometry().intersects(animation))
                << w->metaObject()->className() << " at " << w->x() << "," << w->y();
          }
        }
      }
      form.reset();
    }
  }
}

TEST_F(WindowLook, TheSmallWindowShowsNoMedalsEvenInTheNewLook) {
  Settings settings;
  settings.NewButtons = true;
  TForm1& window = StartInMenu(settings);
  ASSERT_LT(window.Scale().K, 1.6);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(BareCloth(i)) << i;
}

// The pixel rows of a picture's piece that hold exactly this colour: first and last, -1 for none.
std::pair<int, int> RowsOf(const QImage& picture, QRect piece, QColor colour) {
  int first = -1, last = -1;
  for (int y = piece.top(); y <= piece.bottom(); ++y)
    for (int x = piece.left(); x <= piece.right(); ++x)
      if (picture.pixelColor(x, y) == colour) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

struct ModeAndLanguage {
  int Mode;
  int Language;
};
constexpr ModeAndLanguage kLooks[] = {{1, kEnglish}, {1, kRussian}, {1, kChinese},
                                      {3, kEnglish}, {3, kRussian}, {3, kChinese},
                                      {5, kEnglish}, {5, kRussian}, {5, kChinese}};

// The caption of every centred card-style button, in the menu and on the table with each of the
// round button's captions, keeps clear of the button's caps.
TEST_F(WindowLook, EveryCaptionFitsItsButtonInEachModeAndLanguage) {
  for (const ModeAndLanguage look : kLooks) {
    SCOPED_TRACE(::testing::Message() << "mode " << look.Mode << " language " << look.Language);
    Settings settings;
    settings.WindowMode = look.Mode;
    settings.LanguageIndex = static_cast<std::uint8_t>(look.Language);
    TForm1& window = StartInMenu(settings);
    auto check = [](const QPushButton& b) {
      const int width = QFontMetrics(WholeTextFont(b.font(), b.text())).horizontalAdvance(b.text());
      EXPECT_LE(width, CaptionRoom(b.width(), b.height()))
          << b.text().toStdString() << " at " << b.font().pixelSize() << " px";
      EXPECT_GE(b.font().pixelSize(), 9) << b.text().toStdString();
    };
    int checked = 0;
    for (TQelCardsButton* b : window.findChildren<TQelCardsButton*>())
      if (b->isVisible() && b->Margin() == -1 && !b->text().isEmpty()) {
        check(*b);
        ++checked;
      }
    EXPECT_EQ(checked, 6);  // New Player, Top Ten, History, Options, Mode, Exit
    window.NewPlayerButton()->click();
    GameTable& table = window.Table();
    ASSERT_TRUE(table.Button7()->isVisible());
    for (const Button7Caption caption :
         {Button7Caption::ToBeginOfRound, Button7Caption::Ok, Button7Caption::NextRound,
          Button7Caption::ToSumUpOfGame}) {
      table.SetButton7(caption, true);
      check(*table.Button7());
    }
    check(*table.Button8());
    form.reset();
  }
}

// On the table the stock's count grows with the window, and the score board's middle and bottom
// numbers sit on one baseline at one size.
TEST_F(WindowLook, TheStockCountAndTheScoreNumbersFollowTheWindowSize) {
  std::map<int, int> countHeights;
  for (const int mode : {1, 3, 5}) {
    SCOPED_TRACE(mode);
    Settings settings;
    settings.WindowMode = mode;
    TForm1& window = StartInMenu(settings);
    window.NewPlayerButton()->click();
    GameTable& table = window.Table();
    const WindowScale& s = window.Scale();
    const QImage stock = table.StockBox()->Surface().convertToFormat(QImage::Format_RGB32);
    const auto [top, bottom] =
        RowsOf(stock, QRect(s.Scale(20), 0, s.Scale(59), s.Scale(27)), QColor(255, 0, 0));
    ASSERT_GE(top, 0) << "no count on the stock";
    countHeights[mode] = bottom - top + 1;

    // Both fields show 0 before the first trick.
    table.RedrawScorePanels(ScorePanelView::TrickCounts, 0);
    const QImage panel = table.ScoreBox(kSeatMe)->Surface().convertToFormat(QImage::Format_RGB32);
    const auto middle =
        RowsOf(panel, QRect(s.Scale(55), s.Scale(50), s.Scale(45), s.Scale(31)), Qt::blue);
    const auto lower = RowsOf(panel, QRect(s.Scale(105), s.Scale(50), s.Scale(35), s.Scale(31)),
                              QColor(0, 0, 128));
    ASSERT_GE(middle.first, 0);
    ASSERT_GE(lower.first, 0);
    EXPECT_LE(std::abs(middle.second - lower.second), 1) << "baselines apart";
    EXPECT_LE(std::abs((middle.second - middle.first) - (lower.second - lower.first)), 2)
        << "sizes apart";
    form.reset();
  }
  EXPECT_GE(countHeights[3] * 10, countHeights[1] * 12);
  EXPECT_GE(countHeights[5] * 10, countHeights[1] * 18);
}

// The "Top Ten" hint opens beside the button, never over "History" under it.
TEST_F(WindowLook, TheTopTenHintLeavesTheHistoryButtonFree) {
  for (const int mode : {1, 3, 5}) {
    SCOPED_TRACE(mode);
    Settings settings;
    settings.WindowMode = mode;
    TForm1& window = StartInMenu(settings);
    QPushButton* topTen = window.TopTenButton();
    QPushButton* history = window.HistoryButton();
    const QPoint at(topTen->width() / 2, topTen->height() - 2);
    QHelpEvent help(QEvent::ToolTip, at, topTen->mapToGlobal(at));
    QApplication::sendEvent(topTen, &help);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
    ASSERT_NE(tip, nullptr);
    const QRect tipRect = tip->geometry();
    const QRect historyRect(history->mapToGlobal(QPoint(0, 0)), history->size());
    EXPECT_FALSE(tipRect.intersects(historyRect));
    EXPECT_GE(tipRect.left(), topTen->mapToGlobal(QPoint(topTen->width(), 0)).x());
    QToolTip::hideText();
    form.reset();
  }
}

}  // namespace
}  // namespace tarnel
