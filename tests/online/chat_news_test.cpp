// The chat and news without their windows: the message text on the wire and on screen, the two
// state files, the checks, opening and sending, against a board kept in the test.
#include "online/chat_news.h"

#include <gtest/gtest.h>

#include "club/address_cipher.h"
#include "club/club_wire.h"
#include "platform/file_system_test_support.h"

namespace tarnel {
namespace {

using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The cases pin how the text is changed. ChatWireText turns each refused character into exactly
// one underscore, so the wire text keeps the typed length: the six characters of the fifth case
// give the six of "_5__x_". ShownChatText then turns every underscore into a space. A typed
// underscore therefore comes back as a space too, as the third case shows.
TEST(ChatText, OnlyLettersDigitsAndAFewSignsGoOutAndUnderscoresComeBackAsSpaces) {
  struct Case {
    std::string Typed, Wire, Shown;
  };
  const Case cases[] = {
      {"hello world", "hello_world", "hello world"},
      {"a#b&c$d*e", "a_b_c_d_e", "a b c d e"},  // each would break the request or the record
      {"ok!(yes),-.@_", "ok!(yes),-.@_", "ok!(yes),-.@ "},
      {"\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8", "\xCF\xF0\xE8\xE2\xE5\xF2_\xA8\xB8",
       "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8"},  // Привет Ёё
      {"\xB9"
       "5 \xAB"
       "x\xBB",
       "_5__x_", " 5  x "},  // №, « and » are no letters
      {"a:b?c/d\te", "a_b_c_d_e", "a b c d e"},
  };
  // The shown form is checked on the wire form and not on the typed text, so the round trip covers
  // exactly what the board would store.
  for (const Case& c : cases) {
    EXPECT_EQ(ChatWireText(c.Typed), c.Wire) << c.Typed;
    EXPECT_EQ(ShownChatText(ChatWireText(c.Typed)), c.Shown) << c.Typed;
  }
  // The expected stamp joins time, date and name with underscores and treats each part like chat
  // text. In "Tarnel & Co", the space, the ampersand and the second space each become one
  // underscore, which gives "Tarnel___Co".
  EXPECT_EQ(ChatStamp("12:30 PM", "01.02.2024", "Tarnel & Co"), "12:30_PM_01.02.2024_Tarnel___Co");
}

// The cases read the file as three lines: last seen number, newest-at-bottom flag, open-on-new
// flag. Both "\r\n" and "\n" end a line, and the last line may lack one. A first line that is not
// a number gives 0 while the flags are still read. Missing lines give 0 and false. In these cases
// only "1" reads as true, since "yes" and "2" give false.
TEST(ChatFiles, TheChatFileReadsLeniently) {
  struct Case {
    std::string Bytes;
    int LastSeen;
    bool Bottom, Open;
  };
  const Case cases[] = {
      {"7\r\n1\r\n1\r\n", 7, true, true},
      {"7\n0\n1", 7, false, true},
      {"seven\r\n1\r\n0\r\n", 0, true, false},
      {"", 0, false, false},
      {"12\r\n", 12, false, false},
      {"3\r\nyes\r\n2\r\n", 3, false, false},
  };
  for (const Case& c : cases) {
    const ChatOptions o = ParseChatFile(c.Bytes);
    EXPECT_EQ(o.LastSeen, c.LastSeen) << c.Bytes;
    EXPECT_EQ(o.NewestAtBottom, c.Bottom) << c.Bytes;
    EXPECT_EQ(o.OpenOnNew, c.Open) << c.Bytes;
    // Writing the parsed options back with ChatFileText and reading them again must give the same
    // number.
    EXPECT_EQ(ParseChatFile(ChatFileText(o)).LastSeen, o.LastSeen);
  }
}

// The chat and news files sit in the parent of the "Tarnel" path. This holds whether the path ends
// in a separator (program / "") or not.
TEST(ChatFiles, AFirstStartCreatesTheChatFileBesideTheUserFile) {
  TempFolder folder;
  FaultyFileSystem files;
  const std::filesystem::path program = folder / "Tarnel";
  const std::filesystem::path chat = ChatFilePath(program / "");
  EXPECT_EQ(chat, folder / "QelChatQel.ini");
  EXPECT_EQ(NewsFilePath(program), folder / "QelNewsQel.ini");

  // With no file there yet, ReadChatFile takes 1 as the last seen number and writes the three
  // default lines.
  const ChatOptions first = ReadChatFile(files, chat);
  EXPECT_EQ(first.LastSeen, 1);
  EXPECT_EQ(ReadBytes(chat), "1\r\n0\r\n0\r\n");

  // One that cannot be read is not overwritten.
  WriteBytes(chat, "9\r\n1\r\n1\r\n");
  // FaultyFileSystem makes this path unreadable. The read then falls back to the first-start value
  // 1 but leaves the bytes already on disk in place.
  files.Unreadable.insert(chat);
  EXPECT_EQ(ReadChatFile(files, chat).LastSeen, 1);
  EXPECT_EQ(ReadBytes(chat), "9\r\n1\r\n1\r\n");

  const std::filesystem::path news = NewsFilePath(program);
  // ReadNewsFile gives 0 both for a missing file and for a first line that is not a number. The
  // number saved with SaveNewsFile reads back unchanged.
  EXPECT_EQ(ReadNewsFile(files, news), 0);
  WriteBytes(news, "x\r\n");
  EXPECT_EQ(ReadNewsFile(files, news), 0);
  ASSERT_TRUE(SaveNewsFile(files, news, 42));
  EXPECT_EQ(ReadNewsFile(files, news), 42);
}

// The number is taken from at most five characters after "QelNews". "12345678" gives 12345, and a
// lone "7" at the end still gives 7. Letters or a leading space give 0, as does a document without
// the key.
TEST(ChatFiles, TheNewsNumberIsTheFiveCharactersAfterTheKey) {
  struct Case {
    std::string Document;
    int Number;
  };
  const Case cases[] = {
      {"QelNews00012\n", 12},   {"<html>news QelNews12345678</html>", 12345},
      {"QelNews00007", 7},      {"QelNews7", 7},
      {"QelNewsabcde", 0},      {"QelNews 0012", 0},
      {"no key here 00012", 0}, {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewsNumberOf(c.Document), c.Number) << c.Document;
}

// The boards script and the news document kept in memory: board 100 answers newest first.
class ChatBoardTransport : public ClubTransport {
 public:
  // One stored chat message, holding the fields that PostText takes from a send and that
  // PostFields writes back.
  struct Message {
    int Number;
    std::string Nick, Stamp, Text;
  };
  // Newest first: the fixture and PostText both insert at the front.
  std::vector<Message> Messages;
  std::optional<std::string> NewsDocument;
  // Down fails every call: sends, board reads and the news fetch.
  bool Down = false;
  // WritesFail fails only PostText, so reads still work. This lets a test tell a refused write
  // from an unreachable board.
  bool WritesFail = false;
  // Holds the last value given to SetReadTimeout. It starts at zero so a test can see that a check
  // set it.
  std::chrono::milliseconds Timeout{0};
  // Holds each body PostText accepted, in order. A refused send records nothing here.
  std::vector<std::string> Writes;

  // The failure check comes before anything is recorded, so a failed send leaves both Writes and
  // Messages as they were. On success the fields score, nick, R9 and R10 become a new first
  // message, and the answer is "$1".
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    if (Down || WritesFail) return std::nullopt;
    Writes.emplace_back(body);
    Message m;
    // std::stoi throws when score is not a number, which would fail the test.
    m.Number = std::stoi(Value(body, "score"));
    m.Nick = Value(body, "nick");
    m.Stamp = Value(body, "R9");
    m.Text = Value(body, "R10");
    Messages.insert(Messages.begin(), m);
    return "$1";
  }
  // Answers a board read only for "gid=100". It writes one record per message, newest first:
  // fields separated by spaces, with fixed filler for country, city "Oslo", sex W and "5.7f", each
  // record closed by '*'.
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    if (Down) return std::nullopt;
    EXPECT_EQ(lines, "gid=100");
    std::string reply;
    for (const Message& m : Messages)
      reply += "$1 1 " + std::to_string(m.Number) + " " + m.Nick + " 1-001 Oslo W 5.7f " + m.Stamp +
               " " + m.Text + "*";
    return reply;
  }
  // Serves the news document. It returns nothing while Down or while no document is set.
  std::optional<std::string> Get(const std::string&) override {
    return Down ? std::nullopt : NewsDocument;
  }
  // Photo uploads are always refused here; no test in this file uploads one.
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }
  void SetReadTimeout(std::chrono::milliseconds timeout) override { Timeout = timeout; }

