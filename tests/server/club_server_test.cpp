// Every club request against the real server process, read back with the client's own readers.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "club/address_cipher.h"
#include "club/club_addresses.h"
#include "club/club_http.h"
#include "club/club_wire.h"
#include "platform/file_system.h"
#include "server/club_server_process.h"
#include "server/ftp_server_process.h"
#include "sql_backend.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tarnel {
namespace {

// A new folder for a server process, which removes it when it goes.
std::filesystem::path FreshFolder(const std::string& name) {
  return testing::MakeTempFolder("tarnel-club-" + name);
}

// Status and body of one raw request, for what the client library would hide.
struct Raw {
  long Status = 0;
  std::string Body;
};
size_t Append(char* d, size_t s, size_t n, void* u) {
  static_cast<std::string*>(u)->append(d, s * n);
  return s * n;
}
Raw Request(const std::string& url, const std::string* postBody,
            const char* agent = kClubUserAgent) {
  Raw raw;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  if (agent) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent);
  if (postBody) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &raw.Body);
  if (curl_easy_perform(curl) == CURLE_OK)
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &raw.Status);
  curl_easy_cleanup(curl);
  return raw;
}

class ClubServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new test::ClubServerProcess(FreshFolder("suite"));
    std::ofstream(server_->Data() / "photos" / "Ann.jpg") << Jpeg(200, 250);
    std::ofstream(server_->Data() / "photos" / "Big.jpg") << Jpeg(400, 500);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // The start of a JPEG up to its frame header: enough for the server's size check.
  static std::string Jpeg(int width, int height) {
    std::string b = "\xFF\xD8\xFF\xE0";
    b += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 255);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 255);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
    return b;
  }

  std::string Script(const char* name) { return server_->Base() + "/tarnel/" + name; }
  std::string Text(const char* script, const std::vector<ClubField>& fields) {
    return http_.PostText(Script(script), PostTextBody(fields)).value_or("<failed>");
  }
  std::string Fields(const char* script, const std::vector<ClubField>& fields) {
    return http_.PostFields(Script(script), PostFieldsLines(fields)).value_or("<failed>");
  }
  std::string CreateAccount(const std::string& nick, const std::string& pw,
                            const std::string& city = "Moscow") {
    return Text("account.php", {{"nick", nick},
                                {"pw", pw},
                                {"city", city},
                                {"country1", "Russia"},
                                {"country2", "1-001"},
                                {"sex", "M"},
                                {"email", "a@b.c"},
                                {"dater", "01.02.2024"},
                                {"R01", "xxx"},
                                {"R02", "xxx"},
                                {"R03", "xxx"},
                                {"R04", "0"},
                                {"R05", "0"},
                                {"R06", "0"}});
  }
  std::string WriteGame(const std::string& nick, const std::string& pw, int kon, double rating,
                        int konl = 0, int score = 0) {
    const std::string k = kGameKey;
    return Text("account.php", {{"nick", nick},
                                {"pw", pw},
                                {k + "kon", std::to_string(kon)},
                                {k + "best", "0"},
                                {k + "rating", FormatClubDecimal(rating)},
                                {k + "ses", "0"},
                                {k + "konl", std::to_string(konl)},
                                {k + "score", std::to_string(score)},
                                {k + "R1", "0"},
                                {k + "R2", "#"}});
  }
  std::string WriteBoard(int gid, const std::string& nick, int score, const std::string& r9 = "#",
                         const std::string& r10 = "#") {
    return Text("board.php", {{"gid", std::to_string(gid)},
                              {"nick", nick},
                              {"city", "Kiev"},
                              {"country", "1-046"},
                              {"score", std::to_string(score)},
                              {"R7", "M"},
                              {"R8", "5.7f"},
                              {"R9", r9},
                              {"R10", r10 + "*"}});
  }

  // Set seat as the tables window sends it; "X" and "can" 2 give the seat up.
  static std::string SeatBody(int table, int seat, int can, const std::string& nick) {
    const std::string d = std::to_string(seat);
    return PostTextBody({{"clienton" + d, "0"},
                         {"gid", "33"},
                         {"num", std::to_string(table)},
                         {"can", std::to_string(can)},
                         {"nick" + d, nick},
                         {"score" + d, "5"},
                         {"kon" + d, "2"},
                         {"rating" + d, "7"},
                         {"country" + d, "Russia"},
                         {"city" + d, "Omsk"},
                         {"sex" + d, "M"},
                         {"ip" + d, "10.0.0.1"}});
  }

  // Another machine's program, logged in as `nick` (whose account is made if it is new).
  ClubHttp& Member(const std::string& nick, const std::string& pw) {
    CreateAccount(nick, pw);
    ClubHttp& http = *machines_.emplace_back(std::make_unique<ClubHttp>());
    EXPECT_FALSE(
        FindMarker(http.PostFields(Script("account.php"),
                                   PostFieldsLines({{"nick", nick}, {"pw", pw}, {"label0", "0"}}))
                       .value_or("no"),
                   "no"))
        << nick;
    return http;
  }

  static test::ClubServerProcess* server_;
  ClubHttp http_;
  std::vector<std::unique_ptr<ClubHttp>> machines_;
};
test::ClubServerProcess* ClubServer::server_ = nullptr;

TEST_F(ClubServer, AccountsAreCreatedOnceAndLogInWithTheirRecord) {
  EXPECT_EQ(CreateAccount("Walter", "secret1"), "ok");
  // Taken without regard to case; the reply carries "is" and no "ok".
  std::string again = CreateAccount("WALTER", "other1");
  EXPECT_TRUE(FindMarker(again, "is"));
  EXPECT_FALSE(FindMarker(again, "ok"));

  std::string login =
      Fields("account.php", {{"nick", "Walter"}, {"pw", "secret1"}, {"label0", "0"}});
  ASSERT_FALSE(FindMarker(login, "no")) << login;
  auto records = ReadRecords(login, '$', ' ', 1);
  ASSERT_EQ(records.size(), 1u);
  const ClubRecord& r = records[0];
  EXPECT_EQ(r.Token(1), "Moscow");
  EXPECT_EQ(r.Token(2), "Russia");
  EXPECT_EQ(r.Token(3), "1-001");
  EXPECT_EQ(r.Token(4), "M");
  EXPECT_EQ(r.Token(5), "a@b.c");
  EXPECT_EQ(r.Token(6), "01.02.2024");
  EXPECT_EQ(r.Token(9), "xxx");
  EXPECT_EQ(ParseClubInt(r.Token(12)), 0);

  EXPECT_TRUE(FindMarker(
      Fields("account.php", {{"nick", "Walter"}, {"pw", "wrong"}, {"label0", "0"}}), "no"));
  EXPECT_TRUE(FindMarker(
      Fields("account.php", {{"nick", "Nobody"}, {"pw", "secret1"}, {"label0", "0"}}), "no"));
  EXPECT_GE(ReadTailNumber(Text("account.php", {{"label1", "0"}})), 1);
}

