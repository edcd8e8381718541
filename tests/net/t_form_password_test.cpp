/*
 * Drives the real TFormPassword and TFormWait widgets on an offscreen application. Keystrokes and
 * clicks go through Qt events, and refusals land in RecordedMessages instead of message boxes. The
 * club password lookup and the network actions are lambdas that count or record their calls. Each
 * test then checks widget state, message texts, focus and the dialog result. TFormWait gets a
 * waiting predicate and a cancel callback, and its slots Timer1Timer, PeerGreeted and
 * GreetingCompleted are also called directly.
 */
#include "net/t_form_password.h"
#include "net/t_form_wait.h"
#include "ui/button/t_qel_cards_button.h"

#include <gtest/gtest.h>

#include "offscreen_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QKeyEvent>
#include <ranges>
#include <tuple>
#include <vector>

#include "records/club_file.h"
#include "records/fixed_text.h"
#include "ui/messages/user_messages.h"

namespace tarnel {
namespace {

// Every test calls this first so a QApplication exists before any widget is built.
QApplication& App() {
  return testing::OffscreenApp();
}

// The lookup lambda checks that slot 1 is asked for and always returns "abc  ". It is counted on
// each OK, so two attempts give two lookups. The wrong password leaves the dialog open with one
// message, and the right one accepts. A member's name and repeat fields stay disabled, and the
// plain layout is 295 pixels high.
TEST(TFormPassword, AWrongPasswordKeepsTheDialogOpenUntilTheRightOneIsTyped) {
  App();
  RecordedMessages messages;
  int asked = 0;
  const std::string line = BuildMemberLine("Anna", 1.5, 3, 40, EncodePassword("abc"));
  TFormPassword dialog({1, false, false, line, "", "", "Mr.X"}, 0, messages, [&](int slot) {
    ++asked;
    EXPECT_EQ(slot, 1);
    return std::optional<std::string>("abc  ");
  });
  dialog.show();
  EXPECT_EQ(dialog.NameField()->text(), "Anna");
  EXPECT_FALSE(dialog.NameField()->isEnabled());
  EXPECT_FALSE(dialog.RepeatField()->isEnabled());
  EXPECT_EQ(dialog.height(), 295);

  QTest::keyClicks(dialog.PasswordField(), "abd");
  QTest::keyClick(dialog.PasswordField(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "The incorrect password!");

  // Cleared first, since keyClicks appends to the refused "abd".
  dialog.PasswordField()->clear();
  QTest::keyClicks(dialog.PasswordField(), "abc");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(dialog.Verdict().Admitted.PlayerName, "Anna                ");
}

// A newcomer passes nullptr for the lookup, since no club password is read. Return on an empty
// name refuses it. Mismatched passwords move focus to the password but keep "Vera" as the typed
// name. Keypad Enter in the repeat field then counts as OK.
TEST(TFormPassword, ANewPlayerTypesTwoPasswordsAndANameWithinItsLimit) {
  App();
  RecordedMessages messages;
  TFormPassword dialog({6, false, false, "", "", "Zed", "Mr.X"}, 0, messages, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.NameField()->text(), "Zed");
  EXPECT_EQ(dialog.NameField()->maxLength(), 20);
  dialog.NameField()->clear();
  QTest::keyClick(dialog.NameField(), Qt::Key_Return);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "Incorrect name!");
  QTest::keyClicks(dialog.NameField(), "Vera");
  QTest::keyClicks(dialog.PasswordField(), "12");
  QTest::keyClicks(dialog.RepeatField(), "13");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].Text, "The passwords do not coincide!");
  EXPECT_EQ(dialog.focusWidget(), dialog.PasswordField());
  EXPECT_EQ(dialog.TypedName(), "Vera");
  dialog.RepeatField()->clear();
  QTest::keyClicks(dialog.RepeatField(), "12");
  QTest::keyClick(dialog.RepeatField(), Qt::Key_Enter);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Verdict().Admitted.EncodedPassword, EncodePassword("12"));
}

