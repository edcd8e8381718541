// The online account against a real club server on a loopback port of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "club/club_addresses.h"
#include "club/club_wire.h"
#include "core/cp1251.h"
#include "online/account_client.h"
#include "online/board_lines.h"
#include "online/chat_news.h"
#include "online/http_club_transport.h"
#include "online/online_account.h"
#include "online/rated_play.h"
#include "online/user_file.h"
#include "platform/file_system_test_support.h"
#include "platform/picture_codecs.h"
#include "server/club_server_process.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// The wire, with a count of requests and, for the retry paths, writes of the game record that
// fail before they reach the server or a hook that runs before each of them.
class WatchedTransport : public ClubTransport {
 public:
  // Requests counts every call through any of the four methods, so a test can zero it and check
  // how many round trips an operation made: none for an absent or damaged user file, one for an
  // automatic log-in.
  int Requests = 0;
  // How many upcoming game-record writes to drop. Each dropped write returns nullopt without
  // reaching the server and lowers the count, so a value of 2 fails the first two writes and lets
  // the third through.
  int FailRecordWrites = 0;
  // Runs before the failure check on every game-record write, so a hook can stop the server just
  // before the write would be sent.
  std::function<void()> BeforeRecordWrite;

  std::optional<std::string> PostText(const std::string& address, std::string_view body) override {
    ++Requests;
    // A game-record write is recognised by the "crdtarnelkon=" field in its body. Every other text
    // post goes straight to the real wire.
    if (body.find("crdtarnelkon=") != std::string_view::npos) {
      if (BeforeRecordWrite) BeforeRecordWrite();
      if (FailRecordWrites > 0) {
        --FailRecordWrites;
        return std::nullopt;
      }
    }
    return wire_.PostText(address, body);
  }
  std::optional<std::string> PostFields(const std::string& address,
                                        std::string_view lines) override {
    ++Requests;
    return wire_.PostFields(address, lines);
  }
  std::optional<std::string> Get(const std::string& address) override {
    ++Requests;
    return wire_.Get(address);
  }
  bool UploadPhoto(const std::string& upload, const std::string& nick,
                   std::string_view jpeg) override {
    ++Requests;
    return wire_.UploadPhoto(upload, nick, jpeg);
  }

 private:
  HttpClubTransport wire_;
};

class OnlineServer : public ::testing::Test {
 protected:
  // Members are built in declaration order: folder first, then the server in a folder under it,
  // then the addresses taken from the server's base. transport and addresses also come before the
  // client that is built from them.
  OnlineServer() : server(folder / "club"), addresses(ClubAddressesFor(server.Base())) {}

  // A member created through the account window's operation, then logged out.
  void CreateMember(const std::string& nick, const std::string& pw,
                    const std::string& city = "Oslo") {
    OnlineAccount a;
    TypeNick(a, nick);
    TypePassword(a, pw);
    a.CurrentUser.City = city;
    a.CurrentUser.EMail = "m@x.no";
    // A fatal assertion here leaves only this helper. The calling test goes on, and its own checks
    // then show the failure.
    ASSERT_EQ(CreateAccount(a, client, false, "01.02.2024"), CreateResult::Created) << nick;
  }

  OnlineAccount LoggedInAs(const std::string& nick, const std::string& pw) {
    OnlineAccount a;
    TypeNick(a, nick);
    TypePassword(a, pw);
    // EXPECT rather than ASSERT, so a failed log-in is reported but the account is still returned
    // and its state can be checked.
    EXPECT_TRUE(LogIn(a, client)) << nick;
    return a;
  }

  TQelGame ServerRecord(const std::string& nick, const std::string& pw) {
    TQelGame g;
    // Reads the record straight from the server, apart from the account's local CurrentGame, so
    // the tests can compare the two.
    EXPECT_TRUE(client.ReadGameRecord(nick, pw, g));
    return g;
  }

  // The server comes back on a new port; the slots follow it.
  void RestartServer() {
    server.Start();
    addresses = ClubAddressesFor(server.Base());
  }

  // The account seat's window: the member ticks rated play.
  static void TickRatedPlay(OnlineAccount& a) { SetRatedPlayBox(a, true); }

