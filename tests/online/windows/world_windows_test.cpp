// The "World Top Ten" window in both looks, the Passport and the score's write window, on the
// offscreen platform against a real club server filled by the test: every board as drawn, "No
// Connect" with the server stopped, the refresh limit, the Passport's rules and the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "build_folders.h"
#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "offscreen_app.h"
#include "online/account_client.h"
#include "online/http_club_transport.h"
#include "online/online_account.h"
#include "online/windows/t_form_passport.h"
#include "online/windows/t_form_server_read.h"
#include "online/windows/t_form_server_write.h"
#include "online/windows/world_top_ten.h"
#include "records/club_file.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// Settings keep the nick as these bytes while the windows show it as Unicode text, so each side is
// compared in its own form.
const std::string kIvan = "\xC8\xE2\xE0\xED";  // Иван in Windows-1251

// Light pixels (text on the decorated look's dark glass) in a band of the picture.
int LightIn(const QImage& picture, const QRect& band) {
  // Counts the pixels whose gray is above 150; the loops include the band's bottom and right, as
  // QRect reports them.
  int light = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x)
      light += qGray(picture.pixel(x, y)) > 150;
  return light;
}

// Types `text` into a widget key by key, as the keyboard would (QTest's own key clicks take only
// ASCII).
void Type(QWidget* widget, const QString& text) {
  // Each character goes as a press and a release with Qt::Key_unknown and the character as its
  // text, so a line edit inserts it from the text alone.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// The band of list line `position` from the nick's column to the value's.
QRect ListLine(int position) {
  // Position 1 is the first line: its top lies kWorldLineFirstY plus one kWorldLineStep below the
  // list's top, and each further position adds another step; the band is 20 pixels high.
  const QRect list = TFormServerRead::ListRect();
  return QRect(list.left() + kWorldNickX, list.top() + kWorldLineFirstY + kWorldLineStep * position,
               kWorldValueRight - kWorldNickX, 20);
}

class WorldWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The offscreen application comes first, then a server filled by Fill before any window reads
    // it.
    testing::OffscreenApp();
    server = std::make_unique<test::ClubServerProcess>(folder / "club");
    addresses = ClubAddressesFor(server->Base());
    Fill();
    settings.LanguageIndex = kEnglish;
    settings.PassportNick = "Ann";
    settings.PassportCity = "Kiev";
    settings.PassportCountry = "1-046";
    settings.PassportSex = "W";
  }

  // Two members with ratings and account-board entries, entries on the desktop and Android
  // boards (Ann twice on the desktop board), and two tournament players.
  void Fill() {
    struct Member {
      const char* Nick;
      const char* City;
      char Sex;
      double Rating;
      int Cycle;
    };
    for (const Member& m :
         {Member{"Vera", "Omsk", 'W', 152.35, 540}, Member{"Boris", "Tver", 'M', 98.5, 320}}) {
      HttpClubTransport own;  // each member's session of its own
      AccountClient member(own, addresses);
      TQelUser u;
      u.Nick = m.Nick;
      u.Pw = "secret";
      u.City = m.City;
      u.Country2 = "1-001";
      u.Country1 = "Russia";
      u.Sex = m.Sex;
      u.EMail = "m@example.org";
      u.DateR = "01.02.2026";
      // A failed ASSERT_ here only returns from Fill; SetUp goes on, and the test fails at the
      // first check that needs the member.
      ASSERT_EQ(member.CreateAccount(u), CreateResult::Created);
      TQelGame game;
      game.Kon = 20;
      game.Rating = m.Rating;
      ASSERT_TRUE(member.WriteGameRecord(m.Nick, "secret", game));
      // The cycle values 540 and 320 become the account board's scores, with Vera on top.
      ASSERT_GT(member.WriteBoard(kAccountBoard, m.Nick, m.City, "Russia", m.Cycle, m.Sex), 0);
    }
    // Ann writes 700 and 120 with Bob's 450 in between, so the desktop board reads Ann, Bob, Ann,
    // and Ann's own places are 1 and 3.
    ASSERT_GT(boards.WriteBoard({kDesktopBoard, "Ann", "Kiev", "1-046", 700, 'W'}), 0);
    ASSERT_GT(boards.WriteBoard({kDesktopBoard, "Bob", "Oslo", "3-034", 450, 'M'}), 0);
    ASSERT_GT(boards.WriteBoard({kDesktopBoard, "Ann", "Kiev", "1-046", 120, 'W'}), 0);
    // Android's only entry is Ann, so its board size is 1.
    ASSERT_GT(boards.WriteBoard({kAndroidBoard, "Ann", "Kiev", "Ukraine", 300, 'W'}), 0);

    // The tournament's standings come from the tournament server; here straight into the store.
    server->Stop(SIGTERM);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server->Data() / "club.sqlite").c_str(), &db), SQLITE_OK);
    // Bob's 70 leads one column and Ann's 4 and 1520 lead the others, so each tournament order
    // puts a different value first, as the decorated test checks.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO tour_players VALUES (33, 'Ann', 50, 4, 1520, 'Omsk', "
                           "'1-046', 'W'); INSERT INTO tour_players VALUES (33, 'Bob', 70, 2, "
                           "1490, 'Kiev', '1-001', 'M');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    server->Start();
    // Rebuilt from the restarted server's base.
    addresses = ClubAddressesFor(server->Base());
  }

  WorldTopTenContext Context() {
    WorldTopTenContext c;
    c.ProgramSettings = &settings;
    c.Locator = ResourceLocator{build::ProgramFolder()};
    c.Boards = &boards;
    // The rating list is read through the account client into the fixture's account, whose TopTen
    // the decorated test checks afterwards.
    c.RatingTopTen = [this](TopTenList& top) {
      ReadTopTen(account, accounts);
      top = account.TopTen;
      return account.TopTenRead;
    };
    // The club list is the kTopTenPlaces lines after the kMemberSlots member lines of a new club
    // file, picked by network.
    c.ClubTopTen = [](bool network) -> std::optional<std::vector<std::string>> {
      const ClubLines lines = ParseClubFile(NewClubFile(network ? "002" : "001")).Lines;
      return std::vector<std::string>(lines.begin() + kMemberSlots,
                                      lines.begin() + kMemberSlots + kTopTenPlaces);
    };
    c.AccountNick = "Vera";
    c.AccountCity = "Omsk";
    c.PlayCue = [this](const std::string& cue) { cues.push_back(cue); };
    c.Inform = [this](QWidget*, const QString& text) { informed.push_back(text); };
    c.EditPassport = [this](QWidget*) { ++passportOpened; };
    return c;
  }

  // The window as the opener builds it, kept open for the test instead of run modally.
  std::unique_ptr<TFormServerRead> Open(bool decorated) {
    settings.PurpleDialogs = decorated;
    const WorldTopTenContext c = Context();
    // The reads start from the board client, then take the rating and club lists from the context,
    // as the opener does.
    WorldBoardReads reads = BoardClientReads(boards);
    reads.RatingTopTen = c.RatingTopTen;
    reads.ClubTopTen = c.ClubTopTen;
    ServerReadContext context;
    context.LanguageIndex = kEnglish;
    context.Locator = c.Locator;
    context.PlayCue = c.PlayCue;
    context.EditPassport = c.EditPassport;
    // The decorated look needs both the setting and WorldDecoratedLook; when the latter fails, the
    // decorated tests fail on Decorated().
    context.Decorated = decorated && WorldDecoratedLook(settings, c.Locator);
    auto w = std::make_unique<TFormServerRead>(
        std::move(reads), ServerReadPlayer{&passport, "Vera", "Omsk"}, selection, context);
    w->show();
    return w;
  }

  // Declared before server, so the server is destroyed before the folder it keeps its data in.
  TempFolder folder;
  std::unique_ptr<test::ClubServerProcess> server;
  ClubAddresses addresses;
  HttpClubTransport wire;
  // Built from wire and addresses, which are declared above it and so are constructed first.
  BoardClient boards{wire, addresses};
  AccountClient accounts{wire, addresses};
  OnlineAccount account;
  Settings settings;
  Passport passport{.Nick = "Ann", .Country = "1-046", .City = "Kiev", .Sex = 'W'};
  WorldSelection selection;
  std::vector<std::string> cues;
  std::vector<QString> informed;
  int passportOpened = 0;
};

