// The tournament server and the club server as separate processes started with no tournament
// configuration, the players' club requests made with the program's own HTTP client: the club
// names the running server, seats stay taken through a game and are freed by its end, and the
// results are the server's own count.
#include <gtest/gtest.h>

#include <fstream>

#include "club/club_http.h"
#include "club/club_wire.h"
#include "seat_socket.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "tour_frames.h"
#include "tour_game.h"
#include "tour_server_process.h"
#include "wait_until.h"

namespace tarnel::tour {
namespace {

using namespace std::chrono_literals;
using testing::Player;
using testing::SeatSocket;
using testing::TourServerProcess;

class TourClub : public ::testing::Test {
 protected:
  void SetUp() override {
    club_ = std::make_unique<test::ClubServerProcess>(tarnel::testing::MakeTempFolder("tour-club"));
    tour_ = std::make_unique<TourServerProcess>(club_->Base(), data_.path());
  }

  std::string Tour(ClubHttp& http, const std::vector<ClubField>& fields) {
    return http.PostFields(club_->Base() + "/tarnel/tour.php", PostFieldsLines(fields))
        .value_or("<failed>");
  }
  std::string TourText(ClubHttp& http, const std::vector<ClubField>& fields) {
    return http.PostText(club_->Base() + "/tarnel/tour.php", PostTextBody(fields))
        .value_or("<failed>");
  }
  std::string ServerState(ClubHttp& http) {
    return Tour(http, {{"serverinforead", "0"}, {"gid", "33"}}).substr(0, 2);
  }
  void CreateAccount(ClubHttp& http, const std::string& nick, const std::string& city) {
    const std::string reply =
        http.PostText(club_->Base() + "/tarnel/account.php", PostTextBody({{"nick", nick},
                                                                           {"pw", "secret1"},
                                                                           {"city", city},
                                                                           {"country1", "Russia"},
                                                                           {"country2", "1-001"},
                                                                           {"sex", "M"},
                                                                           {"email", "a@b.c"},
                                                                           {"dater", "01.02.2024"},
                                                                           {"R01", "x"},
                                                                           {"R02", "x"},
                                                                           {"R03", "x"},
                                                                           {"R04", "0"},
                                                                           {"R05", "0"},
                                                                           {"R06", "0"}}))
            .value_or("");
    ASSERT_NE(reply.find("ok"), std::string::npos) << reply;
  }
  // Set seat: the member's record ("can" 1) or the empty one ("can" 2).
  std::string SetSeat(ClubHttp& http, int table, int seat, const std::string& nick, int can) {
    const std::string s = std::to_string(seat);
    return TourText(http, {{"clienton" + s, "0"},
                           {"gid", "33"},
                           {"num", std::to_string(table)},
                           {"can", std::to_string(can)},
                           {"nick" + s, can == 1 ? nick : "X"},
                           {"score" + s, "0"},
                           {"kon" + s, "0"},
                           {"rating" + s, "0"},
                           {"country" + s, can == 1 ? "Russia" : "X"},
                           {"city" + s, can == 1 ? "Omsk" : "X"},
                           {"sex" + s, can == 1 ? "M" : "X"},
                           {"ip" + s, "127.0.0.1"}});
  }
  std::string SeatNick(ClubHttp& http, int table, int seat) {
    const std::string reply = Tour(http, {{"readclient" + std::to_string(seat), "0"},
                                          {"gid", "33"},
                                          {"num", std::to_string(table)}});
    return reply.substr(1, reply.find(' ') - 1);
  }
  // Whether the table list shows a game running at `table` (its record's R1 field).
  bool InPlay(ClubHttp& http, int table) {
    const std::string list = Tour(http, {{"readtable10", "33"}, {"gid", "33"}});
    const std::string head = "$" + std::to_string(table) + " 127.0.0.1 " +
                             std::to_string(tour_->Port(table)) + " play 1 ";
    return list.find(head) != std::string::npos;
  }
  std::string Standing(ClubHttp& http, const std::string& nick) {
    return TourText(http, {{"readrating33", "0"}, {"nick", nick}});
  }
  std::string Place(ClubHttp& http, char letter, const std::string& field, int value) {
    return TourText(http,
                    {{std::string("place") + letter + "33", "0"}, {field, std::to_string(value)}});
  }
  std::string TopTen(ClubHttp& http, char letter) {
    return TourText(http, {{std::string("top10") + letter + "33", "0"}});
  }