TEST_F(ClubServer, LocalLettersTravelInBothBodyStyles) {
  // A local nick would pass for a Latin one of the same look: only the city may be local.
  EXPECT_NE(CreateAccount("\xC8\xE2\xE0\xED", "pass1", "\xCA\xE8\xE5\xE2"), "ok");  // "Иван"
  EXPECT_EQ(CreateAccount("Ivan", "pass1", "\xCA\xE8\xE5\xE2"), "ok");
  // PostFields sends UTF-8, PostText Windows-1251; both name the same board player.
  EXPECT_EQ(ReadTailNumber(WriteBoard(177, "\xC8\xE2\xE0\xED", 5)), 1);
  EXPECT_EQ(ReadRecords(Fields("board.php",
                               {{"gid", "177"}, {"nick", "\xC8\xE2\xE0\xED"}, {"city", "Kiev"}}),
                        '*', ' ', kClubListLimit)
                .size(),
            1u);
  std::string login = Fields("account.php", {{"nick", "Ivan"}, {"pw", "pass1"}, {"label0", "0"}});
  auto records = ReadRecords(login, '$', ' ', 1);
  ASSERT_EQ(records.size(), 1u) << login;
  EXPECT_EQ(records[0].Token(1), "\xCA\xE8\xE5\xE2");
}

TEST_F(ClubServer, ProfilesAreSavedAndReadInTheirFourteenRows) {
  ASSERT_EQ(CreateAccount("Prof", "secret"), "ok");
  std::vector<ClubField> fields{{"nick", "Prof"}, {"labelinfosave", "0"}};
  const char* names[] = {"namei",    "name2",   "about",      "telephone", "emailo",
                         "website",  "skype",   "ok",         "vk",        "telegram",
                         "facebook", "twitter", "instagramm", "youtube"};
  for (const char* name : names)
    fields.push_back({name, std::string("v-") + name});
  fields[4].second = "likes $ and ~ and spaces";  // about
  fields[5].second = "";                          // telephone
  EXPECT_EQ(Text("account.php", fields), "ok");

  auto records =
      ReadRecords(Fields("account.php", {{"nick", "Prof"}, {"labelinforead", "0"}}), '$', '~', 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Tokens.size(), 14u);
  EXPECT_EQ(records[0].Token(1), "v-namei");
  EXPECT_EQ(records[0].Token(3), "likes   and   and spaces");
  EXPECT_EQ(records[0].Token(4), "");
  EXPECT_EQ(records[0].Token(6), "v-website");
  EXPECT_EQ(records[0].Token(14), "v-youtube");
  // Unknown member: "no"; a wrong password, when one is sent, refuses the save.
  EXPECT_TRUE(FindMarker(Fields("account.php", {{"nick", "Ghost"}, {"labelinforead", "0"}}), "no"));
  fields.insert(fields.begin() + 1, {"pw", "wrong"});
  EXPECT_FALSE(FindMarker(Text("account.php", fields), "ok"));
}

TEST_F(ClubServer, GameRecordsRatingTopTenAndPlaces) {
  ASSERT_EQ(CreateAccount("Gamma", "secret"), "ok");
  ASSERT_EQ(CreateAccount("Delta", "secret"), "ok");
  // Before any write the record reads as zeros.
  const std::string k = kGameKey;
  std::string empty =
      Fields("account.php", {{"nick", "Gamma"}, {"pw", "secret"}, {k + "best", "0"}});
  auto records = ReadRecords(empty, '$', ' ', 1);
  ASSERT_EQ(records.size(), 1u) << empty;
  EXPECT_EQ(records[0].Token(1), "0");
  EXPECT_EQ(records[0].Token(8), "#");

  EXPECT_EQ(WriteGame("Gamma", "secret", 1, 150.05, 1, 150), "ok");
  EXPECT_EQ(WriteGame("Delta", "secret", 2, -999.95), "ok");
  EXPECT_EQ(WriteGame("Delta", "wrong", 3, 1e6), "<failed>");  // refused, not stored

  records = ReadRecords(
      Fields("account.php", {{"nick", "Gamma"}, {"pw", "secret"}, {k + "best", "0"}}), '$', ' ', 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(ParseClubInt(records[0].Token(1)), 1);
  EXPECT_EQ(ReadClubDecimal(records[0].Token(3)), 150.05);
  EXPECT_EQ(ParseClubInt(records[0].Token(5)), 1);
  EXPECT_EQ(ParseClubInt(records[0].Token(6)), 150);
  // A wrong password reads nothing (an error status, not an empty record).
  EXPECT_EQ(Fields("account.php", {{"nick", "Gamma"}, {"pw", "bad"}, {k + "best", "0"}}),
            "<failed>");

  auto top = ReadRecords(Fields("account.php", {{k + "kon", "0"}}), '*', ' ', kClubListLimit);
  ASSERT_GE(top.size(), 2u);
  double previous = 1e18;
  bool sawGamma = false;
  for (const ClubRecord& entry : top) {
    double rating = ReadClubDecimal(entry.Token(7)).value_or(-1e18);
    EXPECT_LE(rating, previous);
    previous = rating;
    if (entry.Token(2) == "Gamma") {
      sawGamma = true;
      EXPECT_EQ(entry.Token(3), "Moscow");
      EXPECT_EQ(entry.Token(5), "1-001");
      EXPECT_EQ(entry.Token(6), "M");
    }
  }
  EXPECT_TRUE(sawGamma);
  // Place of a rating: one more than the members above it.
  int best = ReadTailNumber(Text("account.php", {{k + "rating", "1000000"}}));
  EXPECT_EQ(best, 1);
  int gamma = ReadTailNumber(Text("account.php", {{k + "rating", "150.05"}}));
  int below = ReadTailNumber(Text("account.php", {{k + "rating", "150"}}));
  EXPECT_EQ(below, gamma + 1);
  // Another game's key keeps its own records.
  EXPECT_EQ(ReadRecords(Fields("account.php", {{"crdotherkon", "0"}}), '*', ' ', 10).size(), 0u);
}

TEST_F(ClubServer, BoardsRankWriteAndFindAPlayer) {
  const int gid = 133;
  EXPECT_EQ(ReadTailNumber(Fields("board.php", {{"rgid", "133"}})), 0);
  EXPECT_EQ(ReadTailNumber(WriteBoard(gid, "Ann", 100)), 1);
  EXPECT_EQ(ReadTailNumber(WriteBoard(gid, "Bob", 300)), 1);
  EXPECT_EQ(ReadTailNumber(WriteBoard(gid, "Ann", 200)), 2);
  EXPECT_EQ(ReadTailNumber(WriteBoard(gid, "Cid", 200)), 3);  // ties: the earlier entry first
  for (int i = 0; i < 10; ++i)
    WriteBoard(gid, "Filler" + std::to_string(i), 10 + i);
  EXPECT_EQ(ReadTailNumber(Fields("board.php", {{"rgid", "133"}})), 14);

  auto top = ReadRecords(Fields("board.php", {{"gid", "133"}}), '*', ' ', kClubListLimit);
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(top[0].Token(1), "1");
  EXPECT_EQ(top[0].Token(3), "300");
  EXPECT_EQ(top[0].Token(4), "Bob");
  EXPECT_EQ(top[0].Token(5), "1-046");
  EXPECT_EQ(top[0].Token(6), "Kiev");
  EXPECT_EQ(top[0].Token(7), "M");
  EXPECT_EQ(top[0].Token(8), "5.7f");
  EXPECT_EQ(top[0].Token(10), "#");
  EXPECT_EQ(top[1].Token(4), "Ann");
  EXPECT_EQ(top[2].Token(4), "Cid");

  auto mine = ReadRecords(Text("board.php", {{"gid", "133"}, {"nick", "Ann"}, {"city", "Kiev"}}),
                          '*', ' ', kClubListLimit);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].Token(1), "2");
  EXPECT_EQ(mine[0].Token(3), "200");
  EXPECT_EQ(mine[1].Token(1), "4");
  EXPECT_EQ(mine[1].Token(3), "100");
}