TEST_F(WorldWindows, ThePlainLookShowsEachClubsBoardSizeAndOwnEntries) {
  std::unique_ptr<TFormServerRead> w = Open(false);
  ASSERT_FALSE(w->Decorated());
  struct Case {
    BoardClub Club;
    std::vector<std::string> Nicks;
    int Size;
    std::vector<std::string> OwnPlaces;
  };
  // Desktop own places 1 and 3 are Ann's two entries; the account board has the single place of
  // Vera.
  const Case cases[] = {
      {BoardClub::Desktop, {"Ann", "Bob", "Ann"}, 3, {"1.", "3."}},
      {BoardClub::Android, {"Ann"}, 1, {"1."}},
      {BoardClub::Account, {"Vera", "Boris"}, 2, {"1."}},  // the account's own entries
  };
  for (const Case& c : cases) {
    // The club's enum value names the failing case in the trace.
    SCOPED_TRACE(static_cast<int>(c.Club));
    QTest::mouseClick(w.get(), Qt::LeftButton, {},
                      TFormServerRead::ClubButtonRect(c.Club).center());
    EXPECT_EQ(selection.Club, c.Club);
    ASSERT_TRUE(w->TopRead());
    std::vector<std::string> nicks;
    for (const TopListLine& line : w->TopLines())
      nicks.push_back(line.Nick);
    EXPECT_EQ(nicks, c.Nicks);
    EXPECT_EQ(w->Size(), c.Size);
    ASSERT_TRUE(w->OwnRead());
    std::vector<std::string> places;
    for (const OwnEntryLine& line : w->OwnLines())
      places.push_back(line.Place);
    EXPECT_EQ(places, c.OwnPlaces);
  }
  // After the loop the account board is shown, and its second line is Boris with the city and
  // country he was written with.
  EXPECT_EQ(w->TopLines()[1].Where, "Tver, Russia");
}