 private:
  // Finds "&name=" in an '&'-separated body. If that is missing, the field is taken to be the
  // first one, starting just after "name=". Example: in "gid=100&nick=Ann&city=..." the "&nick="
  // is at 7, so the value starts at 7 + 4 + 2 = 13 and reads "Ann". For the last field, find('&')
  // gives npos and the value runs to the end.
  static std::string Value(std::string_view body, const std::string& name) {
    const std::size_t at = body.find("&" + name + "=");
    const std::size_t from = at == std::string_view::npos ? name.size() + 1 : at + name.size() + 2;
    std::string value(body.substr(from, body.find('&', from) - from));
    // A send body ends with '*' after R10. Dropping it makes the stored Text match the wire text.
    if (!value.empty() && value.back() == '*') value.pop_back();
    return value;
  }
};

// The folder "Tarnel" serves as the program path, so the state files land in the temp folder
// itself. The three front inserts leave Bob's messages ordered 3, 2, 1.
class ChatAndNews : public ::testing::Test {
 protected:
  // The transport ignores the URLs it is given, so the address here only has to build a valid
  // ClubAddresses.
  ChatAndNews() : addresses(ClubAddressesFor("http://127.0.0.1:9")) {
    std::filesystem::create_directories(folder / "Tarnel");
    for (int n = 1; n <= 3; ++n)
      board.Messages.insert(board.Messages.begin(), {n, "Bob", "10:00_01.02.2024_Tarnel", "hi"});
  }
  // A context is built anew for each call, so a flag changed on board or addresses is seen by the
  // next call.
  ChatNewsContext Context() { return {files, folder / "Tarnel", board, addresses}; }

