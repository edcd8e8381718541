// The main window's own colour and the club medals, as the options dialog changes them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/menu_medals.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"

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
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(window.Medals().Panel(i)->isVisible());
    EXPECT_TRUE(BareCloth(i));
  }

  options = [](TFormOptions& o) { o.CheckBox("CheckBoxBut")->click(); };
  window.Button10Click();
  ASSERT_TRUE(window.Session().settings.NewButtons);
  EXPECT_TRUE(static_cast<TQelCardsButton*>(window.NewPlayerButton())->Nata());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(BareCloth(i)) << i;
  // Gold, silver and bronze differ.
  EXPECT_NE(window.Medals().Panel(0)->Surface(), window.Medals().Panel(2)->Surface());

  window.Button10Click();
  ASSERT_FALSE(window.Session().settings.NewButtons);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(BareCloth(i)) << i;
}

TEST_F(WindowLook, TheSmallWindowShowsNoMedalsEvenInTheNewLook) {
  Settings settings;
  settings.NewButtons = true;
  TForm1& window = StartInMenu(settings);
  ASSERT_LT(window.Scale().K, 1.6);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(BareCloth(i)) << i;
}

}  // namespace
}  // namespace tarnel
