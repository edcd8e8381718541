// The tables window and the tournament's top ten on Qt's offscreen platform, over the table
// script kept in the test: seat buttons in every state, the member's own seat, the rule of one
// address per table, the refresh and the error watch, both looks, and the top ten's orders.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "build_folders.h"
#include "offscreen_app.h"
#include "tournament/tour_relay.h"
#include "tournament/tour_script.h"
#include "tournament/windows/t_f_tour.h"
#include "tournament/windows/t_form_tour_top10.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

using tournament::test::FakePort;
using tournament::test::Recorder;
using tournament::test::TourScript;

// Builds a club member with a fixed city and country; the default address is the one the window's
// own member "vera" gets, which the one-address-per-table test relies on.
tournament::TQelClient Member(const std::string& nick, const std::string& ip = "5.6.7.8") {
  tournament::TQelClient p;
  p.Nick = nick;
  p.City = "Omsk";
  p.Country = "Russia";
  p.IP = ip;
  return p;
}

// Each test builds the window over one shared chain: the script answers the client, the client and
// the session feed the table seats, and the window reads the seats and reports through the
// recorded messages and cues.
class TourWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::OffscreenApp();
    // The window's result fields come from this standing; the tests below check how its values
    // appear.
    script_.Standings["vera"] = {150, 12, 2};
  }

  // The language is set to English before the window is built, so every caption checked in the
  // tests is English text; purple picks the dialog look checked in the looks test.
  std::unique_ptr<TFTour> Open(bool purple = false) {
    settings_.LanguageIndex = kEnglish;
    settings_.PurpleDialogs = purple;
    TourWindowContext context;
    context.ProgramSettings = &settings_;
    context.Locator = ResourceLocator{build::ProgramFolder()};
    context.Messages = &messages_;
    context.PlayCue = [this](const std::string& cue) { cues_.push_back(cue); };
    context.OpenTopTen = [this](QWidget*) { ++topTens_; };
    // The window gets the fixture's seats by reference, so a seat taken through a click shows up
    // in script_ and port_ at once.
    auto window = std::make_unique<TFTour>(seats_, Member("vera"), context);
    window->show();
    return window;
  }

  // Reads a seat's caption as shown now; captions only change after a click or a refresh, not when
  // script_ changes.
  QString Caption(TFTour& w, int table, int seat) { return w.SeatButton(table, seat)->text(); }

  // Declaration order matters: addresses_ and client_ read script_, and seats_ needs client_ and
  // session_, so each must stay below what it uses.
  TourScript script_;
  ClubAddresses addresses_ = script_.Addresses();
  tournament::TourClient client_{script_, addresses_};
  FakePort port_;
  Recorder events_;
  tournament::TourSession session_{port_, events_};
  tournament::TableSeats seats_{client_, session_};
  Settings settings_;
  RecordedMessages messages_;
  std::vector<std::string> cues_;
  int topTens_ = 0;
};

TEST_F(TourWindows, SeatButtonsFollowTheTablesAndTheMembersSeat) {
  // An occupied seat shows "nick : score" and cannot be pressed.
  script_.Seats[2][1] = tournament::TQelClient(Member("ivan", "9.9.9.9"));
  script_.Seats[2][1].Score = 40;
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "WORLD ONLINE TOURNAMENT");
  EXPECT_EQ(w->Heading()->text(), "Welcome to the tournament!");
  EXPECT_EQ(w->ServerPicture()->toolTip(), "Server On");
  EXPECT_EQ(w->TableButton(3)->text(), "Table 3");
  EXPECT_EQ(w->TableButton(3)->toolTip(), "For 10 cards 1 time");
  EXPECT_EQ(w->SeatButton(8, 2)->toolTip(), "For 6 cards 3 times");
  EXPECT_EQ(w->RefreshButton()->toolTip(), "Number games: 1");
  // Nobody at table 3: seat 2 is "Free" and dead.
  EXPECT_EQ(Caption(*w, 3, 1), "Take the place of");
  EXPECT_TRUE(w->SeatButton(3, 1)->isEnabled());
  EXPECT_EQ(Caption(*w, 3, 2), "Free");
  EXPECT_FALSE(w->SeatButton(3, 2)->isEnabled());
  EXPECT_EQ(Caption(*w, 2, 1), "ivan : 40");
  EXPECT_FALSE(w->SeatButton(2, 1)->isEnabled());
  EXPECT_EQ(Caption(*w, 2, 2), "Take the place of");
  EXPECT_TRUE(w->SeatButton(2, 2)->isEnabled());
  EXPECT_EQ(w->ResultValue(0)->text(), "vera");
  EXPECT_EQ(w->ResultValue(1)->text(), "150");
  EXPECT_EQ(w->ResultValue(2)->text(), "3");
  EXPECT_EQ(w->ResultValue(4)->text(), "12");

  // Somebody sits down at table 3; the next refresh shows it.
  script_.Seats[3][1] = Member("olga", "7.7.7.7");
  // The timer refreshes every ten seconds; RefreshClick forces the same refresh so the test need
  // not wait.
  EXPECT_EQ(w->RefreshTimer().interval(), 10000);
  EXPECT_TRUE(w->RefreshTimer().isActive());
  w->RefreshClick();
  EXPECT_EQ(Caption(*w, 3, 2), "Take the place of");
  EXPECT_TRUE(w->SeatButton(3, 2)->isEnabled());

  // The member takes seat 1 of table 5: "Log off" there, every other place dead, and the window
  // stays open until the seat is given up.
  QTest::mouseClick(w->SeatButton(5, 1), Qt::LeftButton);
  // While the member holds a seat, only that seat's button stays live, and the refresh, close and
  // top ten buttons are disabled.
  EXPECT_EQ(Caption(*w, 5, 1), "Log off");
  EXPECT_TRUE(w->SeatButton(5, 1)->isEnabled());
  EXPECT_FALSE(w->SeatButton(2, 2)->isEnabled());
  EXPECT_FALSE(w->SeatButton(6, 1)->isEnabled());
  for (QPushButton* b : {w->RefreshButton(), w->CloseButton(), w->TopTenButton()})
    EXPECT_FALSE(b->isEnabled());
  // The session's port follows the table taken, as with the other tests' table and port pairs.
  EXPECT_EQ(port_.PortNumber, 25705);
  // reject() does not close the window while a seat is held; giving the seat up first lets the
  // close button work.
  w->reject();
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->SeatButton(5, 1), Qt::LeftButton);
  EXPECT_EQ(Caption(*w, 5, 1), "Take the place of");
  EXPECT_TRUE(w->CloseButton()->isEnabled());
  QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(TourWindows, TheSameAddressIsKeptFromTheSecondSeat) {
  // This seat-holder has the same address as the member, so the second seat of table 4 is refused
  // with a message and left empty.
  script_.Seats[4][1] = Member("ivan", "5.6.7.8");
  auto w = Open();
  QTest::mouseClick(w->SeatButton(4, 2), Qt::LeftButton);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].Text, "This table is already occupied by a player with your IP!");
  EXPECT_TRUE(script_.Seats[4][2].Empty());
  EXPECT_EQ(Caption(*w, 4, 2), "Take the place of");
  // A refused seat only sounds.
  script_.RefuseSeats = true;
  QTest::mouseClick(w->SeatButton(6, 1), Qt::LeftButton);
  EXPECT_EQ(cues_.back(), "WWrongs");
  EXPECT_EQ(Caption(*w, 6, 1), "Take the place of");
}

