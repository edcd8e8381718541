// The online account in the real window against a real club server on a free loopback port: the
// automatic log-in at start-up, the indicator, the account player's button, a rated game played
// to its end and one abandoned, as the server, the history and the menu then show them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/account_seat.h"
#include "app/game_table.h"
#include "app/statistics_panel.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "club/address_cipher.h"
#include "online/club_connection.h"
#include "online/online_account.h"
#include "online/rated_play.h"
#include "online/statistics.h"
#include "online/user_file.h"
#include "online/windows/stat_indicator.h"
#include "online/windows/t_f_acc1.h"
#include "online/windows/t_f_acc1_pages.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/history_file.h"
#include "server/club_server_process.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

class AccountPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    server = std::make_unique<test::ClubServerProcess>(folder.path().parent_path() / "club");
    club = std::make_unique<ClubConnection>(server->Base());
  }

  void CreateMember(const std::string& nick, const std::string& pw) {
    OnlineAccount a;
    TypeNick(a, nick);
    TypePassword(a, pw);
    a.CurrentUser.City = "Reno";
    a.CurrentUser.EMail = "v@x.us";
    ASSERT_EQ(CreateAccount(a, club->Client(), false, "01.02.2026"), CreateResult::Created);
  }

  // `realWindow`: the account window is the real TFAcc1, driven by `inWindow` when it opens.
  TForm1& Start(bool realWindow = false) {
    Settings settings;
    settings.FlyCards = false;
    if (configure) configure(settings);
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.ClubServer = server->Base();
    services.RunDialog = [this](QDialog& dialog) {
      shownDialogs.push_back(dialog.metaObject()->className());
      if (auto* account = qobject_cast<TFAcc1*>(&dialog); account && inWindow) {
        ++windowsOpened;
        inWindow(*account);
      }
      return int(QDialog::Rejected);
    };
    // The account window as the member uses it before a rated game: log in, tick rated play.
    if (!realWindow)
      services.RunAccountWindow = [this](OnlineAccount& a, AccountClient& client) {
        ++windowsOpened;
        OpenAccountWindow(a, client);
        if (a.AccountState == kNotLoggedIn) LogIn(a, client);
        SetRatedPlayBox(a, tickRated);
      };
    form = std::make_unique<TForm1>(services);
    form->Account().SetWait([](std::chrono::milliseconds) {});
    form->show();
    testing::Spin();
    form->LeaveTitle();
    form->Table().OpenScoreDialog = [](const TCount&) {};
    return *form;
  }

  // Plays the running game until it is over, summing it up when the last round asks.
  static void PlayToTheEnd(TForm1& window) {
    testing::PlayUntil(window, [] { return false; });
    if (window.Table().Button7()->isEnabled())
      QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);
  }

  TQelGame ServerRecord(const std::string& nick, const std::string& pw) {
    TQelGame game;
    EXPECT_TRUE(club->Client().ReadGameRecord(nick, pw, game));
    return game;
  }

  ProgramFolder folder{"Tarnel"};
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::unique_ptr<test::ClubServerProcess> server;
  std::unique_ptr<ClubConnection> club;
  std::unique_ptr<TForm1> form;
  std::function<void(TFAcc1&)> inWindow;
  std::function<void(Settings&)> configure;  // the settings file the program starts with
  int windowsOpened = 0;
  std::vector<std::string> shownDialogs;
  bool tickRated = true;
};

