// The tournament in the real window against tarnel-lab's headless seat, both taking the seats of
// one table through a real club server and playing through a tournament table over TCP: a whole
// game recorded with its history line and the tables window opening again, a clock that runs
// out, and an opponent who leaves followed by the connection's end (one message only).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <sstream>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "app/tournament_seat.h"
#include "app_test_support.h"
#include "online/account_client.h"
#include "online/club_connection.h"
#include "online/online_account.h"
#include "online/user_file.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/history_file.h"
#include "server/club_server_process.h"
#include "tournament/scripted_table.h"
#include "tournament/windows/t_f_tour.h"
#include "tournament/windows/t_form_tour_top10.h"
#include "tournament_server/tour_server_process.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

constexpr int kTable = 7;

std::map<std::string, std::string> GameLine(const std::string& out) {
  std::istringstream in(out);
  std::map<std::string, std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("game=", 0) != 0) continue;
    std::istringstream split(line);
    for (std::string word; split >> word;) {
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos) words[word.substr(0, eq)] = word.substr(eq + 1);
    }
  }
  return words;
}

class TournamentPlay : public ::testing::Test {
 protected:
  // The real tournament server instead of the scripted table.
  bool realServer = false;

  void SetUp() override {
    testing::App();
    if (realServer) {
      server = std::make_unique<test::ClubServerProcess>(folder.path().parent_path() / "club");
      tourServer = std::make_unique<tour::testing::TourServerProcess>(
          server->Base(), folder.path().parent_path() / "tour");
    } else {
      table = std::make_unique<tournament::test::ScriptedTable>(3);
      server = std::make_unique<test::ClubServerProcess>(
          folder.path().parent_path() / "club",
          "tour_on = always\ntour_address = 127.0.0.1\ntour_port_base = " +
              std::to_string(table->Port() - kTable) + "\n");
    }
    club = std::make_unique<ClubConnection>(server->Base());
    for (const char* nick : {"vera", "ivan"}) {
      TQelUser user;
      user.Nick = nick;
      user.Pw = "secret";
      user.City = "Omsk";
      user.EMail = std::string(nick) + "@example.org";
      user.Sex = nick[0] == 'v' ? 'W' : 'M';
      ASSERT_EQ(club->Client().CreateAccount(user), CreateResult::Created);
    }
  }

  void TearDown() override {
    if (lab.state() != QProcess::NotRunning) {
      lab.kill();
      lab.waitForFinished(5000);
    }
  }

  // The window, logged in as vera at start-up; the tables window runs `inTables` when it opens.
  TForm1& Start() {
    OnlineAccount saved;
    TypeNick(saved, "vera");
    TypePassword(saved, "secret");
    EXPECT_TRUE(SaveUserFile(saved, files, folder.path()));
    Settings settings;
    settings.FlyCards = false;
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.ClubServer = server->Base();
    services.RunDialog = [this](QDialog& dialog) {
      if (auto* top = qobject_cast<TFormTourTop10*>(&dialog)) {
        for (const TopListLine& line : top->Lines())
          topTen.push_back(line.Nick + " " + line.Score);
        topTenPlace = top->OwnPlace();
      }
      return int(QDialog::Rejected);
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    form->Table().OpenScoreDialog = [](const TCount&) {};
    form->Tournament().RunTablesWindow = [this](TFTour& w) {
      ++tablesOpened;
      if (inTables) inTables(w);
    };
    return *form;
  }

  void StartLab(std::vector<std::string> extra = {}) {
    QStringList args = {"tournament", "--club",  QString::fromStdString(server->Base()),
                        "--nick",     "ivan",    "--pw",
                        "secret",     "--table", QString::number(kTable),
                        "--timeout",  "90"};
    for (const std::string& e : extra)
      args << QString::fromStdString(e);
    lab.start(TARNEL_LAB, args);
    ASSERT_TRUE(lab.waitForStarted(5000));
  }

  // In the open tables window: takes `seat` of the table and waits for the first round.
  void TakeSeatAndWait(TFTour& w, int seat) {
    w.show();
    if (seat == 2) {
      // The headless seat waits at seat 1 first.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            w.RefreshClick();
            return w.SeatButton(kTable, 2)->isEnabled();
          },
          20000));
    }
    QTest::mouseClick(w.SeatButton(kTable, seat), Qt::LeftButton);
    ASSERT_EQ(form->Tournament().Seats().Held().Seat, seat);
    if (seat == 1) StartLab(labExtra);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.result() == QDialog::Accepted; }, 30000))
        << "no round came";
  }

  // Plays the window's part as a user: the round button when it is on, a legal card on the
  // user's turn, until the game is over or `stop` holds.
  void Play(const std::function<bool()>& stop) {
    GameTable& t = form->Table();
    const TTableState& state = t.State();
    const bool ended = QTest::qWaitFor(
        [&] {
          if (state.GameOver || stop()) return true;
          if (t.Button7()->isEnabled()) {
            QTest::mouseClick(t.Button7(), Qt::LeftButton);
          } else if (state.TurnState == kTurnSeat2 && state.RoundPhase == kPhasePlaying) {
            for (int p = 1; p <= state.CardCount[kSeatMe]; ++p) {
              if (!t.Driver().CanPlayAt(p)) continue;
              t.Driver().HandClick(p, false);
              break;
            }
          }
          return false;
        },
        60000);
    EXPECT_TRUE(ended) << "the game did not move on";
  }

  std::string LabOutput() {
    lab.waitForFinished(60000);
    return lab.readAllStandardOutput().toStdString() + lab.readAllStandardError().toStdString();
  }

  ProgramFolder folder{"Tarnel"};
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::unique_ptr<tournament::test::ScriptedTable> table;
  std::unique_ptr<test::ClubServerProcess> server;
  std::unique_ptr<tour::testing::TourServerProcess> tourServer;
  std::vector<std::string> topTen;  // "nick score" of the top ten window's lines
  int topTenPlace = 0;
  std::unique_ptr<ClubConnection> club;
  std::unique_ptr<TForm1> form;
  QProcess lab;
  std::vector<std::string> labExtra;
  std::function<void(TFTour&)> inTables;
  int tablesOpened = 0;
};

