// The radio and the web music in the window: the radio window's controls acting on the radio,
// the main window's panel in its three states, the popup menu's radio item, the saved station
// at the title's end, the state written at closing, and the music's buttons and balloon.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "app/app_test_support.h"
#include "app/radio_seat.h"
#include "platform/audio_output.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "radio/internet_radio.h"
#include "radio/web_music.h"
#include "radio/windows/music_buttons.h"
#include "radio/windows/radio_panel.h"
#include "radio/windows/t_form_radio.h"
#include "ui/messages/user_messages.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using testing::App;
using testing::ProgramFolder;
using testing::Spin;

// Every station line holds its fields between '#' signs and ends in CRLF, after one comment line.
// Two stations carry the CZ0 code, Radio Praha before Radio Brno, and the window test below counts
// on that order when it filters to the Czech Republic.
const std::string kList =
    "# Stations\r\n"
    "RUS#TARNEL1#Tarnel Radio#Tarnel Club#http://st/tarnel.mp3#RRADIO_LOGO_TARNEL#\r\n"
    "CZ0#PRAHA01#Radio Praha#Praha#http://st/praha.mp3#RRADIO_LOGO_RADIOUN#\r\n"
    "DE0#KARTEN1#Kartenradio#Hamburg#http://st/karten.mp3#RRADIO_LOGO_KARTEN#\r\n"
    "CZ0#BRNO001#Radio Brno#Brno#http://st/brno.mp3#RRADIO_LOGO_RADIOUN#\r\n";

// Builds a playlist of `tracks` lines in the form "Band_i~Song_i.mp3". For 2 it gives
// "Band_1~Song_1.mp3\nBand_2~Song_2.mp3\n", and for 0 it gives an empty document.
std::string Playlist(int tracks) {
  std::string doc;
  for (int i = 1; i <= tracks; ++i)
    doc += "Band_" + std::to_string(i) + "~Song_" + std::to_string(i) + ".mp3\n";
  return doc;
}

// The program folder "Tarnel" of its own throw-away folder, whose parent holds the radio's files.
struct RadioFolder {
  ProgramFolder Program{"Tarnel"};
  // The radio's list and saved state live one level above the program folder. This member is built
  // from Program, so it must stay declared after it.
  fs::path Shared = Program.path().parent_path();

