// The exact reply bytes of every kind of valid request, in order on a fresh store: the client's
// readers are lenient, so a stray space or a lost "$" would pass the round-trip tests unseen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "club/address_cipher.h"
#include "club_service.h"
#include "form_body.h"
#include "server/club_test_store.h"

namespace tarnel::server {
namespace {

// Which of the four scripts an exchange goes to.
enum class Script { kAccount, kBoard, kStat, kTour };

// One request and the reply it must get. `as` defaults to empty, so most entries give three values
// and carry no session.
struct Exchange {
  Exchange(Script to, std::string body, std::string expected, std::string as = "")
      : To(to), Body(std::move(body)), Expected(std::move(expected)), As(std::move(as)) {}
  Script To;
  std::string Body;      // raw Windows-1251 style
  std::string Expected;  // status, a space, then the body
  std::string As;        // whose session the request carries and keeps, as a client would
};

// Runs one exchange and renders the reply as the status, a space and the body, the form that
// Expected uses. When `As` is set, the caller carries that name's latest session; operator[]
// creates an empty one on first use, so a user's first request goes with no session.
std::string Answer(ClubService& club, const Exchange& e,
                   std::map<std::string, std::string>& sessions) {
  std::optional<FormFields> form = ParseFormBody(e.Body);
  if (!form) return "not a form";
  const Caller caller{"", e.As.empty() ? "" : sessions[e.As]};
  ScriptReply r = e.To == Script::kAccount ? club.Account(*form, caller)
                  : e.To == Script::kBoard ? club.Board(*form, caller)
                  : e.To == Script::kStat  ? club.Stat(*form, caller)
                                           : club.Tour(*form, caller);
  // A reply that hands out a session replaces the stored one, so the next exchange under the same
  // name carries it.
  if (!e.As.empty() && !r.Session.empty()) sessions[e.As] = r.Session;
  return std::to_string(r.Status) + " " + r.Body;
}

// Two small settings shared by every service in this file.
ClubConfig LightConfig() {
  ClubConfig c;
  c.HashOps = 1;
  c.HashMemory = 8192;
  return c;
}

// Ann's creation is echoed field for field by her label0 login, the date and the negative R05
// included.
const std::string kCreateAnn =
    "nick=Ann&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=W&email=a@b.c&dater=01.02."
    "2024&R01=x1&R02=x2&R03=x3&R04=4&R05=-5&R06=6";
// A local city, an empty short country name; its local nick is refused.
const std::string kCreateIvan =
    "nick=Ivan&pw=pass1&city=\xCA\xE8\xE5\xE2&country1=&country2=1-046&sex=M&email="
    "i@v.n&dater=03.04.2024&R01=y&R02=y&R03=y&R04=0&R05=0&R06=0";
// Bob is created only just before the seat requests, after the account counts and the ranked list
// have been checked.
const std::string kCreateBob =
    "nick=Bob&pw=secret2&city=Kiev&country1=Ukraine&country2=1-046&sex=M&email=b@o.b&dater=0&"
    "R01=x&R02=x&R03=x&R04=0&R05=0&R06=0";
// Ann's counters; the space in R2 comes back as "a_b".
const std::string kAnnGame =
    "nick=Ann&pw=secret1&crdtarnelkon=3&crdtarnelbest=120&crdtarnelrating=150.05&crdtarnelses=2&"
    "crdtarnelkonl=1&crdtarnelscore=77&crdtarnelR1=9&crdtarnelR2=a b";
// Ivan's rating is written with a comma and reads back in the list as -20.5.
const std::string kIvanGame =
    "nick=Ivan&pw=pass1&crdtarnelkon=1&crdtarnelbest=0&crdtarnelrating=-20,5&"
    "crdtarnelses=0&crdtarnelkonl=0&crdtarnelscore=0&crdtarnelR1=0&crdtarnelR2=#";

// A board entry for game `gid`. R10 gets its closing "*", and spaces in it come back as
// underscores, so "well done" reads "well_done". A write answers the entry's place by score, e.g.
// $4 for Cid's -200 under three higher scores.
std::string BoardWrite(int gid, const std::string& nick, int score, const std::string& r10) {
  return "gid=" + std::to_string(gid) + "&nick=" + nick +
         "&city=Kiev&country=1-046&score=" + std::to_string(score) +
         "&R7=M&R8=5.7f&R9=12:00_01.02.2024&R10=" + r10 + "*";
}

// Every field except gid, num and can carries the seat digit: Seat(3, 2, 1, "Bob") gives
// "clienton2=0&gid=33&num=3&can=1&nick2=Bob&score2=5...". As the exchanges show, Bob's session
// cannot seat Ann, and only Bob's session can empty his seat with can 2 and nick X.
std::string Seat(int table, int seat, int can, const std::string& nick) {
  const std::string d = std::to_string(seat);
  return "clienton" + d + "=0&gid=33&num=" + std::to_string(table) + "&can=" + std::to_string(can) +
         "&nick" + d + "=" + nick + "&score" + d + "=5&kon" + d + "=2&rating" + d + "=7&country" +
         d + "=Russia&city" + d + "=Omsk&sex" + d + "=M&ip" + d + "=10.0.0.1";
}

TEST(ClubReplies, EveryValidRequestAnswersTheSameBytes) {
  test::ClubTestStore store;
  const std::string emptyTable = " X 0 0 0 X X M 0.0.0.0 X 0 0 0 X X M 0.0.0.0*";
  std::string freeTables, tables;  // the second with Ann waiting at table 3
  for (int t = 10; t >= 1; --t) {
    const std::string free = "$" + std::to_string(t) + " 127.0.0.1 " + std::to_string(25700 + t) +
                             " free 0 #" + emptyTable;
    freeTables += free;
    tables += t != 3 ? free
                     : "$3 127.0.0.1 25703 wait 0 # Ann 5 2 7 Russia Omsk M 10.0.0.1 X 0 0 0 X X "
                       "M 0.0.0.0*";
  }
  // The exchanges share one service and run in order, each one seeing what came before. The
  // account count goes from $0 to $2: the "aNN" creation answers "is" because the nick matches
  // Ann's without regard to case, and Ivan counts. "$" and "~" in saved profile text read back as
  // spaces. A rating of 150.05 takes place 1 beside Ann's own, and -30 takes place 3.
  const std::vector<Exchange> exchanges = {
      {Script::kAccount, "label1=0", "200 $0"},
      {Script::kAccount, kCreateAnn, "200 ok", "Ann"},
      {Script::kAccount, "nick=\xC8\xE2\xE0\xED" + kCreateIvan.substr(9), "400 bad request: nick"},
      {Script::kAccount, kCreateIvan, "200 ok"},
      {Script::kAccount,
       "nick=aNN&pw=other1&city=Omsk&country1=R&country2=1-001&sex=M&email=a@b&"
       "dater=0&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0",
       "200 is"},
      {Script::kAccount, "label1=0", "200 $2"},
      {Script::kAccount, "nick=Ann&pw=secret1&label0=0",
       "200 $Omsk Russia 1-001 W a@b.c 01.02.2024 x1 x2 x3 4 -5 6$"},
      {Script::kAccount, "nick=Ivan&pw=pass1&label0=0",
       "200 $\xCA\xE8\xE5\xE2  1-046 M i@v.n 03.04.2024 y y y 0 0 0$", "Ivan"},
      {Script::kAccount, "nick=Ann&pw=wrong1&label0=0", "200 no"},
      {Script::kAccount, "nick=Nobody&pw=secret1&label0=0", "200 no"},
      {Script::kAccount, "nick=Ann&labelinforead=0", "200 $~~~~~~~~~~~~~$"},
      {Script::kAccount, "nick=Ann&labelinfosave=0&namei=Nobody", "403 no"},
      {Script::kAccount, "nick=Ann&labelinfosave=0&namei=Ivan", "403 no", "Ivan"},
      {Script::kAccount,
       "nick=Ann&labelinfosave=0&namei=Anna&name2=K&about=likes $ and ~&telephone=&emailo=e@f&"
       "website=w&skype=s&ok=o&vk=v&telegram=t&facebook=f&twitter=tw&instagramm=i&youtube=y",
       "200 ok", "Ann"},
      {Script::kAccount, "nick=Ghost&labelinfosave=0&namei=x", "403 no", "Ann"},
      {Script::kAccount, "nick=ANN&labelinforead=0",
       "200 $Anna~K~likes   and  ~~e@f~w~s~o~v~t~f~tw~i~y$"},
      {Script::kAccount, "nick=Ghost&labelinforead=0", "200 no"},
      {Script::kAccount, "nick=Ann&pw=secret1&crdtarnelbest=0", "200 $0 0 0 0 0 0 0 #$"},
      {Script::kAccount, kAnnGame, "200 ok"},
      {Script::kAccount, kIvanGame, "200 ok"},
      {Script::kAccount, "nick=Ann&pw=secret1&crdtarnelbest=0", "200 $3 120 150.05 2 1 77 9 a_b$"},
      {Script::kAccount, "crdtarnelkon=0",
       "200 $1 Ann Omsk Russia 1-001 W 150.05*$2 Ivan \xCA\xE8\xE5\xE2  1-046 M -20.5*"},
      {Script::kAccount, "crdotherkon=0", "200 "},
      {Script::kAccount, "crdtarnelrating=1000", "200 $1"},
      {Script::kAccount, "crdtarnelrating=150.05", "200 $1"},
      {Script::kAccount, "crdtarnelrating=-30", "200 $3"},

      {Script::kBoard, "rgid=133", "200 $0"},
      {Script::kBoard, "gid=133", "200 "},
      {Script::kBoard, BoardWrite(133, "Ann", 100, "#"), "200 $1"},
      {Script::kBoard, BoardWrite(133, "Bob", 300, "well done"), "200 $1"},
      {Script::kBoard, BoardWrite(133, "Ann", 200, ""), "200 $2"},
      {Script::kBoard, BoardWrite(133, "Cid", -200, "#"), "200 $4"},
      {Script::kBoard, "rgid=133", "200 $4"},
      {Script::kBoard, "gid=133",
       "200 $1 2 300 Bob 1-046 Kiev M 5.7f 12:00_01.02.2024 well_done*"
       "$2 3 200 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"
       "$3 1 100 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"
       "$4 4 -200 Cid 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"},
      {Script::kBoard, "gid=133&nick=Ann&city=Kiev",
       "200 $2 3 200 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"
       "$3 1 100 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"},
      {Script::kBoard, "gid=133&nick=Ann",
       "200 $2 3 200 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"
       "$3 1 100 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 #*"},
      {Script::kBoard, "gid=133&nick=Ann&city=Omsk", "200 "},
      {Script::kBoard, BoardWrite(100, "Ann", 1, "hello"), "200 $1"},
      {Script::kBoard, BoardWrite(100, "Bob", 2, "hi Ann"), "200 $1"},
      {Script::kBoard, "gid=100",
       "200 $1 6 2 Bob 1-046 Kiev M 5.7f 12:00_01.02.2024 hi_Ann*"
       "$2 5 1 Ann 1-046 Kiev M 5.7f 12:00_01.02.2024 hello*"},

      {Script::kStat, "gid=77", "200 $0 0 0  0 0 0 0 0 0 0 0 0 0 0 0 0 *"},
      {Script::kStat, "gid=77&stat1=1&stat2=1", "200 $ ok#"},
      {Script::kStat, "gid=77&stat1=1&stat2=0", "200 $ ok#"},
      {Script::kStat, "gid=77&stat3=1&stat4=Ann", "200 $ ok#"},
      {Script::kStat, "gid=77&R1=1&R2=1&R3=150&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
       "200 $ ok#"},
      {Script::kStat, "gid=77&R1=0&R2=0&R3=0&R4=0&R5=1&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
       "200 $ ok#"},
      {Script::kStat, "gid=77&R1=1&R2=0&R3=0&R4=30&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
       "200 $ ok#"},
      {Script::kStat, "gid=77", "200 $2 1 1 Ann 2 1 150 30 1 0 0 0 0 0 0 0 0 *"},

      {Script::kTour, "readtable10=33&gid=33", "200 " + freeTables},
      {Script::kTour, "serverinforead=0&gid=33", "200 $N Welcome_to_the_world_online_tournament!$"},
      {Script::kAccount, kCreateBob, "200 ok", "Bob"},
      {Script::kTour, Seat(3, 2, 1, "Bob"), "200 is", "Bob"},
      {Script::kTour, Seat(3, 1, 1, "Ann"), "403 no", "Bob"},
      {Script::kTour, Seat(3, 1, 1, "Ann"), "200 ok", "Ann"},
      {Script::kTour, Seat(4, 1, 1, "Ann"), "200 is", "Ann"},
      {Script::kTour, "readtable10=33&gid=33", "200 " + tables},
      {Script::kTour, "readclient1=0&gid=33&num=3", "200 $Ann 5 2 7 Russia Omsk M 10.0.0.1"},
      {Script::kTour, "readclient2=0&gid=33&num=3", "200 $X 0 0 0 X X M 0.0.0.0"},
      {Script::kTour, Seat(3, 2, 1, "Bob"), "200 ok", "Bob"},
      {Script::kTour, Seat(3, 2, 2, "X"), "403 no", "Ann"},
      {Script::kTour, Seat(3, 2, 2, "X"), "200 ok", "Bob"},
      {Script::kTour, "readclient2=0&gid=33&num=3", "200 $X 0 0 0 X X M 0.0.0.0"},
      {Script::kTour, "readrating33=0&nick=Ann", "200 $0 0 0"},
      {Script::kTour, "places33=0&score1=5", "200 $1"},
      {Script::kTour, "top10k33=0", "200 "},
  };
  {
    // The block ends this service before the store is written to directly and a second service is
    // opened on it.
    ClubService club(store.Open(), LightConfig());
    std::map<std::string, std::string> sessions;
    for (const Exchange& e : exchanges)
      EXPECT_EQ(Answer(club, e, sessions), e.Expected) << e.Body;
  }

  // Standings come from the tournament server's own writes.
  store.Open(false)->Write([](SqlSession& s) {
    // Rows for gid 33; readrating33 answers Ann's three numbers as "$50 4 1520".
    s.Run("INSERT INTO tour_players VALUES (33, 'Ann', 50, 4, 1520, 'Omsk', 'Russia', 'W')", {});
    s.Run("INSERT INTO tour_players VALUES (33, 'Bob', 70, 2, 1490, 'Kiev', '1-046', 'M')", {});
  });
  // A place counts the players above the value: score 60 is $2 under Bob's 70, rating 1600 is $1
  // above both, and kon 3 is $2 under Ann's 4. Each top10 list sorts by its own column.
  const std::vector<Exchange> standings = {
      {Script::kTour, "readrating33=0&nick=Ann", "200 $50 4 1520"},
      {Script::kTour, "places33=0&score1=60", "200 $2"},
      {Script::kTour, "placer33=0&rating1=1600", "200 $1"},
      {Script::kTour, "placek33=0&kon1=3", "200 $2"},
      {Script::kTour, "top10s33=0", "200 $1 Bob Kiev 1-046 M 70*$2 Ann Omsk Russia W 50*"},
      {Script::kTour, "top10r33=0", "200 $1 Ann Omsk Russia W 1520*$2 Bob Kiev 1-046 M 1490*"},
      {Script::kTour, "top10k33=0", "200 $1 Ann Omsk Russia W 4*$2 Bob Kiev 1-046 M 2*"},
  };
  // A fresh service on the same store reads the rows written above.
  ClubService club(store.Open(), LightConfig());
  std::map<std::string, std::string> sessions;
  for (const Exchange& e : standings)
    EXPECT_EQ(Answer(club, e, sessions), e.Expected) << e.Body;
}

TEST(ClubReplies, TheDirectoryAndTheNewsNumber) {
  test::ClubTestStore store;
  ClubConfig config = LightConfig();
  // Each enciphered address in the directory is this base followed by the script's path.
  config.PublicBase = "http://club.example:8033";
  // Adds the "WTGamesPause#" line that opens the directory.
  config.PauseBoards = true;
  config.Announcement = "Y#title#text#link#0#";
  config.NewsNumber = 42;
  ClubService club(store.Open(), config);
  // One line per entry, each ending "#\n". Every address is enciphered with its own key, and the
  // announcement follows NewsTarnel5.3 exactly as configured.
  EXPECT_EQ(club.Directory(),
            "WTGamesPause#\nWTGamesPatt=" +
                EncipherAddress("http://club.example:8033/tarnel/board.php", kBoardAddressKey) +
                "#\nStatPath=" +
                EncipherAddress("http://club.example:8033/tarnel/stat.php", kStatAddressKey) +
                "#\nAccPath=" +
                EncipherAddress("http://club.example:8033/tarnel/account.php", kAccountAddressKey) +
                "#\nNewsTarnel5.3=Y#title#text#link#0#\n");
  // The news number is padded with zeros to five digits after "QelNews": 42 gives 00042.
  EXPECT_EQ(club.News(), "QelNews00042\n");
}

}  // namespace
}  // namespace tarnel::server