// Places across the edges of the server's score bands and of the cells inside them, and both
// signs, against a plain count.
TEST_F(ClubServer, BoardPlacesHoldAcrossScoreBands) {
  const int gid = 233;
  const std::vector<int> scores = {
      0,   -1, 255,  256, -256,        -257,        511, 255, -1,  1000, -100000, 2147483647, 0,
      257, -2, -256, 512, -2147483647, -2147483647, 254, 127, 128, -128, -129,    128,        383};
  std::vector<int> written;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const int score = scores[i];
    int expected = 1;  // higher scores, and equal ones written earlier, come first
    for (int other : written)
      expected += other >= score;
    written.push_back(score);
    EXPECT_EQ(ReadTailNumber(WriteBoard(gid, "Band" + std::to_string(i), score)), expected)
        << "score " << score;
  }
  EXPECT_EQ(ReadTailNumber(Fields("board.php", {{"rgid", "233"}})),
            static_cast<int>(scores.size()));
  // An older entry keeps its place before later ties: "Band1" and "Band8" both scored -1.
  auto first = ReadRecords(Text("board.php", {{"gid", "233"}, {"nick", "Band1"}, {"city", "Kiev"}}),
                           '*', ' ', kClubListLimit);
  auto later = ReadRecords(Text("board.php", {{"gid", "233"}, {"nick", "Band8"}, {"city", "Kiev"}}),
                           '*', ' ', kClubListLimit);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(later.size(), 1u);
  int aboveMinusOne = 0;
  for (int score : scores)
    aboveMinusOne += score > -1;
  EXPECT_EQ(ParseClubInt(first[0].Token(1)), aboveMinusOne + 1);
  EXPECT_EQ(ParseClubInt(later[0].Token(1)), aboveMinusOne + 2);
}

// The busiest reads may be answered from a reply kept since the last commit: each one made
// after a write was acknowledged must show that write.
TEST_F(ClubServer, ReadsRightAfterAWriteShowIt) {
  const std::string k = kGameKey;
  ASSERT_EQ(CreateAccount("Fresh", "secret"), "ok");
  for (int i = 1; i <= 6; ++i) {
    const int score = 1000000 + i;
    ASSERT_EQ(ReadTailNumber(WriteBoard(333, "Fresh", score)), 1);
    auto board = ReadRecords(Fields("board.php", {{"gid", "333"}}), '*', ' ', kClubListLimit);
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(ParseClubInt(board[0].Token(3)), score);
    EXPECT_EQ(board.size(), static_cast<std::size_t>(i));

    const double rating = 500000 + i;
    ASSERT_EQ(WriteGame("Fresh", "secret", i, rating), "ok");
    auto top = ReadRecords(Fields("account.php", {{k + "kon", "0"}}), '*', ' ', kClubListLimit);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0].Token(2), "Fresh");
    EXPECT_EQ(ReadClubDecimal(top[0].Token(7)), rating);
  }
}

TEST_F(ClubServer, TheChatIsBoardOneHundredNewestFirst) {
  EXPECT_EQ(ReadTailNumber(WriteBoard(100, "Ann", 1, "12:00_01.02.2024_Tarnel", "hello_all")), 1);
  EXPECT_EQ(ReadTailNumber(WriteBoard(100, "Bob", 2, "12:01_01.02.2024_Tarnel", "hi Ann")), 1);
  auto list = ReadRecords(Fields("board.php", {{"gid", "100"}}), '*', ' ', kClubListLimit);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Token(3), "2");
  EXPECT_EQ(list[0].Token(9), "12:01_01.02.2024_Tarnel");
  EXPECT_EQ(list[0].Token(10), "hi_Ann");  // a space would split the record: kept as "_"
  EXPECT_EQ(list[1].Token(10), "hello_all");

  // Two programs that read number 2 at once both send 3: both are kept, the later one first.
  EXPECT_GT(ReadTailNumber(WriteBoard(100, "Cid", 3, "12:02_01.02.2024_Tarnel", "first")), 0);
  EXPECT_GT(ReadTailNumber(WriteBoard(100, "Dan", 3, "12:02_01.02.2024_Tarnel", "second")), 0);
  EXPECT_EQ(ReadTailNumber(Fields("board.php", {{"rgid", "100"}})), 4);
  list = ReadRecords(Fields("board.php", {{"gid", "100"}}), '*', ' ', kClubListLimit);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].Token(4), "Dan");
  EXPECT_EQ(list[1].Token(4), "Cid");
  EXPECT_EQ(list[2].Token(3), "2");
  // Score boards keep the earlier of two equal scores first.
  WriteBoard(633, "Early", 7);
  WriteBoard(633, "Late", 7);
  EXPECT_EQ(ReadRecords(Fields("board.php", {{"gid", "633"}}), '*', ' ', 10)[0].Token(4), "Early");
}

TEST_F(ClubServer, StatisticsCountStartsLikesAndGames) {
  const std::vector<ClubField> read{{"gid", "77"}};
  EXPECT_TRUE(ReadReportReply(Text("stat.php", {{"gid", "77"}, {"stat1", "1"}, {"stat2", "1"}})));
  EXPECT_TRUE(ReadReportReply(Text("stat.php", {{"gid", "77"}, {"stat1", "1"}, {"stat2", "0"}})));
  EXPECT_TRUE(ReadReportReply(Text("stat.php", {{"gid", "77"}, {"stat3", "1"}, {"stat4", "Ann"}})));
  std::vector<ClubField> game{{"gid", "77"}};
  for (int i = 1; i <= 12; ++i)
    game.push_back({"R" + std::to_string(i), i == 1 || i == 3 ? "1" : "0"});
  game[3].second = "150";  // R3: points won
  EXPECT_TRUE(ReadReportReply(Text("stat.php", game)));
  EXPECT_TRUE(ReadReportReply(Text("stat.php", game)));

  auto records = ReadRecords(Fields("stat.php", read), '*', ' ', 1);
  ASSERT_EQ(records.size(), 1u);
  const ClubRecord& r = records[0];
  EXPECT_EQ(r.Token(1), "2");
  EXPECT_EQ(r.Token(2), "1");
  EXPECT_EQ(r.Token(3), "1");
  EXPECT_EQ(r.Token(4), "Ann");
  EXPECT_EQ(r.Token(5), "2");    // X1
  EXPECT_EQ(r.Token(7), "300");  // X3
  EXPECT_EQ(r.Token(16), "0");   // X12
  // A negative or absurd counter is refused and counts nothing.
  game[3].second = "-5";
  EXPECT_FALSE(ReadReportReply(Text("stat.php", game)));
  game[3].second = "2000000000";
  EXPECT_FALSE(ReadReportReply(Text("stat.php", game)));
  EXPECT_EQ(ReadRecords(Fields("stat.php", read), '*', ' ', 1)[0].Token(7), "300");
}

