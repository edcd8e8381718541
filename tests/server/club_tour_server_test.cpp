// The club's side of the tournament server's channel, in process on a store of its own with a
// wall clock the test moves: who may speak for the server, what its announcements show in the
// table list, and what the start and end of its games do to seats and standings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "club_channel.h"
#include "club_service.h"
#include "form_body.h"
#include "server/club_test_store.h"

namespace tarnel::server {
namespace {

// Fixed starting value of the wall clock that the service reads through `now_`, in seconds; tests
// move time only by adding to `now_`.
constexpr std::int64_t kStart = 1700000000;

// With the default empty secret, TourSecret stays empty; in that case the second test expects only
// loopback callers to be accepted.
ClubConfig LightConfig(std::string secret = "") {
  ClubConfig c;
  c.HashOps = 1;
  c.HashMemory = 8192;
  c.TourSecret = std::move(secret);
  return c;
}

class ClubTourServer : public ::testing::Test {
 protected:
  void Open(std::string secret = "") {
    club_.reset();  // one server process at a time on a store
    // The service reads the steady clock for itself but takes its wall clock from the lambda,
    // which reads `now_` on every call, so a test moves the service's time by changing `now_`,
    // without sleeping.
    club_ = std::make_unique<ClubService>(store_.Open(), LightConfig(std::move(secret)),
                                          std::chrono::steady_clock::now, [this] { return now_; });
  }
  // A request as the tournament server makes it; `secret` signs it when not empty.
  std::string Report(const tour::ChannelFields& fields, const std::string& secret = "",
                     const std::string& from = "127.0.0.1", std::int64_t stamp = 0) {
    // A zero `stamp` means the current `now_`. The same fixed string is given to ReadChannelReply
    // later when the reply is checked.
    const std::string body =
        *tour::ChannelBody(fields, secret, stamp ? stamp : now_, "00112233aabbccdd");
    // An empty `as` sends no session, since the tournament server's requests carry none.
    return Send(&ClubService::TourServer, body, from, "");
  }
  std::string Tour(const std::string& body, const std::string& as = "") {
    return Send(&ClubService::Tour, body, "10.0.0.9", as);
  }
  std::string Send(ScriptReply (ClubService::*script)(const FormFields&, const Caller&),
                   const std::string& body, const std::string& from, const std::string& as) {
    std::optional<FormFields> form = ParseFormBody(body);
    if (!form) return "not a form";
    // `sessions_[as]` inserts an empty session the first time a nick is used, so a first request
    // as a nick goes without one.
    ScriptReply r = ((*club_).*script)(*form, Caller{from, as.empty() ? "" : sessions_[as]});
    // A reply that carries a session replaces the stored one, so each later call as that nick
    // sends the newest session.
    if (!as.empty() && !r.Session.empty()) sessions_[as] = r.Session;
    // Joins status and body with one space, for example "200 ok", so tests compare a single
    // string.
    return std::to_string(r.Status) + " " + r.Body;
  }
  void Member(const std::string& nick) {
    const std::string body = "nick=" + nick +
                             "&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=M&email=a@"
                             "b.c&dater=0&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0";
    // The Account reply's session is kept under the nick, so later Seat calls for this member go
    // with it.
    ASSERT_EQ(Send(&ClubService::Account, body, "10.0.0.9", nick), "200 ok");
  }
  std::string Seat(int table, int seat, const std::string& nick, int can) {
    const std::string d = std::to_string(seat);
    // Field names end with the seat number. Seat(3, 1, "Ann", 1) sends
    // "clienton1=0&gid=33&num=3&can=1&nick1=Ann&score1=0...". Any `can` other than 1 sends the
    // nick "X".
    return Tour("clienton" + d + "=0&gid=33&num=" + std::to_string(table) +
                    "&can=" + std::to_string(can) + "&nick" + d + "=" + (can == 1 ? nick : "X") +
                    "&score" + d + "=0&kon" + d + "=0&rating" + d + "=0&country" + d +
                    "=Russia&city" + d + "=Omsk&sex" + d + "=M&ip" + d + "=10.0.0.1",
                nick);
  }
  // The first six characters are "200 $Y" while the server counts as heard from, otherwise "200
  // $N".
  std::string State() { return Tour("serverinforead=0&gid=33").substr(0, 6); }
  std::string Standing(const std::string& nick) { return Tour("readrating33=0&nick=" + nick); }

