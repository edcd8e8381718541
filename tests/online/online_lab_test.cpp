// tarnel-lab online: rated games of the computer against the computer through the account's own
// operations, read back from the club server and from the history they leave; the boards and the
// chat through the lab's lines.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "club/club_addresses.h"
#include "online/account_client.h"
#include "online/http_club_transport.h"
#include "platform/file_system_test_support.h"
#include "platform/picture_codecs.h"
#include "records/history_file.h"
#include "run_lab.h"
#include "server/club_server_process.h"
#include "server/ftp_server_process.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// "key=value" words of the lines starting with `first` ("game="), one map per line.
std::vector<std::map<std::string, std::string>> Lines(const std::string& out,
                                                      const std::string& first) {
  // Only lines that begin with `first` are kept, and words without '=' are dropped. Each word
  // splits at its first '=', so a value may itself contain '='. A key repeated on one line keeps
  // its last value.
  std::vector<std::map<std::string, std::string>> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(first, 0) != 0) continue;
    std::map<std::string, std::string> words;
    std::istringstream split(line);
    std::string word;
    while (split >> word) {
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos) words[word.substr(0, eq)] = word.substr(eq + 1);
    }
    lines.push_back(words);
  }
  return lines;
}

TEST(OnlineLab, RatedGamesLandOnTheServerAndInTheHistoryAndAnAbandonedOneStaysProvisional) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  const std::string url = server.Base();
  const std::filesystem::path programFolder = folder / "Tarnel";
  // Each run gets "online --url <server>" put in front and runs the lab in the temp folder.
  auto lab = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"online", "--url", url});
    return testing::RunLab(TARNEL_LAB, args, folder.path());
  };

  testing::LabOutcome created = lab({"account", "create", "--nick", "vera", "--pw", "secret",
                                     "--city", "Reno", "--email", "v@x.us", "--country", "3-034"});
  ASSERT_EQ(created.Status, 0) << created.Out << created.Err;
  EXPECT_NE(created.Out.find("Your account has been successfully created!"), std::string::npos);
  testing::LabOutcome login = lab({"account", "login", "--nick", "vera", "--pw", "secret"});
  ASSERT_EQ(login.Status, 0) << login.Out << login.Err;
  // The expected line shows that login reports the stored city with country1=USA beside the given
  // code 3-034.
  EXPECT_NE(login.Out.find("city=Reno country1=USA country2=3-034"), std::string::npos);
  // A wrong password makes the lab exit with status 1.
  EXPECT_EQ(lab({"account", "login", "--nick", "vera", "--pw", "wrong"}).Status, 1);

  const testing::LabOutcome rated =
      lab({"rated", "--nick", "vera", "--pw", "secret", "--games", "2", "--hand", "10", "--seed",
           "7", "--program-folder", programFolder.string()});
  ASSERT_EQ(rated.Status, 0) << rated.Out << rated.Err;
  const auto games = Lines(rated.Out, "game=");
  ASSERT_EQ(games.size(), 2u) << rated.Out;
  const int s1 = std::stoi(games[0].at("score"));
  const int s2 = std::stoi(games[1].at("score"));
  EXPECT_EQ(games[0].at("rating_before"), "0");
  // The expectations follow rating = total score / games + 0.05 per game. For example, with scores
  // 100 and 60, the rating after the second game is 80 + 0.1 = 80.1.
  EXPECT_NEAR(std::stod(games[0].at("rating_after")), s1 + 0.05, 1e-9);
  EXPECT_EQ(games[1].at("rating_before"), games[0].at("rating_after"));
  // kon and konl both count the two finished games.
  EXPECT_EQ(games[1].at("kon"), "2");
  EXPECT_EQ(games[1].at("konl"), "2");
  EXPECT_NE(rated.Out.find("games=2"), std::string::npos);

  ClubAddresses addresses = ClubAddressesFor(url);
  HttpClubTransport transport;
  AccountClient client(transport, addresses);
  TQelGame record;
  ASSERT_TRUE(client.ReadGameRecord("vera", "secret", record));
  EXPECT_EQ(record.Kon, 2);
  EXPECT_EQ(record.KonL, 2);
  EXPECT_EQ(record.Score, s1 + s2);
  EXPECT_NEAR(record.Rating, (s1 + s2) / 2.0 + 0.1, 1e-9);
  // With vera the only player, her own rating and any higher one place 1, while a rating 1 lower
  // places 2.
  EXPECT_EQ(client.ReadPlace(record.Rating), 1);
  EXPECT_EQ(client.ReadPlace(record.Rating + 1), 1);
  EXPECT_EQ(client.ReadPlace(record.Rating - 1), 2);
  EXPECT_NE(rated.Out.find("place=1"), std::string::npos);

  // One history line of kind "A" per game, with the game's points and the account's rating.
  const HistoryParse history =
      ParseHistoryFile(testing::ReadBytes(HistoryFilePath(programFolder, 1)));
  ASSERT_TRUE(history.Intact);
  ASSERT_EQ(history.RecordLines.size(), 2u);
  const HistoryRow last = SplitHistoryLine(history.RecordLines[1]);
  EXPECT_EQ(last.Kind, 'A');
  EXPECT_EQ(std::stoi(last.Result), s2);
  // The rating column has leading spaces and a decimal comma. It is trimmed and changed to a dot
  // before being compared within 0.005.
  std::string rating = last.Rating.substr(last.Rating.find_first_not_of(' '));
  rating[rating.find(',')] = '.';
  EXPECT_NEAR(std::stod(rating), record.Rating, 0.005);

  // Abandoned after three tricks: nothing but the provisional write reaches the server.
  const testing::LabOutcome abandoned =
      lab({"rated", "--nick", "vera", "--pw", "secret", "--games", "1", "--abandon-after-tricks",
           "3", "--program-folder", programFolder.string()});
  ASSERT_EQ(abandoned.Status, 0) << abandoned.Out << abandoned.Err;
  EXPECT_NE(abandoned.Out.find("game=1 abandoned_after_tricks=3"), std::string::npos);
  TQelGame left;
  ASSERT_TRUE(client.ReadGameRecord("vera", "secret", left));
  // The provisional write counts a third game but sets KonL and Score to 0. Its rating matches (s1
  // + s2 - 1000) / 3 + 0.15.
  EXPECT_EQ(left.Kon, 3);
  EXPECT_EQ(left.KonL, 0);
  EXPECT_EQ(left.Score, 0);
  EXPECT_NEAR(left.Rating, (s1 + s2 - 1000) / 3.0 + 0.15, 1e-9);
  // The abandoned game adds no history line.
  EXPECT_EQ(
      ParseHistoryFile(testing::ReadBytes(HistoryFilePath(programFolder, 1))).RecordLines.size(),
      2u);
}

