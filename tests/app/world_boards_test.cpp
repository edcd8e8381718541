// The world lists in the real window against a real club server: the main menu's globe in every
// window mode, "Top Ten" in both looks, the boards' pause, and a local cycle of twenty games that
// reaches the desktop board through the write window and then shows in the world window with its
// place.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "app/account_seat.h"
#include "app/t_form1.h"
#include "app/world_boards_panel.h"
#include "app_test_support.h"
#include "online/club_connection.h"
#include "online/windows/t_form_server_read.h"
#include "online/windows/t_form_server_write.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/t_form_top_ten.h"
#include "server/club_server_process.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

// Fixture that runs the real window with an optional club server; `onWrite`, `onRead` and
// `configure` let a test act inside dialogs and replace services.
class WorldBoardsPlay : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }

  // The server keeps its files in a "club" folder beside the program folder; `extraConfig` is
  // added to its configuration, as in "pause_boards = yes\n". `club` gives the tests their own
  // connection to the same server.
  void StartServer(const std::string& extraConfig = "") {
    server = std::make_unique<test::ClubServerProcess>(folder.path().parent_path() / "club",
                                                       extraConfig);
    club = std::make_unique<ClubConnection>(server->Base());
  }

  // `purple` selects the decorated dialogs and `windowMode` the window size; each call writes
  // fresh settings and replaces `form`, destroying the earlier window.
  TForm1& Start(bool purple, int windowMode = 1) {
    // The decorated look draws from the design library beside the program.
    std::error_code ec;
    // The error_code overload keeps a failed copy from throwing, and overwrite_existing lets a
    // second Start in one test copy again.
    std::filesystem::copy_file(build::ProgramFolder() / kGraphicsLibrary, folder / kGraphicsLibrary,
                               std::filesystem::copy_options::overwrite_existing, ec);
    Settings settings;
    settings.FlyCards = false;
    settings.HandSizeOption = 10;
    settings.WindowMode = windowMode;
    settings.PurpleDialogs = purple;
    // The design library's bursts on every card and button only slow the play down here.
    settings.SaluteCards = false;
    settings.SaluteButtons = false;
    settings.LastTypedName = "Vera";  // the Passport is read only after a typed name
    settings.PassportNick = "Vera";
    settings.PassportCity = "Omsk";
    settings.PassportCountry = "1-046";
    settings.PassportSex = "W";
    // Settings go into the program folder before the window is built, so it starts with them.
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    // Without StartServer the window keeps whatever club server TestServices gives it.
    if (server) services.ClubServer = server->Base();
    // `configure` runs before RunDialog and RunPlayerDialog are set below, so a test hook cannot
    // replace those two.
    if (configure) configure(services);
    // Records each dialog's class name in the order shown, lets the matching hook act on it, then
    // rejects it.
    services.RunDialog = [this](QDialog& dialog) {
      shownDialogs.push_back(dialog.metaObject()->className());
      if (auto* write = qobject_cast<TFormServerWrite*>(&dialog); write && onWrite) onWrite(*write);
      if (auto* read = qobject_cast<TFormServerRead*>(&dialog); read && onRead) onRead(*read);
      return int(QDialog::Rejected);
    };
    // For a stored member (SelectedPlayer up to 5) the member line's password is decoded, so "pw"
    // matches a returning Vera; a higher value is treated as a new player with no stored password.
    services.RunPlayerDialog = [](const PlayerDialogInput& input, std::optional<std::string>&) {
      const std::string stored = input.SelectedPlayer <= 5
                                     ? *DecodePassword(MemberPasswordText(input.MemberLine))
                                     : std::string();
      const PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, stored);
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    // An empty score dialog lets rounds end without a window opening.
    form->Table().OpenScoreDialog = [](const TCount&) {};
    return *form;
  }

  ProgramFolder folder{"Tarnel"};
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::unique_ptr<test::ClubServerProcess> server;
  std::unique_ptr<ClubConnection> club;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> shownDialogs;
  std::function<void(TFormServerWrite&)> onWrite;
  std::function<void(TFormServerRead&)> onRead;
  std::function<void(ProgramServices&)> configure;  // hooks a test puts in
};

