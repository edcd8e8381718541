// The texts two copies of the game send each other: the greeting that opens a connection, the
// texts of a game, chat, and the round message that carries a whole deal from the server to the
// client. Bytes are Windows-1251 as sent. Every offset below counts from 0 over the whole
// message; the readers, the writers and the framer's checks all take them from here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/dealing.h"
#include "core/game_number.h"
#include "core/table_state.h"

namespace tarnel::net {

inline constexpr int kProtocolNumber = 25;

// Names are padded with spaces (or cut) to a field of 20 bytes. A name typed in network mode
// has at most 9 characters.
inline constexpr std::size_t kNameFieldLength = 20;
inline constexpr std::size_t kNetNameLimit = 9;

// The greeting, client to server: "qel", the game number and the protocol number in two digits
// each, "connect1", the name field.
inline constexpr std::string_view kGreetingWord = "qel";
inline constexpr std::string_view kGreetingTag = "connect1";
inline constexpr std::size_t kGreetingGameAt = kGreetingWord.size();
inline constexpr std::size_t kGreetingProtocolAt = kGreetingGameAt + 2;
inline constexpr std::size_t kGreetingTagAt = kGreetingProtocolAt + 2;
inline constexpr std::size_t kGreetingNameAt = kGreetingTagAt + kGreetingTag.size();
inline constexpr std::size_t kGreetingLength = kGreetingNameAt + kNameFieldLength;
static_assert(kGreetingNameAt == 15 && kGreetingLength == 35);

// The greeting reply, server to client: "connect2" and the name field.
inline constexpr std::string_view kGreetingReplyTag = "connect2";
inline constexpr std::size_t kGreetingReplyNameAt = kGreetingReplyTag.size();
inline constexpr std::size_t kGreetingReplyLength = kGreetingReplyNameAt + kNameFieldLength;
static_assert(kGreetingReplyLength == 28);

// The texts of a game.
inline constexpr std::string_view kMovePrefix = "hhod";
inline constexpr std::size_t kMoveMessageLength = kMovePrefix.size() + 2;
inline constexpr std::string_view kGoAhead = "o";
inline constexpr std::string_view kRoundStart = "hsitkon2";
inline constexpr std::string_view kAbort = "abort";

// Chat: "s" and the typed line. The chat field takes 15 characters; this side sends every line
// padded with spaces to the full field, so a chat message of its own is always 16 bytes.
inline constexpr char kChatTag = 's';
inline constexpr std::size_t kChatFieldLength = 15;
inline constexpr std::size_t kChatMessageLength = 1 + kChatFieldLength;

// The round message: "b", DeckCard[1..36] in two bytes each, DeckRank[1..36] and DeckMark[1..36]
// in one digit each, the dealer's TurnState in one digit, the hand size in two digits.
inline constexpr char kRoundTag = 'b';
inline constexpr std::size_t kRoundCards = 36;
inline constexpr std::size_t kRoundCardsAt = 1;
inline constexpr std::size_t kRoundRanksAt = kRoundCardsAt + 2 * kRoundCards;
inline constexpr std::size_t kRoundMarksAt = kRoundRanksAt + kRoundCards;
inline constexpr std::size_t kRoundTurnAt = kRoundMarksAt + kRoundCards;
inline constexpr std::size_t kRoundHandSizeAt = kRoundTurnAt + 1;
inline constexpr std::size_t kRoundMessageLength = kRoundHandSizeAt + 2;
static_assert(kRoundRanksAt == 73 && kRoundTurnAt == 145 && kRoundMessageLength == 148);

// The name padded with spaces (or cut) to the 20-byte field.
std::string NameField(std::string_view name);
// "qel" + game and protocol number in two digits + "connect1" + the name field.
std::string GreetingMessage(std::string_view playerName, int game = kGameNumber,
                            int protocol = kProtocolNumber);
// "connect2" + the name field.
std::string GreetingReplyMessage(std::string_view playerName);
// The peer's name from a greeting of this game and protocol, without trailing spaces; nullopt
// for a text too short or with another game number, protocol number or tag.
std::optional<std::string> ReadGreeting(std::string_view text);
// The peer's name from a text that begins with "connect2", without trailing spaces.
std::string ReadGreetingReply(std::string_view text);

// "hhod" + the card's two bytes.
std::string MoveMessage(CardCode card);
// The card of a move message; nullopt for any other text or a code that is not a deck card.
std::optional<CardCode> ReadMoveMessage(std::string_view text);

// "s" + the text, cut to the chat field and padded with spaces to fill it.
std::string ChatMessage(std::string_view text);
// The line a chat message carries, without trailing spaces (a plain peer sends it unpadded,
// this side padded; either reads the same).
std::string ReadChatMessage(std::string_view text);

// The round message of the dealt state: 148 bytes.
std::string RoundMessage(const TTableState& state);
// The round a round message carries, as the sender wrote it (the receiver's driver turns it
// round). Nullopt for a text that is not a whole round message: too short, a digit that is none,
// a hand size other than "06" or "10". Bytes after the 148th are ignored.
std::optional<ReceivedRound> ReadRoundMessage(std::string_view text);
// For the first bytes of a round message (from the tag on) as they come: the first byte that
// cannot belong to one (for a card that is no deck card, its first byte), or npos while every
// byte so far can. A first mover that is a digit but not "1" passes, as ReadRoundMessage takes
// it.
std::size_t RoundPrefixFault(std::string_view text);

}  // namespace tarnel::net