  // Declared before `club_`, so it is destroyed after it: the service is gone before the store
  // drops its database or folder.
  test::ClubTestStore store_;
  std::int64_t now_ = kStart;
  std::unique_ptr<ClubService> club_;
  std::map<std::string, std::string> sessions_;
};

TEST_F(ClubTourServer, TheTableListNamesTheServerWhileItIsHeardFrom) {
  Open();
  EXPECT_EQ(State(), "200 $N");
  EXPECT_EQ(Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}}), "200 ok");
  EXPECT_EQ(State(), "200 $Y");
  const std::string tables = Tour("readtable10=33&gid=33");
  // Table ports are the announced port plus the table number, 8040 + 1 = 8041 up to 8040 + 10 =
  // 8050. The address is the caller's own when none is named.
  EXPECT_NE(tables.find("$1 127.0.0.1 8041 free 0 #"), std::string::npos) << tables;
  EXPECT_NE(tables.find("$10 127.0.0.1 8050 "), std::string::npos) << tables;
  // A named address is what players are sent to.
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "9000"}, {"address", "10.1.2.3"}});
  EXPECT_NE(Tour("readtable10=33&gid=33").find("$1 10.1.2.3 9001 "), std::string::npos);
  // Unheard for longer than the lapse, or stopped: off.
  now_ += tour::kLapseSeconds + 1;
  EXPECT_EQ(State(), "200 $N");
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "9000"}});
  EXPECT_EQ(State(), "200 $Y");
  EXPECT_EQ(Report({{"tourserver", "off"}, {"run", "r1"}}), "200 ok");
  EXPECT_EQ(State(), "200 $N");
}

TEST_F(ClubTourServer, OnlyTheLoopbackOrTheSecretsHolderSpeaksForTheServer) {
  Open();
  const tour::ChannelFields announce = {
      {"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}};
  EXPECT_EQ(Report(announce, "", "10.0.0.5"), "403 no");
  // "::1" counts as loopback just like 127.0.0.1.
  EXPECT_EQ(Report(announce, "", "::1"), "200 ok");
  Open("s3cret");
  now_ += 100;
  // Once a secret is set, even a loopback request must be signed.
  EXPECT_EQ(Report(announce), "403 no") << "unsigned";
  EXPECT_EQ(Report(announce, "other"), "403 no") << "signed with another secret";
  // A stamp one second older than the allowed skew is refused even with the right secret.
  EXPECT_EQ(Report(announce, "s3cret", "127.0.0.1", now_ - tour::kStampSkewSeconds - 1), "403 no")
      << "stale";
  // A signed request is accepted from a non-loopback address.
  const std::string signedReply = Report(announce, "s3cret", "10.0.0.5");
  ASSERT_TRUE(signedReply.starts_with("200 ")) << signedReply;
  // The reply proves the club holds the secret too.
  EXPECT_EQ(tour::ReadChannelReply(signedReply.substr(4), "00112233aabbccdd", "s3cret"), "ok");
  EXPECT_EQ(tour::ReadChannelReply(signedReply.substr(4), "00112233aabbccdd", "other"),
            std::nullopt);
  // A bare "ok" carries no signature, so it is not accepted as the club's reply.
  EXPECT_EQ(tour::ReadChannelReply("ok", "00112233aabbccdd", "s3cret"), std::nullopt);
  EXPECT_EQ(State(), "200 $Y");
}

TEST_F(ClubTourServer, AGamesEndRecordsItsResultsOnceAndFreesItsSeats) {
  Open();
  Member("Ann");
  Member("Bob");
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}});
  ASSERT_EQ(Seat(3, 1, "Ann", 1), "200 ok");
  // With one seat taken the game is nobody's.
  EXPECT_EQ(Report({{"tourserver", "begin"}, {"run", "r1"}, {"game", "g1"}, {"table", "3"}}),
            "200 none");
  ASSERT_EQ(Seat(3, 2, "Bob", 1), "200 ok");
  EXPECT_EQ(Report({{"tourserver", "begin"}, {"run", "r1"}, {"game", "g2"}, {"table", "3"}}),
            "200 ok");
  EXPECT_EQ(Seat(3, 1, "Ann", 2), "200 is") << "seats stay taken during the game";
  const tour::ChannelFields end = {{"tourserver", "end"}, {"run", "r1"},      {"game", "g2"},
                                   {"table", "3"},        {"result1", "-70"}, {"result2", "70"}};
  EXPECT_EQ(Report(end), "200 ok");
  EXPECT_EQ(Report(end), "200 ok");  // told twice, counted once
  // Standing reads total, games and mean: after one game these are -70, 1 and -70.
  EXPECT_EQ(Standing("Ann"), "200 $-70 1 -70");
  EXPECT_EQ(Standing("Bob"), "200 $70 1 70");
  // A freed seat reads back as these placeholder values.
  EXPECT_EQ(Tour("readclient1=0&gid=33&num=3"), "200 $X 0 0 0 X X M 0.0.0.0");
  EXPECT_EQ(Tour("readclient2=0&gid=33&num=3"), "200 $X 0 0 0 X X M 0.0.0.0");
  // The whole-number mean: -70 and 25 make -45 over two games.
  Seat(4, 1, "Ann", 1);
  Seat(4, 2, "Bob", 1);
  Report({{"tourserver", "begin"}, {"run", "r1"}, {"game", "g3"}, {"table", "4"}});
  Report({{"tourserver", "end"},
          {"run", "r1"},
          {"game", "g3"},
          {"table", "4"},
          {"result1", "25"},
          {"result2", "-25"}});
  // -45 / 2 is -22.5, which truncates toward zero to -22 rather than -23. Bob's 45 / 2 gives 22.
  EXPECT_EQ(Standing("Ann"), "200 $-45 2 -22");
  EXPECT_EQ(Standing("Bob"), "200 $45 2 22");
}

