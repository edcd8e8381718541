/*
 * Drives the real options dialog offscreen against FakeHost, which stands in for the main window.
 * The tests check that each control writes its own Settings field at once, tells the host, and
 * enables or disables the controls that depend on it. Each dialog gets a ResourceLocator for
 * either an empty program folder or the build's folder, so the tests see both a missing and a
 * present library. The host records notifications, downloads, attention lines and the remembered
 * tab for the assertions. The fixture starts the offscreen application and points host.settings at
 * its Settings before any dialog is built.
 */
#include "ui/options/t_form_options.h"

#include <gtest/gtest.h>

#include "offscreen_app.h"
#include "temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "build_folders.h"
#include "platform/file_system.h"
#include "platform/file_system_test_support.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// Counts what the dialog asks of the main window.
class FakeHost : public OptionsHost {
 public:
  void MusicSwitched() override { ++Music; }
  void AnimationsSwitched() override {}
  void CursorsSwitched() override {}
  void ButtonsRestyled() override { ++Buttons; }
  void NetworkModeSwitched() override { ++Network; }
  // This reads the mode through the settings pointer at notification time, so the pointer must be
  // set before the dialog can choose a mode.
  void WindowModeChosen() override { Modes.push_back(settings->WindowMode); }
  void LanguageChosen() override { ++Languages; }
  void FacesChosen() override {}
  void BacksChosen() override {}
  void BackgroundChosen(bool) override {}
  void MainMenuDesignChosen() override {}
  void TableDesignChosen() override {}
  void FontsChosen() override { ++Fonts; }
  // The expert flag is kept in the host, not in Settings, so the dialog reads it back from here.
  void ExpertOpponentChosen(bool on) override { Expert = on; }
  bool ExpertOpponent() const override { return Expert; }
  // Each card a plain colour of its own.
  QImage SmallFace(int cardIndex) const override {
    QImage face(69, 94, QImage::Format_RGB32);
    face.fill(FaceColour(cardIndex));
    return face;
  }
  // Hue grows by 9 per card, so the previewed cards 20, 25, 30 and 35 get hues 180, 225, 270 and
  // 315, each told apart by its exact colour.
  static QColor FaceColour(int cardIndex) { return QColor::fromHsv(cardIndex * 9, 255, 255); }
  QRect ScreenArea() const override { return Screen; }
  void PlayCue(const char*) override {}
  // Each download fails and only records its file name, so tests can count the downloads that were
  // asked for.
  bool DownloadLibrary(const std::string& file) override {
    Downloads.push_back(file);
    return false;
  }
  void Attention(const QString& line1, const QString&) override { Attentions << line1; }
  // The dialog reads and writes its last tab through this reference, so each host remembers a tab
  // of its own.
  OptionsTab& RememberedOptionsTab() override { return Tab; }
  // This records the dialog's class name and returns Rejected without ever showing it.
  int RunDialog(QDialog& dialog) override {
    Dialogs << dialog.metaObject()->className();
    return QDialog::Rejected;
  }

  Settings* settings = nullptr;
  QRect Screen{0, 0, 1920, 1080};
  int Music = 0, Buttons = 0, Network = 0, Languages = 0, Fonts = 0;
  bool Expert = false;
  std::vector<int> Modes;
  std::vector<std::string> Downloads;
  QStringList Attentions;
  QStringList Dialogs;
  OptionsTab Tab = OptionsTab::General;
};

// A program folder without libraries, and the build's folder with them.
ResourceLocator NoLibraries() {
  // These statics are made once and shared by every call, and the Tarnel subfolder stays empty.
  static const testing::TempFolder root("tarnel-options-no-libraries");
  static const std::filesystem::path empty = [] {
    auto p = root / "Tarnel";
    std::filesystem::create_directories(p);
    return p;
  }();
  return ResourceLocator{empty};
}
ResourceLocator BuildLibraries() {
  return ResourceLocator{build::ProgramFolder()};
}

class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::OffscreenApp();
    // Dialogs built in a test use this host, so it must see the fixture's Settings before any
    // window mode is chosen.
    host.settings = &settings;
  }
  Settings settings;
  FakeHost host;
};

