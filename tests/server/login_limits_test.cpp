// Account creation refuses the nicks the account window shows red, and log-ins are limited after
// repeated failures per nick and per address, on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "club/club_wire.h"
#include "club_routes.h"
#include "club_service.h"
#include "form_body.h"
#include "login_guard.h"
#include "server/club_test_store.h"

namespace tarnel::server {
namespace {

using namespace std::chrono_literals;

ClubConfig LightConfig() {
  ClubConfig c;
  c.HashOps = 1;
  c.HashMemory = 8192;
  return c;
}

std::string CreateBody(const std::string& nick, const std::string& pw = "secret1") {
  return "nick=" + nick + "&pw=" + pw +
         "&city=Omsk&country1=Russia&country2=1-001&sex=M&email=a@b.c&dater=0&R01=x&R02=x&R03=x&"
         "R04=0&R05=0&R06=0";
}

ScriptReply Send(ClubService& club, const std::string& body) {
  std::optional<FormFields> form = ParseFormBody(body);
  return form ? club.Account(*form) : ScriptReply{0, "not a form"};
}

TEST(ClubCreate, RefusesNicksTheAccountWindowShowsRed) {
  test::ClubTestStore store;
  ClubService club(store.Open(), LightConfig());
  struct Case {
    std::string Nick;
    bool Created;
  };
  const std::vector<Case> cases = {
      {"alice", true},
      {"\xE0lice", false},          // Cyrillic "а" beside Latin letters: looks like "alice"
      {"\xC8\xE2\xE0\xED", false},  // all Cyrillic
      {"\xA8lka", false},           // "Ё"
      {"Al", true},                 // shortest
      {"A", false},
      {"Abcdefghijkl", true},  // longest
      {"Abcdefghijklm", false},
      {"a.b-c_d(1)!,@", false},  // allowed signs, one too many
      {"a.b-c_d(1)!@", true},
      {"al ice", false},
      {"al%09ice", false},
      {"al\x80ice", false},
      {"al%00ice", false},
      {"al#ice", false},
      {"al*ice", false},
  };
  for (const Case& c : cases) {
    ScriptReply reply = Send(club, CreateBody(c.Nick));
    if (c.Created) {
      EXPECT_EQ(reply.Body, "ok") << c.Nick;
    } else {
      EXPECT_EQ(reply.Status, 400) << c.Nick;
      EXPECT_EQ(reply.Body, "bad request: nick") << c.Nick;
    }
  }
  // Password and e-mail may hold no local letter either; the city may.
  EXPECT_EQ(Send(club, CreateBody("Bob", "\xEF\xE0\xF0\xEE\xEB\xFC")).Body, "bad request: pw");
  std::string body = CreateBody("Bob");
  EXPECT_EQ(Send(club, body.replace(body.find("a@b.c"), 5, "@b.c")).Body, "bad request: email");
  body = CreateBody("Bob");
  EXPECT_EQ(Send(club, body.replace(body.find("Omsk"), 4, "\xCE\xEC\xF1\xEA")).Body, "ok");
  EXPECT_EQ(Send(club, "label1=0").Body, "$5");
}

// A clock the test moves by hand.
struct TestClock {
  std::chrono::steady_clock::time_point Now{};
  LoginGuard::Clock Read() {
    return [this] { return Now; };
  }
};

class LoginLimits : public ::testing::Test {
 protected:
  LoginLimits()
      : club_(store_.Open(), LightConfig(), clock_.Read(), [this] { return wallClock_; }),
        routes_(club_, config_) {
    for (const char* nick : {"Ann", "Bob"})
      EXPECT_EQ(Send(club_, CreateBody(nick)).Body, "ok");
  }

  // A request to account.php as the HTTP layer hands it over, from `client` with the Cookie
  // header `cookie`; the session cookie it sets, if any, goes to `session`.
  std::string Post(const std::string& body, const std::string& client = "10.0.0.7",
                   const std::string& cookie = "", std::string* session = nullptr) {
    HttpRequest r;
    r.Method = "POST";
    r.Path = "/tarnel/account.php";
    r.Body = body;
    r.UserAgent = kClubUserAgent;
    r.Client = client;
    r.Cookie = cookie;
    HttpReply reply = routes_.Answer(r);
    if (session && !reply.SetCookie.empty()) {
      // "tarnel_session=TOKEN; Path=/; HttpOnly; SameSite=Strict"
      EXPECT_TRUE(reply.SetCookie.ends_with("; Path=/; HttpOnly; SameSite=Strict"))
          << reply.SetCookie;
      *session = reply.SetCookie.substr(0, reply.SetCookie.find(';'));
    }
    return std::to_string(reply.Status) + " " + reply.Body;
  }
  std::string LogIn(const std::string& nick, const std::string& pw,
                    const std::string& client = "10.0.0.7", std::string* session = nullptr) {
    return Post("nick=" + nick + "&pw=" + pw + "&label0=0", client, "", session);
  }
  std::string ReadGame(const std::string& nick, const std::string& pw,
                       const std::string& client = "10.0.0.7", const std::string& cookie = "") {
    return Post("nick=" + nick + "&pw=" + pw + "&crdtarnelbest=0", client, cookie);
  }
  std::string WriteGame(const std::string& nick, const std::string& pw,
                        const std::string& client = "10.0.0.7", const std::string& cookie = "") {
    return Post("nick=" + nick + "&pw=" + pw +
                    "&crdtarnelkon=1&crdtarnelbest=0&crdtarnelrating=1.05&crdtarnelses=0&"
                    "crdtarnelkonl=1&crdtarnelscore=1&crdtarnelR1=0&crdtarnelR2=#",
                client, cookie);
  }
  std::string SaveProfile(const std::string& nick, const std::string& cookie) {
    return Post("nick=" + nick + "&labelinfosave=0&namei=N", "10.0.0.7", cookie);
  }

