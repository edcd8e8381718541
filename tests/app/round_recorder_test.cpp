// Round recording on the real window: one GIF per round of a game, the frames the window showed,
// the recording date formats that stay for the run, the recordings left unfinished by leaving
// or closing, and a folder or file that cannot be written.
#include "app/round_recorder_seat.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <regex>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/file_system_test_support.h"
#include "platform/picture_codecs.h"
#include "platform/sound_cues.h"
#include "records/history_file.h"
#include "ui/messages/user_messages.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/recording_frames.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

class Recording : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }

  TForm1& Start(bool saveGif, int gifSource = 1) {
    Settings settings;
    settings.FlyCards = false;
    settings.HandSizeOption = 10;  // short rounds
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    services.RunPlayerDialog = [](const PlayerDialogInput& input, std::optional<std::string>&) {
      const PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, {});
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    form->Table().OpenScoreDialog = [](const TCount&) {};
    Settings& live = form->Session().settings;
    live.SaveGif = saveGif;
    live.GifSource = gifSource;
    live.GifDelay = 700;
    return *form;
  }

  RoundRecorderSeat& Recorder() { return form->Table().Recorder(); }
  const TTableState& State() { return form->Table().State(); }
  std::filesystem::path Gifs() const { return folder / kGifFolderName; }
  std::vector<std::filesystem::path> GifFiles() const {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Gifs(), ec))
      found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
  }
  bool RoundScored() {
    return State().TurnState == kTurnNextRound || State().TurnState == kTurnGameDone;
  }
  // Plays to the end of the round; before every step TimerGIF's tick takes its frame.
  void PlayRound() {
    testing::PlayUntil(*form, [this] {
      if (Recorder().Recording()) Recorder().AddFrame();
      return RoundScored();
    });
  }

  ProgramFolder folder;
  testing::FaultyFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  std::unique_ptr<TForm1> form;
};

TEST_F(Recording, EachRoundGivesOneFileAndTheDateFormatStaysSwitched) {
  TForm1& window = Start(true);
  const std::string before = window.Session().formats.ShortDate;
  EXPECT_EQ(before, kDefaultShortDateFormat);
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  // The deal is the first frame; TimerGIF runs at 100 ms.
  EXPECT_TRUE(Recorder().Recording());
  EXPECT_EQ(Recorder().TimerGIF().interval(), 100);
  EXPECT_EQ(Recorder().Animation().GifFrameCount(), 1);
  // Ticks while nothing changes add nothing: a pause is one frame.
  for (int tick = 0; tick < 3; ++tick)
    Recorder().AddFrame();
  EXPECT_EQ(Recorder().Animation().GifFrameCount(), 1);

  int rounds = 0;
  std::vector<int> frameCounts;
  while (!State().GameOver && rounds < 20) {
    PlayRound();
    ++rounds;
    // The round's file is written as soon as it is scored, and the recording stops.
    EXPECT_FALSE(Recorder().Recording());
    ASSERT_EQ(GifFiles().size(), std::size_t(rounds)) << "round " << rounds;
    EXPECT_EQ(Recorder().LastFile().parent_path(), Gifs());
    EXPECT_TRUE(std::regex_match(Recorder().LastFile().filename().string(),
                                 std::regex(R"(\d{4}\.\d\d\.\d\d-\d\d\.\d\d\.\d\d(-\d+)?\.gif)")))
        << Recorder().LastFile();
    const std::string bytes = folder.Read((kGifFolderName + std::string("/")) +
                                          Recorder().LastFile().filename().string());
    const std::optional<Animation> gif =
        DecodeGif(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(gif) << Recorder().LastFile();
    EXPECT_EQ(gif->Width, window.width());
    EXPECT_EQ(gif->Height, window.height());
    // The deal, the frames between the steps, the scored round: 5 s on the last.
    ASSERT_GE(gif->Frames.size(), 10u);
    frameCounts.push_back(static_cast<int>(gif->Frames.size()));
    EXPECT_EQ(gif->Frames.front().DelayMs, 700);
    EXPECT_EQ(gif->Frames.back().DelayMs, kLastFrameDelayMs);
    if (State().TurnState == kTurnGameDone) break;
    QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);  // "Next Round"
    EXPECT_TRUE(Recorder().Recording());
  }
  ASSERT_EQ(State().TurnState, kTurnGameDone);
  EXPECT_TRUE(messages.shown.empty());

  // Once a round has been recorded, the program writes its dates as "yyyy mm dd": the history
  // line of this game has one.
  EXPECT_EQ(window.Session().formats.ShortDate, "yyyy mm dd");
  EXPECT_EQ(window.Session().formats.LongTime, "hh nn ss");
  QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);  // "To sum up of game"
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);  // "Exit to menu"
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  const HistoryParse history = ParseHistoryFile(folder.Read("History/" + HistoryFileName(1)));
  ASSERT_EQ(history.RecordCount, 1);
  EXPECT_TRUE(std::regex_match(SplitHistoryLine(history.RecordLines[0]).Date,
                               std::regex(R"(\d{4} \d\d \d\d)")))
      << SplitHistoryLine(history.RecordLines[0]).Date;
  // Finishing the game records no further round.
  EXPECT_EQ(GifFiles().size(), std::size_t(rounds));
}

