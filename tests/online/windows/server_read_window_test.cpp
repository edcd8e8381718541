// The "World Top Ten" window's plain look on the offscreen platform, over a boards script kept in
// the test: what each club shows, whose own entries it asks for, the refresh limit and
// "No Connect".
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "build_folders.h"
#include "club/club_addresses.h"
#include "offscreen_app.h"
#include "online/windows/t_form_server_read.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// Boards 33, 133 and 333 with three entries each; the around request answers the first entry of
// the nick asked for. Every request is kept.
class BoardsScript : public ClubTransport {
 public:
  // Every body posted, in order, including those sent while Down; the tests clear it between steps
  // so each check sees only the requests of one action.
  std::vector<std::string> Requests;
  // When set, both post methods still record the request but answer nullopt, which the window
  // takes as a failed read.
  bool Down = false;

  // Answers the around request, whose body looks like gid=33&nick=Ann&city=Kiev, with one entry of
  // the nick asked for that starts $7, which the window shows as own place 7.
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    Requests.emplace_back(body);
    if (Down) return std::nullopt;
    const std::string b(body);
    // The board lies between the four-character gid= prefix and the first ampersand: for
    // gid=33&nick=Ann&city=Kiev, substr(4, 6 - 4) gives 33.
    const std::string board = b.substr(4, b.find('&') - 4);
    // nick= is five characters, hence the +5; the length runs up to &city, so the example body
    // gives Ann.
    const std::string nick = b.substr(b.find("nick=") + 5, b.find("&city") - b.find("nick=") - 5);
    return "$7 1 55 " + nick + " " + Country(board) + " Kiev W 5.7f # #*";
  }
  // Answers both the list read (gid=N) and the size read (rgid=N), told apart by their prefix.
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    Requests.emplace_back(lines);
    if (Down) return std::nullopt;
    const std::string l(lines);
    // The size answer $3 matches the three entries of every board; this test must come before
    // substr(4), which would turn rgid=33 into =33.
    if (l.starts_with("rgid=")) return "$3";
    const std::string board = l.substr(4);
    return "$1 1 300 Bob " + Country(board) + " Oslo M 5.7f # #*$2 2 200 Ann " + Country(board) +
           " Kiev W 5.7f # #*$3 3 100 Cid " + Country(board) + " Reno M 5.7f # #*";
  }
  // Fetches and uploads are not scripted and always fail.
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }

 private:
  // Only board 33 gets a coded country; the others get a plain name, so the account board can be
  // seen writing it after the city (Kiev, Norway) while leaving Country empty.
  static std::string Country(const std::string& board) {
    return board == "33" ? "1-001" : "Norway";
  }
};

class ServerReadWindow : public ::testing::Test {
 protected:
  // The address is only handed to the board client; every request goes through the script.
  ServerReadWindow()
      : addresses(ClubAddressesFor("http://127.0.0.1:9")), boards(script, addresses) {
    // The offscreen application must exist before any widget is built.
    testing::OffscreenApp();
  }

  // The passport is Ann of Kiev but the account player is vera of Oslo, so the requests show whose
  // entries each club asks for.
  std::unique_ptr<TFormServerRead> Open() {
    ServerReadContext context;
    context.LanguageIndex = kEnglish;
    context.Locator = ResourceLocator{build::ProgramFolder()};
    context.PlayCue = [this](const std::string& cue) { cues.push_back(cue); };
    // Editing changes only the nick, so the re-read after it should carry Edited with the
    // passport's own city.
    context.EditPassport = [this](QWidget*) { passport.Nick = "Edited"; };
    auto window = std::make_unique<TFormServerRead>(
        BoardClientReads(boards), ServerReadPlayer{&passport, "vera", "Oslo"}, selection, context);
    window->show();
    return window;
  }

  // Declared before boards, which is built from it and from addresses; members are constructed in
  // this order.
  BoardsScript script;
  ClubAddresses addresses;
  BoardClient boards;
  Passport passport{.Nick = "Ann", .Country = "1-046", .City = "Kiev", .Sex = 'W'};
  WorldSelection selection;
  std::vector<std::string> cues;
};