// Types text a key at a time as a keyboard layout would, letters beyond ASCII included.
void TypeText(QLineEdit* field, const QString& text) {
  // toUcs4 splits the text by code point, so a letter outside the basic plane is sent whole rather
  // than as two surrogate halves.
  for (const QString& letter : text.toUcs4() | std::views::transform([](char32_t c) {
                                 return QString::fromUcs4(&c, 1);
                               })) {
    // Key code 0 with only text carries the letter itself, as a layout would, so the field's
    // filter sees the character and not a key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
    QApplication::sendEvent(field, &press);
  }
}

// The letter the club file cannot hold is dropped from the name and from the password while the
// other letters, the space and № stay. The admitted values are single-byte strings, so they are
// compared with byte literals.
TEST(TFormPassword, LettersTheClubFileCannotHoldAreRefusedAsTheyAreTyped) {
  App();
  RecordedMessages messages;
  TFormPassword dialog({6, false, false, "", "", "", "Mr.X"}, 0, messages, nullptr);
  dialog.show();
  TypeText(dialog.NameField(), QString::fromUtf8("Иван张 №"));
  EXPECT_EQ(dialog.NameField()->text(), QString::fromUtf8("Иван №"));
  TypeText(dialog.PasswordField(), QString::fromUtf8("п张1"));
  TypeText(dialog.RepeatField(), QString::fromUtf8("п1"));
  EXPECT_EQ(dialog.PasswordField()->text(), QString::fromUtf8("п1"));
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fixed::TrimRight(dialog.Verdict().Admitted.PlayerName), "\xC8\xE2\xE0\xED \xB9");
  EXPECT_EQ(dialog.Verdict().Admitted.EncodedPassword, EncodePassword("\xEF" "1"));
}

// A radio button answers a click on its circle or caption, not on the empty rest of its row.
void ClickChoice(QRadioButton* choice) {
  QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
}

// The address and port are the stored settings; the dialog reads and writes them through pointers.
// Connect records each call and returns connectResult. The hooks capture this, so the fixture must
// be declared before the dialog and outlive it.
struct NetworkFixture {
  std::string address = "10.0.0.5";
  std::string port = "25666";
  std::vector<std::tuple<int, std::string, std::string>> connects;
  bool connectResult = false;
  int helpOpened = 0;
  NetworkSectionHooks Hooks() {
    NetworkSectionHooks hooks;
    hooks.ServerAddress = &address;
    hooks.ServerPort = &port;
    // One local address and an empty external one, so the address boxes show a single local entry,
    // an empty external box and loopback.
    hooks.ListAddresses = [] { return std::vector<std::string>{"192.168.0.4"}; };
    hooks.ExternalAddress = [] { return std::string(); };  // the club server did not answer
    hooks.ClubServer = "http://127.0.0.1:8033";
    hooks.OpenRouterHelp = [this] { ++helpOpened; };
    hooks.Connect = [this](int role, const std::string& a, const std::string& p,
                           const std::string&) {
      connects.emplace_back(role, a, p);
      return connectResult;
    };
    return hooks;
  }
};