  // `library` copies the built picture library into the program folder, and `list` writes kList
  // into the shared folder. The tests pass one of them as false to leave exactly one file out.
  explicit RadioFolder(bool library = true, bool list = true) {
    if (library) fs::copy_file(build::ProgramFolder() / kRadioLibrary, Program / kRadioLibrary);
    if (list) std::ofstream(Shared / kLocalStationList, std::ios::binary) << kList;
  }
  // Only the window mode varies between tests. RadioFromServer is always written as false here.
  void WriteSettings(int mode) const {
    Settings settings;
    settings.WindowMode = mode;
    settings.RadioFromServer = false;
    Program.Write(SettingsFileName, SettingsFileBytes(settings));
  }
  // Reads the whole file in binary, so its CRLF endings are compared byte for byte.
  std::string ReadShared(const std::string& name) const {
    std::ifstream in(Shared / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

// The program's window with its radio, on the main menu.
struct RadioProgram {
  RecordedMessages messages;
  SilentSoundCues cues;
  PosixFileSystem files;
  NullAudioOutput output;
  // Holds the class name of each dialog run, in order, for the tests to compare.
  std::vector<std::string> dialogs;
  std::function<void(QDialog&)> onDialog;
  // Both are held by pointer so the destructor can choose their order.
  std::unique_ptr<TForm1> form;
  std::unique_ptr<RadioSeat> seat;

  // `dataFolder`: where an installed program writes; empty: the program folder.
  RadioProgram(const RadioFolder& folder, int playlistTracks = 0, fs::path dataFolder = {}) {
    // App() runs before any widget is made.
    App();
    ProgramServices services = testing::TestServices(folder.Program, messages, cues, files);
    services.DataFolder = std::move(dataFolder);
    // A new player at the table, as a person fills the player dialog.
    services.RunPlayerDialog = [](const PlayerDialogInput& input, std::optional<std::string>&) {
      // Fills the dialog with the fixed answers "Vera", "1", "1". It returns the admission only
      // when the dialog's check accepts them.
      const PlayerDialogVerdict verdict = ConfirmPlayerDialog(input, {"Vera", "1", "1"}, {});
      return verdict.Accepted ? std::optional<Admission>(verdict.Admitted) : std::nullopt;
    };
    // Records the dialog and lets a test act on it, then reports Accepted without showing it, so
    // no test ever waits on a modal window.
    services.RunDialog = [this](QDialog& dialog) {
      dialogs.push_back(dialog.metaObject()->className());
      if (onDialog) onDialog(dialog);
      return int(QDialog::Accepted);
    };
    form = std::make_unique<TForm1>(services);
    seat = std::make_unique<RadioSeat>(
        *form, output, [playlistTracks](const std::string& address) -> std::optional<std::string> {
          // Only an address ending in the playlist document gets an answer, and only when tracks
          // were asked for. Every other fetch, and every fetch with 0 tracks, comes back empty.
          if (playlistTracks > 0 && address.ends_with(kPlaylistDocument))
            return Playlist(playlistTracks);
          return std::nullopt;
        });
    form->show();
    // Waits for start-up to finish and lets queued events run before leaving the title screen. The
    // next Spin then lets the main menu settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->StartupPending; }));
    Spin();
    form->LeaveTitle();
    Spin();
  }
  ~RadioProgram() {
    // The seat was built on *form, so it goes first, while the window it refers to still exists.
    seat.reset();
    form.reset();
  }
};

// Both as the same premultiplied pixels: what a box shows against the library's picture.
bool SamePicture(const QImage& a, const QImage& b) {
  // Converting both images to one format makes a difference in storage format alone not count. A
  // null `a` never matches.
  return !a.isNull() && a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                            b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// This is the English "can't find" word followed by the two files the radio needs.
QString CantFind() {
  return QString::fromStdString(std::string(Word(rows::kCantFind, kEnglish))) +
         "QelRadio.rad + QelRadio02.dll";
}

TEST(RadioPanel, ShowsTheThreeStatesAndAClickSwitchesTheRadio) {
  RadioFolder folder;
  folder.WriteSettings(5);
  RadioProgram program(folder);
  RadioPanel& panel = program.seat->Panel();
  ASSERT_TRUE(panel.isVisible());
  // The panel starts off, shown by the R picture, with the built-in station named in its tooltip.
  EXPECT_EQ(panel.StatePicture(), "GRadioR");
  EXPECT_EQ(panel.toolTip(), "Qel Internet-Radio: Tarnel Radio");

  // Any point inside the panel works. This left click switches the radio on, gives the G picture,
  // and plays the built-in station without opening any dialog.
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 70));
  EXPECT_EQ(panel.StatePicture(), "GRadioG");
  EXPECT_EQ(program.output.Calls.back(), "play " + DefaultRadioState().Address);
  EXPECT_TRUE(program.dialogs.empty());

  // A right click opens the window, not the table's popup menu.
  QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(100, 70));
  EXPECT_EQ(program.dialogs, std::vector<std::string>{"tarnel::TFormRadio"});
  // Switching off closes every stream and shows no message.
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 70));
  EXPECT_EQ(panel.StatePicture(), "GRadioR");
  EXPECT_EQ(program.output.OpenStreams(), 0);
  EXPECT_TRUE(program.messages.shown.empty());

  // The game's table has no panel.
  program.form->Button6Click();
  EXPECT_FALSE(panel.isVisible());
}

TEST(RadioPanel, WithoutTheLibraryOrTheListEveryWayInSaysWhatIsMissing) {
  // The first pass runs without the library but with the list, and the second with the library but
  // without the list.
  for (const bool library : {false, true}) {
    RadioFolder folder(library, !library);
    folder.WriteSettings(5);
    RadioProgram program(folder);
    RadioPanel& panel = program.seat->Panel();
    EXPECT_EQ(panel.StatePicture(), "GRadioB");
    // Three ways in are tried: a left click, a right click, and the popup item. Each shows the
    // same missing-files message and opens no window, which makes three messages in all.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 70));
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(100, 70));
    program.form->RadioItem()->trigger();
    EXPECT_TRUE(program.dialogs.empty());
    ASSERT_EQ(program.messages.shown.size(), 3u);
    for (const auto& shown : program.messages.shown)
      EXPECT_EQ(shown.Text, CantFind());
    EXPECT_EQ(program.output.OpenStreams(), 0);
    EXPECT_EQ(panel.StatePicture(), "GRadioB");
  }
}

