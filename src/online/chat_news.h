// The club's chat and news without their windows. The chat is board 100: each entry is a
// message, its score the message's running number, R09 its stamp and R10 its text, both with
// "_" for every space since records split at spaces. The news document carries the latest news
// number after "QelNews". Two small files in the folder above the program folder, shared with
// the maker's other games, remember what the player has seen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "club/club_addresses.h"
#include "online/board_client.h"
#include "online/club_transport.h"
#include "online/passport.h"
#include "platform/file_system.h"

namespace tarnel {

inline constexpr char kChatFileName[] = "QelChatQel.ini";
inline constexpr char kNewsFileName[] = "QelNewsQel.ini";

// The chat's longest message as typed.
inline constexpr int kChatMessageMaxLength = 80;

// A message as sent: every character but Latin and Cyrillic letters, digits and "!(),-.@_"
// becomes "_" (spaces too). Windows-1251 bytes.
std::string ChatWireText(std::string_view typed);
// The stamp of a message: time, "_", date, "_", the game's title; spaces of the time and date
// become "_" and the title is cleaned as a message is.
std::string ChatStamp(std::string_view time, std::string_view date, std::string_view title);
// A message's text or stamp as shown: "_" back to spaces.
std::string ShownChatText(std::string_view wire);

// "QelChatQel.ini": the newest message seen, and the chat window's two options.
struct ChatOptions {
  int LastSeen = 1;
  bool NewestAtBottom = false;  // row 180
  bool OpenOnNew = false;       // row 181
};
std::filesystem::path ChatFilePath(const std::filesystem::path& programFolder);
std::filesystem::path NewsFilePath(const std::filesystem::path& programFolder);
// A first line that is not a number reads as 0; an option is on only when its line is "1".
ChatOptions ParseChatFile(std::string_view bytes);
std::string ChatFileText(const ChatOptions& options);
// Reads the file; a missing one is created with 1, 0, 0 (so messages 2 and later are new). An
// unreadable one reads as the defaults and is left alone.
ChatOptions ReadChatFile(FileSystem& files, const std::filesystem::path& path);
bool SaveChatFile(FileSystem& files, const std::filesystem::path& path, const ChatOptions& options);
// "QelNewsQel.ini": the latest news opened; missing or unreadable reads as 0.
int ReadNewsFile(FileSystem& files, const std::filesystem::path& path);
bool SaveNewsFile(FileSystem& files, const std::filesystem::path& path, int number);

// The five characters after the first "QelNews" as a decimal number; 0 without the key or when
// they are not a number.
int NewsNumberOf(std::string_view document);

// What the main window knows of the chat and news during a run.
struct ChatNewsState {
  int ChatNewest = 0;  // the newest message number on the server
  int ChatSeen = 0;    // the newest the player has seen
  int NewsNumber = 0;  // the latest news on the server
  bool ChatPending = false;
  bool NewsPending = false;
  ChatOptions Options;
};

// Where the checks and the chat find what they need.
struct ChatNewsContext {
  FileSystem& Files;
  std::filesystem::path DataFolder;  // the chat and news files lie in its parent
  ClubTransport& Transport;
  const ClubAddresses& Addresses;
};

// The news number on the server is above the one last opened. Sets NewsNumber and NewsPending.
bool CheckNews(ChatNewsState& state, const ChatNewsContext& context);
// The newest message is above the last seen one. Sets ChatNewest, ChatSeen, Options and
// ChatPending; a failed read counts as newest 0.
bool CheckChat(ChatNewsState& state, const ChatNewsContext& context);
// Marks the news as opened and gives the news page's address for the web browser.
std::string OpenNews(ChatNewsState& state, const ChatNewsContext& context);
// Nothing when the chat is paused by the directory (row 155). Otherwise marks everything up to
// the newest known message as seen (in the file, keeping its options) and gives the number seen
// before, below which the window shows no "new" mark. The caller clears ChatPending when the
// window closes.
std::optional<int> OpenChat(ChatNewsState& state, const ChatNewsContext& context);

struct ChatSendResult {
  bool Sent = false;
  int Number = 0;  // the message's number when sent
};
// Reads the chat's newest number N and writes the message as N + 1 under the Passport. On
// success the newest and seen numbers become N + 1 and the file is saved; on failure (row 157)
// nothing changes.
ChatSendResult SendMessage(ChatNewsState& state, const ChatNewsContext& context,
                           const Passport& passport, std::string_view typed,
                           std::string_view stamp);

// One message as the chat window draws it in its band of 50 pixels.
struct ChatLine {
  int Band = 0;        // 1 to 10
  std::string Number;  // "N."
  std::string Country;
  bool Woman = false;
  std::string Heading;  // city, " : ", stamp, " ", version, " : ", nick
  std::string Text;
  bool New = false;  // above the number seen before the window opened: "GNew" on both lines
};
std::vector<ChatLine> ChatLines(const BoardList& messages, bool newestAtBottom, int seenBefore);

// The directory's start-up announcement "NewsTarnel5.3": a flag, three texts and a number, each
// closed by "#". Shown once at start-up only when the flag is "Y".
struct Announcement {
  std::string Title, Text, Link;
};
std::optional<Announcement> ParseAnnouncement(std::string_view value);

}  // namespace tarnel