TEST(OnlineLab, AWrongPasswordStartsNoRatedGame) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  const testing::LabOutcome o =
      testing::RunLab(TARNEL_LAB,
                      {"online", "--url", server.Base(), "rated", "--nick", "nobody", "--pw",
                       "secret", "--games", "1"},
                      folder.path());
  // An unknown nick fails the login before any game, so the run ends with status 1 and reports
  // games=0.
  EXPECT_EQ(o.Status, 1);
  EXPECT_NE(o.Err.find("Login failed!"), std::string::npos) << o.Err;
  EXPECT_NE(o.Out.find("games=0"), std::string::npos);
}

// The headless photo path: only a club photo is sent; it is fetched back from the photo address
// and compared with what was sent.
TEST(OnlineLab, APhotoIsSentOnlyAtTheClubSizeAndComesBackAsSent) {
  // The FTP server writes into the club's photos folder, so an uploaded file lands where the club
  // serves /photos/.
  if (!test::FtpServerProcess::Available())
    GTEST_SKIP() << "vsftpd is not installed (/usr/sbin/vsftpd): the photo upload needs it";
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  const std::filesystem::path photos = server.Data() / "photos";
  std::filesystem::create_directories(photos);
  test::FtpServerProcess ftp(photos, folder / "ftp");
  auto lab = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"online", "--url", server.Base(), "account", "photo", "--nick",
                               "vera", "--ftp", ftp.UploadAddress()});
    return testing::RunLab(TARNEL_LAB, args, folder.path());
  };
  // Writes the bytes under the given name in the temp folder and returns the full path for
  // --upload.
  auto write = [&](const char* name, const Bytes& bytes) {
    testing::WriteBytes(folder / name, std::string(bytes.begin(), bytes.end()));
    return (folder / name).string();
  };
  // The accepted photo is a 200x250 JPEG. The refused ones are a PNG carrying a .jpg name and a
  // 250x250 JPEG, so the name alone does not let a file pass.
  const Picture picture(200, 250, Rgb(40, 90, 160), ColourType::Rgb);
  const std::string good = write("good.jpg", EncodeJpeg(picture));
  const std::string png = write("png.jpg", EncodePng(picture));
  const std::string wide = write("wide.jpg", EncodeJpeg(Picture(250, 250, Rgb(1, 2, 3))));

  for (const std::string& refused : {png, wide}) {
    const testing::LabOutcome o = lab({"--upload", refused});
    EXPECT_EQ(o.Status, 1) << refused;
    EXPECT_NE(o.Out.find("The photo must be in jpg format 200x250 pixels in size!"),
              std::string::npos)
        << o.Out;
    // A refused photo must leave no vera.jpg in the photos folder.
    EXPECT_FALSE(std::filesystem::exists(photos / "vera.jpg"));
  }
  // A photo call without --upload reports "photo: none" while nothing has been uploaded.
  EXPECT_NE(lab({}).Out.find("photo: none"), std::string::npos);

  const testing::LabOutcome sent = lab({"--upload", good});
  ASSERT_EQ(sent.Status, 0) << sent.Out << sent.Err;
  EXPECT_NE(sent.Out.find("slot address: " + server.Base() + "/photos/vera.jpg"), std::string::npos)
      << sent.Out;
  EXPECT_NE(sent.Out.find("the same as sent"), std::string::npos) << sent.Out;
  // The stored file matches the sent file byte for byte.
  EXPECT_EQ(testing::ReadBytes(photos / "vera.jpg"), testing::ReadBytes(good));
  EXPECT_EQ(lab({}).Status, 0);
}

