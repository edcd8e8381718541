/*
 * Gives chat lines the local role's colour, cuts lines that are too wide from the end, and keeps
 * only the newest four lines.
 */
#include "net/chat_box.h"

namespace tarnel::net {

int ChatColour(NetRole localRole) {
  return localRole == NetRole::Server ? kChatMaroon : kChatNavy;
}

std::string ShortenChatLine(std::string_view line,
                            const std::function<bool(std::string_view)>& tooWide) {
  constexpr int kMaxCut = 12;
  std::string text(line);
  int cut = 0;
  // After 12 cuts the loop stops even if the line still does not fit.
  while (cut < kMaxCut && !text.empty() && tooWide(text)) {
    text.pop_back();
    ++cut;
  }
  if (cut > 0) text += "...";
  return text;
}

void ChatBox::Add(ChatLine line) {
  if (lines_.size() == kLines) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
}

}  // namespace tarnel::net