TEST_F(WorldWindows, TheDecoratedLookDrawsEveryBoardFromItsSource) {
  std::unique_ptr<TFormServerRead> w = Open(true);
  ASSERT_TRUE(w->Decorated()) << "the design library is missing";
  // The decorated look has a fixed size of its own.
  EXPECT_EQ(w->size(), QSize(TFormServerRead::kDecoratedWidth, TFormServerRead::kDecoratedHeight));
  struct Case {
    int Board;
    std::vector<std::string> Nicks;
    std::string FirstValue;
    int Size;
    std::size_t Own;
  };
  // Size -1 marks boards that show no size; the rating 152.35 is written with a comma and three
  // decimals; the local board's ten names and 900 come from a new club file.
  const Case cases[] = {
      {kBoardAccountRating, {"Vera", "Boris"}, "152,350", -1, 0},
      {kBoardAccountScore, {"Vera", "Boris"}, "540", 2, 1},
      {kBoardWindowsScore, {"Ann", "Bob", "Ann"}, "700", 3, 2},
      {kBoardAndroidScore, {"Ann"}, "300", 1, 1},
      {kBoardTournament, {"Bob", "Ann"}, "70", -1, 0},
      {kBoardLocalGames,
       {"Alexander", "Barbara", "Constantin", "Daria", "Eugene", "Filip", "Galina", "Herman",
        "Irina", "Jaroslav"},
       "900",
       -1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Board);
    QTest::mouseClick(w.get(), Qt::LeftButton, {},
                      TFormServerRead::BoardButtonRect(c.Board).center());
    EXPECT_EQ(w->Board(), c.Board);
    const WorldBoardView& view = w->View();
    ASSERT_TRUE(view.ListRead);
    std::vector<std::string> nicks;
    for (const WorldListLine& line : view.Lines)
      nicks.push_back(line.Nick);
    EXPECT_EQ(nicks, c.Nicks);
    EXPECT_EQ(view.Lines[0].Value, c.FirstValue);
    EXPECT_EQ(view.Size, c.Size);
    EXPECT_EQ(view.Own.size(), c.Own);
    // Each line is drawn, and nothing under the last.
    for (std::size_t position = 1; position <= view.Lines.size(); ++position)
      EXPECT_GT(LightIn(w->Picture(), ListLine(static_cast<int>(position))), 20) << position;
    // With fewer than ten lines, the band below the last must be dark, so no stale line from the
    // board before is left.
    if (view.Lines.size() < 10) {
      EXPECT_EQ(LightIn(w->Picture(), ListLine(static_cast<int>(view.Lines.size()) + 1)), 0);
    }
  }
  // The tournament's order re-reads it.
  QTest::mouseClick(w.get(), Qt::LeftButton, {},
                    TFormServerRead::BoardButtonRect(kBoardTournament).center());
  for (const auto& [order, first] :
       {std::pair{TournamentOrder::Rating, "1520"}, std::pair{TournamentOrder::Games, "4"},
        std::pair{TournamentOrder::Score, "70"}}) {
    // Each order click re-reads the tournament and stores the order in the caller's selection.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, TFormServerRead::OrderRect(order).center());
    EXPECT_EQ(selection.Order, order);
    ASSERT_FALSE(w->View().Lines.empty());
    EXPECT_EQ(w->View().Lines[0].Value, first);
  }
  // Board 1 was read through RatingTopTen, which fills the fixture's account as a side effect.
  EXPECT_EQ(account.TopTen[0].Nick, "Vera") << "board 1 keeps the rating top ten";
  // The run's choice stays with the caller: the next window opens on it.
  w.reset();
  // The selection still holds the tournament, so a new window opens on it.
  EXPECT_EQ(Open(true)->Board(), kBoardTournament);
}

