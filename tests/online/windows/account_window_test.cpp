// The account window driven as a person drives it: keys into the edits, clicks on the buttons and
// the President's rows, against a real club server on a loopback port of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <vector>

#include "build_folders.h"
#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "offscreen_app.h"
#include "online/account_requests.h"
#include "online/http_club_transport.h"
#include "online/online_account.h"
#include "online/user_file.h"
#include "online/windows/account_pictures.h"
#include "online/windows/t_f_acc1.h"
#include "online/windows/t_f_acc1_pages.h"
#include "platform/file_system.h"
#include "platform/picture_codecs.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Word gives the table text for a row; it is converted from UTF-8 so it can be compared with
// widget texts.
QString English(int row) {
  return QString::fromUtf8(Word(row, kEnglish).data(),
                           static_cast<qsizetype>(Word(row, kEnglish).size()));
}

// The hue family of a picture's pixel, for telling the three lamps apart.
char ColourOf(QRgb pixel) {
  // Transparent pixels give '-'. Yellow is tested before red, because a yellow pixel also has a
  // strong red channel. Anything outside the three ranges gives '?'.
  const QColor c = QColor::fromRgb(pixel);
  if (c.alpha() < 128) return '-';
  if (c.red() > 150 && c.green() > 130 && c.blue() < 120) return 'Y';
  if (c.red() > 150 && c.green() < 110) return 'R';
  if (c.green() > 120 && c.red() < 140) return 'G';
  return '?';
}

char LampColour(const QLabel* label) {
  const QImage image = label->pixmap().toImage();
  if (image.isNull()) return '-';
  // The pixel one row below the centre decides the lamp's colour.
  return ColourOf(image.pixel(image.width() / 2, image.height() / 2 + 1));
}

// The star's body below its centre, clear of the ridge lines.
char StarColour(const QLabel* label) {
  const QImage image = label->pixmap().toImage();
  if (image.isNull()) return '-';
  // The fixed point (16, 22) lies in the star's body.
  return ColourOf(image.pixel(16, 22));
}

// Types as a keyboard does, one key event per character; QTest::keyClicks knows Latin keys only.
void TypeText(QWidget* widget, const QString& text) {
  // Each key event carries its character as text, so Cyrillic letters reach the edit and pass
  // through its filter.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The widgets Tab reaches from `from`, in order: every visible one that takes focus by Tab.
std::vector<QWidget*> TabStops(QWidget* from, std::size_t count) {
  std::vector<QWidget*> stops;
  // The walk stops after `count` stops or on coming back round to `from`, so a short chain cannot
  // loop forever.
  for (QWidget* w = from->nextInFocusChain(); w != from && stops.size() < count;
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window())) stops.push_back(w);
  return stops;
}

class AccountWindow : public ::testing::Test {
 protected:
  // Members are constructed in declaration order, so the temp folder exists before the server is
  // started inside it. The client is built after the transport and the addresses it is given.
  AccountWindow() : server(folder / "club"), addresses(ClubAddressesFor(server.Base())) {
    testing::OffscreenApp();
    fs::create_directories(programFolder);
    context.LanguageIndex = kEnglish;
    context.Locator = ResourceLocator{build::ProgramFolder()};
    context.Files = &files;
    context.ProgramFolder = programFolder;
    context.Messages = &messages;
    // Every dialog counts as rejected, and each opened address is recorded instead of reaching the
    // desktop.
    context.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    context.OpenUrl = [this](const QUrl& url) {
      opened.push_back(url.toString());
      return true;
    };
    // A fixed day makes the registration date shown after creating an account predictable.
    context.Today = [] { return std::string("01.02.2024"); };
  }

  // A member with its game record, so that it stands in the top ten.
  void Member(const std::string& nick, double rating, char sex = 'M', const TInfo14& info = {}) {
    TQelUser u;
    u.Nick = nick;
    u.Pw = "secret";
    u.City = "Oslo";
    u.Country1 = "Norway";
    u.Country2 = "1-035";
    u.Sex = sex;
    u.EMail = "m@x.no";
    u.DateR = "03.04.2023";
    u.R01 = u.R02 = u.R03 = "xxx";
    // The ASSERTs stop only this helper on failure; the calling test then goes on with a member
    // that may be missing.
    ASSERT_EQ(client.CreateAccount(u), CreateResult::Created);
    TQelGame game;
    // A game record is written so that the member has a rating and appears in the top ten.
    game.Kon = 3;
    game.Rating = rating;
    ASSERT_TRUE(client.WriteGameRecord(nick, "secret", game));
    ASSERT_TRUE(client.SaveProfile(nick, info));
  }