  TempFolder folder;
  test::ClubServerProcess server;
  ClubAddresses addresses;
  WatchedTransport transport;
  AccountClient client{transport, addresses};
  std::vector<std::chrono::milliseconds> waits;
  int sounds = 0;
  // The first hook counts sounds and the second records each requested pause. The retry test
  // compares these against the expected 2000 and 3000 ms.
  RatedPlayHooks hooks{[this] { ++sounds; },
                       [this](std::chrono::milliseconds pause) { waits.push_back(pause); }};
};

TEST_F(OnlineServer, AnAccountIsCreatedLoggedIntoAndItsProfileKeptClean) {
  OnlineAccount a;
  TypeNick(a, "vera");
  TypePassword(a, "secret");
  a.CurrentUser.City = Utf8ToCp1251("Москва");  // yellow, still allowed
  a.CurrentUser.EMail = "v@x.ru";
  // Region 1 with country 46 gives Country1 "Ukraine" and the code "1-046" in Country2.
  ChooseRegion(a.CurrentUser, 1);
  ChooseCountry(a.CurrentUser, 46);
  ASSERT_TRUE(ControlsFor(a).Create);
  // With the third argument true, the new account enters kRatedPlay at once and its game record is
  // read: Kon 0, and Place 1 as the only member.
  ASSERT_EQ(CreateAccount(a, client, true, "01.02.2024"), CreateResult::Created);
  EXPECT_EQ(a.AccountState, kRatedPlay);
  EXPECT_EQ(a.CurrentUser.City, Utf8ToCp1251("Москва"));
  EXPECT_EQ(a.CurrentUser.Country1, "Ukraine");
  EXPECT_EQ(a.CurrentUser.Country2, "1-046");
  EXPECT_EQ(a.CurrentUser.DateR, "01.02.2024");
  EXPECT_EQ(a.MemberCount, 1);
  EXPECT_TRUE(a.GameRecordRead);
  EXPECT_EQ(a.CurrentGame.Kon, 0);
  EXPECT_EQ(a.CurrentGame.Place, 1);

  // A copy of the created account, so it has the same nick. Refused creation puts the state back
  // to kNotLoggedIn and DateR back to kUnknownDate.
  OnlineAccount again = a;
  EXPECT_EQ(CreateAccount(again, client, false, "02.02.2024"), CreateResult::NickTaken);
  EXPECT_EQ(again.AccountState, kNotLoggedIn);
  EXPECT_EQ(again.CurrentUser.DateR, kUnknownDate);

  OnlineAccount wrong;
  TypeNick(wrong, "vera");
  // The password differs only by the case of its last letter. Log-in fails and the member count is
  // not read.
  TypePassword(wrong, "secreT");
  EXPECT_FALSE(LogIn(wrong, client));
  EXPECT_EQ(wrong.AccountState, kNotLoggedIn);
  EXPECT_FALSE(wrong.MemberCountRead);

  OnlineAccount member = LoggedInAs("vera", "secret");
  EXPECT_EQ(member.AccountState, kLoggedIn);
  EXPECT_EQ(member.CurrentUser.Country1, "Ukraine");

  TInfo14 info;
  info.Name1 = "Vera";
  // Both "$" and "~" come back as spaces: "cards$and~chess" is saved as "cards and chess". Name2
  // was never set and stays empty.
  info.About = "cards$and~chess";
  info.WebSite = "vera.example";
  info.Skype = "vera.s";
  ASSERT_TRUE(SaveProfile(member, client, info));
  EXPECT_EQ(member.CurrentUser.Info.About, "cards and chess");
  EXPECT_EQ(member.CurrentUser.Info.WebSite, "vera.example");
  EXPECT_EQ(member.CurrentUser.Info.Skype, "vera.s");
  EXPECT_EQ(member.CurrentUser.Info.Name2, "");
  // An unknown nick has no profile to read.
  EXPECT_FALSE(client.ReadProfile("nobody"));

  // The photo address is the server base plus "/photos/<nick>.jpg".
  EXPECT_EQ(client.PhotoAddressOf("vera"), server.Base() + "/photos/vera.jpg");
  EXPECT_FALSE(client.FetchPhoto("vera"));  // none uploaded

  LogOut(member);
  EXPECT_EQ(member.AccountState, kNotLoggedIn);
  // Logging out keeps the nick in CurrentUser.
  EXPECT_EQ(member.CurrentUser.Nick, "vera");
}