// With the network section the dialog is 455 pixels high. "Tenletters" exceeds the limit of 9 and
// falls back to "Mr.X". The server choice is checked first, with the address field disabled and
// empty. Choosing client brings back the stored address and each accepted key writes through,
// while a refused key leaves the text as it was.
TEST(TFormPasswordNetwork, OpensAsServerAndTheClientChoiceBringsBackTheStoredAddress) {
  App();
  RecordedMessages messages;
  NetworkFixture net;
  TFormPassword dialog({6, true, false, "", "", "Tenletters", "Mr.X"}, 0, messages, nullptr,
                       net.Hooks());
  dialog.show();
  EXPECT_EQ(dialog.height(), 455);
  EXPECT_EQ(dialog.NameField()->text(), "Mr.X");
  EXPECT_EQ(dialog.NameField()->maxLength(), 9);
  EXPECT_TRUE(dialog.ServerChoice()->isChecked());
  EXPECT_FALSE(dialog.AddressField()->isEnabled());
  EXPECT_TRUE(dialog.AddressField()->text().isEmpty());
  EXPECT_EQ(dialog.PortField()->text(), "25666");
  EXPECT_TRUE(dialog.HelpButton()->isVisible());

  ClickChoice(dialog.ClientChoice());
  EXPECT_EQ(dialog.NetRole(), kClientRole);
  EXPECT_TRUE(dialog.AddressField()->isEnabled());
  EXPECT_EQ(dialog.AddressField()->text(), "10.0.0.5");
  QTest::keyClicks(dialog.AddressField(), "1");
  EXPECT_EQ(net.address, "10.0.0.51");
  QTest::keyClicks(dialog.AddressField(), "z");
  EXPECT_EQ(dialog.AddressField()->text(), "10.0.0.51");
  QTest::keyClicks(dialog.PortField(), "q");
  EXPECT_EQ(dialog.PortField()->text(), "25666");

  ClickChoice(dialog.ServerChoice());
  EXPECT_EQ(dialog.NetRole(), kServerRole);
  EXPECT_TRUE(dialog.AddressField()->text().isEmpty());
  EXPECT_EQ(net.address, "10.0.0.51");  // clearing the field as server stores nothing

  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(net.helpOpened, 1);
  // The boxes follow the local-then-external-then-loopback order. The empty external box stays
  // visible with the club server as its tooltip, and the fourth box is hidden.
  QTest::mouseClick(dialog.AddressButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.AddressBoxAt(0)->text(), "192.168.0.4");
  EXPECT_TRUE(dialog.AddressBoxAt(1)->text().isEmpty());
  EXPECT_EQ(dialog.AddressBoxAt(1)->toolTip(), "http://127.0.0.1:8033");
  EXPECT_TRUE(dialog.AddressBoxAt(1)->isVisible());
  EXPECT_EQ(dialog.AddressBoxAt(2)->text(), "127.0.0.1");
  EXPECT_EQ(dialog.AddressBoxAt(2)->toolTip(), "Loop");
  EXPECT_FALSE(dialog.AddressBoxAt(3)->isVisible());
}

// The address is refused before any connect, then the empty port is refused, each with its own
// message and focus. A valid entry reaches Connect. The address and port are stored even when
// Connect returns false, and the dialog stays open. A second OK with a successful Connect accepts
// it.
TEST(TFormPasswordNetwork, OkRefusesABadAddressAndStaysOpenUntilTheWaitSucceeds) {
  App();
  RecordedMessages messages;
  NetworkFixture net;
  TFormPassword dialog({6, true, false, "", "", "Ola", "Mr.X"}, 0, messages, nullptr, net.Hooks());
  dialog.show();
  ClickChoice(dialog.ClientChoice());
  dialog.AddressField()->setText("1.2.3");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "Incorrect IP-address!");
  EXPECT_EQ(dialog.focusWidget(), dialog.AddressField());
  EXPECT_TRUE(net.connects.empty());

  dialog.AddressField()->setText("127.0.0.1");
  dialog.PortField()->clear();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].Text, "Incorrect Port!");
  EXPECT_EQ(dialog.focusWidget(), dialog.PortField());

  QTest::keyClicks(dialog.PortField(), "4000");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);  // the wait dialog was cancelled
  ASSERT_EQ(net.connects.size(), 1u);
  EXPECT_EQ(net.connects[0],
            std::make_tuple(kClientRole, std::string("127.0.0.1"), std::string("4000")));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(net.address, "127.0.0.1");
  EXPECT_EQ(net.port, "4000");

  net.connectResult = true;
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Verdict().Admitted.PlayerName, "Ola                 ");
}

