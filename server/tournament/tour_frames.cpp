/*
 * Builds the server's outgoing frames and sorts a seat's 20-byte frames into kinds: a command's
 * text is checked against its '#' padding up to byte 19, and byte 20 carries the seat digit.
 */
#include "tour_frames.h"

namespace tarnel::tour {
namespace {

// Only "#" from byte `from` of the frame up to its 19th.
bool PaddedFrom(std::string_view frame, std::size_t from) {
  // Checks indices from `from` to 18; index 19 holds the seat digit and is left to the caller.
  for (std::size_t i = from; i + 1 < kFrameSize; ++i)
    if (frame[i] != '#') return false;
  return true;
}

// `frame` holds `text` and then its padding.
bool Stands(std::string_view frame, std::string_view text) {
  return frame.starts_with(text) && PaddedFrom(frame, text.size());
}

}  // namespace

std::string FrameText(std::string_view text, int seat) {
  // Example: FrameText("e", 2) gives "e", eighteen '#', then '2'; a text of 20 or more bytes keeps
  // only its first 19.
  std::string frame(text.substr(0, kFrameSize));
  frame.resize(kFrameSize, '#');
  frame[kFrameSize - 1] = SeatDigit(seat);
  return frame;
}

std::string RoundFrame(const std::array<CardCode, 37>& deck,
                       const std::array<std::uint8_t, 37>& ranks) {
  std::string frame;
  frame.reserve(kRoundFrameSize);
  frame += 'b';
  // Index 0 of both arrays is skipped; 1 + 36*2 + 36 bytes gives the 109 of kRoundFrameSize.
  for (int i = 1; i <= 36; ++i) {
    frame += deck[i].Rank;
    frame += deck[i].Suit;
  }
  for (int i = 1; i <= 36; ++i)
    frame += static_cast<char>('0' + ranks[i] % 10);
  return frame;
}

std::optional<ClientFrame> ParseClientFrame(std::string_view frame) {
  if (frame.size() != kFrameSize) return std::nullopt;
  const char digit = frame[kFrameSize - 1];
  if (digit != '1' && digit != '2') return std::nullopt;
  ClientFrame f;
  f.Seat = digit - '0';
  if (frame.starts_with("connect") && (frame[7] == '1' || frame[7] == '2') &&
      PaddedFrom(frame, 8)) {
    f.Kind = FrameKind::kConnect;
    f.ClaimedSeat = frame[7] - '0';
  } else if (frame.starts_with("hhod") && PaddedFrom(frame, 6)) {
    const CardCode card{frame[4], frame[5]};
    // A well-framed move that names no deck card is still returned, with its kind left as
    // kUnknown.
    if (IsDeckCard(card)) {
      f.Kind = FrameKind::kMove;
      f.Card = card;
    }
  } else if (Stands(frame, "hsitkon2")) {
    f.Kind = FrameKind::kRoundStart;
  } else if (Stands(frame, "O")) {
    f.Kind = FrameKind::kGoAhead;
  } else if (frame[0] == 'o') {
    f.Kind = FrameKind::kSumUp;
  } else if (Stands(frame, "bnext")) {
    f.Kind = FrameKind::kNextRound;
  } else if (frame[0] == 's') {
    f.Kind = FrameKind::kChat;
  } else if (Stands(frame, "TOut")) {
    f.Kind = FrameKind::kTimeOut;
  } else if (Stands(frame, "disA")) {
    f.Kind = FrameKind::kLeave;
  }
  return f;
}

}  // namespace tarnel::tour
