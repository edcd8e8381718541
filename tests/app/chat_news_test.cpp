// The chat and news in the real window against a real club server: the checks after a game and on
// the calendar timer, the sirens and the shelf they raise, what a click on them opens, the chat
// window opening by itself, the paused chat and the club's announcement at start-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QUrl>
#include <algorithm>

#include "app/chat_news_seat.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "club/address_cipher.h"
#include "online/chat_news.h"
#include "online/http_club_transport.h"
#include "online/windows/t_form_chat.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "server/club_server_process.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

// Fixture for one client window talking to a local club server. The program folder is "Tarnel"
// inside a throw-away folder, so its parent holds this test's chat file ("../QelChatQel.ini") and
// the server's "club" folder. Call StartServer before Start, because Start reads `server`. Post
// writes from a second client kept in `other_`, so our own seen-state is untouched.
class ChatNews : public ::testing::Test {
 protected:
  // The default news_number of 5 is the value the first test expects in the news file once the
  // news is opened. `addresses` comes from the server's base, so the URLs under test point at this
  // server.
  void StartServer(const std::string& config = "news_number = 5\n") {
    testing::App();
    server =
        std::make_unique<test::ClubServerProcess>(folder.path().parent_path() / "club", config);
    addresses = ClubAddressesFor(server->Base());
  }

