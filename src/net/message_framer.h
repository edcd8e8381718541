// Breaks the byte stream from the other machine into messages, whatever its reads: one message
// cut over several reads, or several joined in one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::net {

// The peer writes each message in one piece and its own reader takes one read as one message,
// so this must cut where it would and never wait for bytes a plain peer does not send: every
// kind but chat has a known length, and a message of a known kind that a read left short waits
// for the rest (a round also checks its bytes as they come, so a damaged one is dropped at the
// first byte that cannot belong to it); bytes no message begins with are dropped with the rest
// of their read, as the peer ignores an unknown text. What waits is never longer than one round
// message.
// Chat has no length of its own. A plain peer's line (at most 16 bytes, from a 15-character
// field) ends with its read. This side pads its lines with spaces to the whole field, which a
// plain peer shows unchanged, so a chat line here is at most 16 bytes: what follows it in the
// same read (a chat typed just before "hsitkon2" or "o" goes out, joined by TCP) is the next
// message, and spaces that open the next read, up to the 16, are the rest of a cut-off line.
class MessageFramer {
 public:
  // Messages found in this read, in order; a message begun here and not finished waits.
  std::vector<std::string> Feed(std::string_view bytes);
  std::size_t Pending() const { return pending_.size(); }
  // Bytes dropped so far as belonging to no message.
  std::size_t Dropped() const { return dropped_; }

 private:
  std::string pending_;
  std::size_t dropped_ = 0;
  std::size_t chatPad_ = 0;  // spaces that may still belong to the last chat line
};

}  // namespace tarnel::net