TEST_F(ClubServer, TournamentTablesSeatsAndStandings) {
  // Each player's program with its own session.
  ClubHttp& ann = Member("Ann", "secret1");
  ClubHttp& bob = Member("Bob", "secret2");
  auto seat = [&](ClubHttp& http, int table, int s, int can, const std::string& nick) {
    return http.PostText(Script("tour.php"), SeatBody(table, s, can, nick)).value_or("<failed>");
  };
  auto tables = [&] {
    return ReadRecords(Fields("tour.php", {{"readtable10", "33"}, {"gid", "33"}}), '*', ' ', 10);
  };
  EXPECT_TRUE(FindMarker(seat(ann, 3, 2, 1, "Ann"), "is"));  // nobody waits at seat 1
  EXPECT_EQ(seat(ann, 3, 1, 1, "Ann"), "ok");
  EXPECT_TRUE(FindMarker(seat(bob, 3, 1, 1, "Bob"), "is"));  // taken
  EXPECT_TRUE(FindMarker(seat(ann, 4, 1, 1, "Ann"), "is"));  // nobody sits twice
  EXPECT_EQ(seat(bob, 3, 2, 1, "Bob"), "ok");

  auto list = tables();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0].Token(3), "25710");  // the first record is table 10
  const ClubRecord& t3 = list[7];
  EXPECT_EQ(t3.Token(2), "127.0.0.1");
  EXPECT_EQ(t3.Token(7), "Ann");
  EXPECT_EQ(t3.Token(8), "5");
  EXPECT_EQ(t3.Token(14), "10.0.0.1");
  EXPECT_EQ(t3.Token(15), "Bob");
  EXPECT_EQ(list[6].Token(7), "X");  // table 4 empty

  auto one = ReadRecords(Fields("tour.php", {{"readclient1", "0"}, {"gid", "33"}, {"num", "3"}}),
                         '$', ' ', 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Token(1), "Ann");
  EXPECT_EQ(one[0].Token(8), "10.0.0.1");

  EXPECT_EQ(seat(bob, 3, 2, 2, "X"), "ok");
  EXPECT_EQ(tables()[7].Token(15), "X");
  EXPECT_EQ(seat(ann, 3, 1, 2, "X"), "ok");

  auto state = [&] {
    return ReadRecords(Fields("tour.php", {{"serverinforead", "0"}, {"gid", "33"}}), '$', ' ', 1);
  };
  ASSERT_EQ(state().size(), 1u);
  // Off until a tournament server announces itself, from the loopback here.
  EXPECT_EQ(state()[0].Token(1), "N");
  const std::string announce = "tourserver=announce&run=r1&port=25700";
  EXPECT_EQ(Request(Script("tourserver.php"), &announce).Body, "ok");
  EXPECT_EQ(state()[0].Token(1), "Y");
  auto standing =
      ReadRecords(Text("tour.php", {{"readrating33", "0"}, {"nick", "Ann"}}), '*', ' ', 1);
  ASSERT_EQ(standing.size(), 1u);
  EXPECT_EQ(standing[0].Token(1), "0");
  EXPECT_EQ(ReadTailNumber(Text("tour.php", {{"places33", "0"}, {"score1", "5"}})), 1);
  EXPECT_TRUE(
      ReadRecords(Fields("tour.php", {{"top10k33", "0"}, {"nick", "z"}}), '*', ' ', 10).empty());
}

// The profile, a tournament seat and an entry on the account board belong to one member: the
// requests name that member but carry no password, so only the session the member's program got
// at log-in or account creation (a cookie its one client keeps for the run) may change them.
TEST_F(ClubServer, OnlyTheMembersOwnSessionChangesWhatIsTheirs) {
  const std::string account = Script("account.php"), board = Script("board.php"),
                    tour = Script("tour.php");
  std::vector<ClubField> profile{{"nick", "Owner"}, {"labelinfosave", "0"}, {"namei", ""}};
  auto saveProfile = [&](ClubHttp& http, const std::string& name) {
    profile[2].second = name;
    return FindMarker(http.PostText(account, PostTextBody(profile)).value_or(""), "ok");
  };
  auto readName = [&] {
    auto records = ReadRecords(Fields("account.php", {{"nick", "Owner"}, {"labelinforead", "0"}}),
                               '$', '~', 1);
    return records.empty() ? std::string("<none>") : records[0].Token(1);
  };
  auto writeBoard = [&](ClubHttp& http) {
    return ReadTailNumber(http.PostText(board, PostTextBody({{"gid", "333"},
                                                             {"nick", "Owner"},
                                                             {"city", "Omsk"},
                                                             {"country", "Russia"},
                                                             {"score", "4321"},
                                                             {"R7", "M"},
                                                             {"R8", "5.7f"},
                                                             {"R9", "#"},
                                                             {"R10", "#*"}}))
                              .value_or("")) > 0;
  };
  auto entries = [&] {
    return ReadRecords(Text("board.php", {{"gid", "333"}, {"nick", "Owner"}, {"city", "Omsk"}}),
                       '*', ' ', kClubListLimit)
        .size();
  };
  auto takeSeat = [&](ClubHttp& http) {
    return FindMarker(http.PostText(tour, SeatBody(9, 1, 1, "Owner")).value_or(""), "ok");
  };
  auto freeSeat = [&](ClubHttp& http) {
    return FindMarker(http.PostText(tour, SeatBody(9, 1, 2, "X")).value_or(""), "ok");
  };
  auto seated = [&] {
    return ReadRecords(Fields("tour.php", {{"readclient1", "0"}, {"gid", "33"}, {"num", "9"}}), '$',
                       ' ', 1)[0]
        .Token(1);
  };

  // The owner's account is made by its own program, which goes on without a log-in.
  ClubHttp owner;
  ASSERT_EQ(owner.PostText(account, PostTextBody({{"nick", "Owner"},
                                                  {"pw", "ownerpw"},
                                                  {"city", "Omsk"},
                                                  {"country1", "Russia"},
                                                  {"country2", "1-001"},
                                                  {"sex", "M"},
                                                  {"email", "o@w.n"},
                                                  {"dater", "0"},
                                                  {"R01", "xxx"},
                                                  {"R02", "xxx"},
                                                  {"R03", "xxx"},
                                                  {"R04", "0"},
                                                  {"R05", "0"},
                                                  {"R06", "0"}})),
            "ok");
  ASSERT_TRUE(saveProfile(owner, "Created"));
  EXPECT_EQ(readName(), "Created");

  // Programs that know the nick: one never logged in, one logged in as another member.
  ClubHttp stranger;
  ClubHttp& other = Member("Other", "otherpw");
  for (ClubHttp* intruder : {&stranger, &other}) {
    EXPECT_FALSE(saveProfile(*intruder, "Intruder"));
    EXPECT_FALSE(writeBoard(*intruder));
    EXPECT_FALSE(takeSeat(*intruder));
  }
  EXPECT_EQ(readName(), "Created");
  EXPECT_EQ(entries(), 0u);
  EXPECT_EQ(seated(), "X");

  // The owner at a second machine: logged in there, while the first keeps its own session.
  ClubHttp& second = Member("Owner", "ownerpw");
  EXPECT_TRUE(saveProfile(second, "Second"));
  EXPECT_EQ(readName(), "Second");
  EXPECT_TRUE(writeBoard(owner));
  EXPECT_EQ(entries(), 1u);
  EXPECT_TRUE(takeSeat(second));
  EXPECT_EQ(seated(), "Owner");
  for (ClubHttp* intruder : {&stranger, &other})
    EXPECT_FALSE(freeSeat(*intruder));
  EXPECT_EQ(seated(), "Owner");
  EXPECT_TRUE(freeSeat(owner));
  EXPECT_EQ(seated(), "X");
}

