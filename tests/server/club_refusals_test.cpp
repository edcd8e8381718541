// A refused request names the field that was missing or wrong, and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "club_service.h"
#include "form_body.h"
#include "server/club_test_store.h"

namespace tarnel::server {
namespace {

// Which of the service's four scripts a body goes to; Send treats kTour as the last branch of its
// chain.
enum class Script { kAccount, kBoard, kStat, kTour };

// One bad request: the script it goes to, its body, and the field that the 400 reply must name
// after "bad request: ".
struct Refusal {
  Script To;
  std::string Body;
  std::string Field;  // what the refusal names
};

// Parses the body as a form and hands it to the chosen script with no caller. A body that does not
// parse comes back as status 0, so the loop's 400 check fails on it instead of passing.
ScriptReply Send(ClubService& club, Script to, const std::string& body) {
  std::optional<FormFields> form = ParseFormBody(body);
  if (!form) return {0, "not a form"};
  return to == Script::kAccount ? club.Account(*form)
         : to == Script::kBoard ? club.Board(*form)
         : to == Script::kStat  ? club.Stat(*form)
                                : club.Tour(*form);
}

// A valid new-account body for Bob with the first match of `replace` swapped for `with`. An empty
// `with` drops the field, and taking its "&" along keeps the form well formed, as in
// Create("city=Omsk&", ""). `replace` must occur in the body: otherwise find gives npos and
// replace throws std::out_of_range.
std::string Create(const std::string& replace, const std::string& with) {
  std::string body =
      "nick=Bob&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=M&email=a@b.c&dater=0&"
      "R01=x&R02=x&R03=x&R04=0&R05=0&R06=0";
  const std::size_t at = body.find(replace);
  return body.replace(at, replace.size(), with);
}

// The same edit on Ann's game-counter write. The match is on a substring, so "rating=1.5" finds
// the value inside crdtarnelrating, and the refusal still names the full field.
std::string GameWrite(const std::string& replace, const std::string& with) {
  std::string body =
      "nick=Ann&pw=secret1&crdtarnelkon=1&crdtarnelbest=0&crdtarnelrating=1.5&crdtarnelses=0&"
      "crdtarnelkonl=0&crdtarnelscore=0&crdtarnelR1=0&crdtarnelR2=#";
  const std::size_t at = body.find(replace);
  return body.replace(at, replace.size(), with);
}

// The same edit on a board write for game 133.
std::string BoardWrite(const std::string& replace, const std::string& with) {
  std::string body = "gid=133&nick=Ann&city=Kiev&country=1-046&score=5&R7=M&R8=5.7f&R9=#&R10=#*";
  const std::size_t at = body.find(replace);
  return body.replace(at, replace.size(), with);
}

// A game report of the twelve counters given, separated by spaces.
std::string GameReport(const std::string& counters) {
  // Counters go in order as R1 to R12, e.g. "2 0 ..." gives "gid=77&R1=2&R2=0...".
  std::string body = "gid=77";
  std::size_t from = 0;
  for (int i = 1; i <= 12; ++i) {
    // The last counter has no space after it: find gives npos and min clamps the end to the
    // string's size. Exactly twelve counters are needed; with fewer, `from` passes the size and
    // substr throws.
    const std::size_t end = std::min(counters.find(' ', from), counters.size());
    body += "&R" + std::to_string(i) + "=" + counters.substr(from, end - from);
    from = end + 1;
  }
  return body;
}

// The same edit on a request that sits Ann in seat 1 of table 3 with gid 33.
std::string Seat(const std::string& replace, const std::string& with) {
  std::string body =
      "clienton1=0&gid=33&num=3&can=1&nick1=Ann&score1=5&kon1=2&rating1=7&country1=Russia&"
      "city1=Omsk&sex1=M&ip1=10.0.0.1";
  const std::size_t at = body.find(replace);
  return body.replace(at, replace.size(), with);
}

TEST(ClubRefusals, EachNamesItsFieldAndChangesNothing) {
  test::ClubTestStore store;
  ClubConfig config;
  config.HashOps = 1;
  config.HashMemory = 8192;
  ClubService club(store.Open(), config);
  // Ann is the only account made before the refusals; the checks after the loop read her back
  // unchanged.
  const std::string ann =
      "nick=Ann&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=W&email=a@b.c&dater=0&"
      "R01=x&R02=x&R03=x&R04=0&R05=0&R06=0";
  ASSERT_EQ(Send(club, Script::kAccount, ann).Body, "ok");
  // Used whole, or cut to a given length such as the 51, 61 and 46 characters below.
  const std::string tooLong(100, 'a');

  // All entries run in order against one service, so a refusal that changed anything would show in
  // the checks after the loop. A body that matches no request at all is refused as "unknown
  // request" rather than by a field.
  const std::vector<Refusal> refusals = {
      {Script::kAccount, Create("nick=Bob", "nick=B"), "nick"},
      {Script::kAccount, Create("nick=Bob", "nick=Bob Bob"), "nick"},
      {Script::kAccount, Create("pw=secret1", "pw=se$ret"), "pw"},
      {Script::kAccount, Create("city=Omsk&", ""), "city"},
      {Script::kAccount, Create("email=a@b.c", "email=ab.c"), "email"},
      {Script::kAccount, Create("country1=Russia", "country1=" + tooLong), "country1"},
      {Script::kAccount, Create("country2=1-001", "country2=1-0001"), "country2"},
      {Script::kAccount, Create("sex=M", "sex=X"), "sex"},
      {Script::kAccount, Create("dater=0&", ""), "dater"},
      {Script::kAccount, Create("R04=0", "R04=x"), "R04"},
      {Script::kAccount, Create("&R06=0", ""), "R06"},
      {Script::kAccount, "label0=0&pw=secret1", "nick"},
      {Script::kAccount, "label0=0&nick=Ann&pw=secret1secret", "pw"},
      {Script::kAccount, "labelinforead=0&nick=Annannannanna", "nick"},
      {Script::kAccount, "labelinfosave=0&nick=Ann&about=" + tooLong.substr(0, 51), "about"},
      {Script::kAccount, "labelinfosave=0&nick=Ann&facebook=" + tooLong.substr(0, 61), "facebook"},
      {Script::kAccount, "nick=Ann&crdtarnelbest=0", "pw"},
      {Script::kAccount, GameWrite("crdtarnelkon=1", "crdtarnelkon=-1"), "crdtarnelkon"},
      {Script::kAccount, GameWrite("rating=1.5", "rating=1e400"), "crdtarnelrating"},
      {Script::kAccount, GameWrite("crdtarnelR2=#", "crdtarnelR2=" + tooLong), "crdtarnelR2"},
      {Script::kAccount, GameWrite("&crdtarnelses=0", ""), "crdtarnelses"},
      {Script::kAccount, "crdtarnelrating=abc", "crdtarnelrating"},
      {Script::kAccount, "nick=Ann&pw=secret1", "unknown request"},
      {Script::kAccount, "whatever=1", "unknown request"},

      {Script::kBoard, "rgid=", "rgid"},
      {Script::kBoard, "gid=-1", "gid"},
      {Script::kBoard, BoardWrite("gid=133", "gid=99999999999"), "gid"},
      {Script::kBoard, BoardWrite("score=5", "score=x"), "score"},
      {Script::kBoard, BoardWrite("nick=Ann", "nick=Annannannanna"), "nick"},
      {Script::kBoard, BoardWrite("&country=1-046", ""), "country"},
      {Script::kBoard, BoardWrite("R9=#", "R9=" + tooLong), "R9"},
      {Script::kBoard, BoardWrite("R10=#*", "R10=" + tooLong + tooLong + "a*"), "R10"},
      {Script::kBoard, "gid=133&nick=Ann&city=Kievkievkievkiev", "city"},

      {Script::kStat, "stat1=1&stat2=1", "gid"},
      {Script::kStat, "gid=77&stat1=1&stat2=2", "stat2"},
      {Script::kStat, "gid=77&stat3=1", "stat4"},
      {Script::kStat, "gid=77&R1=1&R2=0&R3=-5&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
       "R3"},
      {Script::kStat, "gid=77&R1=1&R2=0&R3=5&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0", "R12"},
      {Script::kStat, "gid=77&stat1=5&stat2=0", "stat1"},
      // One report is one game: more than one game, a reserved counter or an impossible mix.
      {Script::kStat, GameReport("2 0 0 0 0 0 0 0 0 0 0 0"), "R1"},
      {Script::kStat, GameReport("1 0 0 0 0 0 0 0 0 0 0 5"), "R12"},
      {Script::kStat, GameReport("1 0 0 0 0 0 1 0 0 0 0 0"), "R7"},
      {Script::kStat, GameReport("0 1 0 0 0 0 0 0 0 0 0 0"), "R2"},
      {Script::kStat, GameReport("0 0 50 0 1 0 0 0 0 0 0 0"), "R3"},
      {Script::kStat, GameReport("1 0 50 40 0 0 0 0 0 0 0 0"), "R4"},
      {Script::kStat, GameReport("1 0 0 0 1 0 0 0 0 0 0 0"), "R5"},
      {Script::kStat, GameReport("0 0 0 0 1 1 0 0 0 0 0 0"), "R6"},

      {Script::kTour, "readtable10=x", "readtable10"},
      {Script::kTour, Seat("&num=3", ""), "num"},
      {Script::kTour, Seat("can=1", "can=3"), "can"},
      {Script::kTour, Seat("nick1=Ann", "nick1=X"), "nick1"},
      {Script::kTour, Seat("ip1=10.0.0.1", "ip1=" + tooLong.substr(0, 46)), "ip1"},
      {Script::kTour, "readclient2=0&num=3", "gid"},
      {Script::kTour, "readrating33=0", "nick"},
      {Script::kTour, "placex33=0&score1=5", "placex33"},
      {Script::kTour, "places33=0", "score1"},
      {Script::kTour, "top10x33=0", "top10x33"},
      {Script::kTour, "readrating34=0&nick=Ann", "unknown request"},
  };
  // Each entry must be refused with status 400 and a body that names exactly its field.
  for (const Refusal& r : refusals) {
    ScriptReply reply = Send(club, r.To, r.Body);
    EXPECT_EQ(reply.Status, 400) << r.Body;
    EXPECT_EQ(reply.Body, "bad request: " + r.Field) << r.Body;
  }

  // "label1" answers the number of accounts, $0 on a fresh store in the replies test, so $1 means
  // that none of the refused creations added one.
  EXPECT_EQ(Send(club, Script::kAccount, "label1=0").Body, "$1");
  // Ann's profile is still fourteen empty fields between the $ signs, and her game counters are
  // still zero and "#".
  EXPECT_EQ(Send(club, Script::kAccount, "nick=Ann&labelinforead=0").Body, "$~~~~~~~~~~~~~$");
  EXPECT_EQ(Send(club, Script::kAccount, "nick=Ann&pw=secret1&crdtarnelbest=0").Body,
            "$0 0 0 0 0 0 0 #$");
  // Nothing reached board 133, the stats of game 77, or seat 1 of table 3.
  EXPECT_EQ(Send(club, Script::kBoard, "rgid=133").Body, "$0");
  EXPECT_EQ(Send(club, Script::kStat, "gid=77").Body, "$0 0 0  0 0 0 0 0 0 0 0 0 0 0 0 0 *");
  EXPECT_EQ(Send(club, Script::kTour, "readclient1=0&gid=33&num=3").Body, "$X 0 0 0 X X M 0.0.0.0");
}

}  // namespace
}  // namespace tarnel::server