  tarnel::testing::TempFolder data_{"tour-data"};
  std::unique_ptr<test::ClubServerProcess> club_;
  std::unique_ptr<TourServerProcess> tour_;
};

TEST_F(TourClub, ResultsStandingsAndSeatsFollowTheServersGames) {
  ClubHttp ann, bob, guest;
  // The club names the running tournament server once it has announced itself.
  ASSERT_TRUE(tarnel::testing::WaitUntil([&] { return ServerState(guest) == "$Y"; }));
  const std::string tables = Tour(guest, {{"readtable10", "33"}, {"gid", "33"}});
  EXPECT_NE(tables.find("$1 127.0.0.1 " + std::to_string(tour_->Port(1)) + " "), std::string::npos)
      << tables;
  CreateAccount(ann, "Ann", "Omsk");
  CreateAccount(bob, "Bob", "Kiev");

  // A finished game at table 3.
  ASSERT_EQ(SetSeat(ann, 3, 1, "Ann", 1), "ok");
  ASSERT_EQ(SetSeat(bob, 3, 2, "Bob", 1), "ok");
  std::vector<std::unique_ptr<Player>> players;
  players.push_back(std::make_unique<Player>(tour_->Port(3), 3, 1, 31));
  players.push_back(std::make_unique<Player>(tour_->Port(3), 3, 2, 32));
  // The first round has come: the seats stay taken while the game runs.
  for (auto& p : players)
    p->Socket.Send(p->Bot.ConnectFrame());
  for (auto& p : players)
    p->Bot.Read(p->Socket.ReadBytes(kRoundFrameSize, 5s));
  ASSERT_EQ(players[0]->Bot.Rounds(), 1);
  ASSERT_TRUE(tarnel::testing::WaitUntil([&] { return InPlay(guest, 3); }));
  EXPECT_EQ(SetSeat(ann, 3, 1, "Ann", 2), "is");
  for (auto& p : players) {
    while (p->Bot.Act()) {
    }
    p->Socket.Send(p->Bot.TakeOutgoing());
  }
  ASSERT_TRUE(testing::PlayOut(players));
  for (auto& p : players)
    ASSERT_EQ(p->Bot.Ended(), 'e');
  const int result = players[0]->Bot.Table().GameScore;  // seat 1's own count
  ASSERT_TRUE(tarnel::testing::WaitUntil([&] { return SeatNick(guest, 3, 1) == "X"; }));
  EXPECT_EQ(SeatNick(guest, 3, 2), "X");
  EXPECT_EQ(Standing(guest, "Ann"), "$" + std::to_string(result) + " 1 " + std::to_string(result));
  EXPECT_EQ(Standing(guest, "Bob"),
            "$" + std::to_string(-result) + " 1 " + std::to_string(-result));

  // Bob leaves the next game at table 7: a forfeit of 410 each way.
  ASSERT_EQ(SetSeat(ann, 7, 1, "Ann", 1), "ok");
  ASSERT_EQ(SetSeat(bob, 7, 2, "Bob", 1), "ok");
  {
    SeatSocket one(tour_->Port(7)), two(tour_->Port(7));
    one.Send(FrameText("connect1", 1));
    two.Send(FrameText("connect2", 2));
    ASSERT_EQ(two.ReadBytes(kRoundFrameSize, 5s).size(), kRoundFrameSize);
    two.Send(FrameText("disA", 2));
    EXPECT_EQ(one.ReadBytes(kRoundFrameSize + kFrameSize, 5s).substr(kRoundFrameSize),
              FrameText("a", 2));
  }
  const int ann2 = result + kForfeitPoints, bob2 = -result - kForfeitPoints;
  ASSERT_TRUE(tarnel::testing::WaitUntil([&] {
    return Standing(guest, "Bob") == "$" + std::to_string(bob2) + " 2 " + std::to_string(bob2 / 2);
  })) << Standing(guest, "Bob");
  EXPECT_EQ(Standing(guest, "Ann"), "$" + std::to_string(ann2) + " 2 " + std::to_string(ann2 / 2));
  EXPECT_EQ(SeatNick(guest, 7, 1), "X");

  // A game whose seats nobody took at the club is played and recorded nowhere.
  {
    std::vector<std::unique_ptr<Player>> strangers;
    strangers.push_back(std::make_unique<Player>(tour_->Port(5), 5, 1, 51));
    strangers.push_back(std::make_unique<Player>(tour_->Port(5), 5, 2, 52));
    ASSERT_TRUE(testing::PlayOut(strangers));
    EXPECT_EQ(strangers[0]->Bot.Ended(), 'e');
  }
  EXPECT_EQ(Standing(guest, "Ann"), "$" + std::to_string(ann2) + " 2 " + std::to_string(ann2 / 2));

  // Places and the top ten count players with a game, by score, rating and games.
  const bool annFirst = ann2 >= bob2;  // equal values go by nick
  EXPECT_EQ(Place(guest, 's', "score1", std::max(ann2, bob2)), "$1");
  EXPECT_EQ(Place(guest, 's', "score1", std::min(ann2, bob2)), "$2");
  EXPECT_EQ(Place(guest, 'k', "kon1", 1), "$3");
  EXPECT_EQ(Place(guest, 'k', "kon1", 2), "$1");
  EXPECT_EQ(Place(guest, 'r', "rating1", std::max(ann2, bob2) / 2 + 1), "$1");
  const std::string annLine = "Ann Omsk Russia M ", bobLine = "Bob Omsk Russia M ";
  const std::string first = annFirst ? annLine : bobLine, second = annFirst ? bobLine : annLine;
  EXPECT_EQ(TopTen(guest, 's'), "$1 " + first + std::to_string(std::max(ann2, bob2)) + "*$2 " +
                                    second + std::to_string(std::min(ann2, bob2)) + "*");
  EXPECT_EQ(TopTen(guest, 'r'), "$1 " + first + std::to_string(std::max(ann2, bob2) / 2) + "*$2 " +
                                    second + std::to_string(std::min(ann2, bob2) / 2) + "*");
  EXPECT_EQ(TopTen(guest, 'k'), "$1 Ann Omsk Russia M 2*$2 Bob Omsk Russia M 2*");

  // Stopped, the server tells the club, which no longer calls it on.
  tour_->Stop(SIGTERM);
  EXPECT_EQ(ServerState(guest), "$N");
}

// The tournament server started with nothing but the host's one file: base port and data from
// its tournament section, its club from the club section's port, its secret from the shared
// section, which the club (holding the same secret) asks of every report.
TEST(TourHostFile, TheServerFindsItsClubAndSecretInTheHostFile) {
  test::ClubServerProcess club(tarnel::testing::MakeTempFolder("tour-host-club"),
                               "tour_secret = host-secret\n");
  const std::string clubPort = club.Base().substr(club.Base().rfind(':') + 1);
  tarnel::testing::TempFolder folder{"tour-host"};
  const std::filesystem::path file = folder.path() / "tarnel-server.conf";
  TourServerProcess tour([&](int base) {
    std::ofstream(file) << "[shared]\nsecret = host-secret\n[club]\nport = " << clubPort
                        << "\n[tournament]\nbase_port = " << base
                        << "\ndata = " << (folder.path() / "tournament").string() << "\n";
    return std::vector<std::string>{"--config", file.string()};
  });
  ClubHttp guest;
  const auto state = [&] {
    return guest
        .PostFields(club.Base() + "/tarnel/tour.php",
                    PostFieldsLines({{"serverinforead", "0"}, {"gid", "33"}}))
        .value_or("<failed>")
        .substr(0, 2);
  };
  EXPECT_TRUE(tarnel::testing::WaitUntil([&] { return state() == "$Y"; })) << state();
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "tournament"));
}

}  // namespace
}  // namespace tarnel::tour
