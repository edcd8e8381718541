#include "net/message_framer.h"

#include <algorithm>
#include <array>

#include "net/peer_messages.h"

namespace tarnel::net {
namespace {

bool StartsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

struct Kind {
  std::string_view Word;
  std::size_t Length;
};

// Every message but chat, by its leading word, with its whole length.
constexpr std::array<Kind, 7> kKinds{{
    {kGreetingWord, kGreetingLength},
    {kGreetingReplyTag, kGreetingReplyLength},
    {std::string_view(&kRoundTag, 1), kRoundMessageLength},
    {kRoundStart, kRoundStart.size()},
    {kMovePrefix, kMoveMessageLength},
    {kGoAhead, kGoAhead.size()},
    {kAbort, kAbort.size()},
}};

}  // namespace

std::vector<std::string> MessageFramer::Feed(std::string_view bytes) {
  std::vector<std::string> messages;
  // The padding of a chat line that the last read cut off.
  while (chatPad_ > 0 && !bytes.empty() && bytes.front() == ' ') {
    bytes.remove_prefix(1);
    --chatPad_;
  }
  chatPad_ = 0;
  std::string buffer = std::move(pending_);
  pending_.clear();
  buffer.append(bytes);
  std::size_t at = 0;
  while (at < buffer.size()) {
    std::string_view rest = std::string_view(buffer).substr(at);
    if (rest[0] == kChatTag) {
      const std::size_t length = std::min(rest.size(), kChatMessageLength);
      messages.emplace_back(rest.substr(0, length));
      at += length;
      if (at == buffer.size()) chatPad_ = kChatMessageLength - length;
      continue;
    }
    const Kind* kind = nullptr;
    bool partial = false;
    for (const Kind& k : kKinds) {
      if (StartsWith(rest, k.Word)) {
        kind = &k;
        break;
      }
      if (rest.size() < k.Word.size() && StartsWith(k.Word, rest)) partial = true;
    }
    if (!kind && partial) {
      pending_ = rest;
      break;
    }
    if (!kind) {
      // The peer ignores a text it does not know; so does this side, up to the end of the read.
      dropped_ += rest.size();
      break;
    }
    if (kind->Word[0] == kRoundTag) {
      std::size_t fault = RoundPrefixFault(rest.substr(0, kind->Length));
      if (fault != std::string_view::npos) {
        // A damaged or short round: handed on as it is, so the receiver sees it fail.
        messages.emplace_back(rest.substr(0, fault));
        at += fault;
        continue;
      }
    }
    if (rest.size() < kind->Length) {
      pending_ = rest;
      break;
    }
    messages.emplace_back(rest.substr(0, kind->Length));
    at += kind->Length;
  }
  return messages;
}

}  // namespace tarnel::net