// One program logging in again and again replaces its own session (its log-in, a PostFields
// request, carries the cookie of the one before), so the member's other machines keep theirs.
TEST_F(ClubServer, RepeatedLogInsOfOneProgramKeepTheOtherMachinesSession) {
  ClubHttp& first = Member("Twice", "twicepw");
  ClubHttp again;
  for (int i = 0; i < 12; ++i)
    ASSERT_FALSE(FindMarker(
        again
            .PostFields(Script("account.php"),
                        PostFieldsLines({{"nick", "Twice"}, {"pw", "twicepw"}, {"label0", "0"}}))
            .value_or("no"),
        "no"));
  for (ClubHttp* http : {&first, &again})
    EXPECT_TRUE(FindMarker(
        http->PostText(
                Script("account.php"),
                PostTextBody({{"nick", "Twice"}, {"labelinfosave", "0"}, {"namei", "Still"}}))
            .value_or(""),
        "ok"));
}

// Session cookies the server never handed out open nothing.
TEST_F(ClubServer, AForgedSessionCookieIsRefused) {
  ASSERT_EQ(CreateAccount("Forged", "forgedpw"), "ok");
  const std::string body = "nick=Forged&labelinfosave=0&namei=Forger";
  for (const std::string& cookie :
       {std::string("tarnel_session=") + std::string(64, 'a'),
        std::string("tarnel_session=") + std::string(64, 'A'),
        std::string("tarnel_session=../../etc"), std::string("tarnel_session="),
        std::string("other=1; tarnel_session=") + std::string(63, '0') + "; x=y"}) {
    CURL* curl = curl_easy_init();
    std::string reply;
    long status = 0;
    curl_easy_setopt(curl, CURLOPT_URL, Script("account.php").c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kClubUserAgent);
    curl_easy_setopt(curl, CURLOPT_COOKIE, cookie.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    EXPECT_EQ(status, 403) << cookie;
    EXPECT_FALSE(FindMarker(reply, "ok")) << cookie;
  }
  // The account's own program still may.
  EXPECT_EQ(Text("account.php", {{"nick", "Forged"}, {"labelinfosave", "0"}, {"namei", "Owner"}}),
            "ok");
}

TEST_F(ClubServer, DirectoryNewsAddressAndFiles) {
  ClubAddresses a = BuiltInClubAddresses();
  a.DirectoryAddress =
      EncipherAddress(server_->Base() + "/tarnel/directory.txt", kDirectoryAddressKey);
  ReadServiceDirectory(a, ClubGet);
  EXPECT_TRUE(a.BoardsEnabled);
  EXPECT_TRUE(a.ChatEnabled);
  EXPECT_EQ(a.BoardAddressPlain, Script("board.php"));
  EXPECT_EQ(a.StatAddressPlain, Script("stat.php"));
  EXPECT_EQ(AddressCipher(a.AccountAddress, kAccountAddressKey), Script("account.php"));

  // The news document is the data folder's file, written at the first start and then the
  // operator's: an edit shows at the next read.
  const std::string newsAddress = server_->Base() + "/tarnel/news.txt";
  const std::filesystem::path newsFile = server_->Data() / "news.txt";
  EXPECT_EQ(ClubGet(newsAddress), std::optional<std::string>("QelNews00000\n"));
  std::ofstream(newsFile) << "<h1>Spring cup</h1>\nQelNews00017\n";
  EXPECT_EQ(ClubGet(newsAddress),
            std::optional<std::string>("<h1>Spring cup</h1>\nQelNews00017\n"));
  std::filesystem::remove(newsFile);
  EXPECT_EQ(ClubGet(newsAddress), std::optional<std::string>("QelNews00000\n"));
  EXPECT_EQ(GetExternalAddress(server_->Base() + "/get_ip.php"), "127.0.0.1");

  EXPECT_EQ(ClubGet(server_->Base() + "/photos/Ann.jpg"), Jpeg(200, 250));
  EXPECT_FALSE(ClubGet(server_->Base() + "/photos/Big.jpg"));  // not a club photo's size
  EXPECT_FALSE(ClubGet(server_->Base() + "/photos/Nobody.jpg"));
}

TEST_F(ClubServer, HostileRequestsAreRefusedWithoutEffect) {
  ASSERT_EQ(CreateAccount("Target", "secret"), "ok");
  const int members = ReadTailNumber(Text("account.php", {{"label1", "0"}}));
  const std::string account = Script("account.php");
  const std::string body = "label1=0";

  EXPECT_EQ(Request(account, &body, "Mozilla/5.0").Status, 403);  // not the program
  EXPECT_EQ(Request(account, &body, nullptr).Status, 403);
  std::string huge(1 << 20, 'a');
  huge = "label1=" + huge;
  EXPECT_EQ(Request(account, &huge).Status, 413);

  const std::vector<std::string> bad = {
      "",                                     // nothing
      "nick=Target&&labelinforead",           // an entry without "="
      std::string("label1=0\0&nick=x", 16),   // NUL byte
      "nick=%00Target&&pw=secret&&label0=0",  // encoded NUL
      "nick=%G1&&label0=0",                   // bad escape
      "gid=abc",                              // not a number
      "nick=Target&pw=secret&crdtarnelkon=x&crdtarnelbest=0&crdtarnelrating=1&crdtarnelses=0"
      "&crdtarnelkonl=0&crdtarnelscore=0&crdtarnelR1=0&crdtarnelR2=#",
      "nick=Target&pw=secret&crdtarnelkon=1&crdtarnelbest=0&crdtarnelrating=1e400"
      "&crdtarnelses=0&crdtarnelkonl=0&crdtarnelscore=0&crdtarnelR1=0&crdtarnelR2=#",
      "crdtarnelrating=abc",
      "nick=x'; DROP TABLE accounts;--&pw=secret&city=Moscow&country1=R&country2=1-001&sex=M"
      "&email=a@b&dater=0&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0",
      "nick=Target' OR '1'='1&&pw=x' OR '1'='1&&label0=0",
      "whatever=1",
  };
  for (const std::string& b : bad) {
    Raw raw = Request(account, &b);
    EXPECT_TRUE(raw.Status == 400 || raw.Status == 403 || raw.Body == "no")
        << raw.Status << " " << raw.Body << " for " << b;
    EXPECT_FALSE(FindMarker(raw.Body, "ok")) << b;
  }
  for (const char* b : {"gid=33&score=x", "gid=-1", "gid=99999999999", "rgid=",
                        "gid=33&nick="
                        "ab&city=c&country=d&score=1&R10=" /* no closing star is fine */}) {
    std::string s = b;
    Raw raw = Request(Script("board.php"), &s);
    EXPECT_NE(raw.Status, 500) << b;
  }
  // A refusal names what was wrong, through HTTP too; the client's own request sees a failure.
  const std::string notANumber = "gid=abc";
  EXPECT_EQ(Request(Script("board.php"), &notANumber).Body, "bad request: gid");
  const std::string notAForm = "nick=%G1&&label0=0";
  EXPECT_EQ(Request(account, &notAForm).Body, "bad request: body");
  EXPECT_EQ(Fields("board.php", {{"gid", "abc"}}), "<failed>");

  // SQL in a stored text is just text.
  std::string quoted = WriteBoard(555, "O'Hara", 5, "#", "1;DROP_TABLE_board;--");
  EXPECT_EQ(ReadTailNumber(quoted), 1);
  auto back = ReadRecords(Fields("board.php", {{"gid", "555"}}), '*', ' ', 10);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Token(4), "O'Hara");
  EXPECT_EQ(back[0].Token(10), "1;DROP_TABLE_board;--");

  for (const char* path :
       {"/photos/../club.sqlite", "/photos/..%2Fclub.sqlite", "/photos/%2E%2E/club.jpg",
        "/downloads/progr/cards/../../club.sqlite", "/downloads/progr/cards/%2E%2E%2Fclub.conf",
        "/musik/..%2F..%2Fetc%2Fpasswd", "/tarnel/../club.conf", "/club.sqlite",
        "/help/..%2Fclub.conf", "/help/../../club.sqlite", "/help/.hidden"}) {
    Raw raw = Request(server_->Base() + path, nullptr);
    EXPECT_TRUE(raw.Status == 404 || raw.Status == 400) << path << " " << raw.Status;
    EXPECT_EQ(raw.Body.find("SQLite"), std::string::npos) << path;
  }

  // Still serving, and nothing changed.
  EXPECT_EQ(ReadTailNumber(Text("account.php", {{"label1", "0"}})), members);
  EXPECT_FALSE(FindMarker(
      Fields("account.php", {{"nick", "Target"}, {"pw", "secret"}, {"label0", "0"}}), "no"));
}