  TempFolder folder;
  FaultyFileSystem files;
  ChatBoardTransport board;
  ClubAddresses addresses;
  // Carries what a check found into the next open or send: newest and seen numbers, options and
  // news state.
  ChatNewsState state;
};

TEST_F(ChatAndNews, OpeningTheChatMarksTheNewestSeenAndKeepsTheNumberSeenBefore) {
  // With no file the seen number is 1, and the board's newest is 3, so the check reports new
  // messages.
  EXPECT_TRUE(CheckChat(state, Context()));  // first start: 1 seen, 3 on the server
  EXPECT_EQ(board.Timeout, kBoardReadTimeout);
  EXPECT_EQ(state.ChatNewest, 3);
  EXPECT_EQ(state.ChatSeen, 1);
  // OpenChat returns the number seen before opening (1). It writes the newest, 3, as seen and
  // keeps both flags at 0, so the next check finds nothing new.
  EXPECT_EQ(OpenChat(state, Context()), std::optional<int>(1));
  EXPECT_EQ(ReadBytes(folder / "QelChatQel.ini"), "3\r\n0\r\n0\r\n");
  EXPECT_FALSE(CheckChat(state, Context()));

  // A check that cannot reach the chat does not make seen messages new again.
  board.Down = true;
  // A failed check sets ChatNewest to 0. Opening still returns and keeps 3 instead of writing 0.
  EXPECT_FALSE(CheckChat(state, Context()));
  EXPECT_EQ(state.ChatNewest, 0);
  EXPECT_EQ(OpenChat(state, Context()), std::optional<int>(3));
  EXPECT_EQ(ParseChatFile(ReadBytes(folder / "QelChatQel.ini")).LastSeen, 3);

  addresses.ChatEnabled = false;
  // With chat turned off in the addresses, OpenChat opens nothing.
  EXPECT_EQ(OpenChat(state, Context()), std::nullopt);
}

