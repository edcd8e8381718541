/*
 * Tests how the account server's replies are read and how request bodies are built. Log-in, game
 * record and top-ten replies are "$"-framed records of space-separated tokens, while the profile
 * is "~"-separated. Each reader fills a caller's struct and reports whether a record was read; a
 * failure leaves placeholders or reset values behind. Bodies are "&"-joined key=value pairs,
 * except the log-in lines, which are joined by "\n\r". The last test drives an OnlineAccount
 * through the country pickers, the controls of each state, rated play and logging out.
 */
#include "online/account_requests.h"

#include <gtest/gtest.h>

#include "online/online_account.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Every case starts from LogInPlaceholders, so a refusal shows as placeholders left in place: City
// "#", Sex '#' and DateR kUnknownDate. Any "$...$" record counts as a log-in, even after a leading
// "no". A record with an empty sex, a non-number among the numbers, or one cut short after the sex
// refuses the whole log-in.
TEST(AccountReplies, LogInIsRefusedOnlyWithoutAnAccountRecord) {
  struct Case {
    std::string Reply;
    bool LoggedIn;
    std::string City;
  };
  // After the city come the country name, code, sex, e-mail, date, three reserved texts and three
  // numbers. The last number lands in R06, which is 7 here.
  const std::string record = " Russia 1-001 M v@x.ru 01.02.2024 xxx xxx xxx 0 0 7$";
  const Case cases[] = {
      {"no", false, "#"},
      {"", false, "#"},  // nothing confirmed the member
      {"$Moscow" + record, true, "Moscow"},
      // A "no" inside the record's values is not a refusal.
      {"$Reno" + record, true, "Reno"},
      {"$Nowosibirsk" + record, true, "Nowosibirsk"},
      {"no $Reno" + record, true, "Reno"},
      // An empty sex, or a reserved number that is no number, fails the whole log-in.
      {"$Moscow Russia 1-001  v@x.ru 01.02.2024 xxx xxx xxx 0 0 7$", false, "#"},
      {"$Moscow Russia 1-001 M v@x.ru 01.02.2024 xxx xxx xxx 0 x 7$", false, "#"},
      {"$Moscow Russia 1-001 M$", false, "#"},
  };
  for (const Case& c : cases) {
    TQelUser user = LogInPlaceholders(TQelUser{}, "vera", "secret");
    EXPECT_EQ(ReadLogInReply(c.Reply, user), c.LoggedIn) << c.Reply;
    EXPECT_EQ(user.City, c.City) << c.Reply;
    // The nick stays as typed whether or not the log-in succeeds.
    EXPECT_EQ(user.Nick, "vera");
    if (c.LoggedIn) {
      EXPECT_EQ(user.Country2, "1-001");
      EXPECT_EQ(user.Sex, 'M');
      EXPECT_EQ(user.DateR, "01.02.2024");
      EXPECT_EQ(user.R06, 7);
    } else {
      EXPECT_EQ(user.Sex, '#');
      EXPECT_EQ(user.DateR, kUnknownDate);
    }
  }
}

// "is" anywhere in the reply outranks "ok", so "ok, this nick exists" counts as taken. No reply at
// all, or any other text, is Failed.
TEST(AccountReplies, CreateAnswersByMarkersWithIsWinningOverOk) {
  EXPECT_EQ(ReadCreateReply(std::string("ok")), CreateResult::Created);
  EXPECT_EQ(ReadCreateReply(std::string("ok, this nick exists")), CreateResult::NickTaken);
  EXPECT_EQ(ReadCreateReply(std::string("is")), CreateResult::NickTaken);
  EXPECT_EQ(ReadCreateReply(std::string("error")), CreateResult::Failed);
  EXPECT_EQ(ReadCreateReply(std::nullopt), CreateResult::Failed);
}