  // Settings are written before the form is built, so they are in place when it starts; animations
  // are off. The hooks only record: opened URLs, announcements and dialog class names.
  TForm1& Start(int windowMode = kSmallWindowMode) {
    Settings settings;
    settings.WindowMode = windowMode;
    settings.AnimationsOn = false;
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = testing::TestServices(folder, messages, cues, files);
    services.ClubServer = server->Base();
    // Records the URL instead of opening a browser.
    services.OpenUrl = [this](const QUrl& url) {
      opened.push_back(url.toString().toStdString());
      return true;
    };
    services.Attention = [this](const QString& a, const QString& b, const QString& link) {
      attentions.push_back({a, b, link});
    };
    // "New Player" admits a newcomer at once.
    services.RunPlayerDialog = [](const PlayerDialogInput& input,
                                  std::optional<std::string>&) -> std::optional<Admission> {
      return ConfirmPlayerDialog(input, {"Vera", "1", "1"}, {}).Admitted;
    };
    // Every dialog is rejected at once. A chat window first goes to `inChat`, so a test can act
    // while the chat counts as open.
    services.RunDialog = [this](QDialog& dialog) {
      // The recorded name is namespaced, as in "tarnel::TFormChat".
      dialogs.push_back(dialog.metaObject()->className());
      if (auto* chat = qobject_cast<TFormChat*>(&dialog); chat && inChat) inChat(*chat);
      return int(QDialog::Rejected);
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    return *form;
  }

  // Another person writes in the chat.
  void Post(const std::string& text) {
    // A fresh ChatNewsState and a separate folder make the sender a different client from the
    // window under test. A failed ASSERT here returns from this helper only.
    ChatNewsState other;
    const ChatNewsContext context{files, other_.path() / "Tarnel", wire, addresses};
    const Passport bob{.Nick = "Bob", .Country = "1-007", .City = "Reno", .Sex = 'M'};
    ASSERT_TRUE(
        SendMessage(other, context, bob, text, ChatStamp("10:00", "1.2.26", "Tarnel")).Sent);
  }

  // Calls the calendar timer's handler directly, so n ticks take no real time.
  void Ticks(TForm1& window, int n) {
    for (int i = 0; i < n; ++i)
      window.ChatNews().TimerCalTimer();
  }

  int Count(const std::string& cue) const {
    return static_cast<int>(std::count(cues.played.begin(), cues.played.end(), cue));
  }

  struct Attention {
    QString Line1, Line2, Link;
  };
  ProgramFolder folder{"Tarnel"};
  // Home of the second client that Post writes from.
  testing::TempFolder other_;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  HttpClubTransport wire;
  std::unique_ptr<test::ClubServerProcess> server;
  ClubAddresses addresses;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> opened;
  std::vector<Attention> attentions;
  std::vector<std::string> dialogs;
  // Run inside RunDialog while a chat window is up; empty means do nothing.
  std::function<void(TFormChat&)> inChat;
};

TEST_F(ChatNews, TheTimersChecksRaiseTheSirensAndAClickOpensWhatTheyAnnounce) {
  StartServer();
  Post("first");  // a first start has seen message 1
  Post("second");
  TForm1& window = Start();
  ChatNewsSeat& seat = window.ChatNews();
  EXPECT_FALSE(seat.Places().Shelf);
  EXPECT_FALSE(seat.NewsSiren().isVisible()) << "nothing is checked before the first tick";
  EXPECT_FALSE(seat.ChatSiren().isVisible());
  EXPECT_FALSE(seat.Shelf().isVisible());

  // The news is checked on tick kNewsCheckTicks, so one tick earlier nothing shows.
  Ticks(window, ChatNewsSeat::kNewsCheckTicks - 1);
  EXPECT_FALSE(seat.NewsSiren().isVisible());
  Ticks(window, 1);
  EXPECT_TRUE(seat.NewsSiren().isVisible());
  EXPECT_EQ(seat.NewsSiren().toolTip(), QWord(rows::kQelNews, kEnglish));
  EXPECT_FALSE(seat.ChatSiren().isVisible()) << "the chat is checked every 90th tick only";
  // Brings the total to kChatCheckTicks, the first chat check; it rings once.
  Ticks(window, ChatNewsSeat::kChatCheckTicks - ChatNewsSeat::kNewsCheckTicks);
  EXPECT_TRUE(seat.ChatSiren().isVisible());
  EXPECT_EQ(seat.ChatSiren().toolTip(), QWord(rows::kQelChat, kEnglish));
  EXPECT_EQ(Count("WToMenK"), 1);
  EXPECT_TRUE(dialogs.empty()) << "the window opens by itself only with its option";

  // The siren shows the wall under it and the siren's picture over it.
  const QImage& siren = seat.ChatSiren().Surface();
  // A centre pixel that differs from the corner shows the siren's picture was drawn over the wall.
  EXPECT_NE(siren.pixel(siren.width() / 2, siren.height() / 2), siren.pixel(0, 0));

  QTest::mouseClick(&seat.NewsSiren(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(opened.size(), 1u);
  // The news URL is the server's news address run through AddressCipher with the news key.
  EXPECT_EQ(opened[0], AddressCipher(addresses.NewsAddress, kNewsAddressKey));
  EXPECT_FALSE(seat.NewsSiren().isVisible());
  // Opening stores the server's news number, so a later check finds nothing new.
  EXPECT_EQ(ReadNewsFile(files, NewsFilePath(folder.path())), 5);
  Ticks(window, ChatNewsSeat::kNewsCheckTicks);
  EXPECT_FALSE(seat.NewsSiren().isVisible()) << "the news opened stays seen";

  QTest::mouseClick(&seat.ChatSiren(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(dialogs, std::vector<std::string>{"tarnel::TFormChat"});
  EXPECT_FALSE(seat.ChatSiren().isVisible());
  // The chat file beside the program folder now marks both posted messages as seen.
  EXPECT_EQ(ParseChatFile(folder.Read("../QelChatQel.ini")).LastSeen, 2);
  EXPECT_GE(Count("WOpenFo"), 2);
}

// Window mode 5 lays the seat out with a shelf, where pictures stand in for the sirens.
TEST_F(ChatNews, TheLargeWindowsShelfShowsWhatIsPendingAfterAGame) {
  StartServer();
  Post("first");
  Post("second");
  TForm1& window = Start(5);
  ChatNewsSeat& seat = window.ChatNews();
  EXPECT_TRUE(seat.Places().Shelf);
  EXPECT_TRUE(seat.Shelf().isVisible());
  EXPECT_FALSE(seat.NewsIcon().isVisible());
  EXPECT_FALSE(seat.ChatIcon().isVisible());
  EXPECT_FALSE(seat.NewsSiren().isVisible());

  // Back in the menu after a game, both checks run at once.
  window.ReturnToMenu();
  EXPECT_TRUE(seat.NewsIcon().isVisible());
  EXPECT_TRUE(seat.ChatIcon().isVisible());
  EXPECT_FALSE(seat.ChatSiren().isVisible());
  EXPECT_EQ(Count("WToMenK"), 0);

  // The chat read in the window clears its picture; the news stays until it is opened.
  QTest::mouseClick(&seat.ChatIcon(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(seat.ChatIcon().isVisible());
  EXPECT_TRUE(seat.NewsIcon().isVisible());
  window.ReturnToMenu();
  EXPECT_FALSE(seat.ChatIcon().isVisible());
  EXPECT_TRUE(seat.NewsIcon().isVisible());
  QTest::mouseClick(&seat.NewsIcon(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(seat.NewsIcon().isVisible());
  EXPECT_TRUE(seat.Shelf().isVisible());
}

TEST_F(ChatNews, WithItsOptionTheChatOpensByItselfOnceAndNotOverItself) {
  StartServer("news_number = 0\n");
  folder.Write("../QelChatQel.ini", "1\r\n0\r\n1\r\n");  // open on a new message
  TForm1& window = Start();
  ChatNewsSeat& seat = window.ChatNews();

  // Opened from the menu item with nothing new: a message arriving meanwhile only rings.
  inChat = [&](TFormChat&) {
    EXPECT_TRUE(seat.ChatWindowOpen());
    Post("first");
    Post("while open");
    Ticks(window, ChatNewsSeat::kChatCheckTicks);
  };
  // The last popup action is the chat item.
  window.Popup()->actions().back()->trigger();  // MChat
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(Count("WToMenK"), 1);
  EXPECT_FALSE(seat.ChatWindowOpen());

  // Closed again, the next message opens it by itself, once.
  inChat = nullptr;
  EXPECT_FALSE(seat.ChatSiren().isVisible());
  Post("after");
  Ticks(window, ChatNewsSeat::kChatCheckTicks);
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(Count("WToMenK"), 2);
  EXPECT_FALSE(seat.ChatSiren().isVisible());
  EXPECT_FALSE(seat.NewsSiren().isVisible()) << "news number 0 never raises the siren";
  // With no newer message, a further check opens nothing: the count stays at 2.
  Ticks(window, ChatNewsSeat::kChatCheckTicks);
  EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(ChatNews, DuringAGameANewMessageOnlyRingsAndTheSirenWaitsForTheMenu) {
  StartServer("news_number = 0\n");
  folder.Write("../QelChatQel.ini", "1\r\n0\r\n1\r\n");  // open on a new message
  TForm1& window = Start();
  // Starts a game, so the check below runs during play.
  window.Button6Click();
  ASSERT_TRUE(window.Session().screen.GameActive());
  Post("first");
  Post("during the game");
  Ticks(window, ChatNewsSeat::kChatCheckTicks);
  EXPECT_EQ(Count("WToMenK"), 1);
  // The message is kept pending; neither a dialog nor a siren appears until the menu shows.
  EXPECT_TRUE(window.ChatNews().State().ChatPending);
  EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "tarnel::TFormChat"), 0);
  EXPECT_FALSE(window.ChatNews().ChatSiren().isVisible());

  // Leaving the game for the menu shows it.
  messages.answers.push_back(true);
  window.QuitClick();
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_TRUE(window.ChatNews().ChatSiren().isVisible());
  EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "tarnel::TFormChat"), 0);
}

TEST_F(ChatNews, APausedChatSaysSoAndTheAnnouncementShowsOnceAtStartUp) {
  // The announcement fields are separated by '#'. The leading Y lets it show; then come two text
  // lines and a link.
  StartServer(
      "pause_chat = yes\nannouncement = Y#Hello players#New tables are open#"
      "http://127.0.0.1/tables#0#\n");
  TForm1& window = Start();
  ASSERT_EQ(attentions.size(), 1u);
  EXPECT_EQ(attentions[0].Line1, "Hello players");
  EXPECT_EQ(attentions[0].Line2, "New tables are open");
  EXPECT_EQ(attentions[0].Link, "http://127.0.0.1/tables");
  window.ReturnToMenu();
  // Running start-up again does not repeat the announcement, so the count stays at one.
  window.ChatNews().StartUp();
  EXPECT_EQ(attentions.size(), 1u);

  // With the chat paused, opening it shows the kChatUnavailable message instead of a dialog.
  window.ChatNews().OpenChat();
  EXPECT_TRUE(dialogs.empty());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().Text, QWord(rows::kChatUnavailable, kEnglish));
}

TEST_F(ChatNews, AnAnnouncementWithoutItsFlagIsNotShown) {
  // The same announcement with flag N raises nothing.
  StartServer("announcement = N#Hello players#New tables are open#http://127.0.0.1/#0#\n");
  Start();
  EXPECT_TRUE(attentions.empty());
}

}  // namespace
}  // namespace tarnel
