/*
 * Drives the main window TForm1 against a throwaway program folder: start-up with missing or
 * damaged files, leaving the title, the club list, starting and leaving games, language, options,
 * help, the dialogs, two windows side by side, and the analysis. The Program fixture builds
 * ProgramServices from TestServices and swaps the URL opener, both dialog runners and the
 * attention hook for lambdas that record what the window asked for, so each test drives the window
 * and then reads those vectors. Tests write their files before Start, so the window starts up from
 * them. The general dialog runner never runs an event loop; a test's `inspect` acts on the dialog
 * while it is handed over.
 */
#include "app/t_form1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QTabWidget>
#include <typeinfo>
#include "analysis/game_log.h"
#include "analysis/logged_game.h"
#include "analysis/windows/t_form_analysis.h"
#include "app_test_support.h"
#include "net/t_form_password.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/history_file.h"
#include "records/t_f_history.h"
#include "records/t_form_top_ten.h"
#include "ui/messages/user_messages.h"
#include "ui/options/t_form_options.h"

#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/t_form_speed.h"
#include "ui/scoring/t_form_count.h"
#include "ui/settings/settings.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;
using testing::Spin;

// One program folder, one window and everything it talks to.
class Program : public ::testing::Test {
 protected:
  // Runs testing::App before each test, ahead of any widget the test makes.
  void SetUp() override { testing::App(); }

  // Shows the window and spins events so the work done on showing has finished before the test
  // looks. A second call replaces `form`, which destroys the earlier window.
  TForm1& Start() {
    ProgramServices services = TestServices(folder, messages, cues, files);
    // Returns true, so the window sees every help page as opened.
    services.OpenUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    // A set `playerDialog` decides alone and nothing is recorded. Otherwise the input is kept,
    // `typedName` is reported as what was typed, and `admission` is returned; left as nullopt, it
    // reads as a cancelled dialog.
    services.RunPlayerDialog = [this](const PlayerDialogInput& input,
                                      std::optional<std::string>& typed) {
      if (playerDialog) return playerDialog(input, typed);
      dialogs.push_back(input);
      typed = typedName;
      return admission;
    };
    // `inspect` sees the dialog before its result is read, so the result returned is whatever the
    // dialog holds once `inspect` has finished.
    services.RunDialog = [this](QDialog& dialog) {
      shownDialogs.push_back(&dialog);
      inspect(dialog);
      return dialog.result();
    };
    // Keeps the first text and the link; the middle argument is ignored.
    services.Attention = [this](const QString& a, const QString&, const QString& link) {
      attentions.push_back(a);
      attentionLinks.push_back(link);
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    Spin();
    return *form;
  }

  // Clears the cues after leaving the title, so tests compare only the sounds their own clicks
  // played.
  TForm1& StartInMenu() {
    Start();
    form->LeaveTitle();
    EXPECT_TRUE(form->Session().screen.MenuShowing());
    cues.played.clear();
    return *form;
  }

  bool SawMessage(char kind) const {
    for (const auto& m : messages.shown)
      if (m.Kind == kind) return true;
    return false;
  }

  ProgramFolder folder;
  // Real disk access, so every file the window writes can be read back from `folder`.
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::vector<QUrl> opened;
  std::vector<PlayerDialogInput> dialogs;
  std::vector<QString> attentions;
  std::vector<QString> attentionLinks;
  // Stays nullopt unless a test sets it; nullopt is then reported as nothing typed.
  std::optional<std::string> typedName;
  // Nullopt by default, so member clicks in the menu are cancelled unless a test sets an
  // admission.
  std::optional<Admission> admission;
  std::unique_ptr<TForm1> form;
  std::vector<QDialog*> shownDialogs;
  // Does nothing by default, so a dialog's result is returned as the dialog holds it.
  std::function<void(QDialog&)> inspect = [](QDialog&) {};
  // Stands in for the recorded player dialog when set.
  std::function<std::optional<Admission>(const PlayerDialogInput&, std::optional<std::string>&)>
      playerDialog;
};

TEST_F(Program, ADamagedClubFileEndsStartUpAfterItsMessageAndWritesNoSettings) {
  // Flipping byte 3 between 'A' and 'B' always changes it: an 'A' becomes 'B' and anything else
  // becomes 'A', so the checksum can never still match.
  std::string net = folder.Read("Tarnel.net");
  net[3] = net[3] == 'A' ? 'B' : 'A';  // a hand edit the checksum catches
  folder.Write("Tarnel.net", net);
  TForm1& window = Start();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'e');
  EXPECT_TRUE(messages.shown[0].Text.startsWith("The incorrect file"));
  EXPECT_TRUE(messages.shown[0].Text.contains("Tarnel.net"));
  // Exit status 1 with a hidden window is how a failed start-up shows; no settings file is written
  // either.
  EXPECT_EQ(window.ExitStatus(), 1);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(folder.Has(SettingsFileName));
}