TEST(AccountReplies, GameRecordNeedsARecordWhoseNumbersRead) {
  struct Case {
    std::string Reply;
    bool Read;
    TQelGame Expected;
  };
  // seen is the expected result of a full read. zero is the expected result of a failed one: the
  // read values are reset, but Best and KonL keep the 99 and 3 the game held before.
  TQelGame seen;
  seen.Kon = 41;
  seen.Best = 1200;
  seen.Rating = 12.5;
  seen.Sessions = 2;
  seen.KonL = 1;
  seen.Score = -30;
  seen.R1 = 5;
  seen.R2 = "abc";
  TQelGame zero;
  zero.Best = 99;  // untouched by the reset
  zero.KonL = 3;
  // The rating reads with either '.' or ',' as the decimal mark, and the closing '$' may be
  // missing. A token that is not a number, or a number with trailing junk such as "1e4x5", fails
  // the whole record.
  const Case cases[] = {
      {"$41 1200 12.5 2 1 -30 5 abc$", true, seen},
      {"$41 1200 12,5 2 1 -30 5 abc", true, seen},
      {"", false, zero},
      {"no", false, zero},
      {"$41 1200 12.5 2 x -30 5 abc$", false, zero},
      {"$41 1200 1e4x5 2 1 -30 5 abc$", false, zero},
  };
  for (const Case& c : cases) {
    // Each case starts from non-default values, so the result shows which fields a failure resets
    // and which it leaves alone.
    TQelGame game;
    game.Kon = 7;
    game.Rating = 3.0;
    game.Best = 99;
    game.KonL = 3;
    game.PlayNow = 'Y';
    EXPECT_EQ(ReadGameRecordReply(c.Reply, game), c.Read) << c.Reply;
    EXPECT_EQ(game, c.Expected) << c.Reply;
  }
}

// Profile fields arrive in this order: Name1, Name2, About, Telephone, EMailO, WebSite, Skype, OK,
// VK, Telegram, FaceBook, Twitter, Instagramm, YouTube. A reply with fewer fields still reads,
// with empty texts where nothing was sent. A bare "no" gives nullopt.
TEST(AccountReplies, ProfileAndTopTen) {
  std::optional<TInfo14> info =
      ReadProfileReply("$Vera~Ivanova~about me~123~v@x.ru~site~skype~ok~vk~tg~fb~tw~in~yt$");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Name1, "Vera");
  EXPECT_EQ(info->WebSite, "site");  // the wire carries the site before Skype
  EXPECT_EQ(info->Skype, "skype");
  EXPECT_EQ(info->YouTube, "yt");
  EXPECT_EQ(info->Name2, "Ivanova");  // holds "no" and is still read
  info = ReadProfileReply("$Vera~~~$");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Name1, "Vera");
  EXPECT_EQ(info->About, "");
  EXPECT_FALSE(ReadProfileReply("no"));

  // Top-ten records are "$place nick city countryName code sex rating*". The reader clears the
  // whole list first, so the stale nick in place 6 is gone afterwards. The second record's empty
  // sex token keeps the reset 'M', and a rating of "abc" fails the read.
  TopTenList top;
  top[5].Nick = "stale";
  ASSERT_TRUE(
      ReadTopTenReply("$1 ann Oslo Norway 1-035 W 150.05*$2 bob Rome Italy 1-024  -3*", top));
  EXPECT_EQ(top[0].Nick, "ann");
  EXPECT_EQ(top[0].City, "Oslo");
  EXPECT_EQ(top[0].Country, "1-035");
  EXPECT_EQ(top[0].Sex, 'W');
  EXPECT_DOUBLE_EQ(top[0].Rating, 150.05);
  EXPECT_EQ(top[1].Sex, 'M');  // an empty sex token keeps the reset value
  EXPECT_DOUBLE_EQ(top[1].Rating, -3);
  EXPECT_EQ(top[5].Nick, "");
  EXPECT_FALSE(ReadTopTenReply("$1 ann Oslo Norway 1-035 W abc*", top));
}

// Each body lists its fields in the order the server reads them, sending empty or zero values for
// unset fields.
TEST(AccountRequests, BodiesCarryTheFieldsInOrderAndCleanProfileTexts) {
  TQelUser u;
  u.Nick = "vera";
  u.Pw = "secret";
  u.City = "Oslo";
  u.Country1 = "Norway";
  u.Country2 = "1-035";
  u.Sex = 'W';
  u.EMail = "v@x.no";
  u.DateR = "01.02.2024";
  u.R01 = u.R02 = u.R03 = "xxx";
  EXPECT_EQ(CreateAccountBody(u),
            "nick=vera&pw=secret&city=Oslo&country1=Norway&country2=1-035&sex=W&email=v@x.no&"
            "dater=01.02.2024&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0");

  TInfo14 info;
  info.Name1 = "V$ra";
  info.About = "a~b$c";
  info.WebSite = "site";
  info.Skype = "sk";
  // '$' and '~' in profile texts become spaces, so a saved text cannot break the framing that
  // ReadProfileReply splits on. Name1 goes under the key "namei".
  EXPECT_EQ(SaveProfileBody("vera", info),
            "nick=vera&labelinfosave=0&namei=V ra&name2=&about=a b c&telephone=&emailo=&"
            "website=site&skype=sk&ok=&vk=&telegram=&facebook=&twitter=&instagramm=&youtube=");

  TQelGame g;
  g.Kon = 1;
  g.Rating = -999.95;
  g.R2 = "#";
  // Unset game numbers go as 0, and the rating is written with a dot, as -999.95.
  EXPECT_EQ(WriteGameRecordBody("vera", "secret", g),
            "nick=vera&pw=secret&crdtarnelkon=1&crdtarnelbest=0&crdtarnelrating=-999.95&"
            "crdtarnelses=0&crdtarnelkonl=0&crdtarnelscore=0&crdtarnelR1=0&crdtarnelR2=#");
  // A rating this close to zero is written as a plain "0".
  EXPECT_EQ(PlaceBody(0.000001), "crdtarnelrating=0");
  EXPECT_EQ(LogInLines("vera", "secret"), "nick=vera\n\rpw=secret\n\rlabel0=0");
}