TEST_F(WorldWindows, OnlyTheChosenBoardsButtonMoves) {
  std::unique_ptr<TFormServerRead> w = Open(true);
  ASSERT_TRUE(w->Decorated());
  ASSERT_TRUE(w->AnimationTimer().isActive());
  const QRect chosen = TFormServerRead::BoardButtonRect(w->Board());
  const QRect other = TFormServerRead::BoardButtonRect(kBoardAccountRating);
  const QImage before = w->Picture();
  // The frame counter is compared instead of the picture, so the wait ends on the first animation
  // step.
  const int frame = w->AnimationFrame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->AnimationFrame() != frame; }, 2000));
  // The chosen button's area changes between frames while another button's area stays the same.
  EXPECT_NE(w->Picture().copy(chosen), before.copy(chosen));
  EXPECT_EQ(w->Picture().copy(other), before.copy(other));

  settings.AnimationsOn = false;
  ServerReadContext still;
  still.Decorated = true;
  // AnimationsOn in the context is what this window is given, so the timer must not start.
  still.AnimationsOn = false;
  still.Locator = ResourceLocator{build::ProgramFolder()};
  TFormServerRead quiet(BoardClientReads(boards), {&passport, "Vera", "Omsk"}, selection, still);
  EXPECT_FALSE(quiet.AnimationTimer().isActive());
}