TEST_F(TournamentPlay, AWholeGameIsRecordedAndTheTablesOpenAgain) {
  TForm1& window = Start();
  ASSERT_EQ(window.Session().online.AccountState, kLoggedIn);
  inTables = [this](TFTour& w) {
    if (tablesOpened == 1) TakeSeatAndWait(w, 1);
  };
  QTest::mouseClick(&window.Tournament().Picture(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(tablesOpened, 1);
  ASSERT_TRUE(window.Session().screen.GameActive());
  EXPECT_TRUE(window.Session().account.TournamentMode);
  EXPECT_EQ(window.Session().account.SelectedPlayer, tournament::kTournamentPlayer);
  EXPECT_EQ(window.Tournament().OpponentNick(), "ivan");
  EXPECT_TRUE(window.Tournament().ClockBox(1)->isVisible());
  EXPECT_TRUE(window.Tournament().TimerTimer().isActive());
  EXPECT_TRUE(window.Table().ChatInput()->isVisible());
  // The players' pictures lie in "History"; the plates show them.
  EXPECT_TRUE(folder.Has("History/ivan.bmp"));
  EXPECT_TRUE(folder.Has("History/vera.bmp"));
  EXPECT_TRUE(window.Table().PlateBox(kSeatCo)->toolTip().contains("ivan.bmp"));

  // A chat line goes through the table.
  window.Table().ChatInput()->setText("Hello");
  QTest::mouseClick(window.Table().ChatSend(), Qt::LeftButton);
  EXPECT_EQ(window.Table().ChatLines().back().Text, "Hello");

  Play([] { return false; });
  const TTableState& state = window.Table().State();
  ASSERT_TRUE(state.GameOver);
  EXPECT_TRUE(window.Table().Button8()->isEnabled());
  // The first seat summed up; the server's "e" arrives before the standing is read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Tournament().Session().EndHeard(); }, 10000));
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_FALSE(window.Session().account.TournamentMode);
  EXPECT_FALSE(window.Tournament().ClockBox(1)->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tablesOpened == 2; }, 5000))
      << "the tables window did not open again";

  const HistoryParse parsed = ParseHistoryFile(folder.Read("History/" + HistoryFileName(1)));
  ASSERT_TRUE(parsed.Intact);
  ASSERT_EQ(parsed.RecordCount, 1);
  const HistoryRow row = SplitHistoryLine(parsed.RecordLines[0]);
  EXPECT_EQ(row.Kind, 'T');
  EXPECT_EQ(row.Player.substr(0, 9), "vera/ivan");

  const std::string out = LabOutput();
  const auto line = GameLine(out);
  ASSERT_FALSE(line.empty()) << out;
  EXPECT_EQ(line.at("me"), std::to_string(state.GameTotal[kSeatCo])) << out;
  EXPECT_EQ(line.at("co"), std::to_string(state.GameTotal[kSeatMe])) << out;
  EXPECT_EQ(line.count("end"), 0u) << out;
  EXPECT_EQ(table->End(), 'e');
  bool chatHeard = false;
  for (const std::string& f : table->Heard())
    chatHeard |= f.rfind("1:sHello#", 0) == 0;
  EXPECT_TRUE(chatHeard);
}

