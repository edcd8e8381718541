// The boards' requests and replies, the tournament's top ten, the top-ten window's lines in both
// looks and the Passport's field rules.
#include <gtest/gtest.h>

#include <map>

#include "online/board_lines.h"
#include "online/board_requests.h"
#include "online/passport.h"
#include "online/world_boards.h"

namespace tarnel {
namespace {

// Boards are named by "gid", and their sizes by "rgid". WriteBoardBody sends "M" for an unset sex,
// "#" for unset R9 and R10, and "5.7f" as R8 in both cases. The body always ends with "*".
TEST(BoardRequests, BodiesAsTheBoardsScriptReadsThem) {
  EXPECT_EQ(ReadBoardLines(33), "gid=33");
  EXPECT_EQ(BoardSizeLines(133), "rgid=133");
  EXPECT_EQ(BoardAroundBody(33, "vera", "Oslo"), "gid=33&nick=vera&city=Oslo");
  EXPECT_EQ(WriteBoardBody({.Board = 333,
                            .Nick = "vera",
                            .City = "Oslo",
                            .Country = "Norway",
                            .Score = -120,
                            .Sex = 'W'}),
            "gid=333&nick=vera&city=Oslo&country=Norway&score=-120&R7=W&R8=5.7f&R9=#&R10=#*");
  EXPECT_EQ(WriteBoardBody({.Board = 100,
                            .Nick = "Ann",
                            .City = "Kiev",
                            .Country = "1-046",
                            .Score = 8,
                            .R9 = "12:00_01.02.2024_Tarnel",
                            .R10 = "hello_all"}),
            "gid=100&nick=Ann&city=Kiev&country=1-046&score=8&R7=M&R8=5.7f&"
            "R9=12:00_01.02.2024_Tarnel&R10=hello_all*");
}

// Builds one board record of the form "$place 9 score nick 1-046 Kiev W 5.7f #a #b*". The second
// token is always 9 here.
std::string Record(int place, int score, const std::string& nick) {
  return "$" + std::to_string(place) + " 9 " + std::to_string(score) + " " + nick +
         " 1-046 Kiev W 5.7f #a #b*";
}

// ResetBoardList gives every entry the board's GID and placeholders, including R10 "#*".
// ReadBoardReply then fills entries in reply order up to the list's ten. An empty reply still
// reads, with nothing filled. RID stays 0 whatever the second token holds.
TEST(BoardReplies, EntriesFillInOrderAndTheRestKeepTheirPlaceholders) {
  struct Case {
    std::string Reply;
    std::size_t Filled;
  };
  std::string eleven;
  for (int i = 1; i <= 11; ++i)
    eleven += Record(i, 1000 - i, "p" + std::to_string(i));
  const Case cases[] = {
      {"", 0},
      {Record(1, 300, "Bob") + Record(2, 200, "Ann") + Record(3, 200, "Cid"), 3},
      {eleven, 10},  // the eleventh record is ignored
  };
  for (const Case& c : cases) {
    BoardList list;
    ResetBoardList(list, 133);
    ASSERT_TRUE(ReadBoardReply(c.Reply, list)) << c.Reply;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TQelRecord& e = list[i];
      EXPECT_EQ(e.GID, 133);
      EXPECT_EQ(e.RID, 0);
      EXPECT_EQ(e.Filled(), i < c.Filled) << c.Reply << " entry " << i;
      if (e.Filled()) {
        // Place comes from the record itself. These records are numbered 1..n, so it equals the
        // position plus one.
        EXPECT_EQ(e.Place, static_cast<int>(i + 1));
        EXPECT_EQ(e.Country, "1-046");
        EXPECT_EQ(e.City, "Kiev");
        EXPECT_EQ(e.R07, "W");
        EXPECT_EQ(e.R08, "5.7f");
        EXPECT_EQ(e.R09, "#a");
        EXPECT_EQ(e.R10, "#b");
      } else {
        // An unfilled entry must equal a default record that carries only the GID.
        EXPECT_EQ(e, (TQelRecord{.GID = 133})) << c.Reply << " entry " << i;
        EXPECT_EQ(e.R10, "#*");
      }
    }
  }
}

// A place or score that does not read, such as "x" or "first", fails the read and keeps none of
// it, so the good first record is dropped too. A record that stops after the place and the second
// token fails for lack of a score. One that stops after the country reads, with the city left as
// "#".
TEST(BoardReplies, ANumberThatDoesNotReadFailsTheWholeReadAndAShortRecordKeepsPlaceholders) {
  BoardList list;
  ResetBoardList(list, 33);
  EXPECT_FALSE(ReadBoardReply(Record(1, 5, "Ann") + "$2 9 x Bob*", list));
  EXPECT_FALSE(list[0].Filled());  // nothing of a failed read is kept
  EXPECT_FALSE(ReadBoardReply("$first 9 5 Ann*", list));
  EXPECT_FALSE(ReadBoardReply("$1 9*", list));  // no score at all

  ASSERT_TRUE(ReadBoardReply("$4 9 -70 Ann 1-001*", list));
  EXPECT_EQ(list[0].Place, 4);
  EXPECT_EQ(list[0].Score, -70);
  EXPECT_EQ(list[0].Country, "1-001");
  EXPECT_EQ(list[0].City, "#");
  EXPECT_EQ(list[0].R10, "#*");
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions returning
// void.
BoardList ThreeEntries() {
  BoardList list;
  ResetBoardList(list, 33);
  EXPECT_TRUE(
      ReadBoardReply("$1 1 300 Bob 3-034 Reno M 5.7f # #*$2 2 200 Ann Norway Oslo W 5.7f "
                     "# #*$3 3 -5 Cid 1-046 Kiev M 5.7f # #*",
                     list));
  return list;
}

// Desktop lines start at Y 70 and step by 20, ending at 110 for the third. Desktop keeps the
// country code for a flag and shows the city as Where. Android empties Country and shows "city,
// country" instead. The clubs map to boards 33, 133 and 333.
TEST(TopListLines, DesktopDrawsFlagsTheOtherClubsNameTheCountryAfterTheCity) {
  const BoardList list = ThreeEntries();
  const std::vector<TopListLine> desktop = TopListLines(list, BoardClub::Desktop);
  ASSERT_EQ(desktop.size(), 3u);
  EXPECT_EQ(desktop[0].Y, 70);
  EXPECT_EQ(desktop[2].Y, 110);
  EXPECT_EQ(desktop[0].Place, "1.");
  EXPECT_EQ(desktop[0].Country, "3-034");
  EXPECT_EQ(desktop[0].Where, "Reno");
  EXPECT_FALSE(desktop[0].Woman);
  EXPECT_TRUE(desktop[1].Woman);
  EXPECT_EQ(desktop[2].Score, "-5");

  const std::vector<TopListLine> android = TopListLines(list, BoardClub::Android);
  ASSERT_EQ(android.size(), 3u);
  EXPECT_EQ(android[1].Country, "");
  EXPECT_EQ(android[1].Where, "Oslo, Norway");
  EXPECT_EQ(BoardOfClub(BoardClub::Desktop), 33);
  EXPECT_EQ(BoardOfClub(BoardClub::Android), 133);
  EXPECT_EQ(BoardOfClub(BoardClub::Account), 333);
}

// Seven own entries are read but only the first five are drawn, at Y 320 to 400 in steps of 20.
// Each keeps its own place, so the fifth shows "50.".
TEST(TopListLines, OwnEntriesShowTheFirstFive) {
  BoardList list;
  ResetBoardList(list, 33);
  std::string reply;
  for (int i = 1; i <= 7; ++i)
    reply += Record(10 * i, 100 - i, "Ann");
  ASSERT_TRUE(ReadBoardReply(reply, list));
  const std::vector<OwnEntryLine> own = OwnEntryLines(list);
  ASSERT_EQ(own.size(), 5u);
  EXPECT_EQ(own[0].Y, 320);
  EXPECT_EQ(own[4].Y, 400);
  EXPECT_EQ(own[4].Place, "50.");
  EXPECT_EQ(own[4].Score, "95");
  EXPECT_EQ(own[4].Nick, "Ann");
  EXPECT_TRUE(OwnEntryLines(ThreeEntries()).size() == 3u);
}

// The order's letter (s, r or k) precedes "33", followed by a fixed "nick=z" line. A tournament
// record is "$place nick city country sex value*", with the value stored as Score. Only the first
// ten records are kept.
TEST(TournamentTopTen, AsksInEachOrderAndReadsPlaceNickCityCountrySexAndValue) {
  EXPECT_EQ(TournamentTopTenLines(TournamentOrder::Score), "top10s33=0\n\rnick=z");
  EXPECT_EQ(TournamentTopTenLines(TournamentOrder::Rating), "top10r33=0\n\rnick=z");
  EXPECT_EQ(TournamentTopTenLines(TournamentOrder::Games), "top10k33=0\n\rnick=z");

  auto record = [](int place, const std::string& nick, int value) {
    return "$" + std::to_string(place) + " " + nick + " Omsk 1-046 W " + std::to_string(value) +
           "*";
  };
  std::string eleven;
  for (int i = 1; i <= 11; ++i)
    eleven += record(i, "p" + std::to_string(i), 100 - i);
  struct Case {
    std::string Reply;
    std::size_t Filled;
  };
  for (const Case& c :
       {Case{"", 0}, Case{record(1, "Ann", 1520) + record(2, "Bob", -40), 2}, Case{eleven, 10}}) {
    BoardList list;
    ResetBoardList(list, 33);
    ASSERT_TRUE(ReadTournamentReply(c.Reply, list)) << c.Reply;
    for (std::size_t i = 0; i < list.size(); ++i)
      EXPECT_EQ(list[i].Filled(), i < c.Filled) << c.Reply << " entry " << i;
  }
  BoardList list;
  ResetBoardList(list, 33);
  ASSERT_TRUE(ReadTournamentReply(record(1, "Ann", 1520) + record(2, "Bob", -40), list));
  EXPECT_EQ(list[1].Place, 2);
  EXPECT_EQ(list[1].Nick, "Bob");
  EXPECT_EQ(list[1].City, "Omsk");
  EXPECT_EQ(list[1].Country, "1-046");
  EXPECT_EQ(list[1].R07, "W");
  EXPECT_EQ(list[1].Score, -40);
  EXPECT_EQ(list[1].R08, "#");  // the tournament sends no version

  // A value that does not read fails the whole read; a record cut short keeps placeholders.
  const BoardList read = list;
  // A failed read leaves the list exactly as the last good read left it. Tokens after the value
  // are ignored, but a record stopping after the nick fails.
  EXPECT_FALSE(ReadTournamentReply(record(1, "Ann", 5) + "$2 Bob Kiev 1-001 M many*", list));
  EXPECT_FALSE(ReadTournamentReply("$1 Ann*", list));
  EXPECT_EQ(list, read);
  ResetBoardList(list, 33);
  ASSERT_TRUE(ReadTournamentReply("$3 Cid Reno 2-001 M 7 extra tokens*", list));
  EXPECT_EQ(list[0].Score, 7);
  EXPECT_FALSE(ReadTournamentReply("$3 Cid", list));
}

// Boards 2 and 4 reopen where they were; every other last board opens on board 3. Boards 1 and 2
// show the account picture, board 4 the Android one, and the rest the Windows one.
TEST(WorldBoards, TheWorldListOpensOnBoardThreeUnlessAScoreBoardWasChosen) {
  const std::pair<int, int> cases[] = {{1, 3}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {6, 3}, {7, 3}};
  for (const auto& [last, opened] : cases)
    EXPECT_EQ(OpeningBoard(last), opened) << last;
  EXPECT_EQ(BoardPictureOf(1), BoardPicture::Account);
  EXPECT_EQ(BoardPictureOf(2), BoardPicture::Account);
  EXPECT_EQ(BoardPictureOf(4), BoardPicture::Android);
  for (int board : {3, 5, 6, 7})
    EXPECT_EQ(BoardPictureOf(board), BoardPicture::Windows) << board;
}

// Every read answers from a small table and is written down.
struct ReadsLog {
  // Each source call, recorded in the order ReadWorldBoard makes it.
  std::vector<std::string> Asked;
  // Makes every source fail: the reads return false, the size is -1 and the club gives nullopt.
  bool Fail = false;

  // The callbacks capture this, so the ReadsLog must outlive every use of the returned reads.
  WorldBoardReads Reads() {
    WorldBoardReads r;
    // Places 1 and 3 are filled and place 2 is left free, to show that a free place is skipped.
    r.RatingTopTen = [this](TopTenList& top) {
      Asked.push_back("rating");
      top = {};
      top[0] = {.Nick = "Vera", .City = "Omsk", .Country = "1-046", .Sex = 'W', .Rating = 12.5};
      top[2] = {.Nick = "Ivan", .City = "Tver", .Country = "1-001", .Sex = 'M', .Rating = -7};
      return !Fail;
    };
    r.Board = [this](int board, BoardList& list) {
      Asked.push_back("board " + std::to_string(board));
      ResetBoardList(list, board);
      return !Fail && ReadBoardReply(
                          "$1 1 300 Bob Norway Oslo M 5.7f # #*$2 2 -5 Ann 1-046 Kiev "
                          "W 5.7f # #*",
                          list);
    };
    r.BoardSize = [this](int board) {
      Asked.push_back("size " + std::to_string(board));
      return Fail ? -1 : 42;
    };
    // Six entries for the asked nick, at places 10 to 60, so the five-entry cap on own lines
    // shows.
    r.Around = [this](int board, std::string_view nick, std::string_view city, BoardList& list) {
      Asked.push_back("around " + std::to_string(board) + " " + std::string(nick) + " " +
                      std::string(city));
      ResetBoardList(list, board);
      std::string reply;
      for (int i = 1; i <= 6; ++i)
        reply += "$" + std::to_string(10 * i) + " 0 " + std::to_string(100 - i) + " " +
                 std::string(nick) + " x y M*";
      return !Fail && ReadBoardReply(reply, list);
    };
    r.Tournament = [this](TournamentOrder order, BoardList& list) {
      Asked.push_back(std::string("tournament ") + TournamentOrderLetter(order));
      ResetBoardList(list, 33);
      return !Fail && ReadTournamentReply("$1 Ann Omsk 1-046 W 1520*", list);
    };
    // Two padded "name score" lines and one line with no score.
    r.ClubTopTen = [this](bool network) -> std::optional<std::vector<std::string>> {
      Asked.push_back(network ? "net club" : "club");
      if (Fail) return std::nullopt;
      return std::vector<std::string>{"Alexander              900",
                                      "Barbara" + std::string(13, ' ') + "  -120", "Short"};
    };
    return r;
  }
};

// Board 1 reads the rating top ten and board 5 the tournament in the given order. Boards 2, 3 and
// 4 read board, size and around for 333, 33 and 133. Board 2 uses the account's name and boards 3
// and 4 use the passport's. Boards 6 and 7 read the local and the network club. Only boards 2 to 4
// get a side panel with a size and own entries. Every first line sits at Y 47.
TEST(WorldBoards, EachBoardReadsItsOwnSourcesAndDrawsItsColumns) {
  const OwnName passport{"Ann", "Kiev"}, account{"vera", "Oslo"};
  struct Case {
    int Board;
    std::vector<std::string> Asked;
    std::size_t Lines;
    bool Side;
  };
  const Case cases[] = {
      {1, {"rating"}, 2, false},
      {2, {"board 333", "size 333", "around 333 vera Oslo"}, 2, true},
      {3, {"board 33", "size 33", "around 33 Ann Kiev"}, 2, true},
      {4, {"board 133", "size 133", "around 133 Ann Kiev"}, 2, true},
      {5, {"tournament r"}, 1, false},
      {6, {"club"}, 3, false},
      {7, {"net club"}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Board);
    ReadsLog log;
    const WorldBoardView view =
        ReadWorldBoard(c.Board, TournamentOrder::Rating, passport, account, log.Reads());
    EXPECT_EQ(log.Asked, c.Asked);
    EXPECT_TRUE(view.ListRead);
    ASSERT_EQ(view.Lines.size(), c.Lines);
    EXPECT_EQ(view.Side, c.Side);
    EXPECT_EQ(view.Size, c.Side ? 42 : -1);
    EXPECT_EQ(view.Own.size(), c.Side ? 5u : 0u);  // the first five of six
    EXPECT_EQ(view.Lines[0].Y, 47);
  }

  ReadsLog log;
  std::map<int, WorldBoardView> views;
  for (int board = 1; board <= kWorldBoards; ++board)
    views[board] = ReadWorldBoard(board, TournamentOrder::Score, passport, account, log.Reads());
  // The rating top ten: places by position, the rating's display format, flags; a free place
  // (no nick) is not drawn, the next keeps its position.
  EXPECT_EQ(views[1].Lines[0].Value, "12,500");
  EXPECT_EQ(views[1].Lines[0].Country, "1-046");
  EXPECT_TRUE(views[1].Lines[0].Woman);
  EXPECT_EQ(views[1].Lines[1].Place, "3.");
  // Y is 16 + 31 × place, so place 1 is at 47 and place 3 at 109. Free place 2 draws nothing.
  EXPECT_EQ(views[1].Lines[1].Y, 16 + 31 * 3);
  EXPECT_EQ(views[1].Lines[1].Value, "-7,000");
  // Flags on the desktop board and the tournament, the country named after the city elsewhere.
  for (int board : {3, 5})
    EXPECT_EQ(views[board].Lines[0].Where, board == 5 ? "Omsk" : "Oslo") << board;
  EXPECT_EQ(views[3].Lines[0].Country, "Norway");
  for (int board : {2, 4}) {
    EXPECT_EQ(views[board].Lines[1].Where, "Kiev, 1-046") << board;
    EXPECT_EQ(views[board].Lines[1].Country, "") << board;
    EXPECT_EQ(views[board].Lines[1].Value, "-5") << board;
  }
  EXPECT_EQ(views[5].Lines[0].Value, "1520");
  // The side panel: own entries at 31 x position - 24, the first five only.
  EXPECT_EQ(views[3].Own[0].Y, 7);
  EXPECT_EQ(views[3].Own[4].Y, 131);
  EXPECT_EQ(views[3].Own[4].Place, "50.");
  // The club files: the name trimmed at x 45, the score trimmed, no face; a short line keeps its
  // name and shows no score.
  const std::vector<WorldListLine>& club = views[6].Lines;
  EXPECT_EQ(club[0].Nick, "Alexander");
  EXPECT_EQ(club[0].Value, "900");
  EXPECT_EQ(club[0].NickX, 45);
  EXPECT_FALSE(club[0].Face);
  EXPECT_EQ(club[1].Value, "-120");
  EXPECT_EQ(club[2].Nick, "Short");
  EXPECT_EQ(club[2].Value, "");
}

// On failure each board is left with no lines, a size of -1 and no own entries.
TEST(WorldBoards, AFailedReadLeavesNoLinesAndNoSize) {
  for (int board = 1; board <= kWorldBoards; ++board) {
    SCOPED_TRACE(board);
    ReadsLog log;
    log.Fail = true;
    const WorldBoardView view = ReadWorldBoard(board, TournamentOrder::Score, {}, {}, log.Reads());
    EXPECT_FALSE(view.ListRead);
    EXPECT_TRUE(view.Lines.empty());
    EXPECT_EQ(view.Size, -1);
    EXPECT_FALSE(view.OwnRead);
    EXPECT_TRUE(view.Own.empty());
  }
  // Without any source nothing is read and nothing breaks.
  EXPECT_FALSE(ReadWorldBoard(3, TournamentOrder::Score, {}, {}, {}).ListRead);
}

// A passport nick takes 2 to 12 characters and a city 2 to 15. Cyrillic lights yellow in both
// fields, while a space or '#' is red.
TEST(PassportFields, TheNickMayBeYellowAndNeitherFieldMayBeOneCharacter) {
  const std::string cyrillicNick = "\xC8\xE2\xE0\xED";  // Иван
  struct Case {
    std::string Text;
    Lamp Nick, City;
  };
  const Case cases[] = {
      {"Incognito", Lamp::Green, Lamp::Green},
      {cyrillicNick, Lamp::Yellow, Lamp::Yellow},
      {"A", Lamp::Red, Lamp::Red},
      {"", Lamp::Red, Lamp::Red},
      {"abcdefghijkl", Lamp::Green, Lamp::Green},  // 12
      {"abcdefghijklm", Lamp::Red, Lamp::Green},   // 13: too long for a nick only
      {"abcdefghijklmnop", Lamp::Red, Lamp::Red},  // 16
      {"Ann Lee", Lamp::Red, Lamp::Red},           // a space would split the board's records
      {"Ann#", Lamp::Red, Lamp::Red},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPassportField(c.Text, PassportField::Nick), c.Nick) << c.Text;
    EXPECT_EQ(CheckPassportField(c.Text, PassportField::City), c.City) << c.Text;
  }
}

// PassportUsable is false only with a red lamp. In ScoreSendEnabled, a true second argument
// refuses a yellow nick but still allows a yellow city. A true third argument refuses every
// passport, and a red lamp refuses regardless of the flags.
TEST(PassportFields, ScoreSendFollowsTheLampsAndWhetherThePassportWasEditedThere) {
  const std::string cyrillic = "\xC8\xE2\xE0\xED";
  Passport latin;
  Passport yellowNick{.Nick = cyrillic};
  Passport yellowCity{.City = cyrillic};
  Passport redCity{.City = "X"};
  EXPECT_TRUE(PassportUsable(latin));
  EXPECT_TRUE(PassportUsable(yellowNick));
  EXPECT_FALSE(PassportUsable(redCity));

  EXPECT_TRUE(ScoreSendEnabled(yellowNick, false, false));
  EXPECT_FALSE(ScoreSendEnabled(yellowNick, true, false));  // a Cyrillic nick only as it was
  EXPECT_TRUE(ScoreSendEnabled(yellowCity, true, false));
  EXPECT_FALSE(ScoreSendEnabled(latin, true, true));  // sent once already
  EXPECT_FALSE(ScoreSendEnabled(latin, false, true));
  EXPECT_FALSE(ScoreSendEnabled(redCity, false, false));
}

}  // namespace
}  // namespace tarnel