  void LogInAs(const std::string& nick) {
    TypeNick(account, nick);
    TypePassword(account, "secret");
    ASSERT_TRUE(LogIn(account, client));
  }

  // The window after the opening reads, shown.
  std::unique_ptr<TFAcc1> Open() {
    // The opening reads fill the account before the window is built from it, so the window starts
    // with whatever the server returned.
    OpenAccountWindow(account, client);
    auto w = std::make_unique<TFAcc1>(account, client, context);
    w->show();
    return w;
  }

  // SIGTERM ends the server process, so later requests fail as a lost connection would.
  void StopServer() { server.Stop(SIGTERM); }

  fs::path UserFile() const { return UserFilePath(programFolder); }

  testing::TempFolder folder;
  fs::path programFolder = folder / "games" / "Tarnel";
  test::ClubServerProcess server;
  ClubAddresses addresses;
  HttpClubTransport transport;
  AccountClient client{transport, addresses};
  PosixFileSystem files;
  RecordedMessages messages;
  std::vector<QString> opened;
  AccountWindowContext context;
  OnlineAccount account;
};

TEST_F(AccountWindow, TypedKeysPassTheFieldsFilterAndTheLampFollowsEveryChange) {
  struct Case {
    int Edit;  // 0 nick, 1 password, 2 city, 3 e-mail
    const char* Typed;
    const char* Shown;
    char Lamp;
  };
  // The lamp states are 1 red, 2 yellow and 3 green. The nick edit accepts at most twelve
  // characters, and a filtered sign is dropped while the rest of the text goes in.
  const Case cases[] = {
      {0, "abcdefghijkl", "abcdefghijkl", 'G'},
      {0, "abcdefghijklm", "abcdefghijkl", 'G'},  // the 13th letter cannot be typed
      {0, "Вера", "Вера", 'R'},                   // local letters go in, but a nick is red
      {0, "a b#c", "abc", 'G'},                   // red signs are refused
      {0, "x", "x", 'R'},
      {1, "abc", "abc", 'R'},
      {1, "abcd", "abcd", 'G'},
      {1, "пароль12", "12", 'R'},  // no local letters in a password
      {2, "Москва", "Москва", 'Y'},
      {2, "Sankt-Peterburg!", "Sankt-Peterburg", 'G'},
      {3, "a@b", "a@b", 'G'},
      {3, "@ab", "@ab", 'R'},
      {3, "ab@", "ab@", 'R'},
      {3, "ив@mail.ru", "@mail.ru", 'R'},
  };
  auto w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    QLineEdit* edit = w->NickEdit();
    if (c.Edit == 1) edit = w->PasswordEdit();
    if (c.Edit == 2) edit = w->CityEdit();
    if (c.Edit == 3) edit = w->EMailEdit();
    // The hide box is cleared so that the typed text is shown; select-all and Backspace empty the
    // edit before each case.
    w->HidePasswordBox()->setChecked(false);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QString::fromUtf8(c.Typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.Shown));
    EXPECT_EQ(static_cast<int>(w->LampShown(c.Edit)), c.Lamp == 'G' ? 3 : c.Lamp == 'Y' ? 2 : 1);
    EXPECT_EQ(LampColour(w->LampLabel(c.Edit)), c.Lamp);
  }
  // The texts are what the account keeps, in its own bytes.
  EXPECT_EQ(account.CurrentUser.City, Utf8ToCp1251("Sankt-Peterburg"));
  EXPECT_EQ(account.CurrentUser.Pw, "12");
  // Backspace always passes.
  QTest::keyClick(w->PasswordEdit(), Qt::Key_End);
  // After the last case the password is "12"; one Backspace from the end leaves "1" in the
  // account.
  QTest::keyClick(w->PasswordEdit(), Qt::Key_Backspace);
  EXPECT_EQ(account.CurrentUser.Pw, "1");
}

