// The menu music in the window: the song file, the loop, the game's stop and the menu's return,
// the music switch, and the message when the file cannot be written.
#include "app/menu_music.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/audio_output.h"
#include "platform/file_system_test_support.h"
#include "platform/resource_archive.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;
using testing::Spin;

// Timer2Step is tried as a pure function of three flags (title or menu showing, music switched on,
// song playing); the table covers seven of their eight combinations.
TEST(MenuMusicRules, FileNameAndTimer2) {
  EXPECT_EQ(MusicFileName(), "temp33_25.mid");
  struct Case {
    bool TitleOrMenu, MusicOn, Playing;
    MusicStep Step;
  } cases[] = {
      {true, true, false, MusicStep::Start},  // the song ended: it loops
      {true, true, true, MusicStep::Nothing},
      {false, true, false, MusicStep::Nothing},  // a game runs: no music
      {false, true, true, MusicStep::Nothing},
      {true, false, true, MusicStep::Stop},  // switched off
      {false, false, true, MusicStep::Stop},
      {true, false, false, MusicStep::Nothing},
  };
  // Streaming the flags names a failing row, e.g. "110" for the title showing, music on and no
  // song playing.
  for (const Case& c : cases)
    EXPECT_EQ(Timer2Step(c.TitleOrMenu, c.MusicOn, c.Playing), c.Step)
        << c.TitleOrMenu << c.MusicOn << c.Playing;
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    // MenuMusic writes the song into folder/tmp, so the directory must exist before Start builds
    // it.
    std::filesystem::create_directory(folder / "tmp");
  }

  TForm1& Start() {
    ProgramServices services = TestServices(folder, messages, cues, files);
    // The player dialog is answered with a fixed admission for "Vera", so New Player reaches a
    // game without showing a dialog.
    services.RunPlayerDialog = [](const PlayerDialogInput&, std::optional<std::string>& typed) {
      typed = "Vera";
      return std::optional<Admission>(
          Admission{"Vera                ", EncodePassword("q    "), "  0", "     0", ""});
    };
    form = std::make_unique<TForm1>(services);
    // MenuMusic is built after the window and before show, so the start-up play reaches
    // NullAudioOutput, whose Calls record each request in order.
    music = std::make_unique<MenuMusic>(*form, output, folder / "tmp");
    form->show();
    Spin();
    return *form;
  }

  // The expected bytes come straight from the "MidiSong" resource of Tarnel.res.
  std::string Song() const {
    auto archive = ResourceArchive::Open(folder / "Tarnel.res");
    auto song = archive->Read("MidiSong", ResourceKind::Midi);
    return std::string(song->begin(), song->end());
  }
  std::string SongFile() const { return (folder / "tmp" / "temp33_25.mid").string(); }
  void WriteMusicOff() {
    Settings off;
    off.MusicOn = false;
    // The switch is saved off before Start, so the window reads it at start-up.
    SaveSettings(files, folder / SettingsFileName, off, {});
  }

  ProgramFolder folder;
  // FailWrites on this file system makes its writes fail.
  testing::FaultyFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  NullAudioOutput output;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<MenuMusic> music;
};

TEST_F(Music, PlaysFromStartUpLoopsInTheMenuAndRestsDuringAGame) {
  TForm1& window = Start();
  EXPECT_EQ(folder.Read("tmp/temp33_25.mid"), Song());
  // Exactly one play request at start-up.
  EXPECT_EQ(output.Calls, std::vector<std::string>{"music " + SongFile()});
  EXPECT_TRUE(music->Timer2().isActive());
  EXPECT_EQ(music->Timer2().interval(), 1000);

  // EndMusic leaves the output with no song playing, so the next tick on the title screen takes
  // the Start step and plays again.
  output.EndMusic();  // the song reached its end on the title screen
  music->Timer2Timer();
  EXPECT_TRUE(output.MusicPlaying());
  window.LeaveTitle();

  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  EXPECT_FALSE(output.MusicPlaying());
  // During a game the tick leaves the music silent although no song plays.
  music->Timer2Timer();
  EXPECT_FALSE(output.MusicPlaying());

  // Answering the quit question yes returns to the menu, which plays again, so Calls hold play,
  // loop, the stop at the game's start, and the menu's play.
  messages.answers = {true};
  window.QuitClick();
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_TRUE(output.MusicPlaying());
  const std::vector<std::string> expected = {"music " + SongFile(), "music " + SongFile(),
                                             "stop music", "music " + SongFile()};
  EXPECT_EQ(output.Calls, expected);

  // A save during the run (a like, the first start's report) leaves the playing song's file.
  window.SaveProgramSettings();
  EXPECT_EQ(folder.Read("tmp/temp33_25.mid"), Song());

  // Closing stops the music and takes the file away with the settings' save.
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(output.MusicPlaying());
  EXPECT_FALSE(folder.Has("tmp/temp33_25.mid"));
}

TEST_F(Music, TheMusicSwitchAppliesAtOnce) {
  WriteMusicOff();
  TForm1& window = Start();
  // With the switch off the file is still written, but no request reaches the output.
  EXPECT_TRUE(folder.Has("tmp/temp33_25.mid"));  // written, not played
  EXPECT_TRUE(output.Calls.empty());
  music->Timer2Timer();
  EXPECT_FALSE(output.MusicPlaying());

  window.Session().settings.MusicOn = true;
  // MusicSwitched plays or stops at once, without waiting for the next tick.
  music->MusicSwitched();
  EXPECT_TRUE(output.MusicPlaying());
  window.Session().settings.MusicOn = false;
  music->MusicSwitched();
  EXPECT_FALSE(output.MusicPlaying());
}

TEST_F(Music, AStaleFileIsReplacedAndAnUnwritableOneIsReported) {
  // A file already at the song's name with other content is overwritten at start-up.
  folder.Write("tmp/temp33_25.mid", "an older song");
  Start();
  EXPECT_EQ(folder.Read("tmp/temp33_25.mid"), Song());
  EXPECT_TRUE(messages.shown.empty());
  // The window and the music go before the second Start, so a new MenuMusic writes the file again.
  form->close();
  form.reset();
  music.reset();

  output.Calls.clear();
  // With writes failing, one 'i' message is shown, no play is requested and Timer2 is never
  // started.
  files.FailWrites = true;
  Start();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'i');
  EXPECT_EQ(messages.shown[0].Text, "Can`t create music file!");
  EXPECT_TRUE(output.Calls.empty());
  EXPECT_FALSE(music->Timer2().isActive());
}

}  // namespace
}  // namespace tarnel
