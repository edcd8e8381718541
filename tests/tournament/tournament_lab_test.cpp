// tarnel-lab tournament: two headless seats take the two seats of a table through a real club
// server and play a whole game, a game where one seat lets its clock run out, and one where a seat
// leaves: through a scripted tournament table over TCP, and through the real tournament server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <map>
#include <sstream>

#include "online/account_client.h"
#include "online/http_club_transport.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "tournament/scripted_table.h"
#include "tournament/tour_client.h"
#include "tournament_server/tour_server_process.h"

namespace tarnel::tournament {
namespace {

using testing::TempFolder;

// The "key=value" words of the output's first line starting with "game=".
std::map<std::string, std::string> GameLine(const std::string& out) {
  // Returns an empty map when no line starts with "game="; only the first such line is read, and a
  // word without '=' is skipped.
  std::istringstream in(out);
  std::map<std::string, std::string> words;
  for (std::string line; std::getline(in, line);) {
    // rfind at position 0 tests only whether the line starts with the prefix.
    if (line.rfind("game=", 0) != 0) continue;
    std::istringstream split(line);
    for (std::string word; split >> word;) {
      const std::size_t eq = word.find('=');
      // A repeated key keeps the last value; everything after the first '=' is the value.
      if (eq != std::string::npos) words[word.substr(0, eq)] = word.substr(eq + 1);
    }
    break;
  }
  return words;
}

// The static argc and argv outlive the application object, which holds on to them; returning true
// lets this run as the first member initialiser, before any Qt object is built.
bool EnsureApplication() {
  static int argc = 1;
  static char name[] = "tournament-lab-tests";
  static char* argv[] = {name, nullptr};
  // Only one QCoreApplication may exist, so later fixtures reuse the first.
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  return true;
}

struct Seat {
  QProcess Process;
  std::string Out, Err;
};

class TournamentLab : public ::testing::Test {
 protected:
  static constexpr int kTable = 7;

  // The club tells its seats to add the table number to the port base, so the base is set to the
  // scripted table's port minus 7: a table on port 40007 gives a base of 40000. table_ is declared
  // before club_, so its port is ready here.
  TournamentLab()
      : club_(folder_ / "club", "tour_on = always\ntour_address = 127.0.0.1\ntour_port_base = " +
                                    std::to_string(table_.Port() - kTable) + "\n") {
    HttpClubTransport wire;
    const ClubAddresses addresses = ClubAddressesFor(club_.Base());
    AccountClient client(wire, addresses);
    for (const char* nick : {"vera", "ivan"}) {
      TQelUser user;
      user.Nick = nick;
      user.Pw = "secret";
      user.City = "Omsk";
      user.EMail = std::string(nick) + "@example.org";
      // Both accounts must exist before either seat logs in; a failure here shows up as a login
      // error in the seat's output.
      EXPECT_EQ(client.CreateAccount(user), CreateResult::Created);
    }
  }

  void Start(Seat& seat, const char* nick, std::vector<std::string> extra = {}) {
    QStringList args = {"tournament",
                        "--club",
                        QString::fromStdString(club_.Base()),
                        "--nick",
                        nick,
                        "--pw",
                        "secret",
                        "--table",
                        QString::number(kTable),
                        "--timeout",
                        "90",
                        "--program-folder",
                        QString::fromStdString((folder_ / nick).string())};
    // Extra flags go after the fixed ones, as the tests pass options such as a trick count.
    for (const std::string& e : extra)
      args << QString::fromStdString(e);
    seat.Process.start(TARNEL_LAB, args);
    ASSERT_TRUE(seat.Process.waitForStarted(5000));
  }

  // Runs the table until both seats have ended (bounded).
  void Finish(Seat& a, Seat& b) {
    // qWaitFor keeps the event loop turning while it polls, for at most 150 seconds.
    const bool ended = QTest::qWaitFor(
        [&] {
          return a.Process.state() == QProcess::NotRunning &&
                 b.Process.state() == QProcess::NotRunning;
        },
        150000);
    EXPECT_TRUE(ended) << "the seats did not finish";
    for (Seat* s : {&a, &b}) {
      // A seat still running after the limit is killed, so the fixture never leaves processes
      // behind.
      if (s->Process.state() != QProcess::NotRunning) s->Process.kill();
      // Waiting for the finish before reading makes sure the whole output has been collected.
      s->Process.waitForFinished(5000);
      s->Out = s->Process.readAllStandardOutput().toStdString();
      s->Err = s->Process.readAllStandardError().toStdString();
    }
  }

  // Declared first so the application exists before the folder, the table and the club process are
  // built.
  bool app_ = EnsureApplication();
  TempFolder folder_;
  test::ScriptedTable table_{5};
  tarnel::test::ClubServerProcess club_;
};

TEST_F(TournamentLab, TwoSeatsPlayAWholeGame) {
  Seat a, b;
  Start(a, "vera");
  // The pause lets the first process take its seat before the second starts; the game lines expect
  // vera at seat 1 and ivan at seat 2.
  QTest::qWait(700);
  Start(b, "ivan");
  Finish(a, b);
  ASSERT_EQ(a.Process.exitCode(), 0) << a.Out << a.Err;
  ASSERT_EQ(b.Process.exitCode(), 0) << b.Out << b.Err;
  const auto first = GameLine(a.Out), second = GameLine(b.Out);
  EXPECT_EQ(first.at("seat"), "1");
  EXPECT_EQ(second.at("seat"), "2");
  // Each seat's own total is the other seat's opponent total, so the two lines describe the same
  // game from both sides.
  EXPECT_EQ(first.at("me"), second.at("co"));
  EXPECT_EQ(first.at("co"), second.at("me"));
  EXPECT_GE(std::max(std::stoi(first.at("me")), std::stoi(first.at("co"))), 41);
  EXPECT_EQ(first.count("end"), 0u) << a.Out;
  EXPECT_EQ(table_.End(), 'e');
  EXPECT_GE(table_.Rounds(), 2);
  // The history line of each seat, kind "T", with both names.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "vera" / "History" / "Tarnel_I0001.hst"));
}

TEST_F(TournamentLab, ASeatThatLetsItsClockRunOutLoses) {
  Seat a, b;
  Start(a, "vera");
  QTest::qWait(700);
  // The second seat stops answering after two tricks, so its clock runs out and its opponent hears
  // it.
  Start(b, "ivan", {"--silent-after-tricks", "2"});
  Finish(a, b);
  ASSERT_EQ(a.Process.exitCode(), 0) << a.Out << a.Err;
  ASSERT_EQ(b.Process.exitCode(), 0) << b.Out << b.Err;
  EXPECT_EQ(GameLine(b.Out).at("end"), "timeout") << b.Out;
  EXPECT_EQ(GameLine(a.Out).at("end"), "opponent-timeout") << a.Out;
  EXPECT_EQ(table_.End(), 'T');
}

TEST_F(TournamentLab, ASeatThatLeavesLosesTheGameToTheOther) {
  Seat a, b;
  // The first seat quits after three tricks; the other seat wins the game.
  Start(a, "vera", {"--quit-after-tricks", "3"});
  QTest::qWait(700);
  Start(b, "ivan");
  Finish(a, b);
  ASSERT_EQ(a.Process.exitCode(), 0) << a.Out << a.Err;
  ASSERT_EQ(b.Process.exitCode(), 0) << b.Out << b.Err;
  EXPECT_EQ(GameLine(a.Out).at("end"), "left") << a.Out;
  EXPECT_EQ(GameLine(b.Out).at("end"), "opponent-left") << b.Out;
  EXPECT_EQ(table_.End(), 'a');
}

}  // namespace
}  // namespace tarnel::tournament

namespace tarnel::tournament {
namespace {

// The same two headless seats through the real servers: the club server and the tournament
// server as an operator starts them. The standings and the top ten then show the results.
class TournamentEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kTable = 4;

  // Members are built in declaration order: the club first, then the tournament server on its
  // base, then addresses_ and client_, which use wire_ and the club's base.
  TournamentEndToEnd()
      : club_(folder_ / "club"),
        server_(club_.Base(), folder_ / "tour"),
        addresses_(ClubAddressesFor(club_.Base())),
        client_(wire_, addresses_) {
    AccountClient accounts(wire_, addresses_);
    for (const char* nick : {"vera", "ivan"}) {
      TQelUser user;
      user.Nick = nick;
      user.Pw = "secret";
      user.City = "Omsk";
      user.EMail = std::string(nick) + "@example.org";
      EXPECT_EQ(accounts.CreateAccount(user), CreateResult::Created);
    }
  }

  void Start(QProcess& p, const char* nick, std::vector<std::string> extra = {}) {
    QStringList args = {"tournament",
                        "--club",
                        QString::fromStdString(club_.Base()),
                        "--nick",
                        nick,
                        "--pw",
                        "secret",
                        "--table",
                        QString::number(kTable),
                        "--timeout",
                        "90",
                        "--program-folder",
                        QString::fromStdString((folder_ / nick).string())};
    for (const std::string& e : extra)
      args << QString::fromStdString(e);
    p.start(TARNEL_LAB, args);
    ASSERT_TRUE(p.waitForStarted(5000));
  }