// Jack, queen, king and ace lie side by side, each whole to its last column, and the library
// buttons keep off them.
TEST_F(OptionsDialog, TheFacePreviewShowsEachCardWhole) {
  TFormOptions dialog(settings, host, NoLibraries());
  dialog.show();
  const QLabel* preview = dialog.FacePreview();
  const QImage shown = preview->pixmap().toImage();
  ASSERT_LE(shown.width(), preview->width());
  const int cards[4] = {20, 25, 30, 35};
  int left = 0;
  for (const int card : cards) {
    SCOPED_TRACE(card);
    // The card must fit 71 columns from its start. Columns 1 and 69 of that span are its first and
    // last face columns at row 48, so a card clipped on either side fails.
    ASSERT_LE(left + 71, shown.width());
    for (const int x : {left + 1, left + 69})
      EXPECT_EQ(shown.pixelColor(x, 48).rgb(), FakeHost::FaceColour(card).rgb());
    // The next card begins only after a gap.
    left += 71;
    // This skips the transparent gap to the next card's first drawn column.
    while (left < shown.width() && shown.pixelColor(left, 48).alpha() == 0)
      ++left;
  }
  for (const char* file : {kCardsLibraryA, kCardsLibraryB, kCardsLibraryC})
    for (TQelCardsButton* button : dialog.LibraryButtons(file)) {
      // Geometries are in parent coordinates, so only buttons sharing the preview's parent are
      // compared.
      if (button->parentWidget() == preview->parentWidget()) {
        EXPECT_FALSE(button->geometry().intersects(preview->geometry())) << file;
      }
    }
}

TEST_F(OptionsDialog, BackSetsDecideWhichBackModesAreOffered) {
  settings.BackSet = 0;
  settings.AlwaysOneBack = true;
  TFormOptions dialog(settings, host, NoLibraries());
  // AlwaysOneBack corresponds to item 1, and set 0 never offers item 2.
  EXPECT_TRUE(dialog.BackMode(1)->isChecked());
  EXPECT_FALSE(dialog.BackMode(2)->isEnabled());

  // The set is written to Settings at once, and set 9 forces item 2.
  dialog.ComboBox("ComboBox2")->setCurrentIndex(9);
  EXPECT_TRUE(dialog.BackMode(2)->isChecked());
  EXPECT_FALSE(dialog.BackMode(0)->isEnabled());
  EXPECT_FALSE(dialog.BackMode(1)->isEnabled());
  EXPECT_EQ(settings.BackSet, 9);

  // Leaving a random-only set falls back to item 0, which clears AlwaysOneBack.
  dialog.ComboBox("ComboBox2")->setCurrentIndex(3);
  EXPECT_TRUE(dialog.BackMode(0)->isChecked());
  EXPECT_TRUE(dialog.BackMode(0)->isEnabled());
  EXPECT_TRUE(dialog.BackMode(1)->isEnabled());
  EXPECT_FALSE(dialog.BackMode(2)->isEnabled());
  EXPECT_FALSE(settings.AlwaysOneBack);

  dialog.BackMode(1)->click();
  EXPECT_TRUE(settings.AlwaysOneBack);
}

TEST_F(OptionsDialog, BothDesignsPurpleDisableTheBackgroundLists) {
  settings.MainMenuDesign = 1;
  settings.TableDesign = 1;
  // The build folder is used so that no missing library interferes with the design lists.
  TFormOptions dialog(settings, host, BuildLibraries());
  QComboBox* pictures = dialog.ComboBox("ComboBoxBG1");
  QComboBox* colours = dialog.ComboBox("ComboBoxBG2");
  EXPECT_FALSE(pictures->isEnabled());
  EXPECT_FALSE(colours->isEnabled());

  // Setting either design back to 0 is enough to enable both background lists again.
  dialog.ComboBox("ComboBoxD1")->setCurrentIndex(0);
  EXPECT_EQ(settings.MainMenuDesign, 0);
  EXPECT_TRUE(pictures->isEnabled());
  EXPECT_TRUE(colours->isEnabled());

  dialog.ComboBox("ComboBoxD1")->setCurrentIndex(1);
  EXPECT_FALSE(pictures->isEnabled());
  dialog.ComboBox("ComboBoxD2")->setCurrentIndex(0);
  EXPECT_EQ(settings.TableDesign, 0);
  EXPECT_TRUE(pictures->isEnabled());
}

