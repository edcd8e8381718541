/*
 * Keeps the chat and news state between the server and two small files. The checks compare the
 * server's newest chat number and news number with the numbers stored one folder above the program
 * folder. Opening the chat or the news writes the newer number back. Sending first reads the chat
 * board to take the next running number, then writes the message as a board entry and records it
 * as seen. Messages travel with "_" in place of spaces and any other refused character, and "_"
 * turns back into spaces on screen.
 */
#include "online/chat_news.h"

#include <algorithm>
#include <cstring>

#include "club/address_cipher.h"
#include "club/club_wire.h"
#include "core/cp1251.h"

namespace tarnel {
namespace {

// Three short lines, or one number: anything longer is not ours.
constexpr std::size_t kMaxStateFile = 4096;

// Accepts ASCII letters, digits and the eight marks, plus the Windows-1251 bytes 0xC0 and above,
// 0xA8 and 0xB8. The c != 0 test is needed because strchr also finds the string's terminating NUL,
// so a zero byte would pass without it.
bool IsChatChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0xC0 ||
         c == 0xA8 || c == 0xB8 ||  // А..я, Ё, ё
         (c != 0 && std::strchr("!(),-.@_", c) != nullptr);
}

// Splits at "\n" and drops one trailing "\r" per line. A final newline adds no empty line, but a
// blank line in the middle does. For example, "5\r\n1\r\n" gives "5" and "1".
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

int NumberOr0(std::string_view text) {
  std::optional<std::int32_t> n = ParseClubInt(text);
  return n ? *n : 0;
}

// For example, "/games/app/" has no filename, so "/games/app" is taken first. Both spellings end
// at "/games".
std::filesystem::path SharedFolder(const std::filesystem::path& programFolder) {
  std::filesystem::path folder = programFolder;
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder.parent_path();
}

}  // namespace

std::string ChatWireText(std::string_view typed) {
  std::string wire(typed);
  for (char& c : wire)
    if (!IsChatChar(static_cast<unsigned char>(c))) c = '_';
  return wire;
}

std::string ChatStamp(std::string_view time, std::string_view date, std::string_view title) {
  std::string stamp = std::string(time) + "_" + std::string(date);
  for (char& c : stamp)
    if (c == ' ') c = '_';
  return stamp + "_" + ChatWireText(title);
}

// This is lossy: a "_" the sender actually typed also shows as a space.
std::string ShownChatText(std::string_view wire) {
  std::string shown(wire);
  for (char& c : shown)
    if (c == '_') c = ' ';
  return shown;
}

std::filesystem::path ChatFilePath(const std::filesystem::path& programFolder) {
  return SharedFolder(programFolder) / kChatFileName;
}

std::filesystem::path NewsFilePath(const std::filesystem::path& programFolder) {
  return SharedFolder(programFolder) / kNewsFileName;
}

ChatOptions ParseChatFile(std::string_view bytes) {
  const std::vector<std::string_view> lines = Lines(bytes);
  ChatOptions options;
  // An empty file has no lines and so gives LastSeen 0, not the struct's default of 1.
  options.LastSeen = lines.empty() ? 0 : NumberOr0(lines[0]);
  options.NewestAtBottom = lines.size() > 1 && lines[1] == "1";
  options.OpenOnNew = lines.size() > 2 && lines[2] == "1";
  return options;
}

// Writes three CRLF lines, which Lines and ParseChatFile read back to the same options.
std::string ChatFileText(const ChatOptions& o) {
  return std::to_string(o.LastSeen) + "\r\n" + (o.NewestAtBottom ? "1" : "0") + "\r\n" +
         (o.OpenOnNew ? "1" : "0") + "\r\n";
}

ChatOptions ReadChatFile(FileSystem& files, const std::filesystem::path& path) {
  FileRead read = files.ReadFile(path, kMaxStateFile, Oversize::kRefuse);
  if (read) return ParseChatFile(read.Bytes);
  const ChatOptions first;
  // Only a missing file is created. A refused or unreadable one is not overwritten, so its bytes
  // survive for the other games that share it.
  if (read.Error == FileError::kMissing) SaveChatFile(files, path, first);
  return first;
}

bool SaveChatFile(FileSystem& files, const std::filesystem::path& path, const ChatOptions& o) {
  return files.ReplaceFile(path, ChatFileText(o)).Ok();
}

int ReadNewsFile(FileSystem& files, const std::filesystem::path& path) {
  FileRead read = files.ReadFile(path, kMaxStateFile, Oversize::kRefuse);
  if (!read) return 0;
  const std::vector<std::string_view> lines = Lines(read.Bytes);
  return lines.empty() ? 0 : NumberOr0(lines[0]);
}

bool SaveNewsFile(FileSystem& files, const std::filesystem::path& path, int number) {
  return files.ReplaceFile(path, std::to_string(number) + "\r\n").Ok();
}

int NewsNumberOf(std::string_view document) {
  constexpr std::string_view kKey = "QelNews";
  const std::size_t at = document.find(kKey);
  if (at == std::string_view::npos) return 0;
  // substr stops at the document's end, so a key near the end gives fewer than five characters to
  // parse.
  return NumberOr0(document.substr(at + kKey.size(), 5));
}

