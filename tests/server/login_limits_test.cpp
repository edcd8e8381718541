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
  LoginLimits() : club_(store_.Open(), LightConfig(), clock_.Read()), routes_(club_, config_) {
    for (const char* nick : {"Ann", "Bob"})
      EXPECT_EQ(Send(club_, CreateBody(nick)).Body, "ok");
  }

  // A log-in as the HTTP layer hands it over, from `client`.
  std::string LogIn(const std::string& nick, const std::string& pw,
                    const std::string& client = "10.0.0.7") {
    HttpRequest r;
    r.Method = "POST";
    r.Path = "/tarnel/account.php";
    r.Body = "nick=" + nick + "&pw=" + pw + "&label0=0";
    r.UserAgent = kClubUserAgent;
    r.Client = client;
    HttpReply reply = routes_.Answer(r);
    return std::to_string(reply.Status) + " " + reply.Body;
  }

  // Both members' record, as a log-in answers it.
  static constexpr char kMember[] = "200 $Omsk Russia 1-001 M a@b.c 0 x x x 0 0 0$";

  TestClock clock_;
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