  // Both members' record, as a log-in answers it.
  static constexpr char kMember[] = "200 $Omsk Russia 1-001 M a@b.c 0 x x x 0 0 0$";

  TestClock clock_;
  std::int64_t wallClock_ = 1700000000;  // seconds since the epoch, for the sessions
  test::ClubTestStore store_;
  ServerConfig config_;
  ClubService club_;
  ClubRoutes routes_;
};

TEST_F(LoginLimits, TenFailuresForOneNickBlockItForTheRestOfTheMinute) {
  // Successes never count, before or between the failures.
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(LogIn("Ann", "secret1"), kMember);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(
        LogIn(i % 2 ? "Ann" : "ANN", "wrong" + std::to_string(i), "10.0.0." + std::to_string(i)),
        "200 no");
    clock_.Now += 1s;
  }
  EXPECT_EQ(LogIn("Ann", "secret1"), kMember);
  EXPECT_EQ(LogIn("Ann", "wrong9", "10.0.1.1"), "200 no");
  // The eleventh attempt, from any address, with the right password: answered as a wrong one.
  EXPECT_EQ(LogIn("Ann", "secret1"), "200 no");
  EXPECT_EQ(LogIn("aNN", "secret1", "10.9.9.9"), "200 no");
  EXPECT_EQ(LogIn("Bob", "secret1"), kMember);  // another nick is not touched
  clock_.Now += 50s;                            // 59 s after the first failure
  EXPECT_EQ(LogIn("Ann", "secret1"), "200 no");
  clock_.Now += 1s;
  EXPECT_EQ(LogIn("Ann", "secret1"), kMember);
  // A fresh minute counts afresh.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(LogIn("Ann", "wrong"), "200 no");
  EXPECT_EQ(LogIn("Ann", "secret1"), kMember);
}

TEST_F(LoginLimits, HundredFailuresFromOneAddressBlockItForTheRestOfTheMinute) {
  // Made-up nicks, each below its own limit.
  for (int i = 0; i < 99; ++i)
    ASSERT_EQ(LogIn("Guess" + std::to_string(i % 20), "wrong"), "200 no") << i;
  EXPECT_EQ(LogIn("Ann", "secret1"), kMember);
  EXPECT_EQ(LogIn("Nobody", "wrong"), "200 no");
  EXPECT_EQ(LogIn("Ann", "secret1"), "200 no");
  EXPECT_EQ(LogIn("Bob", "secret1"), "200 no");
  EXPECT_EQ(LogIn("Ann", "secret1", "10.0.0.8"), kMember);  // another address is not touched
  clock_.Now += 59s;
  EXPECT_EQ(LogIn("Bob", "secret1"), "200 no");
  clock_.Now += 1s;
  EXPECT_EQ(LogIn("Bob", "secret1"), kMember);
}

// The game record's read and write check the password too: their failures count with the
// log-in's, and once the nick is blocked they answer the right password as a wrong one, so they
// cannot be used to guess around the log-in's limit.
TEST_F(LoginLimits, GameRecordPasswordChecksShareTheGuard) {
  const std::string record = "200 $0 0 0 0 0 0 0 #$";
  for (bool writes : {false, true}) {
    SCOPED_TRACE(writes ? "record write" : "record read");
    // How the wrong passwords are tried.
    auto guess = [&](const std::string& pw, const std::string& client) {
      return writes ? WriteGame("Ann", pw, client) : ReadGame("Ann", pw, client);
    };
    clock_.Now += 1min;  // a fresh window for each case
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(guess("wrong" + std::to_string(i), "10.0.0.7"), "403 no");
    EXPECT_EQ(WriteGame("Ann", "secret1"), "200 ok");  // successes never count
    EXPECT_EQ(guess("wrong9", "10.0.2.2"), "403 no");
    // Blocked for every check of the nick, from every address.
    EXPECT_EQ(ReadGame("Ann", "secret1", "10.9.9.9"), "403 no");
    EXPECT_EQ(WriteGame("Ann", "secret1"), "403 no");
    EXPECT_EQ(LogIn("Ann", "secret1"), "200 no");
    EXPECT_EQ(ReadGame("Bob", "secret1"), record);
    clock_.Now += 1min;
    EXPECT_EQ(ReadGame("Ann", "secret1"), "200 $1 0 1.05 0 1 1 0 #$");
  }

  // A hundred wrong record checks from one address block that address's log-ins as well.
  clock_.Now += 1min;
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(WriteGame("Guess" + std::to_string(i % 20), "wrong", "10.0.3.3"), "403 no") << i;
  EXPECT_EQ(LogIn("Bob", "secret1", "10.0.3.3"), "200 no");
  EXPECT_EQ(ReadGame("Bob", "secret1", "10.0.3.3"), "403 no");
  EXPECT_EQ(LogIn("Bob", "secret1", "10.0.3.4"), kMember);
}

// A member's program that logged in before somebody else's guessing blocked the nick goes on
// with its rated game: its session vouches for it. Its password is still checked.
TEST_F(LoginLimits, TheMembersOwnSessionIsNotHeldBackByAnotherOnesGuessing) {
  std::string cookie;
  ASSERT_EQ(LogIn("Ann", "secret1", "10.0.0.7", &cookie), kMember);
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(LogIn("Ann", "wrong", "10.6.6.6"), "200 no");
  EXPECT_EQ(WriteGame("Ann", "secret1", "10.0.0.7"), "403 no");
  EXPECT_EQ(WriteGame("Ann", "secret1", "10.0.0.7", cookie), "200 ok");
  EXPECT_EQ(ReadGame("Ann", "wrong", "10.0.0.7", cookie), "403 no");
  // Another member's session vouches for nobody else.
  std::string bobs;
  ASSERT_EQ(LogIn("Bob", "secret1", "10.0.0.8", &bobs), kMember);
  EXPECT_EQ(WriteGame("Ann", "secret1", "10.0.0.8", bobs), "403 no");
}

// A session lapses after twelve hours unused; one in use stays. A member keeps the newest eight.
TEST_F(LoginLimits, SessionsLapseUnusedAndAMemberKeepsTheNewestFew) {
  std::string cookie;
  ASSERT_EQ(LogIn("Ann", "secret1", "10.0.0.7", &cookie), kMember);
  EXPECT_EQ(SaveProfile("Ann", cookie), "200 ok");
  EXPECT_EQ(SaveProfile("Bob", cookie), "403 no");
  wallClock_ += 11 * 3600;
  EXPECT_EQ(SaveProfile("Ann", "theme=dark; " + cookie), "200 ok");
  wallClock_ += 11 * 3600;  // 22 hours after the log-in, 11 after its last use
  EXPECT_EQ(SaveProfile("Ann", cookie), "200 ok");
  wallClock_ += 12 * 3600;
  EXPECT_EQ(SaveProfile("Ann", cookie), "403 no");

  // A newer log-in of the same program replaces its session; those of other machines stay, up
  // to eight.
  std::vector<std::string> machines(9);
  for (std::string& machine : machines) {
    ASSERT_EQ(LogIn("Bob", "secret1", "10.0.0.8", &machine), kMember);
    wallClock_ += 1;
  }
  EXPECT_EQ(SaveProfile("Bob", machines[0]), "403 no");
  for (std::size_t i = 1; i < machines.size(); ++i)
    EXPECT_EQ(SaveProfile("Bob", machines[i]), "200 ok") << i;
  std::string renewed;
  ASSERT_EQ(Post("nick=Bob&pw=secret1&label0=0", "10.0.0.8", machines[1], &renewed), kMember);
  EXPECT_EQ(SaveProfile("Bob", machines[1]), "403 no");
  EXPECT_EQ(SaveProfile("Bob", renewed), "200 ok");
  EXPECT_EQ(SaveProfile("Bob", machines[2]), "200 ok");
}

TEST(LoginGuard, ForgetsClosedWindowsAndStaysWithinItsTables) {
  TestClock clock;
  LoginGuard guard({.NickFailures = 2, .AddressFailures = 100, .MaxEntries = 4}, clock.Read());
  guard.Failed("Ann", "");
  guard.Failed("Ann", "");
  for (int i = 0; i < 10; ++i)
    guard.Failed("Guess" + std::to_string(i), "");
  // Full: the windows below the limit made room, the blocked one was kept.
  EXPECT_LE(guard.Entries(), 4u);
  EXPECT_FALSE(guard.Allows("ann", ""));
  EXPECT_TRUE(guard.Allows("Guess9", ""));

  clock.Now += 1min;
  EXPECT_TRUE(guard.Allows("Ann", ""));
  guard.Failed("Bob", "10.0.0.1");
  EXPECT_EQ(guard.Entries(), 2u);  // the closed windows were swept
}

}  // namespace
}  // namespace tarnel::server