// Each pass builds a new window in the next mode; the last one, in mode 5, is shown again for the
// click at the end.
TEST_F(WorldBoardsPlay, TheGlobeStandsBesideTheMenuInEveryWindowModeAndOpensTheWorldWindow) {
  StartServer();
  for (const int mode : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(mode);
    TForm1& window = Start(false, mode);
    ASSERT_EQ(window.Session().settings.WindowMode, mode);
    PictureBox& globe = window.WorldBoards().Globe();
    ASSERT_TRUE(globe.isVisible());
    EXPECT_EQ(globe.toolTip(), QWord(rows::kWorldTopTen, kEnglish));
    // The globe lies wholly inside the window.
    EXPECT_TRUE(window.rect().contains(globe.geometry()));
    EXPECT_GE(globe.width(), 56);
    // Clear of every button of the menu and of the account's picture.
    std::vector<QWidget*> others{window.NewPlayerButton(), window.TopTenButton(),
                                 window.HistoryButton(), &window.Account().Indicator()};
    for (int slot = 1; slot <= 5; ++slot)
      others.push_back(window.MemberButton(slot));
    for (QWidget* other : others)
      EXPECT_FALSE(globe.geometry().intersects(other->geometry()))
          << other->metaObject()->className();
    // It shows the globe, not the bare background.
    const QImage& surface = globe.Surface();
    // The centre pixel differing from the background at the same spot shows the globe is drawn
    // there.
    EXPECT_NE(
        surface.pixel(surface.width() / 2, surface.height() / 2),
        window.Background().pixel(globe.x() + globe.width() / 2, globe.y() + globe.height() / 2));
    // Hidden before the next Start replaces it, and shown again after the loop.
    window.hide();
  }

  // The plain look opens on the club chosen last in the run: the desktop one first.
  int opened = 0;
  onRead = [&](TFormServerRead& read) {
    ++opened;
    EXPECT_FALSE(read.Decorated());
    EXPECT_EQ(read.Club(), BoardClub::Desktop);
    EXPECT_TRUE(read.TopRead());
  };
  cues.played.clear();
  form->show();
  // The click lands at (10, 10), inside the globe, which is at least 56 pixels wide.
  QTest::mouseClick(&form->WorldBoards().Globe(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(opened, 1);
  // Opening the world window plays the "WOpenFo" cue once.
  EXPECT_EQ(cues.played, std::vector<std::string>{"WOpenFo"});
}

// Classic dialogs open the local Top Ten dialog; purple ones open the club's world window on the
// board that matches the play mode.
TEST_F(WorldBoardsPlay, TopTenKeepsTheLocalDialogInTheClassicLookAndShowsTheClubsBoardInTheOther) {
  StartServer();
  int board = 0;
  onRead = [&board](TFormServerRead& read) {
    EXPECT_TRUE(read.Decorated());
    board = read.Board();
    // The club files' top tens; nobody has played the tournament.
    EXPECT_EQ(read.View().Lines.size(), board == kBoardTournament ? 0u : 10u);
  };
  {
    TForm1& window = Start(false);
    QTest::mouseClick(window.TopTenButton(), Qt::LeftButton);
    // Class names include the namespace, as metaObject reports them.
    EXPECT_EQ(shownDialogs, std::vector<std::string>{"tarnel::TFormTopTen"});
  }
  shownDialogs.clear();
  TForm1& window = Start(true);
  QTest::mouseClick(window.TopTenButton(), Qt::LeftButton);
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"tarnel::TFormServerRead"});
  EXPECT_EQ(board, kBoardLocalGames);
  // Switching to network mode moves the Top Ten button from the local games board to the net games
  // board.
  window.Session().settings.NetworkMode = true;
  QTest::mouseClick(window.TopTenButton(), Qt::LeftButton);
  EXPECT_EQ(board, kBoardNetGames);
  // The tournament's entry point opens board 5.
  EXPECT_TRUE(window.WorldBoards().OpenTournamentBoard());
  EXPECT_EQ(board, kBoardTournament);
}

