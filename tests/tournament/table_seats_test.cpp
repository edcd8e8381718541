// The tables window's rules without the window: the table script's replies, what each seat
// button says and allows, the rule of one address per table, seat clicks, the refresh with the
// server gone off, and the error watch after a failed connection.
#include "tournament/table_seats.h"

#include <gtest/gtest.h>

#include "tournament/tour_relay.h"
#include "tournament/tour_script.h"

namespace tarnel::tournament {
namespace {

using test::FakePort;
using test::Recorder;
using test::TourScript;

TQelClient Player(const std::string& nick, int score = 0, const std::string& ip = "5.6.7.8") {
  TQelClient p;
  p.Nick = nick;
  p.Score = score;
  p.IP = ip;
  p.Country = "Russia";
  p.City = "Omsk";
  return p;
}

TEST(TourTablesTest, TheFirstRecordIsTableTen) {
  TourScript script;
  script.Seats[10][1] = Player("ten", 50);
  script.Seats[1][2] = Player("one", -20);
  script.Seats[3][1] = Player("three", 7);
  TableList tables;
  ASSERT_TRUE(ReadTablesReply(*script.PostFields("", ReadTablesLines()), tables));
  EXPECT_EQ(tables[9].Player(1).Nick, "ten");
  EXPECT_EQ(tables[9].Player(1).Score, 50);
  EXPECT_EQ(tables[9].Port, 25710);
  EXPECT_EQ(tables[0].Player(2).Nick, "one");
  EXPECT_EQ(tables[0].Player(2).Score, -20);
  EXPECT_EQ(tables[0].IP, "10.1.2.3");
  EXPECT_EQ(tables[2].Player(1).Nick, "three");
  EXPECT_TRUE(tables[2].Player(2).Empty());

  // Fewer records fill the tables from 10 down; the rest stay as reset.
  TableList few;
  ResetTables(few);
  // Each record is "$number ip port state count #" followed by two players. Each player is nick,
  // score, kon, rating, country, city, one sex letter and ip, which is the layout
  // TourScript::PlayerText writes. Table 9 has no players after "#", so both its seats stay empty.
  ASSERT_TRUE(
      ReadTablesReply("$10 1.1.1.1 9010 play 0 # a 1 2 3 R C M 9.9.9.9 b 4 5 6 R C W "
                      "8.8.8.8*$9 1.1.1.1 9009 free 0 #*",
                      few));
  EXPECT_EQ(few[9].Player(2).Nick, "b");
  EXPECT_EQ(few[9].Player(2).Sex, 'W');
  EXPECT_EQ(few[9].Player(1).IP, "9.9.9.9");
  EXPECT_EQ(few[8].Port, 9009);
  EXPECT_TRUE(few[8].Player(1).Empty());
  EXPECT_EQ(few[7], TQelTable{});
  EXPECT_EQ(few[0].IP, "0.0.0.0");

  // A number that does not read fails the read and keeps the list.
  TableList kept = few;
  // "port" stands where the port number belongs, so the whole read fails and the list keeps its
  // earlier contents.
  EXPECT_FALSE(ReadTablesReply("$10 1.1.1.1 port*", kept));
  EXPECT_EQ(kept, few);
}

// Underscores in the welcome text read back as spaces. A negative score fails the standing read. A
// seat reply's sex word is kept by its first letter, so "Woman" becomes 'W'.
TEST(TourTablesTest, RepliesOfStateStandingSeatAndTopTen) {
  const std::optional<ServerState> on = ReadServerStateReply("$Y Hello_all$");
  ASSERT_TRUE(on);
  EXPECT_TRUE(on->On());
  EXPECT_EQ(on->Welcome, "Hello all");
  EXPECT_FALSE(ReadServerStateReply("$N x$")->On());
  EXPECT_FALSE(ReadServerStateReply("nothing"));

  EXPECT_EQ(ReadStandingReply("$120 7 3"), (Standing{120, 7, 3}));
  EXPECT_FALSE(ReadStandingReply("$-1 0 0"));
  EXPECT_FALSE(ReadStandingReply("$12 x 3"));
  EXPECT_FALSE(ReadStandingReply("no"));

  TQelClient seat;
  ASSERT_TRUE(ReadSeatReply("$vera 10 2 1 Russia Omsk Woman 1.2.3.4", seat));
  EXPECT_EQ(seat.Nick, "vera");
  EXPECT_EQ(seat.Sex, 'W');
  EXPECT_EQ(seat.IP, "1.2.3.4");

  BoardList top;
  ResetBoardList(top, 0);
  // Top-ten fields are place, nick, city, the field kept as Country, the field kept as R07, and
  // the score. Only two records are given, so top[2] stays unfilled.
  ASSERT_TRUE(ReadTopTenReply("$1 vera Omsk 1-001 W 300*$2 ivan Kiev 2-004 M 120*", top));
  EXPECT_EQ(top[0].Nick, "vera");
  EXPECT_EQ(top[0].Country, "1-001");
  EXPECT_EQ(top[0].R07, "W");
  EXPECT_EQ(top[1].Score, 120);
  EXPECT_FALSE(top[2].Filled());

  // The body numbers its seat fields by the seat, here 2, and carries the table as num and the
  // take flag as can=1. Player leaves kon, rating and sex at their defaults, so they go out as 0,
  // 0 and M.
  EXPECT_EQ(SetSeatBody(4, 2, kCanTake, Player("vera", 5)),
            "clienton2=0&gid=33&num=4&can=1&nick2=vera&score2=5&kon2=0&rating2=0&country2=Russia&"
            "city2=Omsk&sex2=M&ip2=5.6.7.8");
  // Only "ok" is Done and only "is" is Refused. Any other text fails, and so does no reply at all,
  // which is what the script gives when it is Down.
  EXPECT_EQ(ReadSetSeatReply(std::string("ok")), SeatChange::Done);
  EXPECT_EQ(ReadSetSeatReply(std::string("is")), SeatChange::Refused);
  EXPECT_EQ(ReadSetSeatReply(std::string("error")), SeatChange::Failed);
  EXPECT_EQ(ReadSetSeatReply(std::nullopt), SeatChange::Failed);
}

// Each case asks about table number 3 for the member nick "vera". HeldSeat is {table, seat}, so
// ownHeld matches table 3 and elsewhere points to table 2. Seat 2 of an empty table is Free and
// disabled until seat 1 is occupied.
TEST(TableSeatsTest, SeatButtonsForEachState) {
  TQelTable empty, waiting, full, own;
  waiting.Seat[0] = Player("ivan", 40);
  full.Seat[0] = Player("ivan", 40);
  full.Seat[1] = Player("olga", -10);
  own.Seat[0] = Player("vera", 5);
  const HeldSeat none, elsewhere{2, 1}, ownHeld{3, 1};
  struct Case {
    const TQelTable* Table;
    HeldSeat Held;
    bool ServerOn;
    SeatButton Seat1, Seat2;
  };
  const Case cases[] = {
      {&empty, none, true, {SeatLook::TakePlace, true}, {SeatLook::Free, false}},
      {&waiting, none, true, {SeatLook::Occupied, false, "ivan", 40}, {SeatLook::TakePlace, true}},
      {&full,
       none,
       true,
       {SeatLook::Occupied, false, "ivan", 40},
       {SeatLook::Occupied, false, "olga", -10}},
      // Holding a seat elsewhere, no other place can be taken.
      {&empty, elsewhere, true, {SeatLook::TakePlace, false}, {SeatLook::Free, false}},
      {&waiting,
       elsewhere,
       true,
       {SeatLook::Occupied, false, "ivan", 40},
       {SeatLook::TakePlace, false}},
      // The member's own seat, held or found under the member's nick.
      {&own, ownHeld, true, {SeatLook::LogOff, true}, {SeatLook::TakePlace, false}},
      {&own, none, true, {SeatLook::LogOff, true}, {SeatLook::TakePlace, true}},
      {&full, none, false, {SeatLook::ServerOff, false}, {SeatLook::ServerOff, false}},
  };
  for (const Case& c : cases) {
    // The streamed text names the failing case by its first player's nick and the held table.
    EXPECT_EQ(SeatButtonFor(*c.Table, 3, 1, c.Held, "vera", c.ServerOn), c.Seat1)
        << c.Table->Player(1).Nick << " held " << c.Held.Table;
    EXPECT_EQ(SeatButtonFor(*c.Table, 3, 2, c.Held, "vera", c.ServerOn), c.Seat2)
        << c.Table->Player(1).Nick << " held " << c.Held.Table;
  }
}

// A take is refused only when the waiting player's address equals the member's own and the server
// is not on 127.0.0.1. In these cases an empty address, or "X", is not treated as a match even
// when both sides are equal.
TEST(TableSeatsTest, OneAddressPerTableUnlessTheServerIsOnTheLoopback) {
  struct Case {
    std::string Waiting, Own, Server;
    bool Refused;
  };
  const Case cases[] = {
      {"5.6.7.8", "5.6.7.8", "10.1.2.3", true},
      {"5.6.7.8", "5.6.7.9", "10.1.2.3", false},
      {"5.6.7.8", "5.6.7.8", "127.0.0.1", false},
      {"", "", "10.1.2.3", false},  // an address not known matches nothing
      {"X", "X", "10.1.2.3", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameAddressRefused(Player("ivan", 0, c.Waiting), c.Own, c.Server), c.Refused)
        << c.Waiting << " " << c.Own << " " << c.Server;
}

// The tables window's model over the script, for the member vera at 5.6.7.8.
struct Lobby {
  // The members are built in declaration order, and each one takes references to those above it.
  // Reordering them would hand Client, Session or Seats a member that has not been constructed
  // yet.
  TourScript Script;
  ClubAddresses Addresses = Script.Addresses();
  TourClient Client{Script, Addresses};
  FakePort Port;
  Recorder Events;
  TourSession Session{Port, Events};
  TableSeats Seats{Client, Session};

  // Vera's standing is stored before Open so that Open reads 150/12/2 from the script. Refresh
  // then reads the server state and the tables.
  Lobby() {
    Script.Standings["vera"] = {150, 12, 2};
    EXPECT_TRUE(Seats.Open(Player("vera", 0)));
    Seats.Refresh();
  }
};

// The own place is 3 because the script answers "$3" to any request named "place…". The address
// and port base come from the tables reply, and the welcome text arrives with its underscores
// turned into spaces.
TEST(TableSeatsTest, OpeningReadsTheStandingAndTheTables) {
  Lobby lobby;
  EXPECT_EQ(lobby.Seats.Member().Score, 150);
  EXPECT_EQ(lobby.Seats.Member().Kon, 12);
  EXPECT_EQ(lobby.Seats.Member().Rating, 2);
  EXPECT_EQ(lobby.Seats.ReadOwnPlace(), 3);
  EXPECT_TRUE(lobby.Seats.ServerOn());
  EXPECT_EQ(lobby.Seats.TourServerAddress(), "10.1.2.3");
  EXPECT_EQ(lobby.Seats.TourPortBase(), 25700);
  EXPECT_EQ(lobby.Seats.State()->Welcome, "Welcome to the tournament!");
}

// Taking seat 1 of table 3 posts vera with her standing's score. It opens the port to the server's
// address at 25700 + 3 = 25703. While she holds the seat, every other seat button, the window's
// buttons and closing are all blocked.
TEST(TableSeatsTest, TakingAndGivingUpTheFirstSeat) {
  Lobby lobby;
  EXPECT_EQ(lobby.Seats.SeatClick(3, 2), SeatClickResult::Nothing);  // "Free"
  ASSERT_EQ(lobby.Seats.SeatClick(3, 1), SeatClickResult::Taken);
  EXPECT_EQ(lobby.Seats.Held(), (HeldSeat{3, 1}));
  EXPECT_EQ(lobby.Script.Seats[3][1].Nick, "vera");
  EXPECT_EQ(lobby.Script.Seats[3][1].Score, 150);
  EXPECT_EQ(lobby.Port.Host, "10.1.2.3");
  EXPECT_EQ(lobby.Port.PortNumber, 25703);
  EXPECT_EQ(lobby.Session.TourLink(), kLinkConnecting);
  EXPECT_EQ(lobby.Seats.Button(3, 1).Look, SeatLook::LogOff);
  EXPECT_FALSE(lobby.Seats.Button(4, 1).Enabled);
  EXPECT_FALSE(lobby.Seats.WindowButtonsEnabled());
  EXPECT_FALSE(lobby.Seats.MayClose());
  EXPECT_EQ(lobby.Seats.SeatClick(4, 1), SeatClickResult::Nothing);

  // Only after the link is up does the session send the connect frame. A second click on the held
  // seat then sends the leave frame, closes the port and frees the seat at the script.
  lobby.Session.Connected();
  EXPECT_EQ(lobby.Port.Sent.back(), ConnectFrame(1));
  ASSERT_EQ(lobby.Seats.SeatClick(3, 1), SeatClickResult::GivenUp);
  EXPECT_EQ(lobby.Port.Sent.back(), Frame(kLeaveText, 1));
  EXPECT_FALSE(lobby.Port.IsOpen);
  EXPECT_TRUE(lobby.Script.Seats[3][1].Empty());
  EXPECT_FALSE(lobby.Seats.Held().Held());
  EXPECT_EQ(lobby.Session.TourLink(), kLinkNone);
  EXPECT_TRUE(lobby.Seats.MayClose());
  EXPECT_EQ(lobby.Script.Asked.back(), "serverinforead");  // refreshed after the change
}

// Ivan waits at table 5 from vera's own address 5.6.7.8. The click is turned away before any seat
// request reaches the script and before the port is opened.
TEST(TableSeatsTest, TheSecondSeatKeepsOutTheWaitingPlayersOwnAddress) {
  Lobby lobby;
  lobby.Script.Seats[5][1] = Player("ivan", 40, "5.6.7.8");
  lobby.Seats.Refresh();
  EXPECT_EQ(lobby.Seats.SeatClick(5, 2), SeatClickResult::SameAddress);
  EXPECT_TRUE(lobby.Script.Seats[5][2].Empty());
  EXPECT_EQ(lobby.Port.Opens, 0);

  // The address is reread from the tables reply, so Refresh is needed before the loopback
  // exemption applies.
  lobby.Script.ServerAddress = "127.0.0.1";
  lobby.Seats.Refresh();
  ASSERT_EQ(lobby.Seats.SeatClick(5, 2), SeatClickResult::Taken);
  EXPECT_EQ(lobby.Script.Seats[5][2].Nick, "vera");
  EXPECT_EQ(lobby.Port.Host, "127.0.0.1");
  EXPECT_EQ(lobby.Session.SeatNo(), 2);
  // Seat 2 has no "Log off": the game begins as soon as the server deals.
  EXPECT_EQ(lobby.Seats.Button(5, 2).Look, SeatLook::Occupied);
}

// The script answers "is" and the click reports Refused. The model keeps no held seat and never
// opens the port.
TEST(TableSeatsTest, ARefusedSeatChangesNothing) {
  Lobby lobby;
  lobby.Script.RefuseSeats = true;
  EXPECT_EQ(lobby.Seats.SeatClick(2, 1), SeatClickResult::Refused);
  EXPECT_FALSE(lobby.Seats.Held().Held());
  EXPECT_EQ(lobby.Port.Opens, 0);
}

// The loop covers two cases: the server reporting "N", and every request failing. Either way the
// held seat is dropped and the link is closed. Only a reachable script can record the give-up,
// which it does as can 0 with nick "X".
TEST(TableSeatsTest, TheHeldSeatIsFreedWhenTheServerGoesOff) {
  for (bool down : {false, true}) {
    Lobby lobby;
    ASSERT_EQ(lobby.Seats.SeatClick(6, 1), SeatClickResult::Taken);
    lobby.Script.StateChar = "N";
    lobby.Script.Down = down;
    lobby.Seats.Refresh();
    EXPECT_FALSE(lobby.Seats.ServerOn());
    EXPECT_EQ(lobby.Seats.Button(6, 1).Look, SeatLook::ServerOff);
    EXPECT_FALSE(lobby.Seats.Held().Held());
    EXPECT_FALSE(lobby.Port.IsOpen);
    EXPECT_EQ(lobby.Session.TourLink(), kLinkNone);
    if (!down) {
      EXPECT_TRUE(lobby.Script.Seats[6][1].Empty());
      EXPECT_EQ(lobby.Script.Asked[lobby.Script.Asked.size() - 1], "clienton1 6 can 0 X");
    }
  }
}

// The watch is false until a connection fails. After one failure it frees both seats of the held
// table, including ivan's at seat 2, and clears the session's state. Checking it again returns
// false.
TEST(TableSeatsTest, ErrorWatchFreesBothSeatsOfTheTableAfterAFailedConnection) {
  Lobby lobby;
  ASSERT_EQ(lobby.Seats.SeatClick(8, 1), SeatClickResult::Taken);
  lobby.Script.Seats[8][2] = Player("ivan");
  EXPECT_FALSE(lobby.Seats.ErrorWatch());
  lobby.Session.SocketError();
  EXPECT_EQ(lobby.Events.Failed, 1);
  ASSERT_TRUE(lobby.Seats.ErrorWatch());
  EXPECT_TRUE(lobby.Script.Seats[8][1].Empty());
  EXPECT_TRUE(lobby.Script.Seats[8][2].Empty());
  EXPECT_FALSE(lobby.Seats.Held().Held());
  EXPECT_FALSE(lobby.Session.ClientWaiting());
  EXPECT_EQ(lobby.Session.TourLink(), kLinkNone);
  EXPECT_FALSE(lobby.Seats.ErrorWatch());
}

}  // namespace
}  // namespace tarnel::tournament