TEST(RadioPanel, OnlyTheLargerWindowsShowIt) {
  // Window modes 1 and 3 hide the panel, while mode 4 shows it.
  for (const auto& [mode, shown] : {std::pair{1, false}, std::pair{3, false}, std::pair{4, true}}) {
    RadioFolder folder;
    folder.WriteSettings(mode);
    RadioProgram program(folder);
    EXPECT_EQ(program.seat->Panel().isVisible(), shown) << "mode " << mode;
    // The popup menu's item opens the window in every size.
    program.form->RadioItem()->trigger();
    EXPECT_EQ(program.dialogs.size(), 1u) << "mode " << mode;
  }
}

TEST(RadioSeat, ASavedStationPlaysFromTheTitlesEndInsteadOfTheMenuMusicAndClosingSavesIt) {
  RadioFolder folder;
  folder.WriteSettings(1);
  // The saved state is seven CRLF lines. The sixth, 60, is the volume, which reaches the output as
  // 0.60.
  std::ofstream(folder.Shared / kRadioStateFile, std::ios::binary)
      << "Radio Praha\r\nhttp://st/praha.mp3\r\nPraha\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n60\r\n22\r\n";
  RadioProgram program(folder);
  // A saved station replaces the menu music, so MusicOn stays off. The first audio calls are the
  // station's open, volume and play.
  EXPECT_FALSE(program.form->Session().settings.MusicOn);
  EXPECT_EQ(program.output.Calls,
            (std::vector<std::string>{"open http://st/praha.mp3", "volume 0.60 http://st/praha.mp3",
                                      "play http://st/praha.mp3"}));
  // One step down takes the volume from 60 to 50. Closing the window stops the stream and writes
  // the state back with only that line changed.
  program.seat->Radio().VolumeDown();
  program.form->close();
  EXPECT_EQ(program.output.OpenStreams(), 0);
  EXPECT_EQ(
      folder.ReadShared(kRadioStateFile),
      "Radio Praha\r\nhttp://st/praha.mp3\r\nPraha\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n50\r\n22\r\n");
}

TEST(RadioSeat, AnInstalledProgramKeepsTheRadiosFilesInTheUsersSharedFolder) {
  // The library comes from the program folder, but the list, settings and state are placed only
  // under the data folder.
  RadioFolder folder(true, false);  // the picture library is installed, the list is the user's
  testing::TempFolder xdg("tarnel-xdg");
  // The list and state go in the parent of this data folder, and the settings go inside it.
  const fs::path data = xdg / "tarnel" / "Tarnel";
  fs::create_directories(data);
  Settings settings;
  settings.WindowMode = 1;
  settings.RadioFromServer = false;
  std::ofstream(data / SettingsFileName, std::ios::binary) << SettingsFileBytes(settings);
  std::ofstream(data.parent_path() / kLocalStationList, std::ios::binary) << kList;
  std::ofstream(data.parent_path() / kRadioStateFile, std::ios::binary)
      << "Radio Brno\r\nhttp://st/brno.mp3\r\nBrno\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n40\r\n0\r\n";

  RadioProgram program(folder, 0, data);
  EXPECT_TRUE(program.seat->Radio().Available());
  EXPECT_EQ(program.output.Calls.back(), "play http://st/brno.mp3");
  // The volume goes from 40 to 30. After closing, the state must appear only there, with nothing
  // written beside the program folder.
  program.seat->Radio().VolumeDown();
  program.form->close();
  std::ifstream saved(data.parent_path() / kRadioStateFile, std::ios::binary);
  std::ostringstream bytes;
  bytes << saved.rdbuf();
  EXPECT_EQ(bytes.str(),
            "Radio Brno\r\nhttp://st/brno.mp3\r\nBrno\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n30\r\n0\r\n");
  EXPECT_FALSE(fs::exists(folder.Shared / kRadioStateFile));
  EXPECT_FALSE(fs::exists(folder.Program / SettingsFileName));
}