// ChooseRegion sets the code to "region-000" and the name to that region's first entry.
// ChooseCountry indexes within the current region, and index 36, one past North America's 0..35,
// leaves both unchanged. Country1 takes the entry's short name, which is why "6-012" leaves it
// empty. ResetToStartValues returns to "1-001".
TEST(AccountModel, CountryPickersAndControls) {
  TQelUser u;
  ChooseRegion(u, 3);
  EXPECT_EQ(u.Country2, "3-000");
  EXPECT_EQ(u.Country1, "Unknown");
  ChooseCountry(u, 34);
  EXPECT_EQ(u.Country2, "3-034");
  EXPECT_EQ(u.Country1, "USA");
  ChooseCountry(u, 36);  // beyond North America
  EXPECT_EQ(u.Country2, "3-034");
  ChooseRegion(u, 6);
  ChooseCountry(u, 12);
  EXPECT_EQ(u.Country1, "");
  ResetToStartValues(u);
  EXPECT_EQ(u.Country2, "1-001");
  EXPECT_EQ(u.Country1, "Russia");

  // Create and LogIn need every lamp to be green or yellow. The password "abc" is one byte short
  // of 4 and red, so both stay off until "abcd".
  OnlineAccount a;
  a.CurrentUser.Nick = "vera";
  TypePassword(a, "abc");
  a.CurrentUser.City = "\xCC\xEE\xF1\xEA\xE2\xE0";  // a Cyrillic city is yellow and still allowed
  a.CurrentUser.EMail = "v@x.no";
  EXPECT_FALSE(ControlsFor(a).Create);
  EXPECT_FALSE(ControlsFor(a).LogIn);
  TypePassword(a, "abcd");
  EXPECT_TRUE(ControlsFor(a).Create);
  EXPECT_TRUE(ControlsFor(a).LogIn);
  EXPECT_EQ(ControlsFor(a).LogInCaptionRow, rows::kLoginToAccount);
  EXPECT_FALSE(ControlsFor(a).RatedPlayBox);
  // Once logged in, Create goes off, the caption switches to sign-out, and the rated-play box
  // appears only while RatedPlayAllowed is set.
  a.AccountState = kLoggedIn;
  a.RatedPlayAllowed = true;
  EXPECT_FALSE(ControlsFor(a).Create);
  EXPECT_TRUE(ControlsFor(a).RatedPlayBox);
  EXPECT_EQ(ControlsFor(a).LogInCaptionRow, rows::kSignOut);
  // Ticking the box moves the state to kRatedPlay. While a rated game runs, log-in, the box, the
  // edits and Create are all locked. Unticking returns to kLoggedIn, and a tick while rated play
  // is not allowed leaves the state at kLoggedIn.
  SetRatedPlayBox(a, true);
  EXPECT_EQ(a.AccountState, kRatedPlay);
  a.RatedGameRunning = true;
  const AccountControls locked = ControlsFor(a);
  EXPECT_FALSE(locked.LogIn || locked.RatedPlayBox || locked.Edits || locked.Create);
  SetRatedPlayBox(a, false);
  EXPECT_EQ(a.AccountState, kLoggedIn);
  a.RatedPlayAllowed = false;
  SetRatedPlayBox(a, true);
  EXPECT_EQ(a.AccountState, kLoggedIn);
  // LogOut resets only the state and keeps the typed texts.
  LogOut(a);
  EXPECT_EQ(a.AccountState, kNotLoggedIn);
  EXPECT_EQ(a.CurrentUser.Nick, "vera");  // the texts stay
}

}  // namespace
}  // namespace tarnel