TEST_F(ChatAndNews, OpeningBeforeAnyCheckKeepsTheFilesSeenNumberAndOptions) {
  // The chat opened from the menu before the first check of the run.
  WriteBytes(folder / "QelChatQel.ini", "2\r\n1\r\n1\r\n");
  // Without a check, opening takes the number and both flags from the file. It writes them back
  // unchanged and loads the flags into state.Options.
  EXPECT_EQ(OpenChat(state, Context()), std::optional<int>(2));
  const ChatOptions kept = ParseChatFile(ReadBytes(folder / "QelChatQel.ini"));
  EXPECT_EQ(kept.LastSeen, 2);
  EXPECT_TRUE(kept.NewestAtBottom);
  EXPECT_TRUE(kept.OpenOnNew);
  EXPECT_TRUE(state.Options.NewestAtBottom);

  // A later check and opening move the number on and still keep the options.
  EXPECT_TRUE(CheckChat(state, Context()));
  // The check found newest 3. Opening returns the 2 seen before and stores 3, keeping the flags at
  // 1.
  EXPECT_EQ(OpenChat(state, Context()), std::optional<int>(2));
  EXPECT_EQ(ReadBytes(folder / "QelChatQel.ini"), "3\r\n1\r\n1\r\n");
}

TEST_F(ChatAndNews, SendingNumbersTheMessageAfterTheNewestAndShowsItWithItsSpaces) {
  const Passport passport{.Nick = "Ann", .Country = "3-034", .City = "Reno", .Sex = 'W'};
  // The check sets ChatNewest to 3, which the send needs in order to number its message 4.
  CheckChat(state, Context());
  const ChatSendResult sent =
      SendMessage(state, Context(), passport, "hello there #1", ChatStamp("12:00", "2.1.24", "T"));
  ASSERT_TRUE(sent.Sent);
  EXPECT_EQ(sent.Number, 4);
  ASSERT_EQ(board.Writes.size(), 1u);
  // The fields go out in this order. The text has '#' replaced and is closed by '*'.
  EXPECT_EQ(board.Writes[0],
            "gid=100&nick=Ann&city=Reno&country=3-034&score=4&R7=W&R8=5.7f&R9=12:00_2.1.24_T&"
            "R10=hello_there__1*");
  // The sender's own message is stored as seen, in state and in the file, so it never shows as
  // new.
  EXPECT_EQ(state.ChatNewest, 4);
  EXPECT_EQ(state.ChatSeen, 4);
  EXPECT_EQ(ParseChatFile(ReadBytes(folder / "QelChatQel.ini")).LastSeen, 4);

  BoardList list;
  ASSERT_TRUE(BoardClient(board, addresses).ReadBoard(kChatBoard, list));
  // The arguments are: the list, newest at bottom (false here), and the last seen number 2.
  // Messages numbered above 2 are marked New.
  const std::vector<ChatLine> lines = ChatLines(list, false, 2);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Band, 1);
  EXPECT_EQ(lines[0].Number, "4.");
  EXPECT_EQ(lines[0].Text, "hello there  1");
  // The heading reads city, then the stamp with spaces, then "5.7f", then the nick. Sex W sets
  // Woman.
  EXPECT_EQ(lines[0].Heading, "Oslo : 12:00 2.1.24 T 5.7f : Ann");
  EXPECT_TRUE(lines[0].Woman);
  EXPECT_TRUE(lines[1].New);   // 3
  EXPECT_FALSE(lines[2].New);  // 2, seen before
  // With the newest at the bottom, the newest takes band 10.
  EXPECT_EQ(ChatLines(list, true, 2)[0].Band, 10);
  // With the newest at the bottom, the four lines carry bands 10 down to 7.
  EXPECT_EQ(ChatLines(list, true, 2)[3].Band, 7);
}

