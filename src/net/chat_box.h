// The chat box of a network game's table, without its window: the lines it keeps, their colours
// and how a line too wide for the box is cut.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/peer_link.h"

namespace tarnel::net {

// Colour numbers of a chat line.
inline constexpr int kChatMaroon = 1;
inline constexpr int kChatNavy = 2;
inline constexpr int kChatGreen = 3;
inline constexpr int kChatOlive = 4;

struct ChatLine {
  std::string Text;
  int Colour = 0;  // kChatMaroon .. kChatOlive
};

// Both machines draw every chat line, typed here or received, in the colour of the local role:
// maroon on the server, navy on the client.
int ChatColour(NetRole localRole);

// A chat line cut from its end, at most 12 characters, while `tooWide` says it does not fit;
// "..." follows when anything was cut.
std::string ShortenChatLine(std::string_view line,
                            const std::function<bool(std::string_view)>& tooWide);

// The table's chat box: four lines, newest at the bottom; a fifth pushes the oldest out.
class ChatBox {
 public:
  static constexpr std::size_t kLines = 4;
  void Add(ChatLine line);
  void Clear() { lines_.clear(); }
  const std::vector<ChatLine>& Lines() const { return lines_; }

 private:
  std::vector<ChatLine> lines_;
};

}  // namespace tarnel::net
