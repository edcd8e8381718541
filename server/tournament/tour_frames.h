// The tournament link's frames. Every frame is 20 bytes: its text padded with "#", the 20th byte
// a seat digit (the sender's on frames from a seat, the recipient's opponent's on the server's
// own). The one exception is the round frame, "b" with the deck and its rank digits, 109 bytes.
// A seat's stream is read 20 bytes at a time; a 20th byte that is no seat digit means the stream
// has lost its step, and nothing after it can be trusted.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/cards.h"

namespace tarnel::tour {

inline constexpr std::size_t kFrameSize = 20;
inline constexpr std::size_t kRoundFrameSize = 109;

// The other seat: 1 <-> 2.
constexpr int Opponent(int seat) {
  return 3 - seat;
}
constexpr char SeatDigit(int seat) {
  return static_cast<char>('0' + seat);
}

// `text` padded with "#" to 20 bytes, the 20th replaced by the digit of `seat`; a longer text is
// cut to 20 with its 20th replaced the same way.
std::string FrameText(std::string_view text, int seat);

// "b", DeckCard[1..36] as their two bytes each, DeckRank[1..36] as one digit each.
std::string RoundFrame(const std::array<CardCode, 37>& deck,
                       const std::array<std::uint8_t, 37>& ranks);

enum class FrameKind {
  kConnect,     // "connect" + seat digit
  kMove,        // "hhod" + card code
  kRoundStart,  // "hsitkon2"
  kGoAhead,     // "O"
  kSumUp,       // "o" + both scores; their values are never read
  kNextRound,   // "bnext"
  kChat,        // "s" + line
  kTimeOut,     // "TOut"
  kLeave,       // "disA"
  kUnknown,     // a well-framed text that is none of these
};

struct ClientFrame {
  FrameKind Kind = FrameKind::kUnknown;
  int Seat = 0;               // the digit at byte 20
  int ClaimedSeat = 0;        // kConnect: the seat announced
  CardCode Card = EmptyCard;  // kMove
};

// Reads one 20-byte frame from a seat. Nothing when its 20th byte is no seat digit (a frame of
// another length has put the stream out of step). Commands must stand alone before their "#"
// padding; a chat line and the scores of "o" may hold anything.
std::optional<ClientFrame> ParseClientFrame(std::string_view frame);

// Cuts a seat's byte stream into 20-byte frames, however the reads split it. Holds at most 19
// bytes between reads.
class FrameReader {
 public:
  // Calls `onFrame(std::string_view)` for every whole frame in order; stops early when it returns
  // false (the rest is dropped: the connection is given up).
  template <class OnFrame>
  void Feed(std::string_view bytes, OnFrame&& onFrame) {
    if (partialSize_ > 0) {
      const std::size_t take = std::min(kFrameSize - partialSize_, bytes.size());
      partial_.replace(partialSize_, take, bytes.substr(0, take));
      partialSize_ += take;
      bytes.remove_prefix(take);
      if (partialSize_ < kFrameSize) return;
      partialSize_ = 0;
      if (!onFrame(std::string_view(partial_.data(), kFrameSize))) return;
    }
    while (bytes.size() >= kFrameSize) {
      if (!onFrame(bytes.substr(0, kFrameSize))) return;
      bytes.remove_prefix(kFrameSize);
    }
    bytes.copy(partial_.data(), bytes.size());
    partialSize_ = bytes.size();
  }
  std::size_t Pending() const { return partialSize_; }

 private:
  std::string partial_ = std::string(kFrameSize, '\0');
  std::size_t partialSize_ = 0;
};

}  // namespace tarnel::tour