TEST_F(AccountPlay, ARatedGameMovesTheRatingOnTheServerAndAnAbandonedOneStaysProvisional) {
  CreateMember("vera", "secret");
  {
    OnlineAccount earlier;
    TypeNick(earlier, "vera");
    TypePassword(earlier, "secret");
    ASSERT_TRUE(SaveUserFile(earlier, files, folder.path()));
  }
  TForm1& window = Start();
  OnlineAccount& a = window.Session().online;
  ASSERT_EQ(a.AccountState, kLoggedIn) << "no automatic log-in";
  EXPECT_EQ(window.Account().Indicator().toolTip(),
            QWord(rows::kLoggedIn, window.Session().settings.LanguageIndex));
  EXPECT_TRUE(window.MemberButton(5)->text().startsWith("vera"))
      << window.MemberButton(5)->text().toStdString();

  // The account player's button: the window, then the provisional write, then the game.
  QTest::mouseClick(window.MemberButton(5), Qt::LeftButton);
  ASSERT_EQ(windowsOpened, 1);
  ASSERT_TRUE(window.Session().screen.GameActive());
  EXPECT_EQ(a.AccountState, kRatedPlay);
  EXPECT_EQ(window.Session().account.SelectedPlayer, kAccountPlayer);
  EXPECT_EQ(window.Table().State().GameNo, 1);
  {
    const TQelGame provisional = ServerRecord("vera", "secret");
    EXPECT_EQ(provisional.Kon, 1);
    EXPECT_NEAR(provisional.Rating, -999.95, 1e-9);
  }

  PlayToTheEnd(window);
  const TTableState& state = window.Table().State();
  ASSERT_TRUE(state.GameOver);
  const int score = state.GameScore;
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_EQ(a.AccountState, kLoggedIn) << "every rated game starts again from the button";

  const TQelGame after = ServerRecord("vera", "secret");
  EXPECT_EQ(after.Kon, 1);
  EXPECT_EQ(after.KonL, 1);
  EXPECT_EQ(after.Score, score);
  EXPECT_NEAR(after.Rating, score + 0.05, 1e-6);
  EXPECT_EQ(club->Client().ReadPlace(after.Rating), 1);

  const HistoryParse parsed = ParseHistoryFile(folder.Read("History/" + HistoryFileName(1)));
  ASSERT_TRUE(parsed.Intact);
  ASSERT_EQ(parsed.RecordCount, 1);
  const HistoryRow row = SplitHistoryLine(parsed.RecordLines[0]);
  EXPECT_EQ(row.Kind, 'A');
  EXPECT_EQ(row.Player.substr(0, 4), "vera");
  EXPECT_EQ(row.Rating, FormatHistoryRating(after.Rating));

  // A second rated game left for the menu: the server keeps -1000 for it.
  QTest::mouseClick(window.MemberButton(5), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  EXPECT_EQ(window.Table().State().GameNo, 2);
  messages.answers.push_back(true);  // "You want to leave in the main menu?"
  window.QuitClick();
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_EQ(a.AccountState, kLoggedIn);
  const TQelGame abandoned = ServerRecord("vera", "secret");
  EXPECT_EQ(abandoned.Kon, 2);
  EXPECT_EQ(abandoned.KonL, 0);
  EXPECT_EQ(abandoned.Score, 0);
  EXPECT_NEAR(abandoned.Rating, (score - 1000) / 2.0 + 2 / 20.0, 1e-6);
}

TEST_F(AccountPlay, TheIndicatorLogsInWithoutRatedPlayAndAClubThatIsGoneLogsOut) {
  CreateMember("vera", "secret");
  TForm1& window = Start();
  OnlineAccount& a = window.Session().online;
  const int language = window.Session().settings.LanguageIndex;
  // No user file: the program starts logged out and the fifth row is the club's.
  ASSERT_EQ(a.AccountState, kNotLoggedIn);
  EXPECT_EQ(window.Account().Indicator().toolTip(), QWord(rows::kNotLoggedIn, language));
  const QString memberRow = window.MemberButton(5)->text();

  TypeNick(a, "vera");
  TypePassword(a, "secret");
  QTest::mouseClick(&window.Account().Indicator(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(windowsOpened, 1);
  EXPECT_FALSE(a.RatedPlayAllowed) << "the indicator opens the window without rated play";
  EXPECT_EQ(a.AccountState, kLoggedIn);
  EXPECT_EQ(window.Account().Indicator().toolTip(), QWord(rows::kLoggedIn, language));
  EXPECT_NE(window.MemberButton(5)->text(), memberRow);
  EXPECT_TRUE(window.MemberButton(5)->text().startsWith("vera"));

  // The club goes away: the provisional write cannot be made, three times over.
  server->Stop(SIGTERM);
  const std::size_t cuesBefore = cues.played.size();
  QTest::mouseClick(window.MemberButton(5), Qt::LeftButton);
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_EQ(a.AccountState, kNotLoggedIn);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().Text, QWord(rows::kCouldNotConnect, language));
  EXPECT_EQ(window.Account().Indicator().toolTip(), QWord(rows::kNotLoggedIn, language));
  EXPECT_EQ(window.MemberButton(5)->text(), memberRow);
  EXPECT_EQ(std::count(cues.played.begin() + cuesBefore, cues.played.end(), "WWrongs"), 0)
      << "the record could not even be read: no write was attempted";
}

TEST_F(AccountPlay, TheTwentiethRatedGameClosesTheCycleOnTheAccountBoardWithItsVerdict) {
  CreateMember("vera", "secret");
  // Nineteen games of the cycle are behind her, 150 points so far.
  TQelGame before;
  before.Kon = 19;
  before.KonL = 19;
  before.Score = 150;
  before.Best = 90;
  before.Rating = 7.5 + 19 / 20.0;
  before.R2 = "#";
  ASSERT_TRUE(club->Client().WriteGameRecord("vera", "secret", before));
  {
    OnlineAccount earlier;
    TypeNick(earlier, "vera");
    TypePassword(earlier, "secret");
    ASSERT_TRUE(SaveUserFile(earlier, files, folder.path()));
  }
  TForm1& window = Start();
  ASSERT_EQ(window.Session().online.AccountState, kLoggedIn);
  QTest::mouseClick(window.MemberButton(5), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  EXPECT_EQ(window.Table().State().GameNo, 20);
  EXPECT_EQ(window.Table().State().InitialScore, 150);

  PlayToTheEnd(window);
  const TTableState& state = window.Table().State();
  ASSERT_TRUE(state.GameOver);
  const long long cycle = state.GeneralScore;
  EXPECT_EQ(cycle, 150 + state.GameScore);
  shownDialogs.clear();
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);

  const TQelGame after = ServerRecord("vera", "secret");
  EXPECT_EQ(after.Kon, 20);
  EXPECT_EQ(after.Sessions, 1);
  EXPECT_EQ(after.KonL, 0);
  EXPECT_EQ(after.Score, 0);
  EXPECT_EQ(after.Best, std::max<long long>(90, cycle));
  // The cycle's entry stands first on the account board, and the verdict said so.
  const std::optional<std::string> board = club->Transport().PostFields(
      AddressCipher(club->Addresses().BoardAddress, kBoardAddressKey), "gid=333");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->rfind("$1 ", 0), 0u) << *board;
  EXPECT_NE(board->find(" " + std::to_string(cycle) + " vera Russia Reno M "), std::string::npos)
      << *board;
  EXPECT_EQ(std::count(shownDialogs.begin(), shownDialogs.end(), "tarnel::TFormEndGame"), 1);
  EXPECT_EQ(window.Session().online.AccountState, kLoggedIn);
}

TEST_F(AccountPlay, AMemberMadeInTheAccountWindowIsLoggedInAtTheNextStartAndPlaysRated) {
  TForm1& first = Start(true);
  const int language = first.Session().settings.LanguageIndex;
  // A new member types her account, creates it, signs out and in again and keeps the log-in.
  inWindow = [&](TFAcc1& w) {
    QTest::keyClicks(w.NickEdit(), "vera");
    QTest::keyClicks(w.PasswordEdit(), "secret");
    QTest::keyClicks(w.CityEdit(), "Reno");
    QTest::keyClicks(w.EMailEdit(), "v@x.us");
    ASSERT_TRUE(w.CreateButton()->isEnabled());
    QTest::mouseClick(w.CreateButton(), Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().Text, QWord(rows::kAccountCreated, language));
    EXPECT_EQ(w.LogInButton()->text(), QWord(rows::kSignOut, language));
    QTest::mouseClick(w.LogInButton(), Qt::LeftButton);
    EXPECT_EQ(w.LogInButton()->text(), QWord(rows::kLoginToAccount, language));
    EXPECT_EQ(w.NickEdit()->text(), "vera") << "signing out keeps the texts";
    QTest::mouseClick(w.LogInButton(), Qt::LeftButton);
    EXPECT_EQ(w.LogInButton()->text(), QWord(rows::kSignOut, language));
    ASSERT_TRUE(w.SaveButton()->isEnabled());
    QTest::mouseClick(w.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(w.SaveButton()->isEnabled());
    EXPECT_TRUE(w.DeleteButton()->isEnabled());
    // "About me" opens the profile editor.
    ASSERT_TRUE(w.AboutMe()->RefreshButton()->isEnabled());
    QTest::mouseClick(w.AboutMe()->RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(shownDialogs.back(), "tarnel::TFAcc2");
  };
  QTest::mouseClick(&first.Account().Indicator(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(windowsOpened, 1);
  EXPECT_EQ(first.Session().online.AccountState, kLoggedIn);
  EXPECT_EQ(first.Account().Indicator().toolTip(), QWord(rows::kLoggedIn, language));
  EXPECT_TRUE(ReadUserFile(files, UserFilePath(folder.path())).Ok());
  form.reset();

  // The next start logs in by itself; the account player's button opens the window, where the
  // member ticks rated play.
  TForm1& second = Start(true);
  ASSERT_EQ(second.Session().online.AccountState, kLoggedIn);
  inWindow = [&](TFAcc1& w) {
    ASSERT_TRUE(w.RatedPlayBox()->isEnabled());
    QTest::mouseClick(w.RatedPlayBox(), Qt::LeftButton);
    EXPECT_EQ(second.Session().online.AccountState, kRatedPlay);
  };
  QTest::mouseClick(second.MemberButton(5), Qt::LeftButton);
  ASSERT_EQ(windowsOpened, 2);
  ASSERT_TRUE(second.Session().screen.GameActive());
  PlayToTheEnd(second);
  ASSERT_TRUE(second.Table().State().GameOver);
  const int score = second.Table().State().GameScore;
  QTest::mouseClick(second.Table().Button8(), Qt::LeftButton);
  const TQelGame after = ServerRecord("vera", "secret");
  EXPECT_EQ(after.Kon, 1);
  EXPECT_NEAR(after.Rating, score + 0.05, 1e-6);
}

TEST_F(AccountPlay, StartsAndFinishedGamesLandInTheClubStatisticsAndTheLargeMenuShowsThem) {
  CreateMember("vera", "secret");
  {
    OnlineAccount earlier;
    TypeNick(earlier, "vera");
    TypePassword(earlier, "secret");
    ASSERT_TRUE(SaveUserFile(earlier, files, folder.path()));
  }
  StatisticsClient stats(club->Transport(), club->Addresses(), 33);
  TQelStat read;
  // The first run of an installation: the start counts as unique and the settings keep that.
  configure = [](Settings& s) {
    s.UniqueStartReported = false;
    s.WindowMode = 5;
  };
  TForm1& window = Start();
  ASSERT_TRUE(stats.Read(read));
  EXPECT_EQ(read.Stat1, 1);
  EXPECT_EQ(read.Stat2, 1);
  EXPECT_TRUE(window.Session().settings.UniqueStartReported);
  {
    Settings saved;
    LoadSettings(files, folder.path() / SettingsFileName, saved);
    EXPECT_TRUE(saved.UniqueStartReported) << "saved right after the report";
  }

  // On the large window the indicator shows the club's figure of this minute, read from the club.
  TStatIndicator& indicator = window.Statistics().Indicator();
  EXPECT_TRUE(indicator.isVisible());
  EXPECT_FALSE(indicator.Hint().contains("NO CONNECT")) << indicator.Hint().toStdString();
  QTest::mouseClick(&indicator, Qt::LeftButton);
  EXPECT_NE(std::find(shownDialogs.begin(), shownDialogs.end(), "tarnel::TFStat"),
            shownDialogs.end());

  // A rated game played to its end counts as one game against the computer with its points.
  QTest::mouseClick(window.MemberButton(5), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  PlayToTheEnd(window);
  ASSERT_TRUE(window.Table().State().GameOver);
  const int score = window.Table().State().GameScore;
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  ASSERT_TRUE(stats.Read(read));
  EXPECT_EQ(read.StatX[0], 1);
  EXPECT_EQ(read.StatX[1], 0);
  EXPECT_EQ(read.StatX[2], std::max(score, 0));
  EXPECT_EQ(read.StatX[3], std::max(-score, 0));
  EXPECT_EQ(read.StatX[4] + read.StatX[5], 0);

  // A later run on the small window: a plain start, and no indicator.
  form.reset();
  configure = [](Settings& s) { s.WindowMode = 1; };
  TForm1& small = Start();
  ASSERT_TRUE(stats.Read(read));
  EXPECT_EQ(read.Stat1, 2);
  EXPECT_EQ(read.Stat2, 1);
  EXPECT_FALSE(small.Statistics().Indicator().isVisible());
}

}  // namespace
}  // namespace tarnel