TEST_F(AccountWindow, ThePasswordShowsAsHashesWhileTheBoxIsTicked) {
  auto w = Open();
  EXPECT_TRUE(w->HidePasswordBox()->isChecked());
  TypeText(w->PasswordEdit(), QStringLiteral("abcd1"));
  // Every character shows as a hash while the box is ticked; clicking the box shows the real text.
  EXPECT_EQ(w->PasswordEdit()->displayText(), QStringLiteral("#####"));
  w->HidePasswordBox()->click();
  EXPECT_EQ(w->PasswordEdit()->displayText(), QStringLiteral("abcd1"));
}

TEST_F(AccountWindow, CreatingTellsTheOutcomeAndLogsInOnlyWhenCreated) {
  auto w = Open();
  // A red star means not logged in. Create stays disabled until all four edits hold text a lamp
  // accepts, and yellow counts as accepted.
  EXPECT_EQ(StarColour(w->StarLabel()), 'R');
  EXPECT_FALSE(w->CreateButton()->isEnabled());
  TypeText(w->NickEdit(), QStringLiteral("vera"));
  TypeText(w->PasswordEdit(), QStringLiteral("secret"));
  TypeText(w->CityEdit(), QStringLiteral("Москва"));  // yellow, still allowed
  EXPECT_FALSE(w->CreateButton()->isEnabled());
  TypeText(w->EMailEdit(), QStringLiteral("v@x.ru"));
  ASSERT_TRUE(w->CreateButton()->isEnabled());
  w->FemaleChoice()->click();
  QTest::mouseClick(w->CreateButton(), Qt::LeftButton);

  // Exactly one message is shown, and a successful creation also logs the new member in.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, English(rows::kAccountCreated));
  EXPECT_EQ(account.AccountState, kLoggedIn);
  EXPECT_EQ(StarColour(w->StarLabel()), 'Y');
  EXPECT_EQ(w->LogInButton()->text(), English(rows::kSignOut));
  // The registration date is the injected day, and the member count read afterwards includes the
  // new member.
  EXPECT_EQ(w->RegistrationBox()->text(), QStringLiteral("01.02.2024"));
  EXPECT_EQ(w->MembersLabel()->text(), English(rows::kClubMembers) + "1");
  EXPECT_FALSE(w->NickEdit()->isEnabled());
  EXPECT_FALSE(w->CreateButton()->isEnabled());
  EXPECT_EQ(account.CurrentUser.Sex, 'W');
  EXPECT_EQ(account.CurrentUser.City, Utf8ToCp1251("Москва"));

  // The same nick again, from a second window: taken. Then with the server gone: failed.
  struct Case {
    bool ServerUp;
    int Row;
  };
  // The first case tries the taken nick while the server runs; the second stops the server first.
  // In both the account stays logged out and the window keeps its entry state.
  for (const Case c : {Case{true, rows::kNickTaken}, Case{false, rows::kCantCreateAccount}}) {
    SCOPED_TRACE(c.Row);
    if (!c.ServerUp) StopServer();
    // A fresh account and a cleared message list keep each case apart from the last.
    account = OnlineAccount{};
    messages.shown.clear();
    auto again = Open();
    TypeText(again->NickEdit(), QStringLiteral("vera"));
    TypeText(again->PasswordEdit(), QStringLiteral("other1"));
    TypeText(again->CityEdit(), QStringLiteral("Oslo"));
    TypeText(again->EMailEdit(), QStringLiteral("o@x.no"));
    QTest::mouseClick(again->CreateButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, English(c.Row));
    EXPECT_EQ(account.AccountState, kNotLoggedIn);
    EXPECT_EQ(StarColour(again->StarLabel()), 'R');
    // A window that is not logged in shows 00.00.0000 as the registration date.
    EXPECT_EQ(again->RegistrationBox()->text(), QStringLiteral("00.00.0000"));
    EXPECT_TRUE(again->NickEdit()->isEnabled());
  }
}