TEST(MusicButtons, HiddenWithFourTracksShownWithFiveOnTheLargerWindows) {
  struct Case {
    int Tracks, Mode;
    bool Shown;
  } cases[] = {{4, 5, false}, {5, 5, true}, {5, 1, false}, {0, 5, false}};
  for (const Case& c : cases) {
    RadioFolder folder;
    folder.WriteSettings(c.Mode);
    RadioProgram program(folder, c.Tracks);
    MusicButtons& buttons = program.seat->Buttons();
    EXPECT_EQ(buttons.ImagePlay()->isVisible(), c.Shown) << c.Tracks << " tracks, mode " << c.Mode;
    EXPECT_EQ(buttons.ImageNext()->isVisible(), c.Shown);
    EXPECT_EQ(buttons.ImageVolume()->isVisible(), c.Shown);
    if (!c.Shown) continue;
    const int height = program.form->height();
    // The three 61x61 buttons sit 65 pixels apart at x 10, 75 and 140, each with its top 70 pixels
    // above the window's bottom edge.
    EXPECT_EQ(buttons.ImagePlay()->geometry(), QRect(10, height - 70, 61, 61));
    EXPECT_EQ(buttons.ImageNext()->geometry(), QRect(75, height - 70, 61, 61));
    EXPECT_EQ(buttons.ImageVolume()->geometry(), QRect(140, height - 70, 61, 61));
  }
}