TEST_F(ServerReadWindow, EachClubShowsItsBoardWithSizeAndTheRightPlayersOwnEntries) {
  std::unique_ptr<TFormServerRead> w = Open();
  // With TARNEL_SHOT set, the drawn window is saved to that path for a look by eye; the checks do
  // not depend on it.
  if (const char* shot = std::getenv("TARNEL_SHOT")) w->Picture().save(shot);
  // Opening reads the desktop board three times: its list, its size, then the passport's own
  // entries.
  EXPECT_EQ(script.Requests,
            (std::vector<std::string>{"gid=33", "rgid=33", "gid=33&nick=Ann&city=Kiev"}));
  ASSERT_EQ(w->TopLines().size(), 3u);
  EXPECT_EQ(w->TopLines()[0].Nick, "Bob");
  EXPECT_EQ(w->TopLines()[0].Country, "1-001");  // the desktop board draws flags
  EXPECT_EQ(w->Size(), 3);
  ASSERT_EQ(w->OwnLines().size(), 1u);
  EXPECT_EQ(w->OwnLines()[0].Place, "7.");
  // The selected club is framed in red.
  const QRect desktop = TFormServerRead::ClubButtonRect(BoardClub::Desktop);
  // Four pixels left of the button, on its centre line, is where the frame is drawn.
  EXPECT_EQ(w->Picture().pixelColor(desktop.left() - 4, desktop.center().y()), QColor(Qt::red));
  EXPECT_TRUE(cues.empty());

  script.Requests.clear();
  QTest::mouseClick(w.get(), Qt::LeftButton, {},
                    TFormServerRead::ClubButtonRect(BoardClub::Account).center());
  EXPECT_EQ(selection.Club, BoardClub::Account);  // the run's selection follows
  EXPECT_EQ(cues, std::vector<std::string>{"WOpenFo"});
  // The account club asks with the account's nick and city rather than the passport's.
  EXPECT_EQ(script.Requests,
            (std::vector<std::string>{"gid=333", "rgid=333", "gid=333&nick=vera&city=Oslo"}));
  EXPECT_EQ(w->TopLines()[1].Where, "Kiev, Norway");
  EXPECT_EQ(w->TopLines()[1].Country, "");
  EXPECT_NE(w->Picture().pixelColor(desktop.left() - 4, desktop.center().y()), QColor(Qt::red));

  // The selected club again: nothing happens.
  script.Requests.clear();
  // Clicking the club already selected sends no request and plays no cue.
  w->ClubClick(BoardClub::Account);
  EXPECT_TRUE(script.Requests.empty());
  EXPECT_EQ(cues.size(), 1u);

  // The Passport re-reads the view with what was edited.
  w->ClubClick(BoardClub::Android);
  script.Requests.clear();
  QTest::mouseClick(w->PassportButton(), Qt::LeftButton);
  EXPECT_EQ(script.Requests.back(), "gid=133&nick=Edited&city=Kiev");
}

TEST_F(ServerReadWindow, RefreshWorksOnceInTenSeconds) {
  std::unique_ptr<TFormServerRead> w = Open();
  const QPoint refresh = TFormServerRead::RefreshRect().center();
  // Taken while the refresh picture is still shown, to compare against later.
  const QImage shown = w->Picture();
  script.Requests.clear();
  QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
  // A refresh repeats all three reads.
  EXPECT_EQ(script.Requests.size(), 3u);
  EXPECT_FALSE(w->RefreshShown());
  EXPECT_NE(w->Picture(), shown);  // the refresh picture is gone
  EXPECT_TRUE(w->RefreshTimer().isActive());
  EXPECT_EQ(w->RefreshTimer().interval(), 10000);
  // A second click inside the ten seconds reads nothing.
  QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
  EXPECT_EQ(script.Requests.size(), 3u);

  // A zero interval fires the timer on the next turn of the event loop instead of ten seconds
  // later.
  w->RefreshTimer().start(0);  // the ten seconds pass
  // Polls at most 500 times 10 ms, five seconds, for the timer's slot to bring the refresh picture
  // back.
  for (int wait = 0; wait < 500 && !w->RefreshShown(); ++wait)
    QTest::qWait(10);
  EXPECT_TRUE(w->RefreshShown());
  EXPECT_EQ(w->Picture(), shown);
  QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
  EXPECT_EQ(script.Requests.size(), 6u);
}

// Ink of the list's text colour in a band of the picture.
int InkIn(const QImage& picture, int top, int bottom) {
  // Counts the pixels in columns 180 to 459 of rows top to bottom - 1 whose red is under 140 and
  // green under 110; each passing pixel adds 1 through the bool.
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 180; x < 460; ++x) {
      const QColor c = picture.pixelColor(x, y);
      ink += c.red() < 140 && c.green() < 110;
    }
  return ink;
}

TEST_F(ServerReadWindow, AFailedReadShowsNoConnectAndNoSize) {
  std::unique_ptr<TFormServerRead> w = Open();
  // Measured before any failure, as the baseline for the No Connect and size bands.
  const int listInk = InkIn(w->Picture(), kTopNoConnectY, kTopNoConnectY + 18);
  const int sizeInk = InkIn(w->Picture(), kBoardSizeY, kBoardSizeY + 18);
  EXPECT_EQ(listInk, 0);  // three lines end above it
  EXPECT_GT(sizeInk, 0);

  // From here every read fails, so the club change must clear the old lines rather than keep them.
  script.Down = true;
  w->ClubClick(BoardClub::Android);
  EXPECT_FALSE(w->TopRead());
  EXPECT_TRUE(w->TopLines().empty());
  // -1 stands for a size that could not be read, and no size is drawn for it.
  EXPECT_EQ(w->Size(), -1);
  EXPECT_FALSE(w->OwnRead());
  EXPECT_GT(InkIn(w->Picture(), kTopNoConnectY, kTopNoConnectY + 18), 0);
  EXPECT_GT(InkIn(w->Picture(), kOwnNoConnectY, kOwnNoConnectY + 18), 0);
  EXPECT_EQ(InkIn(w->Picture(), kBoardSizeY, kBoardSizeY + 18), 0);
  EXPECT_EQ(InkIn(w->Picture(), 60, 120), 0);  // no list lines
}

}  // namespace
}  // namespace tarnel