TEST_F(OptionsDialog, AMissingDesignLibraryResetsTheDesignListsAndSaysSo) {
  settings.MainMenuDesign = 1;
  // With no libraries, choosing purple cannot load the graphics library.
  TFormOptions dialog(settings, host, NoLibraries());
  dialog.ComboBox("ComboBoxD3")->setCurrentIndex(3);  // purple
  EXPECT_FALSE(settings.PurpleDialogs);
  // The reset chooses list item 0, which is gray design 2. The main-menu design set above also
  // returns to 0.
  EXPECT_EQ(settings.DialogDesign, 2);
  for (const char* list : {"ComboBoxD1", "ComboBoxD2", "ComboBoxD3"})
    EXPECT_EQ(dialog.ComboBox(list)->currentIndex(), 0) << list;
  EXPECT_EQ(dialog.Look(), DialogLook::GrayAristocratic);
  ASSERT_EQ(host.Attentions.size(), 1);
  EXPECT_TRUE(host.Attentions[0].endsWith(QStringLiteral(" QelCGraph1.dll")));
  // The salute needs the same library.
  EXPECT_FALSE(dialog.CheckBox("CheckBoxD1")->isEnabled());
}

// Each pass builds its own Settings and host, so the previous item's look and any attention cannot
// carry over.
TEST_F(OptionsDialog, TheDialogTakesEachDesignsMeasures) {
  struct Case {
    int Item;
    DialogLook Look;
    int Height;
  };
  for (const Case& c :
       {Case{0, DialogLook::GrayAristocratic, 375}, Case{1, DialogLook::GrayConcise, 360},
        Case{2, DialogLook::GrayRibbons, 410}, Case{3, DialogLook::Purple, 400}}) {
    Settings s;
    FakeHost h;
    h.settings = &s;
    TFormOptions dialog(s, h, BuildLibraries());
    dialog.ComboBox("ComboBoxD3")->setCurrentIndex(c.Item);
    EXPECT_EQ(dialog.Look(), c.Look) << c.Item;
    // The width stays 500 while the height depends on the look: 375, 360, 410 and 400.
    EXPECT_EQ(dialog.size(), QSize(500, c.Height)) << c.Item;
    EXPECT_TRUE(h.Attentions.isEmpty());
  }
}

TEST_F(OptionsDialog, GifSavingIsOfferedOnlyInTheSmallWindowAndKeepsItsValue) {
  for (int mode : {1, 2, 3, 4, 5}) {
    Settings s;
    FakeHost h;
    h.settings = &s;
    s.WindowMode = mode;
    s.SaveGif = true;
    TFormOptions dialog(s, h, NoLibraries());
    dialog.show();
    dialog.ShowTab(OptionsTab::SaveGames);
    QCheckBox* gif = dialog.CheckBox("CheckBoxSG1");
    // Window modes above 1 only disable the box; its check and SaveGif stay as they were.
    EXPECT_EQ(gif->isEnabled(), mode == 1) << mode;
    EXPECT_TRUE(gif->isChecked()) << mode;
    EXPECT_TRUE(s.SaveGif) << mode;
  }
}

TEST_F(OptionsDialog, TheWindowModeAppliesOnlyOnceTheDialogIsOpen) {
  settings.WindowMode = 3;
  // With only 1100 by 800 pixels, the larger sizes are dropped from the list.
  host.Screen = QRect(0, 0, 1100, 800);  // too small for the largest window
  TFormOptions dialog(settings, host, NoLibraries());
  QComboBox* sizes = dialog.ComboBox("ComboBoxWSize");
  // Mode 3 is shown as index 2, so the list index is the mode minus 1.
  EXPECT_EQ(sizes->currentIndex(), 2);
  EXPECT_LT(sizes->count(), 5);
  dialog.show();
  // Showing the dialog only displays the stored mode and must not resize the window.
  EXPECT_TRUE(host.Modes.empty());

  // Picking index 0 writes mode 1 and tells the host exactly once.
  sizes->setCurrentIndex(0);
  EXPECT_EQ(settings.WindowMode, 1);
  EXPECT_EQ(host.Modes, std::vector<int>{1});
}