// When every world hook is set, no dialog goes through RunDialog.
TEST_F(WorldBoardsPlay, EachWorldWindowCanBeReplacedByItsHook) {
  StartServer();
  std::vector<int> boards;
  int passports = 0;
  std::vector<long long> scores;
  configure = [&](ProgramServices& services) {
    services.RunWorldTopTen = [&](WorldSelection&, int board) { boards.push_back(board); };
    services.RunPassportDialog = [&](Settings& settings) {
      ++passports;
      EXPECT_EQ(settings.PassportNick, "Vera");
    };
    services.RunServerWrite = [&](long long score) { scores.push_back(score); };
  };
  TForm1& window = Start(true);
  QTest::mouseClick(&window.WorldBoards().Globe(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(window.TopTenButton(), Qt::LeftButton);
  window.WorldBoards().EditPassport(&window);
  window.OfferCycleScore(1230);
  // The globe asks for board 0 and Top Ten for the local games board.
  EXPECT_EQ(boards, (std::vector<int>{0, kBoardLocalGames}));
  EXPECT_EQ(passports, 1);
  EXPECT_EQ(scores, std::vector<long long>{1230});
  EXPECT_TRUE(shownDialogs.empty());
}

// The configured pause reaches the window through the club's addresses, which arrive only after
// start.
TEST_F(WorldBoardsPlay, PausedBoardsKeepTheWindowClosedWithTheirMessage) {
  StartServer("pause_boards = yes\n");
  TForm1& window = Start(true);
  // Waits up to 5000 ms for the account's club addresses to report the boards disabled.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !window.Account().Club().Addresses().BoardsEnabled; }, 5000));
  QTest::mouseClick(&window.WorldBoards().Globe(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(shownDialogs.empty());
  ASSERT_FALSE(messages.shown.empty());
  // The pause is shown as an information message, kind 'i'.
  EXPECT_EQ(messages.shown.back().Kind, 'i');
  EXPECT_EQ(messages.shown.back().Text, QWord(rows::kWorldTopTenUnavailable, kEnglish));
}

TEST_F(WorldBoardsPlay, ACycleOfTwentyGamesGoesToTheDesktopBoardAndShowsThereWithItsPlace) {
  StartServer();
  // Whatever the cycle scores, it lands between these two.
  BoardClient boards(club->Transport(), club->Addresses());
  // Entries at 9000 and -9000 bracket any cycle score, so Vera is expected in second place on a
  // board of three.
  ASSERT_GT(boards.WriteBoard({kDesktopBoard, "Bob", "Oslo", "3-034", 9000, 'M'}), 0);
  ASSERT_GT(boards.WriteBoard({kDesktopBoard, "Zed", "Reno", "4-003", -9000, 'M'}), 0);

  TForm1& window = Start(true);
  // Sum of the twenty games' scores; the write window checks its score field against it.
  long long cycleScore = 0;
  QString placeShown;
  onWrite = [&](TFormServerWrite& write) {
    EXPECT_EQ(write.ScoreValue()->text(), QString::number(cycleScore));
    EXPECT_EQ(write.NickValue()->text(), "Vera");
    ASSERT_TRUE(write.SendButton()->isEnabled());
    QTest::mouseClick(write.SendButton(), Qt::LeftButton);
    EXPECT_TRUE(write.Sent());
    // Stays empty until the write window runs, which the check inside the loop relies on.
    placeShown = write.PlaceValue()->text();
  };
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  // After each of the first nineteen games, member button 1 starts the next game for the same
  // player.
  for (int game = 1; game <= 20; ++game) {
    ASSERT_TRUE(window.Session().screen.GameActive()) << "game " << game;
    testing::PlayUntil(window, [] { return false; });
    if (window.Table().Button7()->isEnabled())
      QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);
    cycleScore += window.Table().State().GameScore;
    // Only the twentieth game's end offers the score.
    EXPECT_TRUE(placeShown.isEmpty());
    QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
    ASSERT_TRUE(window.Session().screen.MenuShowing());
    if (game < 20) QTest::mouseClick(window.MemberButton(1), Qt::LeftButton);
  }
  // Over the whole cycle only the end-of-game dialog and the write window are shown.
  EXPECT_EQ(shownDialogs,
            (std::vector<std::string>{"tarnel::TFormEndGame", "tarnel::TFormServerWrite"}));
  EXPECT_EQ(placeShown, "2");
  BoardList own;
  // `own[0]` is the entry for Vera from Omsk that the send just wrote.
  ASSERT_TRUE(boards.ReadAround(kDesktopBoard, "Vera", "Omsk", own));
  EXPECT_EQ(own[0].Score, cycleScore);
  EXPECT_EQ(own[0].Place, 2);
  EXPECT_EQ(own[0].Country, "1-046");

  // The world window opens on the desktop board with the cycle in its place.
  bool read = false;
  // The board lists Bob, Vera and Zed in place order, so Vera is the middle line; places are shown
  // with a trailing dot.
  onRead = [&](TFormServerRead& world) {
    read = true;
    EXPECT_EQ(world.Board(), kBoardWindowsScore);
    const WorldBoardView& view = world.View();
    ASSERT_EQ(view.Lines.size(), 3u);
    EXPECT_EQ(view.Lines[1].Nick, "Vera");
    EXPECT_EQ(view.Lines[1].Place, "2.");
    EXPECT_EQ(view.Lines[1].Value, std::to_string(cycleScore));
    ASSERT_EQ(view.Own.size(), 1u);
    EXPECT_EQ(view.Own[0].Place, "2.");
    EXPECT_EQ(view.Size, 3);
  };
  QTest::mouseClick(&window.WorldBoards().Globe(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(read);
}

}  // namespace
}  // namespace tarnel