// tarnel-lab online against the club at `url`, run in `folder`.
testing::LabOutcome Online(const std::string& url, std::vector<std::string> args,
                           const std::filesystem::path& folder) {
  // Puts "online --url <url>" in front of the arguments and runs the lab in `folder`.
  args.insert(args.begin(), {"online", "--url", url});
  return testing::RunLab(TARNEL_LAB, args, folder);
}

TEST(OnlineLab, BoardsRoundTripAndTheAccountBoardWantsTheMembersLogIn) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  auto lab = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "board");
    return Online(server.Base(), args, folder.path());
  };
  struct Entry {
    const char *Nick, *City, *Country, *Score, *Place;
  };
  // The expected place is reported after each write. Ann's 120 is first on the empty board, and
  // Bob's 300 goes above it. Ann's 200 goes second, between 300 and 120, and Cid's -40 is fourth.
  // Ann appears twice: a repeated nick and city adds an entry rather than replacing one.
  const Entry entries[] = {
      {"Ann", "Kiev", "1-046", "120", "1"},
      {"Bob", "Oslo", "1-001", "300", "1"},
      {"Ann", "Kiev", "1-046", "200", "2"},
      {"Cid", "Reno", "3-034", "-40", "4"},
  };
  for (const Entry& e : entries) {
    const testing::LabOutcome w = lab({"write", "33", "--nick", e.Nick, "--city", e.City,
                                       "--country", e.Country, "--score", e.Score, "--sex", "W"});
    ASSERT_EQ(w.Status, 0) << w.Err;
    EXPECT_EQ(w.Out, std::string("place=") + e.Place + "\n") << e.Nick << " " << e.Score;
  }
  EXPECT_EQ(lab({"read", "33"}).Out,
            "place=1 score=300 nick=Bob country=1-001 city=Oslo\n"
            "place=2 score=200 nick=Ann country=1-046 city=Kiev\n"
            "place=3 score=120 nick=Ann country=1-046 city=Kiev\n"
            "place=4 score=-40 nick=Cid country=3-034 city=Reno\n");
  EXPECT_EQ(lab({"size", "33"}).Out, "size=4\n");
  // An unused board reads as size 0 and as empty output with status 0, not as an error.
  EXPECT_EQ(lab({"size", "133"}).Out, "size=0\n");
  // "around" with nick and city lists both of Ann's entries with their places.
  EXPECT_EQ(lab({"around", "33", "--nick", "Ann", "--city", "Kiev"}).Out,
            "place=2 score=200 nick=Ann country=1-046 city=Kiev\n"
            "place=3 score=120 nick=Ann country=1-046 city=Kiev\n");
  const testing::LabOutcome empty = lab({"read", "133"});
  EXPECT_EQ(empty.Status, 0);
  EXPECT_EQ(empty.Out, "");
  // Nobody has played the tournament yet: its top ten reads empty in every order.
  for (const char* order : {"s", "r", "k"}) {
    const testing::LabOutcome top = lab({"top10", order});
    EXPECT_EQ(top.Status, 0) << order << top.Err;
    EXPECT_EQ(top.Out, "") << order;
  }
  // An unknown order "x" exits with 2, which differs from the 1 of a failed request.
  EXPECT_EQ(lab({"top10", "x"}).Status, 2);

  // Board 333 takes the member's entry only after the member's log-in.
  ASSERT_EQ(Online(server.Base(),
                   {"account", "create", "--nick", "vera", "--pw", "secret", "--city", "Oslo",
                    "--email", "v@x.no"},
                   folder.path())
                .Status,
            0);
  const std::vector<std::string> write = {"write", "333",       "--nick", "vera",    "--city",
                                          "Oslo",  "--country", "Norway", "--score", "77"};
  testing::LabOutcome refused = lab(write);
  // Board 333 refuses a write without a password and one with a wrong password. Only the right
  // password gets the entry in.
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Err, "Unable to write the result of the game!\n");
  std::vector<std::string> wrongPw = write;
  wrongPw.insert(wrongPw.end(), {"--pw", "wrong"});
  EXPECT_EQ(lab(wrongPw).Status, 1);
  std::vector<std::string> withPw = write;
  withPw.insert(withPw.end(), {"--pw", "secret"});
  EXPECT_EQ(lab(withPw).Out, "place=1\n");
  EXPECT_EQ(lab({"read", "333"}).Out, "place=1 score=77 nick=vera country=Norway city=Oslo\n");

  // With the server gone every request fails with one line and status 1.
  const std::string url = server.Base();
  server.Stop(SIGTERM);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"board", "read", "33"},
        {"board", "size", "33"},
        {"board", "top10", "r"},
        {"board", "around", "33", "--nick", "Ann", "--city", "Kiev"},
        {"board", "write", "33", "--nick", "Ann", "--city", "Kiev", "--country", "1-046", "--score",
         "1"},
        {"chat", "read"},
        {"chat", "send", "--nick", "Ann", "--city", "Kiev", "hi"}}) {
    const testing::LabOutcome o = Online(url, args, folder.path());
    EXPECT_EQ(o.Status, 1) << args[0] << " " << args[1];
    EXPECT_EQ(o.Out, "") << args[0] << " " << args[1];
    // Each failed board and chat request prints nothing on stdout and exactly one line on stderr.
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << o.Err;
  }
}