// Keys as a Qt user expects them: the page has several buttons and none is the obvious one, so
// Enter in a text presses none; Enter on a button presses it; Escape closes without a request.
TEST_F(AccountWindow, EnterPressesOnlyAFocusedButtonAndEscapeClosesWithoutARequest) {
  Member("vera", 12.5);
  struct Case {
    const char* Name;
    bool OnLogIn;  // else in the password
    Qt::Key Key;
    bool LoggedIn;
    bool Open;
  };
  // Return and keypad Enter in a text do nothing; Enter on a focused button presses it; Escape
  // closes the window without a request.
  const Case cases[] = {
      {"enter in the password", false, Qt::Key_Return, false, true},
      {"keypad enter in the password", false, Qt::Key_Enter, false, true},
      {"enter on log in", true, Qt::Key_Return, true, true},
      {"escape in the password", false, Qt::Key_Escape, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto w = Open();
    // Every text filled in, so that Create is ready too.
    for (QLineEdit* edit : {w->NickEdit(), w->PasswordEdit(), w->CityEdit(), w->EMailEdit()})
      edit->clear();
    TypeText(w->NickEdit(), QStringLiteral("vera"));
    TypeText(w->PasswordEdit(), QStringLiteral("secret"));
    TypeText(w->CityEdit(), QStringLiteral("Oslo"));
    TypeText(w->EMailEdit(), QStringLiteral("m@x.no"));
    ASSERT_TRUE(w->CreateButton()->isEnabled());
    ASSERT_TRUE(w->LogInButton()->isEnabled());
    QWidget* target = c.OnLogIn ? static_cast<QWidget*>(w->LogInButton()) : w->PasswordEdit();
    target->setFocus();
    QTest::keyClick(target, c.Key);
    EXPECT_EQ(account.AccountState == kLoggedIn, c.LoggedIn);
    EXPECT_EQ(w->isVisible(), c.Open);
    EXPECT_TRUE(messages.shown.empty());
    messages.shown.clear();
    // The account outlives the window, so a login is signed out here so that the next case starts
    // logged out.
    if (account.AccountState != kNotLoggedIn) QTest::mouseClick(w->LogInButton(), Qt::LeftButton);
  }

  auto w = Open();
  // From the nick edit, Tab reaches the remaining edits, the lists, the sex choices, the rated box
  // and the four buttons in this order.
  const std::vector<QWidget*> expected{w->PasswordEdit(), w->HidePasswordBox(), w->CityEdit(),
                                       w->EMailEdit(),    w->RegionBox(),       w->CountryBox(),
                                       w->MaleChoice(),   w->FemaleChoice(),    w->RatedPlayBox(),
                                       w->CreateButton(), w->LogInButton(),     w->SaveButton(),
                                       w->DeleteButton()};
  EXPECT_EQ(TabStops(w->NickEdit(), expected.size()), expected);
}

TEST_F(AccountWindow, AFailedLogInSaysSoAndSigningOutKeepsTheTexts) {
  Member("vera", 12.5);
  auto w = Open();
  TypeText(w->NickEdit(), QStringLiteral("vera"));
  TypeText(w->PasswordEdit(), QStringLiteral("wrong1"));
  ASSERT_TRUE(w->LogInButton()->isEnabled());
  QTest::mouseClick(w->LogInButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  // The wrong password gives one failure message and the button keeps offering login.
  EXPECT_EQ(messages.shown[0].Text, English(rows::kLoginFailed));
  EXPECT_EQ(account.AccountState, kNotLoggedIn);
  EXPECT_EQ(w->LogInButton()->text(), English(rows::kLoginToAccount));

  w->PasswordEdit()->selectAll();
  // The select-all makes the typed text replace the wrong password.
  TypeText(w->PasswordEdit(), QStringLiteral("secret"));
  QTest::mouseClick(w->LogInButton(), Qt::LeftButton);
  // A successful login shows no message, so the count stays at one.
  EXPECT_EQ(messages.shown.size(), 1u);
  ASSERT_EQ(account.AccountState, kLoggedIn);
  // After login the fields show the server's profile: the city, the registration date and the
  // country by its short name.
  EXPECT_EQ(w->CityEdit()->text(), QStringLiteral("Oslo"));
  EXPECT_EQ(w->RegistrationBox()->text(), QStringLiteral("03.04.2023"));
  EXPECT_EQ(w->ShortNameBox()->text(), QStringLiteral("Norway"));
  EXPECT_EQ(w->CountryBox()->currentText(), QStringLiteral("Norway"));

  // The same button now signs out. The typed texts stay, only the registration date is reset, and
  // the nick becomes editable again.
  QTest::mouseClick(w->LogInButton(), Qt::LeftButton);
  EXPECT_EQ(account.AccountState, kNotLoggedIn);
  EXPECT_EQ(StarColour(w->StarLabel()), 'R');
  EXPECT_EQ(w->NickEdit()->text(), QStringLiteral("vera"));
  EXPECT_EQ(w->PasswordEdit()->text(), QStringLiteral("secret"));
  EXPECT_EQ(w->CityEdit()->text(), QStringLiteral("Oslo"));
  EXPECT_EQ(w->EMailEdit()->text(), QStringLiteral("m@x.no"));
  EXPECT_EQ(w->RegistrationBox()->text(), QStringLiteral("00.00.0000"));
  EXPECT_TRUE(w->NickEdit()->isEnabled());
  EXPECT_EQ(w->LogInButton()->text(), English(rows::kLoginToAccount));
}

TEST_F(AccountWindow, ARegionChoiceStartsAtUnknownAndACountryChoiceNamesItsEntry) {
  auto w = Open();
  EXPECT_EQ(w->RegionBox()->currentIndex(), 0);
  // The defaults show Russia before any choice is made.
  EXPECT_EQ(w->CountryBox()->currentText(), QStringLiteral("Russia"));
  EXPECT_EQ(w->ShortNameBox()->text(), QStringLiteral("Russia"));
  struct Case {
    int Region;  // 1..6
    int Country;
    const char* Code;
    const char* Short;
    int Entries;
  };
  // Each case gives a region, a country index in its list, the expected code and short name, and
  // the number of entries in that region's list. The list for region 6 gives an empty short name
  // at index 12.
  for (const Case c : {Case{4, 3, "4-003", "Brazil", 15}, Case{2, 48, "2-048", "UAE", 52},
                       Case{6, 12, "6-012", "", 55}}) {
    SCOPED_TRACE(c.Code);
    w->RegionBox()->setFocus();
    // Home selects region 1 and each Down moves one further, so region n needs n - 1 presses.
    QTest::keyClick(w->RegionBox(), Qt::Key_Home);
    for (int i = 1; i < c.Region; ++i)
      QTest::keyClick(w->RegionBox(), Qt::Key_Down);
    // Changing the region rebuilds the country list and selects entry 0, Unknown, with code
    // region-000.
    EXPECT_EQ(w->CountryBox()->count(), c.Entries);
    EXPECT_EQ(w->CountryBox()->currentIndex(), 0);
    EXPECT_EQ(w->ShortNameBox()->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(account.CurrentUser.Country2, std::to_string(c.Region) + "-000");
    EXPECT_EQ(account.CurrentUser.Country1, "Unknown");
    w->CountryBox()->setCurrentIndex(c.Country);
    EXPECT_EQ(account.CurrentUser.Country2, c.Code);
    EXPECT_EQ(account.CurrentUser.Country1, c.Short);
    EXPECT_EQ(w->ShortNameBox()->text(), QString::fromUtf8(c.Short));
  }
  // Each country is listed with its flag, one row 18 pixels high.
  QComboBox* list = w->CountryBox();
  EXPECT_FALSE(list->itemIcon(1).isNull());
  // Flags are drawn at 14 by 12 pixels, and each row of the list is 18 pixels high.
  EXPECT_EQ(list->iconSize(), QSize(14, 12));
  QStyleOptionViewItem option;
  EXPECT_EQ(list->view()->itemDelegate()->sizeHint(option, list->model()->index(1, 0)).height(),
            18);
}

TEST_F(AccountWindow, SaveAndDeleteFollowTheUserFileInTheParentFolder) {
  Member("vera", 12.5);
  LogInAs("vera");
  auto w = Open();
  // Logged in and no file: saving is offered, deleting is not.
  EXPECT_TRUE(w->SaveButton()->isEnabled());
  EXPECT_FALSE(w->DeleteButton()->isEnabled());
  QTest::mouseClick(w->SaveButton(), Qt::LeftButton);
  // The file lies in the parent of the program folder, not inside it.
  EXPECT_EQ(UserFile(), programFolder.parent_path() / "QelUser.qel");
  ASSERT_TRUE(fs::exists(UserFile()));
  const UserFileContent saved = ReadUserFile(files, UserFile());
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(saved.Nick, "vera");
  EXPECT_EQ(DecipherPassword(saved.PwC), "secret");
  EXPECT_FALSE(w->SaveButton()->isEnabled());
  EXPECT_TRUE(w->DeleteButton()->isEnabled());

  QTest::mouseClick(w->DeleteButton(), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(UserFile()));
  EXPECT_TRUE(w->SaveButton()->isEnabled());
  EXPECT_FALSE(w->DeleteButton()->isEnabled());

  // A file present at opening: delete, not save, until the user changes the nick.
  QTest::mouseClick(w->SaveButton(), Qt::LeftButton);
  QTest::mouseClick(w->LogInButton(), Qt::LeftButton);  // sign out
  auto next = Open();
  // A window opened with the file present offers Delete. Save comes back only once the nick
  // differs from the saved one.
  EXPECT_FALSE(next->SaveButton()->isEnabled());
  EXPECT_TRUE(next->DeleteButton()->isEnabled());
  QTest::keyClick(next->NickEdit(), Qt::Key_End);
  TypeText(next->NickEdit(), QStringLiteral("x"));
  EXPECT_TRUE(next->SaveButton()->isEnabled());
  // A city is no part of the file: it does not offer saving.
  QTest::mouseClick(next->SaveButton(), Qt::LeftButton);
  EXPECT_EQ(ReadUserFile(files, UserFile()).Nick, "verax");
  // The city is not stored in the file, so changing it does not offer Save again.
  TypeText(next->CityEdit(), QStringLiteral("y"));
  EXPECT_FALSE(next->SaveButton()->isEnabled());
}

TEST_F(AccountWindow, TheRatedBoxOpensOnlyToAMemberTheCallerAllowedIt) {
  Member("vera", 12.5);
  struct Case {
    bool Allowed;
    bool LoggedIn;
    bool Enabled;
  };
  // The box is enabled only when the caller allowed rated play and a member is logged in.
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.Allowed) + std::to_string(c.LoggedIn));
    account = OnlineAccount{};
    account.RatedPlayAllowed = c.Allowed;
    if (c.LoggedIn) LogInAs("vera");
    auto w = Open();
    EXPECT_EQ(w->RatedPlayBox()->isEnabled(), c.Enabled);
    if (!c.Enabled) continue;
    // The click lands on the box's indicator. Each click toggles between rated play and logged in,
    // with the star turning green or yellow.
    QTest::mouseClick(w->RatedPlayBox(), Qt::LeftButton, {}, QPoint(8, 13));
    EXPECT_EQ(account.AccountState, kRatedPlay);
    EXPECT_EQ(StarColour(w->StarLabel()), 'G');
    QTest::mouseClick(w->RatedPlayBox(), Qt::LeftButton, {}, QPoint(8, 13));
    EXPECT_EQ(account.AccountState, kLoggedIn);
    EXPECT_EQ(StarColour(w->StarLabel()), 'Y');
  }
}