TEST(MusicButtons, PlayNextVolumeAndTheBalloonNamingTheTrack) {
  RadioFolder folder;
  folder.WriteSettings(5);
  // Six tracks are enough to show the buttons on mode 5.
  RadioProgram program(folder, 6);
  MusicButtons& buttons = program.seat->Buttons();
  const TMyMediaPL& pl = program.seat->Music().Player();
  ASSERT_TRUE(pl.Create);

  buttons.ShowBalloon();
  ASSERT_TRUE(buttons.Balloon().isVisible());
  EXPECT_EQ(buttons.Balloon().Text().toStdString(), program.seat->Music().TrackCaption());
  // The balloon shows the current track's caption and lies wholly above the Play button.
  EXPECT_LT(buttons.Balloon().geometry().bottom(), buttons.ImagePlay()->geometry().top());

  QTest::mouseClick(buttons.ImagePlay(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_TRUE(pl.Play);
  EXPECT_EQ(program.output.Calls.back(), "play " + pl.URL[pl.N - 1]);
  // Clicks at x=50 on the volume image twice reach 60, and a click near its left edge at x=5
  // lowers it to 55.
  QTest::mouseClick(buttons.ImageVolume(), Qt::LeftButton, {}, QPoint(50, 30));
  QTest::mouseClick(buttons.ImageVolume(), Qt::LeftButton, {}, QPoint(50, 30));
  EXPECT_EQ(pl.Volume, 60);
  QTest::mouseClick(buttons.ImageVolume(), Qt::LeftButton, {}, QPoint(5, 30));
  EXPECT_EQ(pl.Volume, 55);
  // Next plays the entry the player now points at, and the balloon's text follows the new track.
  QTest::mouseClick(buttons.ImageNext(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(program.output.Calls.back(), "play " + pl.URL[pl.N - 1]);
  EXPECT_EQ(buttons.Balloon().Text().toStdString(), program.seat->Music().TrackCaption());

  // The track ends: the 500 ms timer moves to another.
  const std::size_t opened = program.output.Calls.size();
  // Marking the playing address finished in the null output is what the timer reacts to. The test
  // waits up to 3 s for a new call and for play to stay on.
  program.output.Finished.insert(pl.URL[pl.N - 1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program.output.Calls.size() > opened; }, 3000));
  EXPECT_TRUE(pl.Play);
}

// The radio here is built directly on the folders, with no main window. The list is written before
// StartUp, and SetUp checks that the radio is then available.
class RadioWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    std::ofstream(folder.Shared / kLocalStationList, std::ios::binary) << kList;
    radio.StartUp(true, false, "", {});
    ASSERT_TRUE(radio.Available());
  }
  QImage Library(const std::string& name) {
    return LoadPngImage(ResourceLocator{folder.Program.path()}, name, kRadioLibrary);
  }

  RadioFolder folder;
  PosixFileSystem files;
  NullAudioOutput output;
  Settings settings;
  // Declared after folder, files and output, because it is built from them and members start in
  // declaration order.
  InternetRadio radio{files, output, folder.Program.path(), folder.Program.path()};
};

TEST_F(RadioWindow, TheFilterTheStationsTheSwitchAndTheVolumeActOnTheRadio) {
  TFormRadio window(radio, settings, ResourceLocator{folder.Program.path()});
  // The filter holds 29 entries: "All" first, and the Czech Republic at index 22.
  EXPECT_EQ(window.ComboBoxFilter()->count(), 29);
  EXPECT_EQ(window.ComboBoxFilter()->itemText(0), "All");
  EXPECT_EQ(window.ComboBoxFilter()->itemText(22), "Czech Republic");
  EXPECT_EQ(window.ListBoxStations()->count(), 4);
  EXPECT_EQ(window.ListBoxStations()->currentRow(), 0);
  EXPECT_EQ(window.LabelStation()->text(), "Tarnel Radio");
  EXPECT_TRUE(SamePicture(window.ImageOnOff()->Surface(), Library("RRADIO_MAINR")));
  // The volume picture starts at 03. Two Plus clicks give 50 and picture 05, so each click moves
  // the volume by 10.
  EXPECT_TRUE(SamePicture(window.ImageVolume()->Surface(), Library("RRADIO_VOLUME03")));

  window.ImageOnOffClick();
  EXPECT_TRUE(radio.Playing());
  EXPECT_TRUE(SamePicture(window.ImageOnOff()->Surface(), Library("RRADIO_MAING")));

  // The Czech filter lists its two stations and plays the first.
  window.ComboBoxFilter()->setCurrentIndex(22);
  // setCurrentIndex alone does not emit activated in Qt, so the test emits it as a user's choice
  // would.
  emit window.ComboBoxFilter()->activated(22);
  ASSERT_EQ(window.ListBoxStations()->count(), 2);
  EXPECT_EQ(window.ListBoxStations()->item(1)->text(), "Radio Brno");
  EXPECT_EQ(window.LabelStation()->text(), "Radio Praha");
  EXPECT_EQ(output.Calls.back(), "play http://st/praha.mp3");

  // Changing the current row alone switches the radio's station and its stream.
  window.ListBoxStations()->setCurrentRow(1);
  EXPECT_EQ(radio.State().Name, "Radio Brno");
  EXPECT_EQ(output.Calls.back(), "play http://st/brno.mp3");

  QTest::mouseClick(window.ButtonPlus(), Qt::LeftButton);
  QTest::mouseClick(window.ButtonPlus(), Qt::LeftButton);
  EXPECT_EQ(radio.State().Volume, 50);
  EXPECT_TRUE(SamePicture(window.ImageVolume()->Surface(), Library("RRADIO_VOLUME05")));
  EXPECT_EQ(output.Calls.back(), "volume 0.50 http://st/brno.mp3");
  // Six Minus clicks from 50 would go below zero, but the volume stops at 0.
  for (int i = 0; i < 6; ++i)
    QTest::mouseClick(window.ButtonMinus(), Qt::LeftButton);
  EXPECT_EQ(radio.State().Volume, 0);
  EXPECT_TRUE(SamePicture(window.ImageVolume()->Surface(), Library("RRADIO_VOLUME00")));
}

TEST_F(RadioWindow, AListOfCommentsOnlyShowsNoStationAndPlaysNothing) {
  // The list is replaced with comment lines only, after SetUp has started the radio on kList. The
  // window opened afterwards lists nothing, and nothing plays.
  std::ofstream(folder.Shared / kLocalStationList, std::ios::binary) << "# nothing\r\n#here\r\n";
  radio.Toggle();
  TFormRadio window(radio, settings, ResourceLocator{folder.Program.path()});
  EXPECT_EQ(window.ListBoxStations()->count(), 0);
  EXPECT_FALSE(radio.Playing());
  EXPECT_EQ(output.OpenStreams(), 0);
}

}  // namespace
}  // namespace tarnel