// The client's photo upload goes through a real FTP server into the photo folder; the web server
// then shows it, but only at the club's 200 x 250 size.
TEST_F(ClubServer, PhotosUploadedOverFtpAreServedOnlyAtTheClubSize) {
  if (!test::FtpServerProcess::Available()) GTEST_SKIP() << "vsftpd is not installed";
  test::FtpServerProcess ftp(server_->Data() / "photos", FreshFolder("ftp"));
  const std::string good = Jpeg(200, 250) + std::string(3000, '\x5A');
  ASSERT_TRUE(UploadPhoto(ftp.UploadAddress(), "Upl", good));
  EXPECT_EQ(ClubGet(server_->Base() + "/photos/Upl.jpg"), good);

  // A second upload replaces the first.
  const std::string again = Jpeg(200, 250) + "again";
  ASSERT_TRUE(UploadPhoto(ftp.UploadAddress(), "Upl", again));
  EXPECT_EQ(ClubGet(server_->Base() + "/photos/Upl.jpg"), again);

  ASSERT_TRUE(UploadPhoto(ftp.UploadAddress(), "Wide", Jpeg(640, 480)));
  EXPECT_FALSE(ClubGet(server_->Base() + "/photos/Wide.jpg"));

  // A nick that would climb out of the folder is refused before anything is sent.
  EXPECT_FALSE(UploadPhoto(ftp.UploadAddress(), "../Upl", good));
  EXPECT_FALSE(UploadPhoto(ftp.UploadAddress(), "a/b", good));
  // Nobody listening: a failure, not a hang.
  EXPECT_FALSE(UploadPhoto("ftp://127.0.0.1:1/", "Upl", good));
}

// A missing library comes from the club's download folder whole, or not at all.
TEST(ClubDownloads, ALibraryIsFetchedWholeAndOnlyByAPlainName) {
  const testing::TempFolder downloads("tarnel-club-downloads");
  std::string library(300000, '\0');
  for (std::size_t i = 0; i < library.size(); ++i)
    library[i] = static_cast<char>(i * 7 + i / 1000);
  std::ofstream(downloads / "QelCGraph1.dll", std::ios::binary) << library;
  test::ClubServerProcess server(FreshFolder("dlserver"),
                                 "downloads = " + downloads.path().string() + "\n");
  const testing::TempFolder target("tarnel-club-dltarget");
  PosixFileSystem files;

  ASSERT_TRUE(DownloadLibrary(server.Base(), "QelCGraph1.dll", target / "QelCGraph1.dll", files));
  std::ifstream in(target / "QelCGraph1.dll", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), library);

  for (const char* name : {"QelCards06A.dll", "../club.sqlite", "..", "a%2Fb", ""})
    EXPECT_FALSE(DownloadLibrary(server.Base(), name, target / "x.dll", files)) << name;
  EXPECT_FALSE(std::filesystem::exists(target / "x.dll"));
  server.Stop(SIGTERM);
  EXPECT_FALSE(DownloadLibrary(server.Base(), "QelCGraph1.dll", target / "y.dll", files));
  EXPECT_FALSE(std::filesystem::exists(target / "y.dll"));
}

// The club's radio: one station list behind the radio's address and the library download, the
// playlist and the tracks of its music folder.
TEST(ClubDownloads, TheStationListAndTheWebMusic) {
  const testing::TempFolder media("tarnel-club-media");
  std::filesystem::create_directories(media / "musik");
  const std::string list = "RUS#TARNEL1#Tarnel Radio#Club#http://127.0.0.1:8034/tarnel.mp3#L#\r\n";
  std::ofstream(media / "QelRadio.rad", std::ios::binary) << list;
  std::ofstream(media / "musik" / "_playlist.html", std::ios::binary) << "A~B.mp3\n";
  std::ofstream(media / "musik" / "A~B.mp3", std::ios::binary) << std::string(5000, '\xFF');
  const testing::TempFolder downloads("tarnel-club-downloads");
  std::ofstream(downloads / "QelRadio.rad", std::ios::binary) << "an older list";
  test::ClubServerProcess server(FreshFolder("radio"),
                                 "downloads = " + downloads.path().string() +
                                     "\nmusic = " + (media / "musik").string() +
                                     "\nradio_list = " + (media / "QelRadio.rad").string() + "\n");
  EXPECT_EQ(ClubGet(server.Base() + "/radio/QelRadio.rad"), list);
  EXPECT_EQ(ClubGet(server.Base() + "/downloads/progr/cards/QelRadio.rad"), list);
  EXPECT_EQ(ClubGet(server.Base() + "/musik/_playlist.html"), "A~B.mp3\n");
  EXPECT_EQ(ClubGet(server.Base() + "/musik/A~B.mp3"), std::string(5000, '\xFF'));
  EXPECT_FALSE(ClubGet(server.Base() + "/musik/C~D.mp3"));
}