TEST_F(AccountWindow, NothingOnTheAccountPageCanBeUsedWhileARatedGameRuns) {
  Member("vera", 12.5);
  LogInAs("vera");
  account.RatedPlayAllowed = true;
  // A running rated game is set directly on the account, together with a user file, so that Save
  // and Delete would otherwise have a reason to be enabled.
  account.AccountState = kRatedPlay;
  account.RatedGameRunning = true;
  fs::create_directories(programFolder.parent_path());
  std::ofstream(UserFile()) << "Qel User File\r\nvera\r\nx\r\n";
  account.UserFilePresent = true;
  auto w = Open();
  const QWidget* page = w->Pages()->widget(0);
  int controls = 0;
  for (const QWidget* child : page->findChildren<QWidget*>()) {
    // Only the page's own children are counted; labels and read-only edits are not controls.
    if (qobject_cast<const QLabel*>(child) || child->parent() != page) continue;
    if (qobject_cast<const QLineEdit*>(child) && static_cast<const QLineEdit*>(child)->isReadOnly())
      continue;
    ++controls;
    EXPECT_FALSE(child->isEnabled()) << child->metaObject()->className();
  }
  // Four edits, two lists, two sex choices, two boxes, four buttons.
  EXPECT_EQ(controls, 14);
  EXPECT_EQ(StarColour(w->StarLabel()), 'G');
}