TEST_F(Program, WithoutItsOwnPicturesStartUpEndsNamingTheFile) {
  struct Case {
    bool Damaged;
    const char* Lead;
  };
  // Both cases run in one test, each with a fresh window: first no .res archive at all, then a
  // file that is not an archive.
  for (const Case c : {Case{false, "Can`t find the file"}, Case{true, "The incorrect file"}}) {
    messages.shown.clear();
    // Removed first in both cases, so the damaged case finds only the bytes written below.
    std::filesystem::remove(folder / "Tarnel.res");
    if (c.Damaged) folder.Write("Tarnel.res", "not an archive");
    TForm1& window = Start();
    ASSERT_EQ(messages.shown.size(), 1u) << c.Lead;
    EXPECT_EQ(messages.shown[0].Kind, 'e');
    EXPECT_TRUE(messages.shown[0].Text.startsWith(c.Lead)) << messages.shown[0].Text.toStdString();
    EXPECT_TRUE(messages.shown[0].Text.contains("Tarnel.res"));
    EXPECT_EQ(window.ExitStatus(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(folder.Has(SettingsFileName));
  }
}

TEST_F(Program, AMissingClubFileIsReportedByName) {
  std::filesystem::remove(folder / "Tarnel.clb");
  TForm1& window = Start();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown[0].Text.contains("Tarnel.clb"));
  EXPECT_EQ(window.ExitStatus(), 1);
  EXPECT_FALSE(folder.Has(SettingsFileName));
}

TEST_F(Program, AMissingLibraryIsReportedWithALinkThatDownloadsIt) {
  // Removed from the program folder and from its parent, so the library is found in neither place.
  std::filesystem::remove(folder / "QelCards06B.dll");
  std::filesystem::remove(folder / ".." / "QelCards06B.dll");
  folder.Write(SettingsFileName, [] {
    Settings s;
    s.CardDesign = 33;  // a design of the second face library
    return SettingsFileBytes(s);
  }());
  TForm1& window = Start();
  ASSERT_EQ(attentions.size(), 1u);
  EXPECT_EQ(attentions[0], "Can`t find the file QelCards06B.dll");
  EXPECT_EQ(attentionLinks[0], "Download QelCards06B.dll");
  // With the second face library missing, the design falls back to 0.
  EXPECT_EQ(window.Session().settings.CardDesign, 0);
}

TEST_F(Program, ASettingsFileOfGarbageStartsWithDefaultsAndIsRewrittenOnClose) {
  // The length 17 covers every byte, including the two control bytes at the front.
  folder.Write(SettingsFileName, std::string("\x01\xff garbage\r\n\r\n###", 17));
  TForm1& window = Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(window.ExitStatus(), 0);
  const Settings defaults;
  EXPECT_EQ(window.Session().settings.WindowMode, defaults.WindowMode);
  EXPECT_EQ(window.Session().settings.LanguageIndex, defaults.LanguageIndex);
  EXPECT_EQ(window.Session().settings.CardDesign, defaults.CardDesign);
  EXPECT_TRUE(window.Session().screen.TitleShowing());
  EXPECT_TRUE(window.close());
  // Closing writes the settings back exactly as SettingsFileBytes gives them for the defaults now
  // in effect.
  EXPECT_EQ(folder.Read(SettingsFileName), SettingsFileBytes(window.Session().settings));
}

TEST_F(Program, AKeyOrAClickLeavesTheTitleForTheMenuInTheChosenMode) {
  folder.Write(SettingsFileName, [] {
    Settings s;
    s.WindowMode = 3;
    return SettingsFileBytes(s);
  }());
  TForm1& window = Start();
  EXPECT_TRUE(window.Session().screen.TitleShowing());
  // The popup's action at index 9 stays off while the title shows.
  EXPECT_FALSE(window.Popup()->actions()[9]->isEnabled());  // radio waits for the menu
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_FALSE(window.Session().screen.TitleShowing());
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_EQ(window.size(), QSize(990, 650));
  EXPECT_EQ(window.pos(), QPoint(465, 215));  // centred on the screen
  EXPECT_TRUE(window.MemberButton(1)->isVisible());
  // A key in the menu does nothing more.
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_TRUE(window.Session().screen.MenuShowing());
}

TEST_F(Program, TheClubListShowsMembersInBothViewsAndAnEmptySlotDoesNothing) {
  // Each member is written as name, password, games, score and rating; the third slot stays empty.
  folder.WriteClub("Tarnel.clb", {{"Anna", "abc", 27, 340, 12.5}, {"Boris", "", 3, -20, -1.25}});
  TForm1& window = StartInMenu();
  // Trace: 16 spaces pad the name to 20, 4 more separate it, and 2 right-align 7 in three columns,
  // giving 22 spaces before the 7.
  const QString anna = window.MemberButton(1)->text();
  // Name in 20, four spaces, the games of this cycle (27 mod 20) in 3, four spaces, the score.
  EXPECT_EQ(anna, QString("Anna") + QString(22, ' ') + "7" + QString(4, ' ') + "   340");
  EXPECT_TRUE(window.MemberButton(3)->text().startsWith("####"));
  EXPECT_TRUE(window.ClubHeadingButton()->text().contains("Score"));

  // The mode switch changes the columns to rating, written with a decimal comma: 12.5 shows as
  // "12,50".
  window.BModeClick();
  EXPECT_EQ(window.Session().settings.ClubDisplay, 2);
  EXPECT_TRUE(window.MemberButton(1)->text().contains("27"));
  EXPECT_TRUE(window.MemberButton(1)->text().endsWith("12,50"));
  EXPECT_TRUE(window.MemberButton(2)->text().endsWith("-1,25"));
  EXPECT_TRUE(window.ClubHeadingButton()->text().contains("Rating"));

  // The third slot is empty ("####"): clicking it opens no dialog and plays no cue.
  QTest::mouseClick(window.MemberButton(3), Qt::LeftButton);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(cues.played.empty());

  // The second slot opens the player dialog with SelectedPlayer 2; `admission` is nullopt, so the
  // dialog counts as cancelled.
  QTest::mouseClick(window.MemberButton(2), Qt::LeftButton);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].SelectedPlayer, 2);
  EXPECT_EQ(MemberName(dialogs[0].MemberLine).substr(0, 5), "Boris");
  EXPECT_EQ(cues.played, (std::vector<std::string>{"WOpenFo"}));
  EXPECT_TRUE(window.Session().screen.MenuShowing());  // the dialog was cancelled
}

