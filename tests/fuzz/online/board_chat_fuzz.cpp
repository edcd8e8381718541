// Board, tournament and chat replies, the chat and news state files, the news document and the
// start-up announcement, the club files' top-ten lines: no bytes crash a reader, a board read
// that fails leaves the list as it was, and what the chat sends is only what its records can
// carry.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/board_lines.h"
#include "online/board_requests.h"
#include "online/chat_news.h"
#include "online/world_boards.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  BoardList list;
  ResetBoardList(list, kChatBoard);
  const BoardList before = list;
  if (ReadBoardReply(bytes, list)) {
    for (const TQelRecord& e : list)
      Require(e.GID == kChatBoard && e.RID == 0);
    for (const ChatLine& line : ChatLines(list, true, 0))
      Require(line.Band >= 1 && line.Band <= kBoardListSize);
    Require(TopListLines(list, BoardClub::Android).size() <= kBoardListSize);
    Require(OwnEntryLines(list).size() <= kOwnEntriesShown);
  } else {
    Require(list == before);
  }

  BoardList tournament;
  ResetBoardList(tournament, kGameNumber);
  const BoardList reset = tournament;
  if (ReadTournamentReply(bytes, tournament)) {
    for (const WorldListLine& line : ScoreListLines(tournament, kBoardTournament))
      Require(line.Position >= 1 && line.Position <= kBoardListSize);
  } else {
    Require(tournament == reset);
  }
  // The same bytes as a club file's top-ten lines, cut where the line breaks fall.
  std::vector<std::string> clubLines;
  for (std::size_t from = 0; from <= bytes.size() && clubLines.size() < 12;) {
    const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
    clubLines.emplace_back(bytes.substr(from, end - from));
    from = end + 1;
  }
  Require(ClubListLines(clubLines).size() <= kBoardListSize);

  const std::string wire = ChatWireText(bytes);
  Require(wire.size() == bytes.size());
  Require(wire.find_first_of(" &$*#=\r\n~") == std::string::npos);
  Require(ShownChatText(wire).find('_') == std::string::npos);

  const ChatOptions options = ParseChatFile(bytes);
  const ChatOptions again = ParseChatFile(ChatFileText(options));
  Require(again.LastSeen == options.LastSeen && again.NewestAtBottom == options.NewestAtBottom &&
          again.OpenOnNew == options.OpenOnNew);

  const int news = NewsNumberOf(bytes);
  Require(news >= -9999 && news <= 99999);
  if (std::optional<Announcement> a = ParseAnnouncement(bytes))
    Require(a->Title.find('#') == std::string::npos && a->Link.find('#') == std::string::npos);
  return 0;
}