// The stored port comes from the settings file, where a hand-edited "abc" once ended the
// program at OK. It is refused like any bad port, and a typed one is taken.
TEST(TFormPasswordNetwork, OkRefusesAStoredPortThatIsNoNumber) {
  App();
  // Each stored value gets a fresh fixture and dialog, so messages and connects start empty.
  // Letters, 0, 70000 and a 20-digit overflow are all refused at OK without throwing.
  for (const char* stored : {"abc", "0", "70000", "12345678901234567890"}) {
    SCOPED_TRACE(stored);
    RecordedMessages messages;
    NetworkFixture net;
    net.port = stored;
    TFormPassword dialog({6, true, false, "", "", "Ola", "Mr.X"}, 0, messages, nullptr,
                         net.Hooks());
    dialog.show();
    EXPECT_EQ(dialog.PortField()->text().toStdString(), stored);
    EXPECT_NO_THROW(QTest::mouseClick(dialog.OkButton(), Qt::LeftButton));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, "Incorrect Port!");
    EXPECT_EQ(dialog.focusWidget(), dialog.PortField());
    EXPECT_TRUE(net.connects.empty());

    dialog.PortField()->setText("4000");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(net.connects.size(), 1u);
    EXPECT_EQ(std::get<2>(net.connects[0]), "4000");
  }
}

// The widgets Tab reaches from `from`, in order: every visible one that takes focus by Tab.
std::vector<QWidget*> TabStops(QWidget* from, std::size_t count) {
  // Walks the focus chain until it wraps back to `from` or `count` stops are found. It skips
  // widgets that do not take Tab focus or are hidden within the window.
  std::vector<QWidget*> stops;
  for (QWidget* w = from->nextInFocusChain(); w != from && stops.size() < count;
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window())) stops.push_back(w);
  return stops;
}