TEST_F(Program, AnAdmittedPlayerLeavesTheMenuForANewGame) {
  TForm1& window = StartInMenu();
  // Counts NewGameRequested emissions from here on.
  QSignalSpy started(&window, &TForm1::NewGameRequested);
  typedName = "Vera";
  // The fields are written at their column widths: a name padded to 20, a password encoded from 5
  // characters, games in 3 and score in 6.
  admission = Admission{"Vera                ", EncodePassword("q    "), "  0", "     0", ""};
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].SelectedPlayer, kNewPlayerSlot);
  EXPECT_EQ(started.count(), 1);
  EXPECT_TRUE(window.Session().screen.GameActive());
  EXPECT_FALSE(window.Session().screen.MenuShowing());
  EXPECT_FALSE(window.NewPlayerButton()->isVisible());
  // The name reported as typed is kept in the settings for next time.
  EXPECT_EQ(window.Session().settings.LastTypedName, "Vera");
  EXPECT_TRUE(window.Popup()->actions()[1]->isEnabled());  // Quit
}

// A hand-edited port in the settings file once ended the program at the player dialog's OK in
// network mode. It reads as the default port, which the real dialog offers and connects to.
TEST_F(Program, AHandEditedPortReadsAsTheDefaultAndTheNetworkOkConnectsToIt) {
  // Builds the settings file line by line with CRLF endings, so that the port line alone holds
  // text that is not a number.
  folder.Write(SettingsFileName, [] {
    Settings s;
    s.NetworkMode = true;
    std::array<std::string, kSettingsLineCount> lines = SettingsLines(s);
    lines[19] = "abc";  // the port line
    std::string bytes;
    for (const std::string& line : lines)
      bytes += line + "\r\n";
    return bytes;
  }());
  TForm1& window = StartInMenu();
  EXPECT_EQ(window.Session().settings.ServerPort, "25666");
  std::vector<std::string> ports;
  // Runs the real password dialog instead of the recorded one; its Connect hook records the port
  // and refuses, so the dialog stays open and returns no admission.
  playerDialog = [&](const PlayerDialogInput& input, std::optional<std::string>&) {
    NetworkSectionHooks hooks = window.NetworkHooks();
    hooks.Connect = [&](int, const std::string&, const std::string& port, const std::string&) {
      ports.push_back(port);
      return false;  // as if the wait was cancelled: the dialog stays
    };
    TFormPassword dialog(input, 0, messages, nullptr, hooks, &window);
    dialog.show();
    EXPECT_EQ(dialog.PortField()->text(), "25666");
    QTest::keyClicks(dialog.NameField(), "Olga");
    QTest::keyClicks(dialog.PasswordField(), "pw");
    QTest::keyClicks(dialog.RepeatField(), "pw");
    EXPECT_NO_THROW(QTest::mouseClick(dialog.OkButton(), Qt::LeftButton));
    return std::optional<Admission>();
  };
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  // Exactly one connection attempt, made with the default port.
  EXPECT_EQ(ports, std::vector<std::string>{"25666"});
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window.Session().screen.MenuShowing());
}