TEST_F(OnlineServer, ACityHoldingNoStillLogsIn) {
  // Every city contains the letters "no". Each member gets the nick "m" plus the city, for example
  // "mReno", and must log in with the city returned unchanged.
  for (const std::string city : {"Reno", "Sanok", "Kanoya"}) {
    const std::string nick = "m" + city;
    CreateMember(nick, "secret", city);
    OnlineAccount a = LoggedInAs(nick, "secret");
    EXPECT_EQ(a.AccountState, kLoggedIn) << city;
    EXPECT_EQ(a.CurrentUser.City, city);
  }
}

TEST_F(OnlineServer, TheUserFileLogsInAtStartUpAndItsAbsenceAsksNothing) {
  const std::filesystem::path programFolder = folder / "Tarnel";
  std::filesystem::create_directories(programFolder);
  FileSystem& files = RealFileSystem();

  OnlineAccount none;
  // With no user file in the program folder, nothing is sent and the account is left unmarked.
  EXPECT_FALSE(AutomaticLogIn(none, client, files, programFolder));
  EXPECT_EQ(transport.Requests, 0);
  EXPECT_FALSE(none.UserFilePresent);

  // Another of the maker's games saved a password with a space; it is sent with "-" instead.
  CreateMember("anna", "ab-cd");
  // The club account uses "ab-cd" while the file holds "ab cd" enciphered. The one request made
  // logs in, and both Pw and the deciphered PwC then read "ab-cd".
  ASSERT_TRUE(SaveUserFile(files, UserFilePath(programFolder), "anna", EncipherPassword("ab cd")));
  OnlineAccount a;
  transport.Requests = 0;
  EXPECT_TRUE(AutomaticLogIn(a, client, files, programFolder));
  EXPECT_EQ(transport.Requests, 1);
  EXPECT_EQ(a.AccountState, kLoggedIn);
  EXPECT_TRUE(a.UserFilePresent);
  EXPECT_EQ(a.CurrentUser.Pw, "ab-cd");
  EXPECT_EQ(DecipherPassword(a.CurrentUser.PwC), "ab-cd");

  // Saved from the window, deleted from the window.
  TypePassword(a, "ab-cd");
  ASSERT_TRUE(SaveUserFile(a, files, programFolder));
  EXPECT_EQ(DecipherPassword(ReadUserFile(files, UserFilePath(programFolder)).PwC), "ab-cd");
  ASSERT_TRUE(DeleteUserFile(a, files, programFolder));
  EXPECT_FALSE(a.UserFilePresent);

  // A damaged file: no log-in, no request.
  testing::WriteBytes(UserFilePath(programFolder), "Qel User File\r\nanna\r\n");
  OnlineAccount damaged;
  transport.Requests = 0;
  EXPECT_FALSE(AutomaticLogIn(damaged, client, files, programFolder));
  EXPECT_EQ(transport.Requests, 0);
}