// The player dialog's address button asks get_ip.php; its "?" opens the club's router page.
TEST(ClubServerPages, TheExternalAddressAndTheRouterPage) {
  test::ClubServerProcess server(FreshFolder("pages"));
  EXPECT_EQ(GetExternalAddress(server.Base() + "/get_ip.php"), "127.0.0.1");
  // An error page is no address.
  EXPECT_EQ(GetExternalAddress(server.Base() + "/get_ip2.php"), "");

  std::optional<std::string> page = ClubGet(server.Base() + "/help/router.html");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->starts_with("<!DOCTYPE html>"));
  EXPECT_NE(page->find("</html>"), std::string::npos);
  for (const char* needed : {"25666", "TCP", "Port Forwarding", "To receive the IP-addresses"})
    EXPECT_NE(page->find(needed), std::string::npos) << needed;
  EXPECT_FALSE(ClubGet(server.Base() + "/help/missing.html"));

  server.Stop(SIGTERM);
  EXPECT_EQ(GetExternalAddress(server.Base() + "/get_ip.php"), "");
}

// Replies are kept on the understanding that this process makes every write to its store.
TEST(ClubServerStore, ASecondProcessOnTheSameStoreIsRefused) {
  const std::filesystem::path data = FreshFolder("shared");
  test::ClubServerProcess first(data);
  EXPECT_THROW(test::ClubServerProcess second(data), std::runtime_error);
  EXPECT_EQ(ReadTailNumber(*ClubHttp().PostFields(first.Base() + "/tarnel/board.php", "rgid=1")),
            0);
}

std::string BoardEntry(int gid, const std::string& nick, int score) {
  return PostTextBody({{"gid", std::to_string(gid)},
                       {"nick", nick},
                       {"city", "C"},
                       {"country", "1-001"},
                       {"score", std::to_string(score)},
                       {"R7", "M"},
                       {"R8", "5.7f"},
                       {"R9", "#"},
                       {"R10", "#*"}});
}

// The score on top of a board, or nothing when it is empty.
std::optional<int> TopScore(ClubHttp& http, const std::string& base, int gid) {
  auto board =
      ReadRecords(*http.PostFields(base + "/tarnel/board.php", "gid=" + std::to_string(gid)), '*',
                  ' ', kClubListLimit);
  if (board.empty()) return std::nullopt;
  return ParseClubInt(board[0].Token(3));
}

TEST(ClubServerStore, SeveralProcessesOnOnePostgresDatabaseSeeEachOthersWritesAtOnce) {
  if (!std::getenv("TARNEL_TEST_POSTGRES")) GTEST_SKIP() << "one process per SQLite file";
  const std::string several = "postgresql_processes = several\n";
  test::ClubServerProcess a(FreshFolder("several-a"), several);
  test::ClubServerProcess b(FreshFolder("several-b"), several);
  // One that would keep replies cannot join them, nor can they join it.
  const testing::TempFolder alone("tarnel-club-alone");  // a server that fails to start leaves it
  EXPECT_THROW(test::ClubServerProcess refused(alone.path()), std::runtime_error);
  ClubHttp http;
  for (int i = 1; i <= 6; ++i) {
    const test::ClubServerProcess& writer = i % 2 ? a : b;
    const test::ClubServerProcess& reader = i % 2 ? b : a;
    ASSERT_EQ(ReadTailNumber(*http.PostText(writer.Base() + "/tarnel/board.php",
                                            BoardEntry(334, "Both" + std::to_string(i), 9000 + i))),
              1);
    EXPECT_EQ(TopScore(http, reader.Base(), 334), 9000 + i) << "write " << i;
  }
}