// Keys as a Qt user expects them: Escape cancels without asking for the password, Enter on a
// button presses that button, Enter in a field is OK.
TEST(TFormPassword, EscapeCancelsAndEnterOnAButtonPressesIt) {
  // Escape, and Enter on Cancel, reject without calling the lookup. Return in the field, or Return
  // and keypad Enter on OK, accept after one lookup. The password is right, so no message appears
  // in any case.
  App();
  const std::string line = BuildMemberLine("Anna", 1.5, 3, 40, EncodePassword("abc"));
  enum Focus { InPassword, OnOk, OnCancel };
  struct Case {
    const char* Name;
    Focus At;
    Qt::Key Key;
    QDialog::DialogCode Result;
    int Asked;
  };
  const Case cases[] = {
      {"escape in the field", InPassword, Qt::Key_Escape, QDialog::Rejected, 0},
      {"escape on ok", OnOk, Qt::Key_Escape, QDialog::Rejected, 0},
      {"enter in the field", InPassword, Qt::Key_Return, QDialog::Accepted, 1},
      {"enter on ok", OnOk, Qt::Key_Return, QDialog::Accepted, 1},
      {"keypad enter on ok", OnOk, Qt::Key_Enter, QDialog::Accepted, 1},
      {"enter on cancel", OnCancel, Qt::Key_Return, QDialog::Rejected, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordedMessages messages;
    int asked = 0;
    TFormPassword dialog({1, false, false, line, "", "", "Mr.X"}, 0, messages, [&](int) {
      ++asked;
      return std::optional<std::string>("abc  ");
    });
    dialog.show();
    QTest::keyClicks(dialog.PasswordField(), "abc");
    // Focus is placed explicitly so the key goes to the chosen widget, not to the field keyClicks
    // typed into.
    QWidget* target = c.At == OnOk       ? static_cast<QWidget*>(dialog.OkButton())
                      : c.At == OnCancel ? static_cast<QWidget*>(dialog.CancelButton())
                                         : dialog.PasswordField();
    target->setFocus();
    QTest::keyClick(target, c.Key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.Result);
    EXPECT_EQ(asked, c.Asked);
    EXPECT_TRUE(messages.shown.empty());
  }
}

// The name field is the start and so is not listed. Tab then passes through both passwords, the
// two role choices, the address and the port. The address button must be pressed first so the
// boxes are visible. From the second box, Tab reaches the third box, then OK and Cancel.
TEST(TFormPasswordNetwork, TabGoesDownTheDialogAndEndsOnTheButtons) {
  App();
  RecordedMessages messages;
  NetworkFixture net;
  TFormPassword dialog({6, true, false, "", "", "Ola", "Mr.X"}, 0, messages, nullptr, net.Hooks());
  dialog.show();
  QTest::mouseClick(dialog.AddressButton(), Qt::LeftButton);  // shows the address boxes
  const std::vector<QWidget*> expected{dialog.PasswordField(), dialog.RepeatField(),
                                       dialog.ServerChoice(),  dialog.ClientChoice(),
                                       dialog.AddressField(),  dialog.PortField()};
  EXPECT_EQ(TabStops(dialog.NameField(), expected.size()), expected);
  const std::vector<QWidget*> last{dialog.AddressBoxAt(2), dialog.OkButton(),
                                   dialog.CancelButton()};
  EXPECT_EQ(TabStops(dialog.AddressBoxAt(1), last.size()), last);
}

// The hooks are a predicate saying whether the client is waiting and a cancel callback. OK stays
// disabled for a client. A direct Timer1Timer call while the predicate is false changes nothing.
// Once it is true, the dialog's own timer switches the text within three seconds. Cancel calls the
// callback once and rejects.
TEST(TFormWait, TheClientSeesNoGamesAfterItsTimerAndCancelHandsBackTheSocket) {
  App();
  bool waiting = false;
  int cancelled = 0;
  TFormWait dialog(kClientRole, 0, {[&] { return waiting; }, [&] { ++cancelled; }});
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Please, wait...");
  EXPECT_EQ(dialog.FirstLine()->text(), "Expectation of game...");
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  EXPECT_TRUE(dialog.CancelButton()->isEnabled());
  dialog.Timer1Timer();
  EXPECT_EQ(dialog.FirstLine()->text(), "Expectation of game...");
  waiting = true;
  // The dialog's own one-second timer, not a direct call.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return dialog.FirstLine()->text() == "There are no accessible games"; }, 3000));
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

// Until PeerGreeted the second line is hidden. Afterwards Cancel is disabled and Escape is
// ignored, so only OK, which accepts without calling cancel, closes the dialog.
TEST(TFormWait, TheServerGetsOkOnlyOnceAClientGreeted) {
  App();
  int cancelled = 0;
  TFormWait dialog(kServerRole, 0, {[] { return false; }, [&] { ++cancelled; }});
  dialog.show();
  EXPECT_EQ(dialog.FirstLine()->text(), "Expectation of connection of other players...");
  EXPECT_FALSE(dialog.SecondLine()->isVisible());
  dialog.PeerGreeted();
  EXPECT_TRUE(dialog.SecondLine()->isVisible());
  EXPECT_EQ(dialog.SecondLine()->text(), "The second player was connected...");
  EXPECT_FALSE(dialog.CancelButton()->isEnabled());
  QTest::keyClick(&dialog, Qt::Key_Escape);  // the peer is in: no way back
  EXPECT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cancelled, 0);
}

// A null cancel callback is passed here. Return is ignored while OK is disabled and accepts once
// PeerGreeted enables it.
TEST(TFormWait, EnterTakesTheConnectionOnlyOnceOkMayBePressed) {
  App();
  TFormWait dialog(kServerRole, 0, {[] { return false; }, nullptr});
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);  // nobody to take yet
  EXPECT_TRUE(dialog.isVisible());
  dialog.PeerGreeted();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The cast relies on both buttons being TQelCardsButton. The rendered Cancel button is compared
// before and after SetNewButtons(true) to show that the look really changes.
TEST(TFormWait, ItsButtonsTakeTheNewButtonsLook) {
  App();
  TFormWait dialog(kServerRole, 0, {[] { return false; }, nullptr});
  dialog.show();
  const QImage classic = dialog.CancelButton()->grab().toImage();
  dialog.SetNewButtons(true);
  for (QPushButton* b : {dialog.OkButton(), dialog.CancelButton()})
    EXPECT_TRUE(static_cast<TQelCardsButton*>(b)->Nata());
  EXPECT_NE(dialog.CancelButton()->grab().toImage(), classic);
}

// A client dialog accepts directly on GreetingCompleted, with no button pressed.
TEST(TFormWait, AClientClosesWithSuccessOnItsCompletedGreeting) {
  App();
  TFormWait dialog(kClientRole, 0, {[] { return true; }, nullptr});
  dialog.show();
  dialog.GreetingCompleted();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarnel
