/*
 * Checks the texts two peers exchange, pairing each writer with its reader so that what is written
 * reads back the same. It covers the round message and its field positions, the fault position
 * reported for a round still arriving, the greeting and its reply with their name fields, chat
 * padding, and the move message. Each part also shows that damaged or short texts read as nothing.
 */
#include <gtest/gtest.h>

#include "core/dealing.h"
#include "net/peer_messages.h"

namespace tarnel::net {
namespace {

// Deals a network-server round with the given hand size. The same seed always gives the same
// table, so the expected bytes below are repeatable.
TTableState DealtServer(int hand, std::uint64_t seed) {
  SeededRandom random(seed);
  TTableState s;
  RoundSetup setup;
  setup.Kind = GameKind::NetworkServer;
  setup.HandSize = hand;
  DealRound(s, setup, random);
  return s;
}

TEST(RoundMessage, LayoutAndRoundTrip) {
  for (int hand : {6, 10}) {
    // The seed equals the hand size, so the 6-card and 10-card runs use different deals.
    TTableState s = DealtServer(hand, hand);
    std::string text = RoundMessage(s);
    ASSERT_EQ(text.size(), kRoundMessageLength);
    EXPECT_EQ(text[0], 'b');
    // Card i takes two bytes from 2*i-1, so card 1 is at 1 and card 36 at 71. The cards end at 72,
    // and the rank digits start at 73.
    EXPECT_EQ(text.substr(1, 2), s.DeckCard[1].Bytes());
    EXPECT_EQ(text.substr(71, 2), s.DeckCard[36].Bytes());
    EXPECT_EQ(text[73], static_cast<char>('0' + s.DeckRank[1]));
    // In a fresh deal all 36 marker bytes from 109 are '0'.
    EXPECT_EQ(text.substr(109, 36), std::string(36, '0'));
    EXPECT_EQ(text[145], static_cast<char>('0' + s.TurnState));
    EXPECT_EQ(text.substr(146), hand == 6 ? "06" : "10");

    auto round = ReadRoundMessage(text);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->DeckCard, s.DeckCard);
    EXPECT_EQ(round->HandSize, hand);
    EXPECT_EQ(round->SenderTurnState, s.TurnState);
    for (int i = 1; i <= 36; ++i) EXPECT_EQ(round->DeckRank[i], s.DeckRank[i]);
  }
}

TEST(RoundMessage, DamagedTextsAreNoRound) {
  std::string good = RoundMessage(DealtServer(6, 3));
  struct Case {
    std::size_t at;
    char byte;
  } cases[] = {{0, 'x'}, {80, 'x'}, {120, ':'}, {146, '1'}, {147, '7'}};
  for (auto c : cases) {
    std::string bad = good;
    bad[c.at] = c.byte;
    EXPECT_FALSE(ReadRoundMessage(bad)) << c.at;
  }
  // A text one byte short of a round is not a round.
  EXPECT_FALSE(ReadRoundMessage(good.substr(0, 147)));
  EXPECT_FALSE(ReadRoundMessage(""));
  // Any first-mover digit but "1" means the sender moves first.
  std::string other = good;
  other[145] = '9';
  EXPECT_EQ(ReadRoundMessage(other)->SenderTurnState, kTurnSeat2);
}

TEST(RoundMessage, AnUnfinishedRoundIsFaultedAtItsFirstByteThatCannotBelong) {
  for (int hand : {6, 10}) {
    std::string good = RoundMessage(DealtServer(hand, 5));
    // No prefix of a good round is faulted, from empty to whole.
    for (std::size_t n = 0; n <= good.size(); ++n)
      ASSERT_EQ(RoundPrefixFault(good.substr(0, n)), std::string_view::npos) << hand << " " << n;
  }
  std::string good = RoundMessage(DealtServer(6, 3));
  struct Case {
    std::size_t at;
    char byte;
    std::size_t fault;
  } cases[] = {
      // A card that is no deck card, from its first byte, once both its bytes are in.
      {1, 'x', 1}, {2, 'x', 1}, {71, 'x', 71}, {72, '#', 71},
      // Ranks, markers and the first mover are digits.
      {73, 'x', 73}, {108, ':', 108}, {109, 'x', 109}, {144, ' ', 144}, {145, 'x', 145},
      // The hand size is "06" or "10".
      {146, '2', 146}, {147, '7', 147}, {147, '0', 147},
  };
  // A damaged card is faulted at its first byte even when its second byte is the bad one, as {72,
  // '#', 71} shows.
  for (const Case& c : cases) {
    std::string bad = good;
    bad[c.at] = c.byte;
    EXPECT_EQ(RoundPrefixFault(bad), c.fault) << c.at;
    // The same fault in a round still coming in.
    EXPECT_EQ(RoundPrefixFault(bad.substr(0, c.at + 2)), c.fault) << c.at;
  }
  std::string ten = good;
  ten.replace(kRoundHandSizeAt, 2, "10");
  EXPECT_EQ(RoundPrefixFault(ten), std::string_view::npos);
  // This makes "16": the '1' could still begin "10", so the fault is the second digit.
  ten[kRoundHandSizeAt + 1] = '6';
  EXPECT_EQ(RoundPrefixFault(ten), kRoundHandSizeAt + 1);
}

TEST(Greeting, LayoutAndNames) {
  // The name is padded with spaces to a 20-character field after "connect1".
  EXPECT_EQ(GreetingMessage("Boris"), "qel3325connect1Boris               ");
  EXPECT_EQ(GreetingMessage("Boris", 3, 125), "qel0399connect1Boris               ");
  EXPECT_EQ(GreetingReplyMessage("Anna"), "connect2Anna                ");
  EXPECT_EQ(NameField("Abcdefghijklmnopqrstuvwxyz"), "Abcdefghijklmnopqrst");
  EXPECT_EQ(ReadGreeting(GreetingMessage("Boris")), "Boris");
  EXPECT_EQ(ReadGreetingReply(GreetingReplyMessage("Anna")), "Anna");
  // The name is read without the message's last byte: a name filling the whole field loses its
  // twentieth character, on both sides of the connection.
  EXPECT_EQ(ReadGreeting(GreetingMessage("Abcdefghijklmnopqrst")), "Abcdefghijklmnopqrs");
  EXPECT_EQ(ReadGreetingReply(GreetingReplyMessage("Abcdefghijklmnopqrst")),
            "Abcdefghijklmnopqrs");
  // A reply with no name field reads as an empty name.
  EXPECT_EQ(ReadGreetingReply("connect2"), "");
  // The digit field, the connect digit, the first letter and the length must all match, or no
  // greeting is read.
  for (const std::string& other :
       {GreetingMessage("Boris", 34, 25), GreetingMessage("Boris", 33, 24),
        std::string("qel3325connect9Boris               "),
        std::string("xel3325connect1Boris               "), GreetingMessage("Boris").substr(0, 34)})
    EXPECT_FALSE(ReadGreeting(other)) << other;
}

TEST(ChatMessage, FillsTheFieldAndReadsBackWithoutThePadding) {
  // A chat message is 's' plus 15 text characters, padded with spaces or cut.
  EXPECT_EQ(ChatMessage("hi"), "shi             ");
  EXPECT_EQ(ChatMessage("0123456789abcdefghij"), "s0123456789abcde");
  EXPECT_EQ(ReadChatMessage(ChatMessage("hi there")), "hi there");
  EXPECT_EQ(ReadChatMessage("shi there"), "hi there");
  EXPECT_EQ(ReadChatMessage("s    "), "");
  // Padding alone, or no text at all, reads as an empty line.
  EXPECT_EQ(ReadChatMessage("s"), "");
}

TEST(MoveMessage, CarriesTheCardBytes) {
  CardCode ace{cp::kAce, cp::kHearts};
  EXPECT_EQ(MoveMessage(ace), std::string("hhod\xD2\xF7"));
  EXPECT_EQ(ReadMoveMessage(MoveMessage(ace)), ace);
  // The tag, both card bytes and a known card are all needed.
  for (std::string_view bad : {"hhod", "hhod\xD2", "hhod##", "hhox\xD2\xF7", "hhodXY"})
    EXPECT_FALSE(ReadMoveMessage(bad)) << bad;
}

}  // namespace
}  // namespace tarnel::net