TEST_F(AccountWindow, ResultsAndTopTenSayNoConnectWithTheServerStoppedAndRecoverOnRefresh) {
  Member("vera", 150.05, 'W');
  Member("boris", -20);
  LogInAs("vera");
  auto w = Open();
  EXPECT_TRUE(w->Results()->DrawnTexts().contains(QStringLiteral("150,050")));
  EXPECT_TRUE(w->TopTen()->DrawnTexts().contains(QStringLiteral("-20,000")));
  EXPECT_FALSE(w->Results()->DrawnTexts().contains(English(rows::kNoConnect)));

  StopServer();
  // With the server stopped, a refresh fills every result value with No Connect while the game's
  // own row stays.
  QTest::mouseClick(w->Results()->RefreshButton(), Qt::LeftButton);
  QTest::mouseClick(w->TopTen()->RefreshButton(), Qt::LeftButton);
  EXPECT_EQ(w->Results()->DrawnTexts().count(English(rows::kNoConnect)), 8);
  EXPECT_TRUE(w->Results()->DrawnTexts().contains(QStringLiteral("Tarnel")));  // the game's row
  // All ten top-ten rows say No Connect, and no member names remain.
  EXPECT_EQ(w->TopTen()->DrawnTexts().count(English(rows::kNoConnect)), 10);
  EXPECT_FALSE(w->TopTen()->DrawnTexts().contains(QStringLiteral("vera")));

  // The restarted server is asked for its base again, and the addresses are rebuilt from it.
  server.Start();
  addresses = ClubAddressesFor(server.Base());
  QTest::mouseClick(w->TopTen()->RefreshButton(), Qt::LeftButton);
  const QStringList top = w->TopTen()->DrawnTexts();
  EXPECT_EQ(top.count(English(rows::kNoConnect)), 0);
  const auto vera = top.indexOf(QStringLiteral("vera"));
  const auto boris = top.indexOf(QStringLiteral("boris"));
  ASSERT_GE(vera, 0);
  // Rows are in rating order, so the member rated 150.05 comes before the one rated -20.
  EXPECT_GT(boris, vera);
  EXPECT_EQ(top.count(QStringLiteral("Oslo")), 2);
}

