// The texts between the program and the tournament server. Everything goes out as one frame of
// 20 bytes: the text, "#" up to the 20th byte, which is the sender's seat digit. Everything comes
// back in frames of 20 bytes too, except the round, which is "b", the 36 cards of the deck (two
// bytes each) and their 36 rank digits: 109 bytes. The server relays the other seat's frames as
// they were sent, so a frame from the opponent ends in the opponent's digit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/dealing.h"

namespace tarnel::tournament {

inline constexpr std::size_t kFrameLength = 20;
inline constexpr std::size_t kRoundFrameLength = 1 + 72 + 36;
inline constexpr char kFrameFill = '#';

// Texts before framing.
inline constexpr std::string_view kConnectText = "connect";
inline constexpr std::string_view kMoveText = "hhod";
inline constexpr std::string_view kRoundStartText = "hsitkon2";
inline constexpr std::string_view kAckText = "O";
inline constexpr std::string_view kNextRoundText = "bnext";
inline constexpr std::string_view kTimeOutText = "TOut";
inline constexpr std::string_view kLeaveText = "disA";
inline constexpr char kResultTag = 'o';
inline constexpr char kChatTag = 's';

// What arrives, by its first byte.
inline constexpr char kRoundTag = 'b';
inline constexpr char kMoveTag = 'h';
inline constexpr char kAckTag = 'O';
inline constexpr char kEndTag = 'e';
inline constexpr char kAbandonedTag = 'a';
inline constexpr char kTimeOutTag = 'T';

// The text padded with "#" to 20 bytes, the 20th replaced by the seat digit. A longer text keeps
// its length; its 20th byte is replaced all the same.
std::string Frame(std::string_view text, int seatNo);

std::string ConnectFrame(int seatNo);
std::string MoveFrame(CardCode card, int seatNo);
// "o", the own game score right-aligned in 5, then its negation right-aligned in 5.
std::string ResultFrame(int gameScore, int seatNo);
std::string ChatFrame(std::string_view line, int seatNo);

// Cuts what the server sends into frames, whatever its reads: several frames in one read are
// taken one after the other, and a frame cut over two reads waits for its rest. A round frame is
// 109 bytes, every other one 20; what waits is never longer than a round.
class FrameReader {
 public:
  std::vector<std::string> Feed(std::string_view bytes);
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::string pending_;
};

// Tables 1 to 5 are played with 10 cards a hand, tables 6 to 10 with 6.
int HandSizeAtTable(int tableNo);

// The deck of a round frame as this seat lays it out: the first seat holds the deck's first
// cards, the second seat the next ones; the first player follows from the round number.
// Nothing when the frame is not a whole deck of the 36 cards or the table is not 1..10.
std::optional<ReceivedRound> ReadRoundFrame(std::string_view frame, int tableNo, int seatNo);

// The card of a move frame ("hhod" and the code); nothing for anything else.
std::optional<CardCode> ReadMoveFrame(std::string_view frame);

// A chat frame's line: what follows the "s" up to the first "#"; the sender's seat digit stands
// at the 20th byte (0 when it is no digit).
struct ChatFrameLine {
  std::string Text;
  int Seat = 0;
};
ChatFrameLine ReadChatFrame(std::string_view frame);

}  // namespace tarnel::tournament