// A server alone on PostgreSQL keeps replies while its claim on the database holds. Once another
// session takes the claim, it reads the database again and may not write behind the new holder;
// when the claim is free again it takes it back.
TEST(ClubServerStore, APostgresServerAloneKeepsRepliesAndWritesOnlyWhileItsClaimHolds) {
  const char* conninfo = std::getenv("TARNEL_TEST_POSTGRES");
  if (!conninfo) GTEST_SKIP() << "PostgreSQL only";
  test::ClubServerProcess server(FreshFolder("claim"));
  PGconn* db = PQconnectdb(conninfo);
  PGconn* rival = PQconnectdb(conninfo);
  ASSERT_EQ(PQstatus(db), CONNECTION_OK);
  ASSERT_EQ(PQstatus(rival), CONNECTION_OK);
  auto sql = [](PGconn* c, const std::string& text) {
    PGresult* r = PQexec(c, text.c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    std::string value = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return value;
  };
  const std::string lock = "846823";
  ClubHttp http;
  auto write = [&](int score) {
    const std::string body = BoardEntry(336, "Own", score);
    return Request(server.Base() + "/tarnel/board.php", &body).Status;
  };

  EXPECT_EQ(TopScore(http, server.Base(), 335), std::nullopt);
  // Written past the server, as only another process could: the kept reply stands, which shows
  // that it is kept at all.
  sql(db,
      "INSERT INTO board (gid, score, nick, country, city, r07, r08, r09, r10) VALUES (335, 77, "
      "'Outside', '1-001', 'C', 'M', '5.7f', '#', '#') RETURNING id");
  EXPECT_EQ(TopScore(http, server.Base(), 335), std::nullopt);
  // A new holder counts the claim's epoch up: the server's writes fail from then on, even before
  // it notices anything else.
  const std::string bump = "UPDATE club_claim SET epoch = epoch + 1 WHERE id = 1 RETURNING epoch";
  sql(db, bump);
  EXPECT_EQ(write(1), 503) << "a write went in under another holder's epoch";

  // A rival queues for the lock, so it gets it the moment the server's claim session ends.
  std::thread queued([&] { sql(rival, "SELECT pg_advisory_lock(" + lock + ")::text"); });
  for (int wait = 0; wait < 200; ++wait) {
    if (sql(db, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted") == "1")
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sql(db,
      "SELECT pg_terminate_backend(pid)::text FROM pg_stat_activity WHERE application_name = "
      "'tarnel-club-claim'");
  queued.join();
  sql(rival, bump);

  std::optional<int> top;
  for (int wait = 0; wait < 100 && !top; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    top = TopScore(http, server.Base(), 335);
  }
  EXPECT_EQ(top, 77) << "a reply kept before the claim was lost is still served";
  EXPECT_EQ(write(2), 503) << "a write went in while another session held the claim";

  sql(rival, "SELECT pg_advisory_unlock(" + lock + ")::text");
  int status = 0;
  for (int wait = 0; wait < 100 && status != 200; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    status = write(3);
  }
  EXPECT_EQ(status, 200) << "the claim was not taken back";
  EXPECT_EQ(sql(db, "SELECT string_agg(DISTINCT score::text, ',') FROM board WHERE gid = 336"), "3")
      << "a write refused for the claim was stored all the same";
  const testing::TempFolder second("tarnel-club-claim-second");
  EXPECT_THROW(test::ClubServerProcess refused(second.path()), std::runtime_error);
  PQfinish(rival);
  PQfinish(db);
}

// A restart of PostgreSQL closes every connection the server holds: the readers in its pool, its
// writer and its claim on the database. The requests that come after it find them closed, and
// none of them may fail for it: every write is stored once and every read answers.
TEST(ClubServerStore, NoRequestFailsAfterTheDatabaseRestarts) {
  if (!std::getenv("TARNEL_TEST_POSTGRES")) GTEST_SKIP() << "PostgreSQL only";
  const char* restart = std::getenv("TARNEL_TEST_POSTGRES_RESTART");
  ASSERT_NE(restart, nullptr) << "run through scripts/with-postgres, which names the restart";
  test::ClubServerProcess server(FreshFolder("restart"));
  const std::string board = server.Base() + "/tarnel/board.php";
  constexpr int kClients = 6, kRounds = 8;
  // Each client writes an entry, finds it among its own and reads the board's size and top;
  // several at once, so that the pool holds several connections. Returns what went wrong.
  auto load = [&](const std::string& phase) {
    std::mutex mutex;
    std::vector<std::string> faults;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        auto fault = [&](const std::string& what, const Raw& reply) {
          std::lock_guard lock(mutex);
          faults.push_back(what + ": " + std::to_string(reply.Status) + " " + reply.Body);
        };
        for (int i = 0; i < kRounds; ++i) {
          const std::string nick = phase + std::to_string(c) + "x" + std::to_string(i);
          const std::string write = BoardEntry(337, nick, c * 100 + i);
          const std::string mine = "gid=337&nick=" + nick + "&city=C";
          const std::string size = "rgid=337", top = "gid=337";
          if (Raw r = Request(board, &write); r.Status != 200 || ReadTailNumber(r.Body) <= 0)
            fault("write " + nick, r);
          if (Raw r = Request(board, &mine);
              r.Status != 200 || ReadRecords(r.Body, '*', ' ', 10).size() != 1)
            fault("entries of " + nick, r);
          for (const std::string* read : {&size, &top})
            if (Raw r = Request(board, read); r.Status != 200 || r.Body.empty()) fault(*read, r);
        }
      });
    }
    for (std::thread& t : clients)
      t.join();
    return faults;
  };

  EXPECT_EQ(load("before"), std::vector<std::string>{});
  ASSERT_EQ(std::system(restart), 0);
  EXPECT_EQ(load("after"), std::vector<std::string>{});
  EXPECT_EQ(ReadTailNumber(*ClubHttp().PostFields(board, "rgid=337")), 2 * kClients * kRounds)
      << "a write was stored twice or not at all";
}

// A board kept by an earlier server, without the cell tallies or without any tallies (and without
// the tables' version), gets them at start-up: places stay right for the old entries and for new
// ones.
TEST(ClubServerStore, TalliesMissingFromAnEarlierServerAreRebuiltAtStart) {
  const char* conninfo = std::getenv("TARNEL_TEST_POSTGRES");
  const char* missingTallies[] = {
      "DELETE FROM board_cells; DROP TABLE schema_version",
      "DELETE FROM board_cells; DELETE FROM board_scores; DELETE FROM board_bands; DROP TABLE "
      "schema_version"};
  for (int gid : {238, 239}) {
    const char* missing = missingTallies[gid - 238];
    SCOPED_TRACE(missing);
    test::ClubServerProcess server(FreshFolder("tallies"));
    ClubHttp http;
    const std::vector<int> scores = {40, -3, 300, 17, 40, -300, 16, 1000};
    for (std::size_t i = 0; i < scores.size(); ++i)
      ASSERT_GT(
          ReadTailNumber(*http.PostText(server.Base() + "/tarnel/board.php",
                                        BoardEntry(gid, "Old" + std::to_string(i), scores[i]))),
          0);
    server.Stop(SIGTERM);
    {
      auto store = conninfo
                       ? server::OpenPostgres({conninfo, 2, false})
                       : server::OpenSqlite({(server.Data() / "club.sqlite").string(), true, 1});
      store->Write([&](server::SqlSession& s) {
        for (std::string_view rest = missing; !rest.empty();) {
          const std::size_t end = rest.find(';');
          s.Run(std::string(rest.substr(0, end)), {});
          rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
        }
      });
    }
    server.Start();
    // 17 has 40, 40, 300 and 1000 above it; a new 20 goes in just above it.
    auto mine = ReadRecords(*http.PostText(server.Base() + "/tarnel/board.php",
                                           "gid=" + std::to_string(gid) + "&nick=Old3&city=C"),
                            '*', ' ', 10);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(ParseClubInt(mine[0].Token(1)), 5);
    EXPECT_EQ(ReadTailNumber(
                  *http.PostText(server.Base() + "/tarnel/board.php", BoardEntry(gid, "New", 20))),
              5);
    EXPECT_EQ(ReadTailNumber(*http.PostFields(server.Base() + "/tarnel/board.php",
                                              "rgid=" + std::to_string(gid))),
              static_cast<int>(scores.size()) + 1);
  }
}

TEST(ClubServerCrash, AKilledServerKeepsEveryAcknowledgedWrite) {
  test::ClubServerProcess server(FreshFolder("crash"));
  std::atomic<bool> stop{false};
  std::mutex ackedMutex;
  std::vector<std::string> acked;
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&, w] {
      ClubHttp http;
      for (int i = 0; !stop; ++i) {
        std::string nick = "w" + std::to_string(w) + "n" + std::to_string(i);
        std::optional<std::string> reply =
            http.PostText(server.Base() + "/tarnel/board.php", BoardEntry(33, nick, i));
        if (!reply) break;  // the server is gone
        if (ReadTailNumber(*reply) > 0) {
          std::lock_guard lock(ackedMutex);
          acked.push_back(nick);
        }
      }
    });
  }
  EXPECT_TRUE(testing::WaitUntil(
      [&] {
        std::lock_guard lock(ackedMutex);
        return acked.size() >= 200;
      },
      std::chrono::seconds(120)));
  server.Stop(SIGKILL);
  stop = true;
  for (std::thread& t : writers)
    t.join();

  server.Start();
  ClubHttp http;
  const std::string board = server.Base() + "/tarnel/board.php";
  int size = ReadTailNumber(*http.PostFields(board, "rgid=33"));
  EXPECT_GE(size, static_cast<int>(acked.size()));
  for (const std::string& nick : acked) {
    std::optional<std::string> mine = http.PostText(board, "gid=33&nick=" + nick + "&city=C");
    ASSERT_TRUE(mine);
    ASSERT_EQ(ReadRecords(*mine, '*', ' ', 10).size(), 1u) << nick << " was acknowledged";
  }
}

}  // namespace
}  // namespace tarnel