TEST_F(TourWindows, ErrorWatchReportsAFailedConnectionAndFreesTheSeat) {
  auto w = Open();
  QTest::mouseClick(w->SeatButton(1, 1), Qt::LeftButton);
  ASSERT_EQ(script_.Seats[1][1].Nick, "vera");
  EXPECT_EQ(w->ErrorWatchTimer().interval(), 1000);
  // The tick is called by hand rather than waiting for the one-second timer; it sees the session's
  // error, reports it once and gives the seat back in the script.
  session_.SocketError();
  w->ErrorWatchTick();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].Text, "Server connection error!");
  EXPECT_TRUE(script_.Seats[1][1].Empty());
  EXPECT_EQ(Caption(*w, 1, 1), "Take the place of");
  EXPECT_TRUE(w->CloseButton()->isEnabled());
}

TEST_F(TourWindows, AServerThatIsOffShowsOnEverySeat) {
  // A server state of "N" disables every seat with "Server Off"; a server that is down shows "No
  // Connect" in the heading at the next refresh.
  script_.StateChar = "N";
  auto w = Open();
  EXPECT_EQ(w->ServerPicture()->toolTip(), "Server Off");
  for (int t = 1; t <= 10; ++t)
    for (int s = 1; s <= 2; ++s) {
      EXPECT_EQ(Caption(*w, t, s), "Server Off");
      EXPECT_FALSE(w->SeatButton(t, s)->isEnabled());
    }
  script_.Down = true;
  w->RefreshClick();
  EXPECT_EQ(w->Heading()->text(), "No Connect");
}

TEST_F(TourWindows, TheFirstRoundClosesTheWindowAndBothLooksOpen) {
  for (bool purple : {false, true}) {
    auto w = Open(purple);
    EXPECT_EQ(w->Look() == DialogLook::Purple, purple);
    QTest::mouseClick(w->SeatButton(9, 1), Qt::LeftButton);
    // The game's start accepts the dialog and lets go of the held seat.
    w->GameBegins();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(seats_.Held().Held());
    // The fixture's script and session are shared by both passes, so the seat is cleared and the
    // game left before the second look clicks table 9 again.
    script_.Seats[9][1] = {};
    session_.GameLeft();
  }
}

TEST_F(TourWindows, TopTenInEachOrderWithTheOwnPlaceAndNoConnect) {
  script_.TopTen = {"$1 vera Omsk 1-001 W 300*", "$2 ivan Kiev 1-046 M 120*"};
  tournament::TourOrder order = tournament::TourOrder::Score;
  TFormTourTop10 top(client_, seats_.Member(), order, settings_,
                     ResourceLocator{build::ProgramFolder()});
  top.show();
  ASSERT_TRUE(top.ListRead());
  ASSERT_EQ(top.Lines().size(), 2u);
  EXPECT_EQ(top.Lines()[0].Nick, "vera");
  EXPECT_EQ(top.Lines()[1].Score, "120");
  EXPECT_EQ(top.OwnPlace(), 3);
  // Each list read asks for the list and then the member's place, so the list request is second to
  // last in Asked.
  EXPECT_EQ(script_.Asked[script_.Asked.size() - 2], "top10s33");
  top.OrderButton(tournament::TourOrder::Games)->click();
  // The order is held by reference, so pressing another order button changes the caller's variable
  // too.
  EXPECT_EQ(order, tournament::TourOrder::Games);
  EXPECT_EQ(script_.Asked[script_.Asked.size() - 2], "top10k33");
  EXPECT_EQ(script_.Asked.back(), "placek33");
  script_.Down = true;
  // With the server down the read fails, the lines are emptied and the own place falls back to -1.
  top.OrderClick(tournament::TourOrder::Rating);
  EXPECT_FALSE(top.ListRead());
  EXPECT_TRUE(top.Lines().empty());
  EXPECT_EQ(top.OwnPlace(), -1);
}

}  // namespace
}  // namespace tarnel
