// The chat window driven as people drive it, two of them on one real club server: typing and Enter,
// the refresh picture and its 15-second timer, the two options and the Passport, and the server
// going away.
#include <gtest/gtest.h>

#include <signal.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "build_folders.h"
#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "offscreen_app.h"
#include "online/http_club_transport.h"
#include "online/windows/t_form_chat.h"
#include "platform/file_system.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// One person's program: its own folder (so its own chat file above it), settings with a
// Passport, and the run's chat state.
struct ChatClient {
  ChatClient(const fs::path& root, const std::string& nick, const std::string& city,
             HttpClubTransport& wire, const ClubAddresses& addresses)
      : folder(root / nick / "Tarnel"), context{files, folder, wire, addresses} {
    fs::create_directories(folder);
    settings.LanguageIndex = kEnglish;
    settings.PassportNick = nick;
    settings.PassportCity = city;
    settings.PassportCountry = "1-007";
    settings.PassportSex = "W";
  }

  // The window as OpenChat opens it, shown and looked at.
  std::unique_ptr<TFormChat> Open(bool purple = false) {
    settings.PurpleDialogs = purple;
    const std::optional<int> before = OpenChat(state, context);
    EXPECT_TRUE(before.has_value());
    ChatWindowHooks hooks;
    hooks.Messages = &messages;
    hooks.EditPassport = [this](QWidget*) {
      ++passportEdits;
      if (editPassport) editPassport(settings);
    };
    auto window = std::make_unique<TFormChat>(state, context, before.value_or(0), settings,
                                              ResourceLocator{build::ProgramFolder()}, hooks);
    window->show();
    return window;
  }

  // Keys for what a keyboard types as keys; the rest as an input method hands it over.
  static void Type(TFormChat& window, const QString& text) {
    bool ascii = true;
    for (QChar c : text)
      ascii = ascii && c.unicode() < 0x80;
    if (ascii)
      QTest::keyClicks(window.Edit(), text);
    else
      window.Edit()->insert(text);
    QTest::keyClick(window.Edit(), Qt::Key_Return);
  }

  ChatOptions File() const {
    return ParseChatFile(
        PosixFileSystem().ReadFile(ChatFilePath(folder), 4096, Oversize::kRefuse).Bytes);
  }

  fs::path folder;
  PosixFileSystem files;
  ChatNewsContext context;
  Settings settings;
  ChatNewsState state;
  RecordedMessages messages;
  int passportEdits = 0;
  std::function<void(Settings&)> editPassport;
};

// The "new" mark, red, stands at the start of a line of a band.
bool MarkedNew(const TFormChat& window, int band, bool textLine) {
  const int top = TFormChat::BandRect(band).top() + (textLine ? 26 : 4);
  int red = 0;
  for (int y = top; y < top + 22; ++y)
    for (int x = 0; x < 40; ++x) {
      const QColor c = window.Picture().pixelColor(x, y);
      if (c.red() > 170 && c.green() < 110 && c.blue() < 110) ++red;
    }
  return red > 150;
}

class ChatWindow : public ::testing::Test {
 protected:
  void SetUp() override { testing::OffscreenApp(); }

  TempFolder folder;
  test::ClubServerProcess server{folder / "club"};
  ClubAddresses addresses = ClubAddressesFor(server.Base());
  HttpClubTransport wire;
};

TEST_F(ChatWindow, TwoPeopleSeeEachOthersMessagesWithTheirSpacesAndTheNewMarks) {
  ChatClient ann(folder.path(), "Ann", "Oslo", wire, addresses);
  ChatClient bob(folder.path(), "Bob", "Reno", wire, addresses);

  std::unique_ptr<TFormChat> annWindow = ann.Open();
  ASSERT_TRUE(annWindow->ListRead());
  EXPECT_TRUE(annWindow->Lines().empty());
  ASSERT_TRUE(annWindow->Edit()->isEnabled());
  ChatClient::Type(*annWindow, "hello there");
  EXPECT_TRUE(ann.messages.shown.empty());
  EXPECT_EQ(annWindow->Edit()->text(), "");
  EXPECT_FALSE(annWindow->Edit()->isEnabled()) << "one message per turn of the timer";
  EXPECT_FALSE(annWindow->RefreshShown());
  ASSERT_EQ(annWindow->Lines().size(), 1u);
  EXPECT_EQ(annWindow->Lines()[0].Number, "1.");
  EXPECT_EQ(annWindow->Lines()[0].Text, "hello there");
  const std::string heading = annWindow->Lines()[0].Heading;
  EXPECT_TRUE(heading.starts_with("Oslo : ")) << heading;
  EXPECT_TRUE(heading.ends_with(" 5.7f : Ann")) << heading;
  EXPECT_NE(heading.find(" Tarnel "), std::string::npos) << "the stamp ends with the title";
  EXPECT_EQ(ann.File().LastSeen, 1);

  // Bob reads the newest at the bottom and answers with signs the wire cannot carry.
  bob.state.Options.NewestAtBottom = true;
  SaveChatFile(bob.files, ChatFilePath(bob.folder), bob.state.Options);
  std::unique_ptr<TFormChat> bobWindow = bob.Open(true);
  EXPECT_EQ(bobWindow->Look(), DialogLook::Purple);
  EXPECT_TRUE(bobWindow->BottomBox()->isChecked());
  ASSERT_EQ(bobWindow->Lines().size(), 1u);
  EXPECT_EQ(bobWindow->Lines()[0].Band, 10);
  ChatClient::Type(*bobWindow, QString::fromUtf8("a#b & c \xD0\xBF\xD1\x80\xD0\xB8"));  // при
  ASSERT_EQ(bobWindow->Lines().size(), 2u);
  EXPECT_EQ(bobWindow->Lines()[0].Band, 10);
  EXPECT_EQ(bobWindow->Lines()[0].Number, "2.");
  EXPECT_EQ(Cp1251ToUtf8(bobWindow->Lines()[0].Text), "a b   c при");
  EXPECT_EQ(bobWindow->Lines()[1].Band, 9);

  // Ann's refresh brings Bob's answer on top, marked new on both its lines; her own is not.
  annWindow->Timer1Timer();
  EXPECT_TRUE(annWindow->RefreshShown());
  EXPECT_TRUE(annWindow->Edit()->isEnabled());
  QTest::mouseClick(annWindow->RefreshPicture(), Qt::LeftButton);
  EXPECT_FALSE(annWindow->RefreshShown());
  EXPECT_FALSE(annWindow->RefreshPicture()->isVisible());
  ASSERT_EQ(annWindow->Lines().size(), 2u);
  EXPECT_EQ(annWindow->Lines()[0].Band, 1);
  EXPECT_TRUE(annWindow->Lines()[0].Heading.ends_with(": Bob"));
  EXPECT_TRUE(annWindow->Lines()[0].New);
  EXPECT_TRUE(MarkedNew(*annWindow, 1, false));
  EXPECT_TRUE(MarkedNew(*annWindow, 1, true));
  EXPECT_FALSE(annWindow->Lines()[1].New);
  EXPECT_FALSE(MarkedNew(*annWindow, 2, false));
  // A second click before the timer's next turn reads nothing.
  bobWindow->Timer1Timer();
  ChatClient::Type(*bobWindow, "three");
  annWindow->RefreshClick();
  EXPECT_EQ(annWindow->Lines().size(), 2u);
  // The timer's own turn brings the picture back.
  EXPECT_EQ(annWindow->Timer1().interval(), TFormChat::kRefreshSeconds * 1000);
  EXPECT_TRUE(annWindow->Timer1().isActive());
  annWindow->Timer1().setInterval(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return annWindow->RefreshShown(); }));
  annWindow->RefreshClick();
  EXPECT_EQ(annWindow->Lines().size(), 3u);
}