TEST(OnlineLab, TwoPlayersChatAndEachSeesTheOthersMessageWithItsSpaces) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  auto chat = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "chat");
    return Online(server.Base(), args, folder.path());
  };
  EXPECT_EQ(chat({"read"}).Out, "");
  const testing::LabOutcome ann = chat({"send", "--nick", "Ann", "--city", "Kiev", "--country",
                                        "1-046", "--sex", "W", "hello Bob, how are you?"});
  ASSERT_EQ(ann.Status, 0) << ann.Err;
  // Each send answers with the number its message got, counting up from 1 on an empty chat.
  EXPECT_EQ(ann.Out, "number=1\n");
  const testing::LabOutcome bob =
      chat({"send", "--nick", "Bob", "--city", "Oslo", "fine & you #2"});
  ASSERT_EQ(bob.Status, 0) << bob.Err;
  EXPECT_EQ(bob.Out, "number=2\n");
  // What each reads: the newest first, every space and replaced character shown as a space.
  const std::string both =
      "number=2 nick=Bob city=Oslo text=fine   you  2\n"
      "number=1 nick=Ann city=Kiev text=hello Bob, how are you \n";
  EXPECT_EQ(chat({"read"}).Out, both);
  // A Passport that would be refused by the Passport dialog sends nothing.
  const testing::LabOutcome bad = chat({"send", "--nick", "X", "--city", "Oslo", "hi"});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(chat({"read"}).Out, both);
}