TEST_F(WorldWindows, AStoppedServerShowsNoConnectAndRefreshWorksOnceInTenSeconds) {
  for (const bool decorated : {false, true}) {
    SCOPED_TRACE(decorated ? "decorated" : "plain");
    // Resets the board and club chosen by the previous look's run, so both looks start alike.
    selection = WorldSelection{};
    std::unique_ptr<TFormServerRead> w = Open(decorated);
    auto listed = [&] {
      // The decorated look needs lines in its view; the plain one only reports whether the top
      // list was read.
      return decorated ? w->View().ListRead && !w->View().Lines.empty() : w->TopRead();
    };
    ASSERT_TRUE(listed());
    server->Stop(SIGTERM);
    const QPoint refresh = w->RefreshPlace().center();
    // The refresh picture is shown after opening, so this click is allowed and its reads fail.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
    EXPECT_FALSE(w->RefreshShown());
    EXPECT_EQ(w->RefreshTimer().interval(), 10000);
    if (decorated) {
      EXPECT_FALSE(w->View().ListRead);
      EXPECT_EQ(w->View().Size, -1);
      EXPECT_FALSE(w->View().OwnRead);
      // "No Connect" in the list's middle, no line drawn.
      const QRect list = TFormServerRead::ListRect();
      // A band 230 wide and 26 high around the list's middle must hold the No Connect text.
      EXPECT_GT(LightIn(w->Picture(), QRect(list.left() + 150, list.center().y() - 14, 230, 26)),
                20);
      EXPECT_EQ(LightIn(w->Picture(), ListLine(1)), 0);
    } else {
      EXPECT_FALSE(w->TopRead());
      EXPECT_EQ(w->Size(), -1);
      EXPECT_FALSE(w->OwnRead());
    }

    // The server is back, but the refresh picture is not: a click reads nothing.
    server->Start();
    addresses = ClubAddressesFor(server->Base());
    // Within ten seconds of the last refresh the click is ignored, so the list stays unread even
    // though the server answers.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
    EXPECT_FALSE(listed());
    w->RefreshTimer().start(0);  // the ten seconds pass
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->RefreshShown(); }, 5000));
    // Once the timer restores the refresh picture, the click reads again and the list returns.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, refresh);
    EXPECT_TRUE(listed());
  }
}

TEST_F(WorldWindows, TheWorldListOpensOnBoardThreeAndNotAtAllWhileTheBoardsArePaused) {
  settings.PurpleDialogs = true;
  WorldTopTenContext c = Context();
  int board = 0;
  // Records the board the dialog opened on and accepts it, in place of running it modally.
  c.RunDialog = [&board](QDialog& dialog) {
    board = static_cast<TFormServerRead&>(dialog).Board();
    return int(QDialog::Accepted);
  };
  // After the tournament the list opens on the desktop score board, while after the Android board
  // it opens on Android again.
  for (const auto& [last, opened] : {std::pair{kBoardTournament, kBoardWindowsScore},
                                     std::pair{kBoardAndroidScore, kBoardAndroidScore}}) {
    selection.Board = last;
    OpenWorldTopTen(c, selection, nullptr);
    EXPECT_EQ(board, opened);
  }
  // OpenWorldBoard opens the named board and reports true when the dialog was accepted.
  EXPECT_TRUE(OpenWorldBoard(c, selection, kBoardNetGames, nullptr));
  EXPECT_EQ(board, kBoardNetGames);
  // One cue for each of the three openings.
  EXPECT_EQ(cues, std::vector<std::string>(3, "WOpenFo"));

  // With the boards paused no dialog runs, a message explains why, and a fourth cue is still
  // played.
  c.BoardsEnabled = false;
  board = 0;
  OpenWorldTopTen(c, selection, nullptr);
  EXPECT_EQ(board, 0);
  EXPECT_EQ(informed, std::vector<QString>{QWord(rows::kWorldTopTenUnavailable, kEnglish)});
  EXPECT_EQ(cues.size(), 4u);
}