TEST_F(OptionsDialog, ReopensOnTheTabThatWasActive) {
  {
    TFormOptions dialog(settings, host, NoLibraries());
    dialog.show();
    EXPECT_EQ(dialog.PageControl1()->currentIndex(), 0);
    dialog.PageControl1()->setCurrentIndex(4);
    // Escape closes the dialog, and the tab is remembered in host.Tab.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }
  TFormOptions again(settings, host, NoLibraries());
  again.show();
  EXPECT_EQ(again.PageControl1()->currentIndex(), 4);
}

TEST_F(OptionsDialog, EachOwnerRemembersItsOwnTab) {
  // Both hosts share one Settings, so a tab remembered in Settings would fail one of the two
  // checks.
  FakeHost other;
  other.settings = &settings;
  auto closeOn = [&](FakeHost& owner, OptionsTab tab) {
    TFormOptions dialog(settings, owner, NoLibraries());
    dialog.show();
    dialog.ShowTab(tab);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  };
  closeOn(host, OptionsTab::Fonts);
  closeOn(other, OptionsTab::Design);
  EXPECT_EQ(host.Tab, OptionsTab::Fonts);
  EXPECT_EQ(other.Tab, OptionsTab::Design);

  for (auto [owner, tab] : {std::pair{&host, OptionsTab::Fonts}, {&other, OptionsTab::Design}}) {
    TFormOptions again(settings, *owner, NoLibraries());
    again.show();
    EXPECT_EQ(again.CurrentTab(), tab);
  }
}

// The dialog asks the loader, which finds a library in the program's folder or the one above
// whatever its capitals: such a library offers no download.
// The language list shows each language with its country's flag from the country lists, at
// their size.
TEST_F(OptionsDialog, TheLanguageListWearsTheCountryFlags) {
  TFormOptions dialog(settings, host, BuildLibraries());
  dialog.show();
  QComboBox* list = dialog.ComboBox("ComboBoxLan");
  // The list holds one item per language, in index order.
  ASSERT_EQ(list->count(), kLanguageCount);
  EXPECT_EQ(list->iconSize(), QSize(kFlagWidth, kFlagHeight));
  for (int language = 0; language < kLanguageCount; ++language) {
    const FlagPlace place = LanguageFlag(language);
    const QImage expected = CountryFlag(BuildLibraries(), place.Region, place.Index);
    // If the flag found were the neutral one, both sides could be that same placeholder and the
    // test would prove nothing.
    ASSERT_NE(expected, NeutralFlag()) << language;
    // The icon is converted to the expected image's format, so the comparison is pixel by pixel
    // rather than by format.
    const QImage shown = list->itemIcon(language)
                             .pixmap(kFlagWidth, kFlagHeight)
                             .toImage()
                             .convertToFormat(expected.format());
    EXPECT_EQ(shown, expected) << LanguageName(language);
  }
}

TEST_F(OptionsDialog, ALibraryUnderOtherCapitalsCountsAsPresent) {
  testing::TempFolder above;
  const std::filesystem::path program = above / "Tarnel";
  std::filesystem::create_directories(program);
  PosixFileSystem fs;
  // The lower-case name sits in the program folder and the upper-case one in the folder above;
  // both must be found.
  ASSERT_TRUE(fs.ReplaceFile(program / "qelcards06a.dll", "zip"));
  ASSERT_TRUE(fs.ReplaceFile(above / "QELBACKG03.DLL", "zip"));
  TFormOptions dialog(settings, host, ResourceLocator{program});

  struct Case {
    const char* File;
    bool Present;
  };
  for (const Case& c : {Case{"QelCards06A.dll", true}, Case{"QelBackG03.dll", true},
                        Case{"QelCards06B.dll", false}}) {
    const std::vector<TQelCardsButton*> buttons = dialog.LibraryButtons(c.File);
    ASSERT_FALSE(buttons.empty()) << c.File;
    // A library that is present disables its download buttons.
    for (TQelCardsButton* b : buttons)
      EXPECT_EQ(b->isEnabled(), !c.Present) << c.File;
    // Downloads are cleared for each case, so the count belongs to this file alone.
    host.Downloads.clear();
    // For a present library the host is never asked, since DownloadClick makes no request for it.
    dialog.DownloadClick(c.File);
    EXPECT_EQ(host.Downloads.size(), c.Present ? 0u : 1u) << c.File;
  }
}

TEST_F(OptionsDialog, EachCheckBoxEditsItsOwnSettingAndNoOther) {
  // These are member pointers, so one loop can read, flip and restore each field.
  const std::pair<const char*, bool Settings::*> boxes[] = {
      {"CheckBox1", &Settings::SoundOn},        {"CheckBox2", &Settings::MusicOn},
      {"CheckBox3", &Settings::AnimationsOn},   {"CheckBox4", &Settings::FlyCards},
      {"CheckBoxCur", &Settings::OwnCursor},    {"CheckBoxBut", &Settings::NewButtons},
      {"CheckBoxNet", &Settings::NetworkMode},  {"CheckBoxSG1", &Settings::SaveGif},
      {"CheckBoxD1", &Settings::SaluteButtons}, {"CheckBoxD2", &Settings::SaluteCards}};
  TFormOptions dialog(settings, host, BuildLibraries());
  dialog.show();
  for (const auto& [name, setting] : boxes) {
    QCheckBox* box = dialog.CheckBox(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->isChecked(), settings.*setting) << name;
    const std::string before = SettingsFileBytes(settings);
    const bool was = settings.*setting;
    box->click();
    EXPECT_NE(settings.*setting, was) << name;
    // Restoring the field and comparing the saved bytes shows that the click changed no other
    // stored setting.
    settings.*setting = was;
    EXPECT_EQ(SettingsFileBytes(settings), before) << name;
  }
  // The expert box is not in this list, so no click in the list reached the expert flag.
  EXPECT_FALSE(host.Expert);
}

TEST_F(OptionsDialog, ChecksWriteAndApplyTheirSettingsAtOnce) {
  TFormOptions dialog(settings, host, NoLibraries());
  dialog.show();
  dialog.CheckBox("CheckBox2")->click();
  EXPECT_FALSE(settings.MusicOn);
  EXPECT_EQ(host.Music, 1);
  dialog.CheckBox("CheckBoxBut")->click();
  EXPECT_TRUE(settings.NewButtons);
  // The restyle applies to the dialog's own buttons as well as telling the host.
  EXPECT_TRUE(dialog.Button1()->Nata());
  EXPECT_EQ(host.Buttons, 1);
  dialog.CheckBox("CheckBoxNet")->click();
  EXPECT_TRUE(settings.NetworkMode);
  EXPECT_EQ(host.Network, 1);
  dialog.CheckBox("CheckBoxExpert")->click();
  EXPECT_TRUE(host.Expert);
  // Hand-size item 0 stands for ten cards.
  dialog.HandSize(0)->click();
  EXPECT_EQ(settings.HandSizeOption, 10);
  dialog.ComboBox("ComboBoxLan")->setCurrentIndex(1);
  EXPECT_EQ(settings.LanguageIndex, 1);
  EXPECT_EQ(host.Languages, 1);
  // Picking a language retitles the tabs at once, without reopening the dialog.
  EXPECT_EQ(dialog.PageControl1()->tabText(0), QStringLiteral("Общие"));
  EXPECT_FALSE(dialog.Button4()->isEnabled());  // the passport dialog is not there yet
}

TEST_F(OptionsDialog, ChangedOptionsSurviveARestart) {
  const testing::TempFolder folder("tarnel-options-restart");
  const std::filesystem::path file = SettingsPath(folder.path());
  {
    TFormOptions dialog(settings, host, NoLibraries());
    dialog.show();
    dialog.CheckBox("CheckBox1")->click();
    dialog.ComboBox("ComboBox2")->setCurrentIndex(10);
    dialog.ComboBox("ComboBoxBG1")->setCurrentIndex(4);
    dialog.HandSize(0)->click();
  }
  PosixFileSystem fs;
  ASSERT_EQ(SaveSettings(fs, file, settings).Outcome, SaveSettingsOutcome::kSaved);
  Settings restarted;
  LoadSettings(fs, file, restarted);
  EXPECT_FALSE(restarted.SoundOn);
  EXPECT_EQ(restarted.BackSet, 10);
  // Background list index 4 is stored as 5, so the stored index is one past the list index.
  EXPECT_EQ(restarted.BackgroundIndex, 5);
  EXPECT_EQ(restarted.HandSizeOption, 10);
}

}  // namespace
}  // namespace tarnel
