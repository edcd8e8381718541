// The message framer: joined reads cut into messages, split reads waiting for the rest, chat
// lines with and without padding, broken rounds handed on, and floods kept bounded.
#include <gtest/gtest.h>

#include "core/dealing.h"
#include "net/message_framer.h"
#include "net/peer_messages.h"

namespace tarnel::net {
namespace {

std::string DealtRound(std::uint64_t seed) {
  TTableState s;
  SeededRandom random(seed);
  RoundSetup setup;
  setup.Kind = GameKind::NetworkServer;
  setup.HandSize = 6;
  DealRound(s, setup, random);
  return RoundMessage(s);
}

TEST(MessageFramer, CutsJoinedReadsAndWaitsForSplitOnes) {
  std::string round = DealtRound(4);
  using Texts = std::vector<std::string>;
  struct Case {
    Texts reads;
    Texts messages;
  } cases[] = {
      {{"o", "hsitkon2"}, {"o", "hsitkon2"}},
      {{"ohhod\xD2\xF7o"}, {"o", "hhod\xD2\xF7", "o"}},
      {{"hh", "od\xD2", "\xF7"}, {"hhod\xD2\xF7"}},
      {{"hsit", "kon2hh", "od\xD2\xF7"}, {"hsitkon2", "hhod\xD2\xF7"}},
      {{round.substr(0, 100), round.substr(100) + "hsitkon2"}, {round, "hsitkon2"}},
      {{"o" + round + "o"}, {"o", round, "o"}},
      // A plain peer's chat line ends with its read, even when another message looks to be in
      // it; it is never longer than the 15-character field.
      {{"ohello", "shi there o", "o"}, {"o", "shi there o", "o"}},
      {{"s0123456789abcdefghij"}, {"s0123456789abcde"}},
      // This side's lines fill the field: what follows in the same read is the next message,
      // and the padding of a line cut off by its read is passed over.
      {{"shi             hsitkon2"}, {"shi             ", "hsitkon2"}},
      {{"shi   ", "          o"}, {"shi   ", "o"}},
      {{"shi ", std::string(12, ' ') + "hsitkon2"}, {"shi ", "hsitkon2"}},
      {{"abortabort"}, {"abort", "abort"}},
      // Unknown bytes are dropped up to the end of their read.
      {{"xyzo", "o"}, {"o"}},
      {{"connect2Anna                o"}, {"connect2Anna                ", "o"}},
  };
  for (const Case& c : cases) {
    MessageFramer framer;
    Texts got;
    for (const std::string& read : c.reads)
      for (std::string& m : framer.Feed(read))
        got.push_back(std::move(m));
    EXPECT_EQ(got, c.messages) << c.reads.front();
    EXPECT_EQ(framer.Pending(), 0u);
  }
}

TEST(MessageFramer, ABrokenRoundIsHandedOnAtTheFirstByteThatCannotBelong) {
  std::string round = DealtRound(9);
  MessageFramer framer;
  // Cut short: it waits, and the next message shows it will not be finished.
  EXPECT_TRUE(framer.Feed(round.substr(0, 120)).empty());
  EXPECT_EQ(framer.Pending(), 120u);
  auto got = framer.Feed("o");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], round.substr(0, 120));
  EXPECT_EQ(got[1], "o");
  // Garbage in the card positions.
  got = framer.Feed("b\xD2\xF7zz");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "b\xD2\xF7");
}

TEST(MessageFramer, AFloodStaysBounded) {
  MessageFramer framer;
  std::string garbage(1 << 20, 'x');
  EXPECT_TRUE(framer.Feed(garbage).empty());
  EXPECT_EQ(framer.Dropped(), garbage.size());
  auto chat = framer.Feed("s" + std::string(1 << 20, 'y'));
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0].size(), kChatMessageLength);
  // A stream of rounds never waits for more than one.
  std::string rounds;
  for (int i = 0; i < 1000; ++i)
    rounds += "b" + std::string(70, '\xD2');
  framer.Feed(rounds);
  EXPECT_LT(framer.Pending(), kRoundMessageLength);
}

}  // namespace
}  // namespace tarnel::net