TEST_F(AccountWindow, ThePresidentsContactsAreCopiedAndAddressesOpened) {
  TInfo14 info;
  info.Name1 = "Vera";
  info.About = "chess fan";
  info.Telephone = "+47 123";
  info.WebSite = "vera.example";
  info.VK = "https://vk.com/vera";
  // Only https addresses may open; this other scheme must be dropped.
  info.OK = "file:///etc/passwd";
  info.Telegram = "@vera";
  Member("vera", 150.05, 'W', info);
  auto w = Open();
  PresidentPage* page = w->President();
  w->Pages()->setCurrentWidget(page);
  struct Case {
    const char* Name;
    const char* Copied;  // nullptr: nothing copied
    const char* Opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {"About", "chess fan", nullptr},
      {"Telephone", "+47 123", nullptr},
      {"Telegram", "@vera", nullptr},
      {"WebSite", nullptr, "https://vera.example"},
      {"VK", nullptr, "https://vk.com/vera"},
      {"OK", nullptr, nullptr},       // another scheme never reaches the desktop
      {"YouTube", nullptr, nullptr},  // empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int index = 0;
    // The row index is found by the profile text's name in kProfileTexts, and the click goes to
    // the centre of that row.
    while (kProfileTexts[index].Name != std::string_view(c.Name))
      ++index;
    // The clipboard and the opened list are reset for each row, so any copy or open is seen as
    // coming from this click.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    opened.clear();
    QTest::mouseClick(page, Qt::LeftButton, {}, PresidentPage::RowRect(index).center());
    EXPECT_EQ(QApplication::clipboard()->text(),
              c.Copied ? QString::fromUtf8(c.Copied) : QStringLiteral("before"));
    if (c.Copied) {
      EXPECT_EQ(page->Note(), English(rows::kCopiedToClipboard));
      EXPECT_TRUE(page->DrawnTexts().contains(English(rows::kCopiedToClipboard)));
    }
    ASSERT_EQ(opened.size(), c.Opened ? 1u : 0u);
    if (c.Opened) {
      // A web site without a scheme is opened with https prefixed.
      EXPECT_EQ(opened[0], QString::fromUtf8(c.Opened));
    }
  }
  EXPECT_TRUE(page->DrawnTexts().contains(QStringLiteral("vera")));
  EXPECT_TRUE(page->DrawnTexts().contains(QStringLiteral("Vera")));
}

