/*
 * Builds the frames sent to the tournament server, cuts the received bytes back into frames and
 * reads round, move and chat frames. Every outgoing frame passes through Frame, which pads the
 * text and stamps the seat digit. FrameReader picks each frame's length from its first byte.
 * ReadRoundFrame turns a round frame into a ReceivedRound that has passed its check.
 */
#include "tournament/tour_frames.h"

namespace tarnel::tournament {
namespace {

char SeatDigit(int seatNo) {
  // A seat outside 0..9 becomes '0'.
  return seatNo >= 0 && seatNo <= 9 ? static_cast<char>('0' + seatNo) : '0';
}

std::string RightAligned(int value, int width) {
  std::string text = std::to_string(value);
  // Example: value -12 with width 5 gives "  -12". A text longer than the width keeps its length.
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string Frame(std::string_view text, int seatNo) {
  std::string frame(text);
  if (frame.size() < kFrameLength) frame.resize(kFrameLength, kFrameFill);
  frame[kFrameLength - 1] = SeatDigit(seatNo);
  return frame;
}

std::string ConnectFrame(int seatNo) {
  // For seat 2 this is "connect2", padded with '#', with '2' again as the 20th byte.
  return Frame(std::string(kConnectText) + SeatDigit(seatNo), seatNo);
}

std::string MoveFrame(CardCode card, int seatNo) {
  return Frame(std::string(kMoveText) + card.Bytes(), seatNo);
}

std::string ResultFrame(int gameScore, int seatNo) {
  // Example: game score 12 gives "o", "   12" and "  -12", eleven bytes before the padding.
  return Frame(kResultTag + RightAligned(gameScore, 5) + RightAligned(-gameScore, 5), seatNo);
}

std::string ChatFrame(std::string_view line, int seatNo) {
  return Frame(kChatTag + std::string(line), seatNo);
}

std::vector<std::string> FrameReader::Feed(std::string_view bytes) {
  std::vector<std::string> frames;
  pending_.append(bytes);
  std::size_t at = 0;
  while (at < pending_.size()) {
    // A 'b' at the start of a frame makes it a round frame; any other byte means a 20-byte frame.
    const std::size_t length = pending_[at] == kRoundTag ? kRoundFrameLength : kFrameLength;
    // An incomplete frame stays pending until a later Feed brings the rest.
    if (pending_.size() - at < length) break;
    frames.push_back(pending_.substr(at, length));
    at += length;
  }
  // Only whole frames are removed; the incomplete tail stays at the front.
  pending_.erase(0, at);
  return frames;
}

int HandSizeAtTable(int tableNo) {
  return tableNo >= 6 ? 6 : 10;
}

std::optional<ReceivedRound> ReadRoundFrame(std::string_view frame, int tableNo, int seatNo) {
  if (frame.size() < kRoundFrameLength || frame[0] != kRoundTag) return std::nullopt;
  if (tableNo < 1 || tableNo > 10 || (seatNo != 1 && seatNo != 2)) return std::nullopt;
  ReceivedRound round;
  for (int i = 1; i <= 36; ++i) {
    // Card i sits at bytes 2i-1 and 2i, and its rank digit at 72+i. Example: card 1 uses bytes 1,
    // 2 and 73; card 36 uses bytes 71, 72 and 108.
    round.DeckCard[i] = CardCode{frame[2 * i - 1], frame[2 * i]};
    const char rank = frame[72 + i];
    // A rank byte that is not a digit reads as 0.
    round.DeckRank[i] = rank >= '0' && rank <= '9' ? static_cast<std::uint8_t>(rank - '0') : 0;
    round.DeckMark[i] = 0;
  }
  round.HandSize = HandSizeAtTable(tableNo);
  // The first player follows from the round number on both seats.
  round.SenderTurnState = 0;
  round.OwnHandFirst = seatNo == 1;
  // Any fault CheckReceivedRound finds rejects the whole frame.
  if (CheckReceivedRound(round).What != RoundFault::Kind::None) return std::nullopt;
  return round;
}

std::optional<CardCode> ReadMoveFrame(std::string_view frame) {
  // The frame needs "hhod" followed by the two bytes of the card code.
  if (frame.size() < kMoveText.size() + 2 || frame.substr(0, kMoveText.size()) != kMoveText)
    return std::nullopt;
  const CardCode card{frame[kMoveText.size()], frame[kMoveText.size() + 1]};
  if (!IsDeckCard(card)) return std::nullopt;
  return card;
}

ChatFrameLine ReadChatFrame(std::string_view frame) {
  ChatFrameLine line;
  if (frame.empty()) return line;
  // Skips the tag byte.
  std::string_view text = frame.substr(1);
  if (std::size_t fill = text.find(kFrameFill); fill != std::string_view::npos)
    text = text.substr(0, fill);
  // The seat digit stands in the 20th byte, which a line of 19 bytes would have been.
  if (text.size() >= kFrameLength - 1) text = text.substr(0, kFrameLength - 2);
  line.Text = std::string(text);
  if (frame.size() >= kFrameLength) {
    const char digit = frame[kFrameLength - 1];
    // The seat is read only from a full 20-byte frame; a shorter one leaves it 0.
    if (digit >= '0' && digit <= '9') line.Seat = digit - '0';
  }
  return line;
}

}  // namespace tarnel::tournament