bool CheckNews(ChatNewsState& state, const ChatNewsContext& c) {
  const int local = ReadNewsFile(c.Files, NewsFilePath(c.DataFolder));
  std::optional<std::string> document =
      c.Transport.Get(AddressCipher(c.Addresses.NewsAddress, kNewsAddressKey));
  // The document is converted to Windows-1251 before the search. A failed fetch sets NewsNumber to
  // 0, so a stored number of 0 or more never shows news as pending.
  state.NewsNumber = document ? NewsNumberOf(Utf8ToCp1251(*document)) : 0;
  state.NewsPending = local < state.NewsNumber;
  return state.NewsPending;
}

bool CheckChat(ChatNewsState& state, const ChatNewsContext& c) {
  state.Options = ReadChatFile(c.Files, ChatFilePath(c.DataFolder));
  BoardList list;
  const bool read = BoardClient(c.Transport, c.Addresses).ReadBoard(kChatBoard, list);
  // The first entry's score is taken as the newest number. A failed read gives 0, so no chat is
  // pending while LastSeen is 0 or more.
  state.ChatNewest = read ? list[0].Score : 0;
  state.ChatSeen = state.Options.LastSeen;
  state.ChatPending = state.ChatSeen < state.ChatNewest;
  return state.ChatPending;
}

std::string OpenNews(ChatNewsState& state, const ChatNewsContext& c) {
  // The save result is ignored: pending clears even when the file was not written, and the next
  // CheckNews raises it again.
  SaveNewsFile(c.Files, NewsFilePath(c.DataFolder), state.NewsNumber);
  state.NewsPending = false;
  return AddressCipher(c.Addresses.NewsAddress, kNewsAddressKey);
}

std::optional<int> OpenChat(ChatNewsState& state, const ChatNewsContext& c) {
  if (!c.Addresses.ChatEnabled) return std::nullopt;
  // The file holds the options and may know a later seen number than this run (no check yet, or
  // another of the maker's games): what it holds is kept, not written over with defaults.
  const std::filesystem::path path = ChatFilePath(c.DataFolder);
  const ChatOptions onFile = ReadChatFile(c.Files, path);
  // Example: seen 5 in state, 8 in the file, newest 12. OpenChat returns 8 and saves 12, so
  // messages 9 to 12 are marked new.
  const int before = std::max(state.ChatSeen, onFile.LastSeen);
  // A check that could not read the chat knows no newest number: what was seen stays seen.
  state.ChatSeen = std::max(before, state.ChatNewest);
  state.Options = onFile;
  state.Options.LastSeen = state.ChatSeen;
  SaveChatFile(c.Files, path, state.Options);
  return before;
}

ChatSendResult SendMessage(ChatNewsState& state, const ChatNewsContext& c, const Passport& passport,
                           std::string_view typed, std::string_view stamp) {
  if (typed.empty()) return {};
  BoardClient boards(c.Transport, c.Addresses);
  BoardList list;
  // The number comes from a fresh read, not from state.ChatNewest. If the read fails, nothing is
  // sent and the state stays unchanged.
  if (!boards.ReadBoard(kChatBoard, list)) return {};
  const int number = list[0].Score + 1;
  const int place = boards.WriteBoard({.Board = kChatBoard,
                                       .Nick = passport.Nick,
                                       .City = passport.City,
                                       .Country = passport.Country,
                                       .Score = number,
                                       .Sex = passport.Sex,
                                       .R9 = std::string(stamp),
                                       .R10 = ChatWireText(typed)});
  // A negative place, which is also what a missing reply gives, counts as failure and leaves the
  // state untouched.
  if (place < 0) return {};
  state.ChatNewest = state.ChatSeen = state.Options.LastSeen = number;
  // The save result is ignored: Sent is true even when the file write fails.
  SaveChatFile(c.Files, ChatFilePath(c.DataFolder), state.Options);
  return {true, number};
}

std::vector<ChatLine> ChatLines(const BoardList& messages, bool newestAtBottom, int seenBefore) {
  std::vector<ChatLine> lines;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const TQelRecord& m = messages[i];
    if (!m.Filled()) continue;
    const int p = static_cast<int>(i + 1);
    // Example: slot 0 takes band 1, or band 10 when newest is at the bottom, and slot 9 then takes
    // band 1. With seenBefore 8, messages numbered 9 and above get the New mark.
    lines.push_back(
        {.Band = newestAtBottom ? kBoardListSize + 1 - p : p,
         .Number = std::to_string(m.Score) + ".",
         .Country = m.Country,
         .Woman = !m.R07.starts_with('M'),
         .Heading = m.City + " : " + ShownChatText(m.R09) + " " + m.R08 + " : " + m.Nick,
         .Text = ShownChatText(m.R10),
         .New = m.Score > seenBefore});
  }
  return lines;
}

// Takes at most five "#"-closed items, and text after the last "#" is dropped. For example,
// "Y#Title#Text#Link#3#" gives the three texts, and the fifth item is not used. A first item other
// than "Y", or fewer than four closed items, gives nothing.
std::optional<Announcement> ParseAnnouncement(std::string_view value) {
  std::vector<std::string_view> items;
  for (std::size_t end; items.size() < 5 && (end = value.find('#')) != std::string_view::npos;) {
    items.push_back(value.substr(0, end));
    value.remove_prefix(end + 1);
  }
  if (items.size() < 4 || items[0] != "Y") return std::nullopt;
  return Announcement{std::string(items[1]), std::string(items[2]), std::string(items[3])};
}

}  // namespace tarnel