TEST_F(AccountWindow, AboutMeOpensTheEditorOnlyLoggedInAndReadsThePresidentAgainAfterIt) {
  TInfo14 mine;
  mine.Name1 = "Vera";
  mine.About = "chess fan";
  Member("vera", 150.05, 'W', mine);
  int editorOpened = 0;
  {
    auto w = Open();
    w->SetOpenProfileEditor([&](QWidget*) { ++editorOpened; });
    // Logged out, the editor button is disabled and the member's own profile is not shown.
    EXPECT_FALSE(w->AboutMe()->RefreshButton()->isEnabled());
    EXPECT_FALSE(w->AboutMe()->DrawnTexts().contains(QStringLiteral("chess fan")));
  }
  LogInAs("vera");
  auto w = Open();
  EXPECT_TRUE(w->AboutMe()->DrawnTexts().contains(QStringLiteral("chess fan")));
  // The editor saves a new text; the President (the member herself) is read again afterwards.
  w->SetOpenProfileEditor([&](QWidget* parent) {
    // The editor is opened with the window as its parent. Here it saves a changed profile directly
    // through the account.
    EXPECT_EQ(parent, w.get());
    ++editorOpened;
    TInfo14 changed = mine;
    changed.About = "go player";
    ASSERT_TRUE(SaveProfile(account, client, changed));
  });
  ASSERT_TRUE(w->AboutMe()->RefreshButton()->isEnabled());
  QTest::mouseClick(w->AboutMe()->RefreshButton(), Qt::LeftButton);
  // After the editor returns, the President is read again, so both pages show the new text.
  EXPECT_EQ(editorOpened, 1);
  EXPECT_EQ(account.PresidentInfo.About, "go player");
  EXPECT_TRUE(w->President()->DrawnTexts().contains(QStringLiteral("go player")));
  EXPECT_TRUE(w->AboutMe()->DrawnTexts().contains(QStringLiteral("go player")));
}

TEST_F(AccountWindow, PhotosAreShownInTheirFrameAndSilhouettesStandInForMissingOnes) {
  Member("vera", 150.05, 'W');
  fs::create_directories(server.Data() / "photos");
  const Bytes jpeg = EncodeJpeg(Picture(200, 250, Rgb(200, 20, 20), ColourType::Rgb));
  std::ofstream(server.Data() / "photos" / "vera.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  LogInAs("vera");
  auto w = Open();
  // The photo's middle shows on both pages where it is hers.
  const QPoint aboutMiddle(16 + kPhotoInset + 100, 14 + kPhotoInset + 125);
  const QPoint presidentMiddle(16 + kPhotoInset + 100, 40 + kPhotoInset + 125);
  EXPECT_EQ(ColourOf(w->AboutMe()->Picture().pixel(aboutMiddle)), 'R');
  EXPECT_EQ(ColourOf(w->President()->Picture().pixel(presidentMiddle)), 'R');
  // Signed out, the own page shows no photo.
  QTest::mouseClick(w->LogInButton(), Qt::LeftButton);
  // Once signed out, the own page no longer shows the photo.
  EXPECT_NE(ColourOf(w->AboutMe()->Picture().pixel(aboutMiddle)), 'R');
}

TEST(AccountIndicator, TheLampOverTheAccountPictureShowsTheState) {
  testing::OffscreenApp();
  const ResourceLocator locator{build::ProgramFolder()};
  const std::pair<int, char> cases[] = {{kNotLoggedIn, 'R'}, {kLoggedIn, 'Y'}, {kRatedPlay, 'G'}};
  for (const auto& [state, colour] : cases) {
    const QImage picture = AccountIndicatorPicture(locator, state);
    ASSERT_EQ(picture.size(), QSize(48, 48));
    // The lamp's colour is sampled at (36, 35) in the 48 by 48 picture.
    EXPECT_EQ(ColourOf(picture.pixel(36, 35)), colour) << state;
    // The left half is the account picture, the same in every state.
    EXPECT_EQ(picture.copy(0, 0, 22, 48),
              AccountIndicatorPicture(locator, kLoggedIn).copy(0, 0, 22, 48));
  }
}

}  // namespace
}  // namespace tarnel