// Leaving or closing in the middle of a round writes what was recorded; with SaveGif off
// nothing is recorded at all.
struct LeaveCase {
  const char* Name;
  bool SaveGif;
  bool Close;
  int GifSource;
};

class LeavingARound : public Recording, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingARound, WritesTheRoundSoFarOnlyWhenRecording) {
  const LeaveCase c = GetParam();
  TForm1& window = Start(c.SaveGif, c.GifSource);
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  EXPECT_EQ(Recorder().Recording(), c.SaveGif);
  int steps = 0;
  testing::PlayUntil(window, [&] {
    if (Recorder().Recording()) Recorder().AddFrame();
    return ++steps > 6;
  });
  const int frames = Recorder().Animation().GifFrameCount();
  EXPECT_EQ(frames > 1, c.SaveGif);
  messages.answers = {true};
  if (c.Close)
    window.close();
  else
    window.QuitClick();
  if (!c.Close) {
    EXPECT_FALSE(window.Session().screen.GameActive());
  }
  EXPECT_FALSE(Recorder().Recording());
  if (!c.SaveGif) {
    EXPECT_FALSE(std::filesystem::exists(Gifs()));
    return;
  }
  ASSERT_EQ(GifFiles().size(), 1u);
  const std::string bytes =
      folder.Read(std::string(kGifFolderName) + "/" + GifFiles()[0].filename().string());
  const std::optional<Animation> gif =
      DecodeGif(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(gif);
  EXPECT_EQ(static_cast<int>(gif->Frames.size()), frames);
  // The screen's contents take in the window's frame.
  EXPECT_EQ(gif->Width, c.GifSource == 2 ? window.frameGeometry().width() : window.width());
  EXPECT_EQ(gif->Height, c.GifSource == 2 ? window.frameGeometry().height() : window.height());
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingARound,
                         ::testing::Values(LeaveCase{"QuitRecording", true, false, 1},
                                           LeaveCase{"CloseRecording", true, true, 1},
                                           LeaveCase{"QuitScreenContents", true, false, 2},
                                           LeaveCase{"QuitNotRecording", false, false, 1},
                                           LeaveCase{"CloseNotRecording", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordingFrame, PicturesTheClientAreaOrTheWindowInItsFrame) {
  testing::App();
  QWidget window;
  window.setGeometry(100, 80, 64, 48);
  window.setAutoFillBackground(true);
  QPalette look = window.palette();
  look.setColor(QPalette::Window, QColor(10, 200, 30));
  window.setPalette(look);
  window.show();
  testing::Spin();
  const QImage client = GrabRecordingFrame(window, 1);
  ASSERT_EQ(client.size(), QSize(64, 48));
  EXPECT_EQ(client.format(), QImage::Format_RGB32);
  EXPECT_EQ(client.pixel(5, 5), qRgb(10, 200, 30));
  const QImage screen = GrabRecordingFrame(window, 2);
  ASSERT_EQ(screen.size(), window.frameGeometry().size());
  const QPoint inside = window.geometry().topLeft() - window.frameGeometry().topLeft();
  EXPECT_EQ(screen.copy(QRect(inside, client.size())), client);
}

TEST_F(Recording, AFolderOrFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  TForm1& window = Start(true);
  // "GIFGame" is taken by a file: the folder cannot be made.
  folder.Write(kGifFolderName, "not a folder");
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  PlayRound();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'e');
  EXPECT_TRUE(messages.shown[0].Text.startsWith(QWord(rows::kCantCreateGifFolder, 0)))
      << messages.shown[0].Text.toStdString();
  EXPECT_TRUE(messages.shown[0].Text.contains(QString::fromStdString(Gifs().string())));
  EXPECT_FALSE(Recorder().Recording());
  EXPECT_TRUE(window.Session().screen.GameActive());
  ASSERT_TRUE(window.Table().Button7()->isEnabled());

  // The next round is recorded again; now its file cannot be written.
  std::filesystem::remove(Gifs());
  if (State().TurnState == kTurnGameDone) return;
  QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);
  ASSERT_TRUE(Recorder().Recording());
  files.FailWrites = true;
  PlayRound();
  files.FailWrites = false;
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(messages.shown[1].Text.startsWith(QWord(rows::kCantSaveGif, 0)))
      << messages.shown[1].Text.toStdString();
  EXPECT_TRUE(GifFiles().empty());
  EXPECT_FALSE(Recorder().Recording());
  EXPECT_TRUE(window.Table().Button7()->isEnabled());
}

}  // namespace
}  // namespace tarnel