TEST_F(WorldWindows, ThePassportStoresEveryValidChangeAndIsNotLeftRed) {
  for (const bool purple : {false, true}) {
    SCOPED_TRACE(purple ? "decorated" : "plain");
    settings.PurpleDialogs = purple;
    settings.PassportNick = "Incognito";
    settings.PassportCity = "Moscow";
    settings.PassportCountry = "1-001";
    settings.PassportSex = "M";
    int saves = 0;
    // saves counts each time the dialog stores a change.
    TFormPassport dialog(settings, ResourceLocator{build::ProgramFolder()}, [&saves] { ++saves; });
    EXPECT_EQ(dialog.Look(), purple ? DialogLook::Purple : DialogLook::GrayAristocratic);
    dialog.show();
    EXPECT_EQ(dialog.NickEdit()->text(), "Incognito");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // A Cyrillic nick is yellow and kept.
    dialog.NickEdit()->clear();
    Type(dialog.NickEdit(), QString::fromUtf8("Иван"));
    // Yellow still counts as valid, so the nick is stored and Ok stays on.
    EXPECT_EQ(dialog.NickLamp(), Lamp::Yellow);
    // The nick is stored in settings in the byte form of kIvan.
    EXPECT_EQ(settings.PassportNick, kIvan);
    EXPECT_GT(saves, 0);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // A city of one letter is red: not kept, Ok off, and the dialog does not close.
    dialog.CityEdit()->clear();
    // A city of one letter turns red; the stored city stays Moscow.
    QTest::keyClicks(dialog.CityEdit(), "X");
    EXPECT_EQ(dialog.CityLamp(), Lamp::Red);
    EXPECT_EQ(settings.PassportCity, "Moscow");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // reject is refused while a field is red, and the focus goes to the red field.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.CityEdit());
    // Both red: the focus goes to the nick first.
    dialog.NickEdit()->clear();
    QTest::keyClicks(dialog.NickEdit(), "Z");
    // With both fields red, close is refused too, and the nick gets the focus ahead of the city.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.NickEdit());

    // Appending turns Z and X into Zoe and Xian, both valid, so each is stored as typed.
    QTest::keyClicks(dialog.NickEdit(), "oe");
    QTest::keyClicks(dialog.CityEdit(), "ian");
    EXPECT_EQ(settings.PassportNick, "Zoe");
    EXPECT_EQ(settings.PassportCity, "Xian");
    // The pickers store the code, the sex its letter.
    dialog.RegionBox()->setCurrentIndex(1);  // Asia
    EXPECT_EQ(settings.PassportCountry, "2-000");
    // The country index picks the code within the chosen region.
    dialog.CountryBox()->setCurrentIndex(3);
    EXPECT_EQ(settings.PassportCountry, "2-003");
    dialog.FemaleChoice()->click();
    EXPECT_EQ(settings.PassportSex, "W");
    // With every field valid, Ok closes the dialog as accepted.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST_F(WorldWindows, TheWriteWindowSendsUnderThePassportAndShowsThePlace) {
  for (const bool purple : {false, true}) {
    SCOPED_TRACE(purple ? "decorated" : "plain");
    settings.PurpleDialogs = purple;
    settings.PassportNick = kIvan;
    settings.PassportCity = "Omsk";
    settings.PassportSex = "M";
    bool shownBefore = true;
    std::vector<QString> errors;
    ServerWriteContext context;
    // ShownBefore is true, so the write window does not open the Passport by itself.
    context.ShownBefore = &shownBefore;
    context.ShowError = [&errors](QWidget*, const QString& text) { errors.push_back(text); };
    // 700 and 450 are on the board; the plain run's 600 is there when the decorated one sends.
    const int score = purple ? 500 : 600;
    TFormServerWrite w(boards, settings, ResourceLocator{build::ProgramFolder()}, score, context);
    w.show();
    EXPECT_EQ(w.NickValue()->text(), QString::fromUtf8("Иван"));
    EXPECT_EQ(w.ScoreValue()->text(), QString::number(score));
    EXPECT_FALSE(w.PlaceValue()->isVisible());
    // The Cyrillic nick may send from a window opened on it.
    ASSERT_TRUE(w.SendButton()->isEnabled());
    QTest::mouseClick(w.SendButton(), Qt::LeftButton);
    // A successful send shows the place, clears no error and disables Send, so the same score
    // cannot be sent twice.
    ASSERT_TRUE(w.Sent());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(w.PlaceValue()->text(), purple ? "3" : "2");
    EXPECT_TRUE(w.PlaceValue()->isVisible());
    EXPECT_FALSE(w.SendButton()->isEnabled());
    BoardList around;
    // The around read returns the nick's own entries: 600 at place 2 and, in the second run, 500
    // at place 3, hence index 1.
    ASSERT_TRUE(boards.ReadAround(kDesktopBoard, kIvan, "Omsk", around));
    const TQelRecord& entry = around[purple ? 1 : 0];
    EXPECT_EQ(entry.Score, score);
    EXPECT_EQ(entry.Place, purple ? 3 : 2);
    // The country comes from the passport set in SetUp and the sex letter sits in R07.
    EXPECT_EQ(entry.Country, "1-046");
    EXPECT_EQ(entry.R07, "M");
  }
}

TEST_F(WorldWindows, EnterAndEscapeCloseTheWriteWindowAndNeitherSends) {
  settings.PassportNick = kIvan;
  settings.PassportCity = "Omsk";
  bool shownBefore = true;
  ServerWriteContext context;
  context.ShownBefore = &shownBefore;
  context.ShowError = [](QWidget*, const QString&) {};
  // Return closes the window as accepted and Escape as rejected; neither one counts as a send.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Return, QDialog::Accepted},
                                          {Qt::Key_Escape, QDialog::Rejected}};
  for (const auto& [key, result] : keys) {
    TFormServerWrite w(boards, settings, ResourceLocator{build::ProgramFolder()}, 90, context);
    w.show();
    ASSERT_TRUE(w.SendButton()->isEnabled());
    QTest::keyClick(&w, key);
    EXPECT_FALSE(w.isVisible()) << key;
    EXPECT_EQ(w.result(), result) << key;
    EXPECT_FALSE(w.Sent()) << key;
  }
}