TEST(OnlineLab, StatisticsReportsAddUpInTheReadAndAStoppedServerIsNoConnect) {
  TempFolder folder;
  test::ClubServerProcess server(folder / "club");
  const std::string url = server.Base();
  auto lab = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "stats");
    return Online(url, args, folder.path());
  };
  const testing::LabOutcome fresh = lab({"read"});
  ASSERT_EQ(fresh.Status, 0) << fresh.Err;
  // A fresh server reads every counter as 0 and last_like as empty.
  EXPECT_EQ(fresh.Out,
            "starts=0 unique=0 likes=0 last_like= x1=0 x2=0 x3=0 x4=0 x5=0 x6=0 x7=0 x8=0 x9=0 "
            "x10=0 x11=0 x12=0\n");

  const std::vector<std::vector<std::string>> reports = {
      {"start", "--unique"},
      {"start"},
      {"like", "--nick", "vera"},
      {"game", "--score", "150", "--cycle"},
      {"game", "--score", "-70"},
      {"game", "--score", "0"},
      {"game", "--score", "90", "--network"},
      {"game", "--score", "-40", "--tournament"},
  };
  for (const auto& report : reports) {
    const testing::LabOutcome r = lab(report);
    EXPECT_EQ(r.Status, 0) << report[0] << ": " << r.Err;
    EXPECT_EQ(r.Out, "ok\n") << report[0];
  }
  const testing::LabOutcome read = lab({"read"});
  ASSERT_EQ(read.Status, 0) << read.Err;
  // The expected read shows two starts of which one unique, and one like with vera as the last
  // liker.
  EXPECT_EQ(read.Out,
            "starts=2 unique=1 likes=1 last_like=vera x1=3 x2=1 x3=150 x4=70 x5=1 x6=1 x7=0 x8=0 "
            "x9=0 x10=0 x11=0 x12=0\n");

  server.Stop(SIGTERM);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"read"}, {"start"}, {"game", "--score", "5"}}) {
    const testing::LabOutcome down = lab(args);
    EXPECT_EQ(down.Status, 1) << args[0];
    EXPECT_EQ(down.Out, "") << args[0];
    // With the server stopped, each stats command exits with 1, prints nothing on stdout and
    // writes "stats <command>: No Connect" on stderr.
    EXPECT_EQ(down.Err, "stats " + args[0] + ": No Connect\n");
  }
}

}  // namespace
}  // namespace tarnel