TEST_F(TournamentPlay, TheOwnClockRunningOutLosesTheGame) {
  TForm1& window = Start();
  inTables = [this](TFTour& w) {
    if (tablesOpened != 1) return;
    StartLab();
    TakeSeatAndWait(w, 2);
  };
  QTest::mouseClick(&window.Tournament().Picture(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(window.Session().screen.GameActive());
  // The user plays two tricks and then nothing: the seconds are counted here, one by one.
  Play([&] { return window.Table().State().SeenCount > 4; });
  window.Tournament().TimerTimer().stop();
  tournament::TourSession& session = window.Tournament().Session();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return session.Clock().Owner() == tournament::ClockOwner::Own || session.EndHeard(); },
      20000));
  for (int second = 0; second < tournament::kMoveSeconds && !window.Table().State().GameOver;
       ++second)
    session.ClockTick();
  testing::Spin();
  ASSERT_TRUE(window.Table().State().GameOver);
  EXPECT_EQ(window.Table().State().TurnState, kTurnGameDone);
  EXPECT_FALSE(window.Table().Button7()->isEnabled());
  EXPECT_TRUE(window.Table().Button8()->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 2000));
  EXPECT_EQ(messages.shown.back().Text, "Your time is up!\nYou lose!");
  const std::string out = LabOutput();
  EXPECT_EQ(GameLine(out)["end"], "opponent-timeout") << out;
  EXPECT_EQ(table->End(), 'T');
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  EXPECT_TRUE(window.Session().screen.MenuShowing());
}

TEST_F(TournamentPlay, AnOpponentWhoLeavesGivesOneMessageOnly) {
  TForm1& window = Start();
  labExtra = {"--quit-after-tricks", "2"};
  inTables = [this](TFTour& w) {
    if (tablesOpened == 1) TakeSeatAndWait(w, 1);
  };
  QTest::mouseClick(&window.Tournament().Picture(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(window.Session().screen.GameActive());
  Play([] { return false; });
  ASSERT_TRUE(window.Table().State().GameOver);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 2000));
  // The connection's end that follows tells nothing more.
  window.Tournament().Session().Disconnected();
  QTest::qWait(100);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "Player ivan interrupted the game!\nYou won!");
  EXPECT_EQ(window.Table().State().TurnState, kTurnNextRound);
  const std::string out = LabOutput();
  EXPECT_EQ(GameLine(out)["end"], "left") << out;
}

// Through the real servers: the window's game counts at the tournament server, and the tables
// window that opens after it shows the standing and the top ten.
class TournamentPlayServers : public TournamentPlay {
 protected:
  void SetUp() override {
    realServer = true;
    TournamentPlay::SetUp();
  }
};

TEST_F(TournamentPlayServers, TheStandingAndTheTopTenShowTheWindowsGame) {
  TForm1& window = Start();
  std::string shownScore;
  inTables = [&](TFTour& w) {
    if (tablesOpened == 1) {
      // The tournament server announces itself to the club within moments of its start.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            w.RefreshClick();
            return w.SeatButton(kTable, 1)->isEnabled();
          },
          20000));
      TakeSeatAndWait(w, 1);
      return;
    }
    shownScore = w.ResultValue(1)->text().toStdString();
    w.TopTenClick();
  };
  QTest::mouseClick(&window.Tournament().Picture(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(window.Session().screen.GameActive());
  Play([] { return false; });
  const TTableState& state = window.Table().State();
  ASSERT_TRUE(state.GameOver);
  const int score = state.GameScore;
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Tournament().Session().EndHeard(); }, 10000));
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tablesOpened == 2; }, 5000));

  // The history keeps what the server counted: the game's score as the change.
  const HistoryParse parsed = ParseHistoryFile(folder.Read("History/" + HistoryFileName(1)));
  ASSERT_TRUE(parsed.Intact);
  ASSERT_EQ(parsed.RecordCount, 1);
  const HistoryRow row = SplitHistoryLine(parsed.RecordLines[0]);
  EXPECT_EQ(row.Kind, 'T');
  EXPECT_EQ(std::stoi(row.Result), score);
  EXPECT_EQ(shownScore, std::to_string(score));
  ASSERT_EQ(topTen.size(), 2u);
  if (score == 0) {
    // A drawn game: both stand at 0 and share the first place, in the store's order.
    std::vector<std::string> lines = topTen;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"ivan 0", "vera 0"}));
    EXPECT_EQ(topTenPlace, 1);
  } else {
    EXPECT_EQ(topTen[0],
              score > 0 ? "vera " + std::to_string(score) : "ivan " + std::to_string(-score));
    EXPECT_EQ(topTenPlace, score > 0 ? 1 : 2);
  }
  const std::string out = LabOutput();
  EXPECT_EQ(GameLine(out)["result"], std::to_string(-score)) << out;
}

}  // namespace
}  // namespace tarnel