// In the menu, Quit only plays the cue; closing asks nothing and still writes the settings file.
TEST_F(Program, QuitInTheMenuOnlyPlaysTheCueAndClosingFromTheMenuAsksNothing) {
  TForm1& window = StartInMenu();
  window.QuitClick();
  EXPECT_EQ(cues.played, (std::vector<std::string>{"WOpenFo"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(folder.Has(SettingsFileName));
}

TEST_F(Program, LeavingARunningGameAsksAndRemovesTheMemberOnlyOnYes) {
  folder.WriteClub("Tarnel.clb", {{"Anna", "abc", 27, 340, 12.5}, {"Boris", "", 3, -20, -1.25}});
  TForm1& window = StartInMenu();
  // An empty Admission, unlike nullopt, is accepted, so clicking the first member starts that
  // member's game.
  admission = Admission{};
  QTest::mouseClick(window.MemberButton(1), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  const std::string before = folder.Read("Tarnel.clb");

  // Each queued answer replies to one question; false is No, and the confirm message has kind 'c'.
  messages.answers = {false};
  window.QuitClick();
  EXPECT_TRUE(window.Session().screen.GameActive());
  EXPECT_EQ(folder.Read("Tarnel.clb"), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'c');
  EXPECT_TRUE(messages.shown[0].Text.startsWith("You want to leave in the main menu?\n"));

  // Yes leaves the game and removes the member from the club file, so the first slot is now taken
  // by the next member.
  messages.answers = {true};
  window.QuitClick();
  EXPECT_FALSE(window.Session().screen.GameActive());
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  // Anna's unfinished game costs her the slot; Boris moves up.
  EXPECT_TRUE(window.MemberButton(1)->text().startsWith("Boris"));

  // Closing during a game asks too, and No keeps the window.
  QTest::mouseClick(window.MemberButton(1), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  messages.answers = {false};
  // Refusing makes close return false; no settings file is written until a close is accepted.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(folder.Has(SettingsFileName));
  messages.answers = {true};
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(folder.Has(SettingsFileName));
  // The member who moved up has left a game too, so slot 1 of the club file is now empty.
  EXPECT_TRUE(IsEmptySlot(ReadMember(files, folder / "Tarnel.clb", 1).value()));
}

TEST_F(Program, TheLanguageRelabelsTheWindowAtOnce) {
  TForm1& window = StartInMenu();
  const QString english = window.NewPlayerButton()->text();
  // The index is set directly; ApplyLanguage is the call that relabels the window.
  window.Session().settings.LanguageIndex = 1;
  window.ApplyLanguage();
  EXPECT_NE(window.NewPlayerButton()->text(), english);
  EXPECT_EQ(window.NewPlayerButton()->text(), QString::fromUtf8(Word(rows::kNewPlayer, 1).data()));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Тарнель"));
}

TEST_F(Program, TopTenAndHistoryOpenTheirWindowsFromTheMenu) {
  folder.WriteClub("Tarnel.clb", {{"Anna", "abc", 27, 340, 12.5}});
  TForm1& window = StartInMenu();
  std::vector<std::string> seen;
  // Tells the dialogs apart by dynamic_cast and records the order in which they came.
  inspect = [&](QDialog& dialog) {
    if (auto* topTen = dynamic_cast<TFormTopTen*>(&dialog)) {
      // Place 1 of the installation's list is drawn in red at x 70.
      const QImage& picture = topTen->Picture();
      bool red = false;
      // Searches a 20 by 17 pixel box from (70, 135) for a pixel with red above 200 and green
      // below 80.
      for (int x = 70; x < 90 && !red; ++x)
        for (int y = 135; y < 152 && !red; ++y) red = qRed(picture.pixel(x, y)) > 200 && qGreen(picture.pixel(x, y)) < 80;
      EXPECT_TRUE(red);
      seen.push_back("top ten");
    }
    if (auto* history = dynamic_cast<TFHistory*>(&dialog)) {
      // With no history files, the list holds a single disabled placeholder item.
      EXPECT_FALSE(history->FileList()->isEnabled());  // "No History Files"
      EXPECT_EQ(history->FileList()->item(0)->text(), "No History Files");
      seen.push_back("history");
    }
  };
  window.Button9Click();
  window.BHistoryClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"top ten", "history"}));
  // Each of the two openings plays the same cue.
  EXPECT_EQ(cues.played, (std::vector<std::string>{"WOpenFo", "WOpenFo"}));
}

TEST_F(Program, OptionsChangeTheWindowAtOnceAndSurviveARestart) {
  TForm1& window = StartInMenu();
  const QSize small = window.size();
  bool opened = false;
  // Shows the options dialog, changes the size, the language and the expert box, then closes it;
  // changes are applied once the dialog is closed, not when it opens.
  inspect = [&](QDialog& dialog) {
    auto* options = dynamic_cast<TFormOptions*>(&dialog);
    ASSERT_NE(options, nullptr);
    opened = true;
    options->show();
    EXPECT_EQ(window.size(), small);  // opening never applies the mode
    options->ComboBox("ComboBoxWSize")->setCurrentIndex(2);
    options->ComboBox("ComboBoxLan")->setCurrentIndex(1);
    options->CheckBox("CheckBoxExpert")->click();
    options->close();
  };
  window.Button10Click();
  ASSERT_TRUE(opened);
  EXPECT_EQ(cues.played, std::vector<std::string>{"WOpenFo"});
  // Size index 2 ends here as WindowMode 3.
  EXPECT_EQ(window.Session().settings.WindowMode, 3);
  EXPECT_NE(window.size(), small);
  EXPECT_EQ(window.NewPlayerButton()->text(), QString::fromUtf8(Word(rows::kNewPlayer, 1).data()));
  EXPECT_TRUE(window.Session().ExpertOpponentOn);
  EXPECT_TRUE(window.close());

  inspect = [](QDialog&) {};
  // Replaces the first window with a new one that reads the settings file the close just wrote.
  TForm1& again = Start();
  EXPECT_EQ(again.Session().settings.WindowMode, 3);
  EXPECT_EQ(again.Session().settings.LanguageIndex, 1);
  EXPECT_TRUE(again.Session().ExpertOpponentOn);
  // The expert's switch never touches the settings file's fixed format.
  EXPECT_EQ(folder.Read(SettingsFileName), SettingsFileBytes(again.Session().settings));
}

TEST_F(Program, HelpOpensTheRulesPageAndApologisesWhereItIsNotTranslated) {
  // Only the English help page exists.
  std::filesystem::create_directory(folder / "Help");
  folder.Write("Help/Tarnel_Eng.html", "<html></html>");
  TForm1& window = StartInMenu();
  window.HelpClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith("Help/Tarnel_Eng.html"));
  EXPECT_TRUE(messages.shown.empty());
  // Language 2 has no page of its own: an information message ('i') is shown and a page is still
  // opened.
  window.Session().settings.LanguageIndex = 2;
  window.HelpClick();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'i');
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace tarnel

namespace tarnel {
namespace {

// Every dialog reaches RunDialog; typeid names record which dialogs came and in what order.
TEST_F(Program, EveryDialogOpensThroughTheProgramsRunner) {
  TForm1& window = StartInMenu();
  std::vector<std::string> seen;
  inspect = [&](QDialog& dialog) { seen.push_back(typeid(dialog).name()); };
  window.Button9Click();
  window.BHistoryClick();
  window.Button10Click();
  // The popup's actions are taken by index: 5 the flight speed, 7 about, 0 the general score.
  const QList<QAction*> items = window.Popup()->actions();
  items[5]->trigger();  // speed of the flights
  items[7]->trigger();  // about
  typedName = "Vera";
  admission = Admission{"Vera                ", EncodePassword("q    "), "  0", "     0", ""};
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  // The general score is triggered only once a game is running.
  items[0]->trigger();  // the general score
  EXPECT_EQ(seen,
            (std::vector<std::string>{typeid(TFormTopTen).name(), typeid(TFHistory).name(),
                                      typeid(TFormOptions).name(), typeid(TFormSpeed).name(),
                                      typeid(QMessageBox).name(), typeid(TFormCount).name()}));
}

TEST_F(Program, TheAboutBoxSpeaksTheInterfaceLanguage) {
  TForm1& window = StartInMenu();
  QString text, button;
  inspect = [&](QDialog& dialog) {
    // The reference cast throws std::bad_cast should another kind of dialog come through; only the
    // about box is opened here.
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    text = box.text();
    button = box.button(QMessageBox::Ok)->text();
  };
  // SCOPED_TRACE labels each failure with the language it happened in.
  for (int language : {kEnglish, kRussian, kChinese}) {
    SCOPED_TRACE(language);
    window.Session().settings.LanguageIndex = language;
    window.AboutClick();
    auto word = [language](int row) { return QString::fromUtf8(Word(row, language).data()); };
    EXPECT_TRUE(text.contains(word(rows::kLicenceNote)));
    EXPECT_TRUE(text.contains(QString::fromUtf8(ReleaseDate(language).data())));
    EXPECT_TRUE(text.contains(QString::fromUtf8(ProductTitle(language).data())));
    EXPECT_EQ(button, word(rows::kRoundOk));
  }
  // Nothing English is left in the Chinese box but the version.
  EXPECT_FALSE(text.contains(QStringLiteral("License")));
}

// With services as TestServices gives them, opening the top ten and the options leaves the window
// in the menu.
TEST_F(Program, AWindowMadeWithoutARunnerShowsNoDialogAndGoesOn) {
  ProgramServices services = TestServices(folder, messages, cues, files);
  TForm1 window(services);
  window.show();
  Spin();
  window.LeaveTitle();
  window.Button9Click();
  window.Button10Click();
  EXPECT_TRUE(window.Session().screen.MenuShowing());
}

// Two windows in one process, as the network tests and the tools make them: each keeps its own
// state and its buttons draw from its own skins.
TEST(TwoWindows, NeitherDisturbsTheOther) {
  // The two windows share the file system, messages and cues, but each has its own program folder.
  testing::App();
  ProgramFolder folderA, folderB;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  // Each window's options dialog: the tab it opens on, then a move to `pick` before it closes.
  struct Options {
    int Opened = -1;
    int Pick = -1;
  };
  Options optionsA, optionsB;
  // Each window's runner writes the options tab it found into its own Options, then moves to Pick
  // when one is set.
  auto open = [&](const ProgramFolder& folder, Options& options) {
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.RunDialog = [&options](QDialog& dialog) {
      if (auto* o = dynamic_cast<TFormOptions*>(&dialog)) {
        o->show();
        options.Opened = o->PageControl1()->currentIndex();
        if (options.Pick >= 0) o->PageControl1()->setCurrentIndex(options.Pick);
        o->close();
      }
      return dialog.result();
    };
    auto window = std::make_unique<TForm1>(services);
    window->show();
    Spin();
    window->LeaveTitle();
    // Grabbing paints every button once, which fills the skin cache.
    window->grab();  // every button painted once
    return window;
  };
  // The new-player button is cast to TQelCardsButton to reach the cache behind it.
  auto skinsOf = [](TForm1& window) -> ButtonSkinCache& {
    return static_cast<TQelCardsButton*>(window.NewPlayerButton())->Cache();
  };
  std::unique_ptr<TForm1> a = open(folderA, optionsA);
  ButtonSkinCache& skinsA = skinsOf(*a);
  const std::size_t facesA = skinsA.Size();
  EXPECT_GT(facesA, 0u);
  EXPECT_EQ(skinsA.ProgramFolder(), folderA.path());

  std::unique_ptr<TForm1> b = open(folderB, optionsB);
  ButtonSkinCache& skinsB = skinsOf(*b);
  EXPECT_NE(&skinsA, &skinsB);
  EXPECT_EQ(skinsB.ProgramFolder(), folderB.path());
  // The cache of the first window keeps every face after the second window is made.
  EXPECT_EQ(skinsA.Size(), facesA);  // the second window cleared nothing of the first's
  EXPECT_EQ(&skinsOf(*a), &skinsA);

  // Each remembers the options tab it was left on.
  optionsA.Pick = 4;
  // The first window is left on tab 4; the second still opens on 0, and the first reopens on 4.
  a->Button10Click();
  b->Button10Click();
  a->Button10Click();
  EXPECT_EQ(optionsA.Opened, 4);
  EXPECT_EQ(optionsB.Opened, 0);

  const int displayB = b->Session().settings.ClubDisplay;
  // Switching the club view in one window leaves the other's setting as it was.
  a->BModeClick();
  EXPECT_NE(a->Session().settings.ClubDisplay, displayB);
  EXPECT_EQ(b->Session().settings.ClubDisplay, displayB);
  // Destroying the second window leaves the first window's skins usable, as the grab below shows.
  b.reset();
  a->grab();  // the first window still paints from its skins once the second is gone
  EXPECT_EQ(skinsOf(*a).ProgramFolder(), folderA.path());
}

}  // namespace
}  // namespace tarnel

namespace tarnel {
namespace {

// The analysis opens from the table's menu for the newest logged game, and from the history for
// the line whose game left a log; both through the program's runner.
TEST_F(Program, TheAnalysisOpensFromTheMenuAndTheHistoryOnlyWithALog) {
  TForm1& window = StartInMenu();
  QMenu& popup = *window.Popup();
  // Emitting aboutToShow makes the window recheck whether the analyse item can be used; with no
  // log it stays disabled.
  emit popup.aboutToShow();
  EXPECT_FALSE(window.AnalyseItem()->isEnabled());
  EXPECT_EQ(window.AnalyseItem()->text(), "Analyse the last game");

  // A fixed time and the "dd.mm.yyyy" format fix the history line's text.
  const LocalTime when{2027, 1, 2, 9, 5, 0};
  const std::string line =
      BuildHistoryLine({"Vera", 1, 70, 0.7, HistoryKind::Local}, when, "dd.mm.yyyy");
  std::filesystem::create_directories(folder / kHistoryFolder);
  folder.Write(std::string(kHistoryFolder) + "/" + HistoryFileName(1), BuildHistoryFile({line}));
  // The logged game's HistoryLine is set to that line, linking the log to the line in the history
  // file.
  std::optional<testing::LoggedGame> game = testing::PlayLoggedGame(6, 3);
  ASSERT_TRUE(game);
  game->Log.HistoryLine = line;
  // Once a log is saved in the folder, the analyse item is enabled.
  ASSERT_TRUE(analysis::SaveGameLog(files, folder.path(), game->Log));
  emit popup.aboutToShow();
  EXPECT_TRUE(window.AnalyseItem()->isEnabled());

  std::vector<std::string> seen;
  inspect = [&](QDialog& dialog) {
    seen.push_back(typeid(dialog).name());
    if (auto* history = dynamic_cast<TFHistory*>(&dialog)) {
      // Selecting the row of the logged game enables the history's analyse button.
      history->Grid()->selectRow(0);
      ASSERT_TRUE(history->AnalyseButton()->isEnabled());
      QTest::mouseClick(history->AnalyseButton(), Qt::LeftButton);
    }
  };
  window.AnalyseItem()->trigger();
  window.BHistoryClick();
  // The order shows the analysis from the menu, then the history, then the analysis opened from
  // the history.
  EXPECT_EQ(seen, (std::vector<std::string>{typeid(TFormAnalysis).name(), typeid(TFHistory).name(),
                                            typeid(TFormAnalysis).name()}));
}

}  // namespace
}  // namespace tarnel
