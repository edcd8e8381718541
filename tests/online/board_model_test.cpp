// The boards' requests and replies, the top-ten window's lines and the Passport's field rules.
#include <gtest/gtest.h>

#include "online/board_lines.h"
#include "online/board_requests.h"
#include "online/passport.h"

namespace tarnel {
namespace {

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

std::string Record(int place, int score, const std::string& nick) {
  return "$" + std::to_string(place) + " 9 " + std::to_string(score) + " " + nick +
         " 1-046 Kiev W 5.7f #a #b*";
}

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
        EXPECT_EQ(e.Place, static_cast<int>(i + 1));
        EXPECT_EQ(e.Country, "1-046");
        EXPECT_EQ(e.City, "Kiev");
        EXPECT_EQ(e.R07, "W");
        EXPECT_EQ(e.R08, "5.7f");
        EXPECT_EQ(e.R09, "#a");
        EXPECT_EQ(e.R10, "#b");
      } else {
        EXPECT_EQ(e, (TQelRecord{.GID = 133})) << c.Reply << " entry " << i;
        EXPECT_EQ(e.R10, "#*");
      }
    }
  }
}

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

BoardList ThreeEntries() {
  BoardList list;
  ResetBoardList(list, 33);
  EXPECT_TRUE(
      ReadBoardReply("$1 1 300 Bob 3-034 Reno M 5.7f # #*$2 2 200 Ann Norway Oslo W 5.7f "
                     "# #*$3 3 -5 Cid 1-046 Kiev M 5.7f # #*",
                     list));
  return list;
}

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
  EXPECT_FALSE(ScoreSendEnabled(redCity, false, false));
}

}  // namespace
}  // namespace tarnel
