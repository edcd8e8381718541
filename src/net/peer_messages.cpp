#include "net/peer_messages.h"

#include <algorithm>

#include "records/fixed_text.h"

namespace tarnel::net {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::uint8_t> Digit(char c) {
  if (!IsDigit(c)) return std::nullopt;
  return static_cast<std::uint8_t>(c - '0');
}

char DigitOf(int value) { return static_cast<char>('0' + (value >= 0 && value <= 9 ? value : 0)); }

std::string TwoDigits(int n) {
  n = std::clamp(n, 0, 99);
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The name of a greeting or its reply: from the name field up to but not including the text's
// last byte. A plain peer reads the name this way, so this side does too and both machines show
// the same names. For a whole message that is 19 bytes of the 20-byte field; the dropped byte is
// the field's last, a padding space for any name typed in network mode (at most 9
// characters), so only a name filling all 20 bytes loses its last character.
std::string NameOf(std::string_view text, std::size_t nameAt) {
  if (text.size() <= nameAt) return std::string();
  return fixed::TrimRight(text.substr(nameAt, text.size() - nameAt - 1));
}

}  // namespace

std::string NameField(std::string_view name) {
  std::string field(name.substr(0, kNameFieldLength));
  field.resize(kNameFieldLength, ' ');
  return field;
}

std::string GreetingMessage(std::string_view playerName, int game, int protocol) {
  return std::string(kGreetingWord) + TwoDigits(game) + TwoDigits(protocol) +
         std::string(kGreetingTag) + NameField(playerName);
}

std::string GreetingReplyMessage(std::string_view playerName) {
  return std::string(kGreetingReplyTag) + NameField(playerName);
}

std::optional<std::string> ReadGreeting(std::string_view text) {
  if (text.size() < kGreetingLength || text.substr(0, kGreetingWord.size()) != kGreetingWord ||
      text.substr(kGreetingGameAt, 2) != TwoDigits(kGameNumber) ||
      text.substr(kGreetingProtocolAt, 2) != TwoDigits(kProtocolNumber) ||
      text.substr(kGreetingTagAt, kGreetingTag.size()) != kGreetingTag)
    return std::nullopt;
  return NameOf(text, kGreetingNameAt);
}

std::string ReadGreetingReply(std::string_view text) {
  return NameOf(text, kGreetingReplyNameAt);
}

std::string MoveMessage(CardCode card) { return std::string(kMovePrefix) + card.Bytes(); }

std::optional<CardCode> ReadMoveMessage(std::string_view text) {
  if (text.size() < kMoveMessageLength || text.substr(0, kMovePrefix.size()) != kMovePrefix)
    return std::nullopt;
  CardCode card{text[kMovePrefix.size()], text[kMovePrefix.size() + 1]};
  if (!IsDeckCard(card)) return std::nullopt;
  return card;
}

std::string ChatMessage(std::string_view text) {
  std::string message = kChatTag + std::string(text.substr(0, kChatFieldLength));
  message.resize(kChatMessageLength, ' ');
  return message;
}

std::string ReadChatMessage(std::string_view text) {
  return text.empty() ? std::string() : fixed::TrimRight(text.substr(1));
}

std::string RoundMessage(const TTableState& state) {
  std::string text(kRoundMessageLength, '0');
  text[0] = kRoundTag;
  for (std::size_t i = 1; i <= kRoundCards; ++i) {
    text.replace(kRoundCardsAt + 2 * (i - 1), 2, state.DeckCard[i].Bytes());
    text[kRoundRanksAt + i - 1] = DigitOf(state.DeckRank[i]);
    text[kRoundMarksAt + i - 1] = DigitOf(state.DeckMark[i]);
  }
  text[kRoundTurnAt] = DigitOf(state.TurnState);
  text.replace(kRoundHandSizeAt, 2, state.HandSize == 10 ? "10" : "06");
  return text;
}

std::optional<ReceivedRound> ReadRoundMessage(std::string_view text) {
  if (text.size() < kRoundMessageLength || text[0] != kRoundTag) return std::nullopt;
  ReceivedRound round;
  for (std::size_t i = 1; i <= kRoundCards; ++i) {
    const std::size_t card = kRoundCardsAt + 2 * (i - 1);
    round.DeckCard[i] = CardCode{text[card], text[card + 1]};
    auto rank = Digit(text[kRoundRanksAt + i - 1]);
    auto mark = Digit(text[kRoundMarksAt + i - 1]);
    if (!rank || !mark) return std::nullopt;
    round.DeckRank[i] = *rank;
    round.DeckMark[i] = *mark;
  }
  // "1": the sender's seat 1, the receiver, moves first; anything else: the sender does.
  round.SenderTurnState = text[kRoundTurnAt] == '1' ? kTurnSeat1 : kTurnSeat2;
  std::string_view size = text.substr(kRoundHandSizeAt, 2);
  if (size == "06")
    round.HandSize = 6;
  else if (size == "10")
    round.HandSize = 10;
  else
    return std::nullopt;
  round.OwnHandFirst = true;
  return round;
}

std::size_t RoundPrefixFault(std::string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (i < kRoundRanksAt) {
      // A card is checked once both its bytes are in.
      if ((i - kRoundCardsAt) % 2 == 1 && !IsDeckCard(CardCode{text[i - 1], text[i]}))
        return i - 1;
    } else if (i < kRoundHandSizeAt) {
      // Ranks, markers and the first mover.
      if (!IsDigit(text[i])) return i;
    } else if (i == kRoundHandSizeAt) {
      if (text[i] != '0' && text[i] != '1') return i;
    } else if (i == kRoundHandSizeAt + 1) {
      if (text[i] != (text[kRoundHandSizeAt] == '0' ? '6' : '0')) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace tarnel::net