TEST_F(ChatWindow, TheOptionsGoToTheChatFileAndTheBottomBoxRestsUntilTheTimer) {
  ChatClient ann(folder.path(), "Ann", "Oslo", wire, addresses);
  std::unique_ptr<TFormChat> window = ann.Open();
  ChatClient::Type(*window, "one");
  window->Timer1Timer();
  ChatClient::Type(*window, "two");
  ASSERT_EQ(window->Lines().size(), 2u);
  EXPECT_EQ(window->Lines()[0].Band, 1);

  QTest::mouseClick(window->BottomBox(), Qt::LeftButton, {}, QPoint(8, 11));
  EXPECT_TRUE(ann.File().NewestAtBottom);
  EXPECT_EQ(ann.File().LastSeen, 2);
  EXPECT_EQ(window->Lines()[0].Band, 10) << "redrawn at once";
  EXPECT_FALSE(window->BottomBox()->isEnabled());
  window->Timer1Timer();
  EXPECT_TRUE(window->BottomBox()->isEnabled());

  QTest::mouseClick(window->OpenBox(), Qt::LeftButton, {}, QPoint(8, 11));
  EXPECT_TRUE(ann.File().OpenOnNew);
  EXPECT_TRUE(ann.state.Options.OpenOnNew);
  QTest::mouseClick(window->OpenBox(), Qt::LeftButton, {}, QPoint(8, 11));
  EXPECT_FALSE(ann.File().OpenOnNew);
}

TEST_F(ChatWindow, OnlyAUsablePassportMayWriteAndAGoneServerShowsNoConnect) {
  ChatClient ann(folder.path(), "Ann", "Oslo", wire, addresses);
  ann.settings.PassportCity = "";  // red: no message under it
  std::unique_ptr<TFormChat> window = ann.Open();
  EXPECT_FALSE(window->Edit()->isEnabled());
  EXPECT_FALSE(window->SendButton()->isEnabled());
  ann.editPassport = [](Settings& s) { s.PassportCity = "Oslo"; };
  QTest::mouseClick(window->PassportButton(), Qt::LeftButton);
  EXPECT_EQ(ann.passportEdits, 1);
  EXPECT_TRUE(window->Edit()->isEnabled());
  EXPECT_EQ(window->Edit()->maxLength(), kChatMessageMaxLength);
  // Enter on an empty edit sends nothing.
  ChatClient::Type(*window, "");
  EXPECT_TRUE(window->Lines().empty());
  EXPECT_TRUE(ann.messages.shown.empty());

  server.Stop(SIGTERM);
  window->Timer1Timer();
  window->RefreshClick();
  EXPECT_FALSE(window->ListRead());
  EXPECT_TRUE(window->Lines().empty());
  ChatClient::Type(*window, "anyone?");
  ASSERT_EQ(ann.messages.shown.size(), 1u);
  EXPECT_EQ(ann.messages.shown[0].Text, QWord(rows::kCantSendMessage, kEnglish));
  EXPECT_EQ(window->Edit()->text(), "anyone?") << "the text waits for another try";
  EXPECT_TRUE(window->Edit()->isEnabled());

  // A window opened on a gone server says so at once.
  std::unique_ptr<TFormChat> later = ann.Open();
  EXPECT_FALSE(later->ListRead());
}

}  // namespace
}  // namespace tarnel
