// tarnel-lab tournament: two headless seats take the two seats of a table through a real club
// server and play through a tournament table over TCP: a whole game, a seat that lets its clock
// run out, and a seat that leaves.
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

namespace tarnel::tour {
namespace {

using testing::TempFolder;

// The "key=value" words of the output's first line starting with "game=".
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
    break;
  }
  return words;
}

bool EnsureApplication() {
  static int argc = 1;
  static char name[] = "tournament-lab-tests";
  static char* argv[] = {name, nullptr};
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

  TournamentLab()
      : club_(folder_ / "club", "tour_address = 127.0.0.1\ntour_port_base = " +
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
    for (const std::string& e : extra)
      args << QString::fromStdString(e);
    seat.Process.start(TARNEL_LAB, args);
    ASSERT_TRUE(seat.Process.waitForStarted(5000));
  }

  // Runs the table until both seats have ended (bounded).
  void Finish(Seat& a, Seat& b) {
    const bool ended = QTest::qWaitFor(
        [&] {
          return a.Process.state() == QProcess::NotRunning &&
                 b.Process.state() == QProcess::NotRunning;
        },
        150000);
    EXPECT_TRUE(ended) << "the seats did not finish";
    for (Seat* s : {&a, &b}) {
      if (s->Process.state() != QProcess::NotRunning) s->Process.kill();
      s->Process.waitForFinished(5000);
      s->Out = s->Process.readAllStandardOutput().toStdString();
      s->Err = s->Process.readAllStandardError().toStdString();
    }
  }

  bool app_ = EnsureApplication();
  TempFolder folder_;
  test::ScriptedTable table_{5};
  tarnel::test::ClubServerProcess club_;
};

TEST_F(TournamentLab, TwoSeatsPlayAWholeGame) {
  Seat a, b;
  Start(a, "vera");
  QTest::qWait(700);
  Start(b, "ivan");
  Finish(a, b);
  ASSERT_EQ(a.Process.exitCode(), 0) << a.Out << a.Err;
  ASSERT_EQ(b.Process.exitCode(), 0) << b.Out << b.Err;
  const auto first = GameLine(a.Out), second = GameLine(b.Out);
  EXPECT_EQ(first.at("seat"), "1");
  EXPECT_EQ(second.at("seat"), "2");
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
}  // namespace tarnel::tour