TEST_F(ChatAndNews, AFailedSendChangesNothing) {
  const Passport passport;
  CheckChat(state, Context());
  const std::string before = ReadBytes(folder / "QelChatQel.ini");
  board.WritesFail = true;  // the read works, the write does not
  // All three sends fail: a refused write, an unreachable board, and empty text with the board up.
  // Afterwards nothing was written and both the state and the file are as after the check.
  EXPECT_FALSE(SendMessage(state, Context(), passport, "hi", "s").Sent);
  board.WritesFail = false;
  board.Down = true;  // nothing can be read
  EXPECT_FALSE(SendMessage(state, Context(), passport, "hi", "s").Sent);
  board.Down = false;
  EXPECT_FALSE(SendMessage(state, Context(), passport, "", "s").Sent);
  EXPECT_TRUE(board.Writes.empty());
  EXPECT_EQ(state.ChatNewest, 3);
  EXPECT_EQ(ReadBytes(folder / "QelChatQel.ini"), before);
}

TEST_F(ChatAndNews, NewsIsPendingWhileTheServersNumberIsAboveTheLastOpened) {
  SaveNewsFile(files, NewsFilePath(folder / "Tarnel"), 3);
  board.NewsDocument = "<p>QelNews00005</p>";
  // The saved number 3 is below the server's 5, so news is pending.
  EXPECT_TRUE(CheckNews(state, Context()));
  EXPECT_EQ(state.NewsNumber, 5);
  // OpenNews returns the news address passed through AddressCipher with kNewsAddressKey. It clears
  // the pending flag and saves 5, so the next check finds nothing.
  EXPECT_EQ(OpenNews(state, Context()), AddressCipher(addresses.NewsAddress, kNewsAddressKey));
  EXPECT_FALSE(state.NewsPending);
  EXPECT_EQ(ReadNewsFile(files, NewsFilePath(folder / "Tarnel")), 5);
  EXPECT_FALSE(CheckNews(state, Context()));

  board.NewsDocument = "no news number";
  EXPECT_FALSE(CheckNews(state, Context()));
  // A document without the key gives number 0 and no news, as does an unreachable server.
  EXPECT_EQ(state.NewsNumber, 0);
  board.Down = true;
  EXPECT_FALSE(CheckNews(state, Context()));
}

TEST(Announcement, ShownOnlyWithTheFlagYAndThreeClosedTexts) {
  struct Case {
    std::string Value;
    bool Shown;
    std::string Link;
  };
  // The cases split the value on '#'. It is shown only when the first field is "Y" and title, text
  // and link are each closed by '#'. Anything after the link is optional, and the unclosed "Text"
  // case is refused.
  const Case cases[] = {
      {"Y#Hello#New tables open#http://club/#0#", true, "http://club/"},
      {"Y#Hello#Text#link#", true, "link"},
      {"N#Hello#Text#link#0#", false, ""},
      {"Y#Hello#Text", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::optional<Announcement> a = ParseAnnouncement(c.Value);
    EXPECT_EQ(a.has_value(), c.Shown) << c.Value;
    if (a) {
      EXPECT_EQ(a->Title, "Hello");
      EXPECT_EQ(a->Link, c.Link);
    }
  }
}

}  // namespace
}  // namespace tarnel