TEST_F(ClubTourServer, AServerThatStartsAgainEndsItsEarlierRunsGamesUnrecorded) {
  Open();
  Member("Ann");
  Member("Bob");
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}});
  Seat(6, 1, "Ann", 1);
  Seat(6, 2, "Bob", 1);
  ASSERT_EQ(Report({{"tourserver", "begin"}, {"run", "r1"}, {"game", "g1"}, {"table", "6"}}),
            "200 ok");
  // The same run's heartbeat naming table 6 keeps it; one without it ends that game.
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}, {"playing", "2.6"}});
  EXPECT_EQ(Seat(6, 1, "Ann", 2), "200 is");
  Member("Cid");
  Member("Dan");
  ASSERT_EQ(Seat(7, 1, "Cid", 1), "200 ok");
  ASSERT_EQ(Seat(7, 2, "Dan", 1), "200 ok");
  ASSERT_EQ(Report({{"tourserver", "begin"}, {"run", "r1"}, {"game", "g2"}, {"table", "7"}}),
            "200 ok");
  // "2.6" above named table 6 among others. "6" leaves out table 7, so the game on table 7 ends
  // and its seats are freed.
  Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}, {"playing", "6"}});
  EXPECT_EQ(Tour("readclient1=0&gid=33&num=7"), "200 $X 0 0 0 X X M 0.0.0.0");
  // The whole report is refused with 400 and the field's name.
  EXPECT_EQ(
      Report({{"tourserver", "announce"}, {"run", "r1"}, {"port", "8040"}, {"playing", "11"}}),
      "400 bad request: playing");
  // A new run: the earlier one's games are over.
  Report({{"tourserver", "announce"}, {"run", "r2"}, {"port", "8040"}});
  EXPECT_EQ(Tour("readclient1=0&gid=33&num=6"), "200 $X 0 0 0 X X M 0.0.0.0");
  // This end belongs to the superseded run r1, so its results are not recorded: Ann stays at 0 0
  // 0.
  Report({{"tourserver", "end"},
          {"run", "r1"},
          {"game", "g1"},
          {"table", "6"},
          {"result1", "410"},
          {"result2", "-410"}});
  EXPECT_EQ(Standing("Ann"), "200 $0 0 0");
}

TEST_F(ClubTourServer, PlacesAndTheTopTenCountOnlyPlayersWithAGame) {
  Open();  // makes the tables
  // The service is closed first, since only one server process may use the store at a time.
  club_.reset();
  // `false` opens without claiming the database alone on PostgreSQL. Columns follow Standing's
  // order: score, games, mean. Bob has 0 games.
  store_.Open(false)->Write([](SqlSession& s) {
    s.Run("INSERT INTO tour_players VALUES (33, 'Ann', 50, 2, 25, 'Omsk', 'Russia', 'W')", {});
    s.Run("INSERT INTO tour_players VALUES (33, 'Bob', 90, 0, 90, 'Kiev', '1-046', 'M')", {});
  });
  Open();
  // Only Ann's 50 is above 40, since Bob has no game, so the place is 2.
  EXPECT_EQ(Tour("places33=0&score1=40"), "200 $2");
  // Ann's 25 is below 30, and Bob's 90 does not count, so the place is 1.
  EXPECT_EQ(Tour("placer33=0&rating1=30"), "200 $1");
  EXPECT_EQ(Tour("top10s33=0"), "200 $1 Ann Omsk Russia W 50*");
}

}  // namespace
}  // namespace tarnel::server