TEST_F(WorldWindows, ThePassportEditedFromTheWriteWindowNeedsALatinNickAndOpensByItselfOnce) {
  settings.PassportNick = "Incognito";
  // False makes the window open the Passport once by itself and set this flag to true.
  bool shownBefore = false;
  int opened = 0;
  std::string typed = kIvan;  // what the user leaves in the Passport
  ServerWriteContext context;
  context.ShownBefore = &shownBefore;
  // The edit counts its openings and leaves the Passport with whatever typed holds at that moment.
  context.EditPassport = [&](QWidget*) {
    ++opened;
    settings.PassportNick = typed;
  };
  {
    TFormServerWrite w(boards, settings, ResourceLocator{build::ProgramFolder()}, 90, context);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 2000));
    EXPECT_TRUE(shownBefore);
    // Edited from here, the Cyrillic nick is not enough; a Latin one is.
    EXPECT_EQ(w.NickValue()->text(), QString::fromUtf8("Иван"));
    // After an edit from this window the Cyrillic nick keeps Send off.
    EXPECT_FALSE(w.SendButton()->isEnabled());
    typed = "Ivan";
    // Opening the Passport by its button with a Latin nick turns Send on.
    QTest::mouseClick(w.PassportButton(), Qt::LeftButton);
    EXPECT_TRUE(w.SendButton()->isEnabled());
  }
  // The next window of the run does not open the Passport by itself, even for "Incognito".
  settings.PassportNick = "Incognito";
  TFormServerWrite again(boards, settings, ResourceLocator{build::ProgramFolder()}, 90, context);
  again.show();
  // Gives a Passport open queued by the new window time to happen; opened staying at 2 shows it
  // did not.
  QTest::qWait(50);
  EXPECT_EQ(opened, 2);
  // Incognito does not block Send here, since the window did not edit the Passport.
  EXPECT_TRUE(again.SendButton()->isEnabled());
}

TEST_F(WorldWindows, AFailedSendSaysSoAndLeavesSendOn) {
  std::vector<QString> errors;
  ServerWriteContext context;
  context.ShowError = [&errors](QWidget*, const QString& text) { errors.push_back(text); };
  TFormServerWrite w(boards, settings, ResourceLocator{build::ProgramFolder()}, 250, context);
  // Stopped after the window is built, so only the send itself fails.
  server->Stop(SIGTERM);
  QTest::mouseClick(w.SendButton(), Qt::LeftButton);
  EXPECT_EQ(errors, std::vector<QString>{QWord(rows::kCantWriteResult, kEnglish)});
  EXPECT_FALSE(w.Sent());
  EXPECT_TRUE(w.SendButton()->isEnabled());
  // isHidden is checked because the window is never shown, so isVisible would be false for any of
  // its children.
  EXPECT_TRUE(w.PlaceValue()->isHidden());
}

}  // namespace
}  // namespace tarnel