TEST_F(OnlineServer, AFirstRatedGameGoesProvisionalThenFinal) {
  CreateMember("vera", "secret");
  OnlineAccount a = LoggedInAs("vera", "secret");
  // No write failed, so no pause was requested.
  const RatedStart start = StartRatedGame(a, client, hooks, TickRatedPlay);
  ASSERT_TRUE(start.Started);
  EXPECT_TRUE(a.RatedGameRunning);
  EXPECT_TRUE(a.RatedMode);
  EXPECT_TRUE(waits.empty());
  // The server holds the provisional loss; the local record keeps the values from before.
  const TQelGame provisional = ServerRecord("vera", "secret");
  EXPECT_EQ(provisional.Kon, 1);
  // -999.95 is -1000 plus 1/20. The final value below, 150.05, is 150 plus the same 1/20.
  EXPECT_NEAR(provisional.Rating, -999.95, 1e-9);
  EXPECT_EQ(a.CurrentGame.Kon, 0);
  EXPECT_EQ(a.CurrentGame.Rating, 0.0);
  const PlayerStanding standing = AccountStanding(a.CurrentGame);
  EXPECT_EQ(standing.GameNo, 1);

  // The last callback is asked only when the final write fails. Here it answers No, but the write
  // succeeds and it is never needed.
  const RatedFinish finish = FinishRatedGame(a, client, 150, 150, [] { return false; });
  EXPECT_TRUE(finish.Written);
  EXPECT_FALSE(finish.CycleCompleted);
  EXPECT_FALSE(a.RatedGameRunning);
  EXPECT_FALSE(a.RatedMode);
  const TQelGame final = ServerRecord("vera", "secret");
  EXPECT_EQ(final.Kon, 1);
  EXPECT_NEAR(final.Rating, 150.05, 1e-9);
  EXPECT_EQ(final.KonL, 1);
  EXPECT_EQ(final.Score, 150);
  EXPECT_EQ(final.Sessions, 0);
  TQelGame local = a.CurrentGame;
  local.Place = final.Place;  // asked separately
  // Apart from Place, the local record after the finish equals the server's field for field.
  EXPECT_EQ(local, final);
  // EndRatedGame returns the account from rated play to kLoggedIn.
  EndRatedGame(a);
  EXPECT_EQ(a.AccountState, kLoggedIn);

  // The window's next opening: the place, the top ten and its President.
  CreateMember("anna", "secret");
  OnlineAccount window = LoggedInAs("anna", "secret");
  OpenAccountWindow(window, client);
  ASSERT_TRUE(window.TopTenRead);
  EXPECT_EQ(window.TopTen[0].Nick, "vera");
  // The display uses a decimal comma and three places: 150.05 shows as "150,050".
  EXPECT_EQ(FormatRatingDisplay(window.TopTen[0].Rating), "150,050");
  // Only vera has a rated game, so the second slot is empty.
  EXPECT_EQ(window.TopTen[1].Nick, "");
  EXPECT_EQ(window.CurrentGame.Place, 2);
  EXPECT_EQ(client.ReadPlace(150.05), 1);
  // A rating of 150.05 ranks first and 100 ranks second. anna, with no games, is in place 2.
  EXPECT_EQ(client.ReadPlace(100), 2);
  EXPECT_EQ(window.MemberCount, 2);
}

TEST_F(OnlineServer, TheTwentiethGameClosesTheCycle) {
  struct Case {
    int BestBefore;
    int CycleScore;
    int BestAfter;
  };
  int n = 0;
  // In the first case the best score rises from 500 to the cycle's 1000. In the second, the
  // earlier best of 1500 is kept.
  for (const Case c : {Case{500, 1000, 1000}, Case{1500, 1000, 1500}}) {
    const std::string nick = "cycle" + std::to_string(++n);
    CreateMember(nick, "secret");
    TQelGame before;
    before.Kon = 19;
    before.KonL = 19;
    before.Score = c.CycleScore - 100;
    before.Best = c.BestBefore;
    before.Sessions = 2;
    // 45 + 19/20 = 45.95 after 19 games.
    before.Rating = 45 + 19 / 20.0;
    ASSERT_TRUE(client.WriteGameRecord(nick, "secret", before));
    OnlineAccount a = LoggedInAs(nick, "secret");
    ASSERT_TRUE(StartRatedGame(a, client, hooks, TickRatedPlay).Started);
    EXPECT_EQ(a.CurrentGame.KonL, 19);  // the local count decides, not the provisional 0
    EXPECT_EQ(ServerRecord(nick, "secret").KonL, 0);
    const PlayerStanding standing = AccountStanding(a.CurrentGame);
    EXPECT_EQ(standing.GameNo, 20);
    // The score carried into game 20 is the cycle score less this game's 100, for example 900 for
    // a cycle of 1000.
    EXPECT_EQ(standing.InitialScore, c.CycleScore - 100);

    const RatedFinish finish = FinishRatedGame(a, client, 100, c.CycleScore, [] { return false; });
    // Finishing game 20 counts a session (2 to 3), resets KonL and Score to 0, and keeps the
    // larger best.
    EXPECT_TRUE(finish.CycleCompleted);
    const TQelGame after = ServerRecord(nick, "secret");
    EXPECT_EQ(after.Kon, 20);
    EXPECT_EQ(after.Sessions, 3);
    EXPECT_EQ(after.Best, c.BestAfter);
    EXPECT_EQ(after.KonL, 0);
    EXPECT_EQ(after.Score, 0);
    // (45*19 + 100)/20 + 1 = (855 + 100)/20 + 1 = 48.75.
    EXPECT_NEAR(after.Rating, (45 * 19 + 100) / 20.0 + 1, 1e-9);
  }
}