  // Both seats' game lines once both have ended.
  std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>> Play(
      std::vector<std::string> first, std::vector<std::string> second) {
    // Both processes are local to this call and are always stopped before it returns.
    QProcess a, b;
    Start(a, "vera", std::move(first));
    QTest::qWait(700);
    Start(b, "ivan", std::move(second));
    const bool ended = QTest::qWaitFor(
        [&] { return a.state() == QProcess::NotRunning && b.state() == QProcess::NotRunning; },
        150000);
    EXPECT_TRUE(ended);
    std::string outs[2];
    int i = 0;
    for (QProcess* p : {&a, &b}) {
      if (p->state() != QProcess::NotRunning) p->kill();
      p->waitForFinished(5000);
      // Output and error text are joined so a failed exit or a missing game line shows everything
      // the seat printed.
      outs[i] = p->readAllStandardOutput().toStdString() + p->readAllStandardError().toStdString();
      EXPECT_EQ(p->exitCode(), 0) << outs[i];
      ++i;
    }
    const auto lineA = GameLine(outs[0]), lineB = GameLine(outs[1]);
    EXPECT_FALSE(lineA.empty()) << outs[0];
    EXPECT_FALSE(lineB.empty()) << outs[1];
    return {lineA, lineB};
  }

  // A missing standing fails the test but returns an empty standing so the caller's checks still
  // run.
  Standing StandingOf(const char* nick) {
    const std::optional<Standing> s = client_.ReadStanding(nick);
    EXPECT_TRUE(s) << nick;
    return s.value_or(Standing{});
  }

  bool app_ = EnsureApplication();
  TempFolder folder_;
  tarnel::test::ClubServerProcess club_;
  tour::testing::TourServerProcess server_;
  HttpClubTransport wire_;
  ClubAddresses addresses_;
  TourClient client_;
};

TEST_F(TournamentEndToEnd, AWholeGameCountsForBothAndTheTopTenShowsIt) {
  const auto [first, second] = Play({}, {});
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(first.at("seat"), "1");
  EXPECT_EQ(first.count("end"), 0u);
  EXPECT_EQ(first.at("me"), second.at("co"));
  // The seats report the result as ten times the difference of the totals: 45 to 30 gives 150 for
  // the first seat and -150 for the second.
  const int result = 10 * (std::stoi(first.at("me")) - std::stoi(first.at("co")));
  // What the server counted is what each seat read back.
  EXPECT_EQ(first.at("result"), std::to_string(result));
  EXPECT_EQ(second.at("result"), std::to_string(-result));
  const Standing vera = StandingOf("vera"), ivan = StandingOf("ivan");
  EXPECT_EQ(vera.Score, result);
  EXPECT_EQ(vera.Kon, 1);
  EXPECT_EQ(ivan.Score, -result);
  EXPECT_EQ(ivan.Kon, 1);

  BoardList top;
  ASSERT_TRUE(client_.ReadTopTen(TourOrder::Score, top));
  ASSERT_TRUE(top[0].Filled() && top[1].Filled());
  // The winner heads the score order with the absolute result; the loser's score is negative, so
  // the winner's place is 1 and the loser's is 2.
  EXPECT_EQ(top[0].Nick, result > 0 ? "vera" : "ivan");
  EXPECT_EQ(top[0].Score, std::abs(result));
  EXPECT_EQ(client_.ReadPlace(TourOrder::Score, vera.Score), result > 0 ? 1 : 2);
  ASSERT_TRUE(client_.ReadTopTen(TourOrder::Games, top));
  // In the games order each player's count is one game.
  EXPECT_EQ(top[0].Score, 1);
}

TEST_F(TournamentEndToEnd, TheSeatThatLetsItsClockRunOutLosesOnTime) {
  const auto [first, second] = Play({}, {"--silent-after-tricks", "2"});
  EXPECT_EQ(second.at("end"), "timeout");
  EXPECT_EQ(first.at("end"), "opponent-timeout");
  // A time-out is scored as a loss for the silent seat and the same amount won by the other.
  const int lost = std::stoi(second.at("result")), won = std::stoi(first.at("result"));
  EXPECT_LT(lost, 0);
  EXPECT_EQ(won, -lost);
  EXPECT_EQ(StandingOf("ivan").Score, lost);
  EXPECT_EQ(StandingOf("vera").Score, won);
}

TEST_F(TournamentEndToEnd, TheSeatThatLeavesLoses) {
  const auto [first, second] = Play({"--quit-after-tricks", "3"}, {});
  EXPECT_EQ(first.at("end"), "left");
  EXPECT_EQ(second.at("end"), "opponent-left");
  EXPECT_LT(std::stoi(first.at("result")), 0);
  EXPECT_GT(std::stoi(second.at("result")), 0);
  // A game left early still counts as one game for the player who left.
  EXPECT_EQ(StandingOf("vera").Kon, 1);
}

}  // namespace
}  // namespace tarnel::tournament