TEST_F(OnlineServer, TheProvisionalWriteIsTriedThreeTimesTwoAndThreeSecondsApart) {
  struct Case {
    int FailingWrites;
    bool Started;
    std::vector<std::chrono::milliseconds> Waits;
  };
  using std::chrono::milliseconds;
  // The first failure waits 2000 ms and the second 3000 ms. After the third failure nothing waits:
  // the start gives up, logs out, and the server record stays at Kon 0. One sound is made per
  // failure.
  const Case cases[] = {
      {0, true, {}},
      {1, true, {milliseconds(2000)}},
      {2, true, {milliseconds(2000), milliseconds(3000)}},
      {3, false, {milliseconds(2000), milliseconds(3000)}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string nick = "try" + std::to_string(++n);
    CreateMember(nick, "secret");
    OnlineAccount a = LoggedInAs(nick, "secret");
    // The fixture's counters persist across loop rounds, so they are reset for each case. Each
    // case also uses a fresh nick, so every record starts at Kon 0.
    waits.clear();
    sounds = 0;
    transport.FailRecordWrites = c.FailingWrites;
    const RatedStart start = StartRatedGame(a, client, hooks, TickRatedPlay);
    EXPECT_EQ(start.Started, c.Started) << c.FailingWrites;
    EXPECT_EQ(start.CouldNotConnect, !c.Started);
    EXPECT_EQ(waits, c.Waits);
    EXPECT_EQ(sounds, c.FailingWrites);
    EXPECT_EQ(a.AccountState, c.Started ? kRatedPlay : kNotLoggedIn);
    EXPECT_EQ(ServerRecord(nick, "secret").Kon, c.Started ? 1 : 0);
  }
}

TEST_F(OnlineServer, WithTheServerStoppedNothingIsLostAndARepeatLandsOnceItIsBack) {
  CreateMember("vera", "secret");
  // Stopped between the read and the provisional write: three attempts, then logged out.
  {
    OnlineAccount a = LoggedInAs("vera", "secret");
    // Stops the server just before each provisional write is sent, so all three attempts fail.
    transport.BeforeRecordWrite = [this] { server.Stop(SIGTERM); };
    const RatedStart start = StartRatedGame(a, client, hooks, TickRatedPlay);
    // Cleared so that later record writes in this test reach the restarted server.
    transport.BeforeRecordWrite = nullptr;
    EXPECT_FALSE(start.Started);
    EXPECT_TRUE(start.CouldNotConnect);
    EXPECT_EQ(sounds, 3);
    EXPECT_EQ(a.AccountState, kNotLoggedIn);
    EXPECT_FALSE(a.RatedGameRunning);
  }
  RestartServer();
  // The failed start left the server record untouched.
  EXPECT_EQ(ServerRecord("vera", "secret").Kon, 0);

  // Stopped during the game: the final write fails; No leaves the provisional record.
  OnlineAccount a = LoggedInAs("vera", "secret");
  ASSERT_TRUE(StartRatedGame(a, client, hooks, TickRatedPlay).Started);
  const TQelGame local = a.CurrentGame;
  server.Stop(SIGTERM);
  int asked = 0;
  // The first question answers Yes (asked becomes 1) and the retry fails again. The second answers
  // No. The local record stays as it was, and the provisional -999.95 remains on the server.
  RatedFinish finish = FinishRatedGame(a, client, 150, 150, [&] { return ++asked < 2; });
  EXPECT_FALSE(finish.Written);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(a.CurrentGame, local);
  EXPECT_FALSE(a.RatedGameRunning);
  RestartServer();
  TQelGame kept = ServerRecord("vera", "secret");
  EXPECT_EQ(kept.Kon, 1);
  EXPECT_NEAR(kept.Rating, -999.95, 1e-9);

  // The next game: the server goes away and comes back while the member is asked.
  ASSERT_TRUE(StartRatedGame(a, client, hooks, TickRatedPlay).Started);
  server.Stop(SIGTERM);
  asked = 0;
  // The member is asked once. The answer restarts the server and says Yes, so the retry lands.
  finish = FinishRatedGame(a, client, -50, -50, [&] {
    ++asked;
    RestartServer();
    return true;
  });
  EXPECT_TRUE(finish.Written);
  EXPECT_EQ(asked, 1);
  kept = ServerRecord("vera", "secret");
  EXPECT_EQ(kept.Kon, 2);
  // (-1000 - 50)/2 + 0.1 = -525 + 0.1 = -524.9, with 0.1 being 2/20 for two games.
  EXPECT_NEAR(kept.Rating, (-1000 - 50) / 2.0 + 0.1, 1e-9);
  EXPECT_EQ(kept.KonL, 1);
  EXPECT_EQ(kept.Score, -50);
}

TEST_F(OnlineServer, ARecordReadBackWithoutGamesKeepsItsRating) {
  CreateMember("vera", "secret");
  OnlineAccount a = LoggedInAs("vera", "secret");
  ASSERT_TRUE(StartRatedGame(a, client, hooks, TickRatedPlay).Started);
  // Something else reset the record while the game ran.
  TQelGame reset;
  reset.Rating = 2.5;
  // The default record written here has no games and a rating of 2.5.
  ASSERT_TRUE(client.WriteGameRecord("vera", "secret", reset));
  const RatedFinish finish = FinishRatedGame(a, client, 150, 150, [] { return false; });
  EXPECT_TRUE(finish.Written);
  const TQelGame after = ServerRecord("vera", "secret");
  // The rating must stay finite and exactly 2.5 after a finish that finds no games in the
  // read-back record.
  EXPECT_TRUE(std::isfinite(after.Rating));
  EXPECT_DOUBLE_EQ(after.Rating, 2.5);
  EXPECT_EQ(after.KonL, 1);
  EXPECT_EQ(after.Score, 150);
}

TEST_F(OnlineServer, TheTopTenAndItsPresidentAreReadAgainAsTheyStandNow) {
  CreateMember("vera", "secret");
  CreateMember("anna", "secret");
  TQelGame rated;
  rated.Kon = 1;
  rated.Rating = 50;
  // vera is the only member with a rated game, so she heads the list read when the window opens.
  ASSERT_TRUE(client.WriteGameRecord("vera", "secret", rated));
  OnlineAccount a = LoggedInAs("anna", "secret");
  OpenAccountWindow(a, client);
  ASSERT_EQ(a.TopTen[0].Nick, "vera");
  EXPECT_EQ(a.PresidentInfo.About, "");
  EXPECT_FALSE(a.PresidentPhoto);

  // While the window is open the President writes a profile and a photo lands, and anna climbs
  // above her.
  TInfo14 info;
  info.About = "chess";
  info.WebSite = "vera.example";
  {
    // From her own machine, logged in: a profile changes only with its member's session.
    HttpClubTransport wire;
    AccountClient own(wire, addresses);
    TQelUser user;
    ASSERT_TRUE(own.LogIn("vera", "secret", user));
    ASSERT_TRUE(own.SaveProfile("vera", info));
  }
  // The photo is placed straight into the server's data folder, not uploaded, as a 200 x 250 JPEG.
  std::filesystem::create_directories(server.Data() / "photos");
  const Bytes jpeg = EncodeJpeg(Picture(200, 250, Rgb(10, 120, 200), ColourType::Rgb));
  testing::WriteBytes(server.Data() / "photos" / "vera.jpg", std::string(jpeg.begin(), jpeg.end()));
  // ReadPresident fetches the profile and the photo again. The photo bytes must equal the file
  // exactly.
  ReadPresident(a, client);
  EXPECT_EQ(a.PresidentInfo.About, "chess");
  EXPECT_EQ(a.PresidentInfo.WebSite, "vera.example");
  ASSERT_TRUE(a.PresidentPhoto);
  EXPECT_EQ(*a.PresidentPhoto, std::string(jpeg.begin(), jpeg.end()));

  rated.Rating = 80;
  // anna's 80 now beats vera's 50.
  ASSERT_TRUE(client.WriteGameRecord("anna", "secret", rated));
  ReadTopTen(a, client);
  ASSERT_TRUE(a.TopTenRead);
  EXPECT_EQ(a.TopTen[0].Nick, "anna");
  EXPECT_EQ(a.TopTen[1].Nick, "vera");

  // With the server gone the list is unread; the entries left from before are not shown.
  server.Stop(SIGTERM);
  ReadTopTen(a, client);
  EXPECT_FALSE(a.TopTenRead);
}

// Two programs on two machines, each with its own wire and its own shared folder.
struct ChatMachine {
  // context is built from files and transport, which are declared before it, so they exist by
  // then. The program folder is created in the body, after context is built.
  explicit ChatMachine(const std::filesystem::path& root, const ClubAddresses& addresses)
      : context{files, root / "Tarnel", transport, addresses} {
    std::filesystem::create_directories(root / "Tarnel");
  }
  testing::FaultyFileSystem files;
  HttpClubTransport transport;
  ChatNewsContext context;
  ChatNewsState state;
};

TEST_F(OnlineServer, TwoPlayersChatAndEachSeesTheOthersMessage) {
  ChatMachine ann(folder / "ann", addresses), bob(folder / "bob", addresses);
  const Passport annPassport{.Nick = "Ann", .Country = "1-046", .City = "Kiev", .Sex = 'W'};
  const Passport bobPassport{.Nick = "Bob", .Country = "1-001", .City = "Oslo", .Sex = 'M'};
  EXPECT_FALSE(CheckChat(ann.state, ann.context));  // an empty chat
  EXPECT_EQ(ann.state.ChatSeen, 1);                 // the first start's file

  auto send = [](ChatMachine& m, const Passport& p, const std::string& text) {
    // A fixed stamp keeps the chat headings predictable.
    return SendMessage(m.state, m.context, p, text, ChatStamp("12:00:00", "01.02.2024", "Tarnel"));
  };
  ASSERT_TRUE(send(ann, annPassport, "hello Bob").Sent);
  ASSERT_TRUE(send(ann, annPassport, "are you there?").Sent);
  EXPECT_TRUE(CheckChat(bob.state, bob.context));  // 1 seen, 2 on the server
  const std::optional<int> seenBefore = OpenChat(bob.state, bob.context);
  ASSERT_EQ(seenBefore, std::optional<int>(1));
  // Two messages already stand, so Bob's reply is number 3.
  EXPECT_EQ(send(bob, bobPassport, "yes, here").Number, 3);
  EXPECT_TRUE(CheckChat(ann.state, ann.context));
  EXPECT_EQ(ann.state.ChatNewest, 3);

  BoardList list;
  ASSERT_TRUE(BoardClient(ann.transport, addresses).ReadBoard(kChatBoard, list));
  // Lines come newest first, so Ann's list opens with Bob's reply.
  const std::vector<ChatLine> annSees = ChatLines(list, false, ann.state.ChatSeen);
  ASSERT_EQ(annSees.size(), 3u);
  EXPECT_EQ(annSees[0].Text, "yes, here");
  // The heading joins the city, the stamp and the nick, separated by " : ".
  EXPECT_EQ(annSees[0].Heading, "Oslo : 12:00:00 01.02.2024 Tarnel 5.7f : Bob");
  EXPECT_TRUE(annSees[0].New);
  EXPECT_FALSE(annSees[1].New);
  ASSERT_TRUE(BoardClient(bob.transport, addresses).ReadBoard(kChatBoard, list));
  const std::vector<ChatLine> bobSees = ChatLines(list, true, *seenBefore);
  // The "?" arrives as a space: "are you there?" is shown as "are you there ".
  EXPECT_EQ(bobSees[1].Text, "are you there ");
  EXPECT_EQ(bobSees[1].Band, 9);
  EXPECT_EQ(bobSees[2].Text, "hello Bob");
  EXPECT_TRUE(bobSees[1].New);
  EXPECT_FALSE(bobSees[2].New);  // number 1 counts as seen from the first start
}

TEST_F(OnlineServer, BoardsRoundTripAndWithTheServerStoppedReadAsNoConnect) {
  BoardClient boards(transport, addresses);
  // Each write returns the entry's place. Ann with 50 is first, Bob with 90 takes first, and Ann
  // again from Lvov with 70 ranks second.
  EXPECT_EQ(boards.WriteBoard({.Board = kDesktopBoard,
                               .Nick = "Ann",
                               .City = "Kiev",
                               .Country = "1-046",
                               .Score = 50,
                               .Sex = 'W'}),
            1);
  EXPECT_EQ(
      boards.WriteBoard(
          {.Board = kDesktopBoard, .Nick = "Bob", .City = "Oslo", .Country = "1-001", .Score = 90}),
      1);
  EXPECT_EQ(boards.WriteBoard({.Board = kDesktopBoard,
                               .Nick = "Ann",
                               .City = "Lvov",
                               .Country = "1-046",
                               .Score = 70,
                               .Sex = 'W'}),
            2);
  // Ann's two entries, from different cities, are both kept.
  EXPECT_EQ(boards.BoardSize(kDesktopBoard), 3);
  BoardList list;
  ASSERT_TRUE(boards.ReadBoard(kDesktopBoard, list));
  const std::vector<TopListLine> top = TopListLines(list, BoardClub::Desktop);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].Nick, "Bob");
  EXPECT_EQ(top[1].Where, "Lvov");
  EXPECT_EQ(top[2].Place, "3.");
  EXPECT_TRUE(top[2].Woman);
  // Each entry carries the program version in R08.
  EXPECT_EQ(list[0].R08, kProgramVersion);
  // The lines around Ann from Kiev yield just her own entry, third with 50.
  ASSERT_TRUE(boards.ReadAround(kDesktopBoard, "Ann", "Kiev", list));
  const std::vector<OwnEntryLine> own = OwnEntryLines(list);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Place, "3.");
  EXPECT_EQ(own[0].Score, "50");

  server.Stop(SIGTERM);
  EXPECT_FALSE(boards.ReadBoard(kDesktopBoard, list));
  EXPECT_TRUE(TopListLines(list, BoardClub::Desktop).empty());
  // A failed read leaves the list as a single record holding only the board's GID, which is why
  // the top list above is empty.
  EXPECT_EQ(list[0], TQelRecord{.GID = kDesktopBoard});
  EXPECT_FALSE(boards.ReadAround(kDesktopBoard, "Ann", "Kiev", list));
  // The size and the write both answer -1 with the server stopped.
  EXPECT_EQ(boards.BoardSize(kDesktopBoard), -1);
  EXPECT_EQ(
      boards.WriteBoard(
          {.Board = kDesktopBoard, .Nick = "Ann", .City = "Kiev", .Country = "1-046", .Score = 1}),
      -1);
  ChatMachine ann(folder / "ann", addresses);
  EXPECT_FALSE(CheckChat(ann.state, ann.context));
  EXPECT_FALSE(CheckNews(ann.state, ann.context));
  EXPECT_FALSE(SendMessage(ann.state, ann.context, Passport{}, "hi", "stamp").Sent);
}

TEST_F(OnlineServer, TheNewsIndicatorFollowsTheOperatorsDocument) {
  ChatMachine m(folder / "m", addresses);
  // A fresh club has no news file, so its news number is 0.
  EXPECT_FALSE(CheckNews(m.state, m.context));  // a fresh club's news number is 0
  // The operator's document ends in a number line, and "QelNews00003" sets NewsNumber to 3.
  std::ofstream(server.Data() / "news.txt") << "Tournament results\nQelNews00003\n";
  EXPECT_TRUE(CheckNews(m.state, m.context));
  EXPECT_EQ(m.state.NewsNumber, 3);
  OpenNews(m.state, m.context);
  // Opening the news marks number 3 as seen, so the next check finds nothing new.
  EXPECT_FALSE(CheckNews(m.state, m.context));
}

}  // namespace
}  // namespace tarnel
