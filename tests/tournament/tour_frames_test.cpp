// Frames to and from the tournament server: the 20-byte frame with the seat digit, several
// frames in one read and one frame over several reads, the round frame as each seat lays it
// out, and the chat line inside its frame.
#include "tournament/tour_frames.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/test_support.h"
#include "tournament/move_clock.h"

namespace tarnel::tournament {
namespace {

using test::C;

// A round frame of the deck in shuffle numbering, with the cards of `places` swapped in.
std::string RoundFrameOf(std::initializer_list<std::pair<int, const char*>> places = {}) {
  std::array<CardCode, 37> deck{};
  for (int i = 1; i <= 36; ++i)
    deck[i] = *CardNumber(i);
  for (auto [place, code] : places) {
    const CardCode card = C(code);
    for (int i = 1; i <= 36; ++i)
      if (deck[i] == card) std::swap(deck[i], deck[place]);
  }
  std::string frame = "b";
  for (int i = 1; i <= 36; ++i)
    frame += deck[i].Bytes();
  for (int i = 1; i <= 36; ++i)
    frame += std::to_string(PlainRankValue(deck[i].Rank));
  return frame;
}

TEST(TourFramesTest, TextsArePaddedToTwentyBytesEndingInTheSeatDigit) {
  EXPECT_EQ(ChatFrame("Hello", 1), "sHello#############1");
  EXPECT_EQ(ConnectFrame(2), "connect2###########2");
  EXPECT_EQ(MoveFrame(C("Тп"), 1), Utf8ToCp1251("hhodТп#############1"));
  EXPECT_EQ(Frame(kTimeOutText, 2), "TOut###############2");
  EXPECT_EQ(ResultFrame(-70, 1), "o  -70   70########1");
  EXPECT_EQ(ResultFrame(130, 1), "o  130 -130########1");
  // A text of 20 or more keeps its length; its 20th byte is the digit all the same.
  EXPECT_EQ(Frame("abcdefghijklmnopqrstuv", 2), "abcdefghijklmnopqrs2uv");
  for (const std::string& f : {ChatFrame("", 2), ChatFrame("fifteen letters", 2)})
    EXPECT_EQ(f.size(), kFrameLength);
}

TEST(TourFramesTest, ReaderTakesEveryFrameOfARead) {
  FrameReader reader;
  const std::string move = Utf8ToCp1251("hhod7ч#############2");
  const std::string ack = Frame(kAckText, 2);
  EXPECT_EQ(reader.Feed(move + ack), (std::vector<std::string>{move, ack}));
  EXPECT_EQ(reader.Pending(), 0u);
}

TEST(TourFramesTest, ReaderWaitsForTheRestOfACutFrame) {
  const std::string round = RoundFrameOf();
  const std::string chat = ChatFrame("hi", 1);
  const std::string stream = round + chat + Frame("e", 1);
  for (std::size_t piece : {1u, 7u, 20u, 64u, 108u}) {
    FrameReader reader;
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece)
      for (std::string& f : reader.Feed(stream.substr(at, piece)))
        frames.push_back(std::move(f));
    // The round is 109 bytes and does not swallow what follows it.
    ASSERT_EQ(frames.size(), 3u) << "piece " << piece;
    EXPECT_EQ(frames[0], round);
    EXPECT_EQ(frames[1], chat);
    EXPECT_EQ(frames[2][0], 'e');
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

TEST(TourFramesTest, RoundFrameDealsBySeatAndTable) {
  const std::string frame = RoundFrameOf({{1, "Тч"}, {11, "6ч"}, {36, "8п"}});
  for (int table : {1, 5, 6, 10}) {
    const int n = table <= 5 ? 10 : 6;
    for (int seat : {1, 2}) {
      const std::optional<ReceivedRound> round = ReadRoundFrame(frame, table, seat);
      ASSERT_TRUE(round);
      EXPECT_EQ(round->HandSize, n) << "table " << table;
      EXPECT_EQ(round->DeckCard[1], C("Тч"));
      EXPECT_EQ(round->DeckCard[36], C("8п"));
      // The first seat's own hand is the deck's first N cards, the second seat's the next N.
      EXPECT_EQ(round->OwnHandFirst, seat == 1);
      EXPECT_EQ(round->SenderTurnState, 0);
    }
  }
  EXPECT_EQ(HandSizeAtTable(6), 6);
  EXPECT_EQ(HandSizeAtTable(5), 10);
}

TEST(TourFramesTest, DamagedRoundFramesAreRefused) {
  std::string repeated = RoundFrameOf();
  repeated.replace(3, 2, repeated.substr(1, 2));  // card 2 is card 1 again
  std::string notACard = RoundFrameOf();
  notACard[5] = '#';
  for (const std::string& frame : {repeated, notACard, RoundFrameOf().substr(0, 100)})
    EXPECT_FALSE(ReadRoundFrame(frame, 1, 1));
  EXPECT_FALSE(ReadRoundFrame(RoundFrameOf(), 11, 1));
  EXPECT_FALSE(ReadRoundFrame(RoundFrameOf(), 1, 3));
}

TEST(TourFramesTest, ChatLineEndsAtTheFirstFillAndCarriesTheSendersSeat) {
  const ChatFrameLine line = ReadChatFrame(ChatFrame("Hello", 2));
  EXPECT_EQ(line.Text, "Hello");
  EXPECT_EQ(line.Seat, 2);
  // A frame without any fill: the 20th byte is still the seat, not the line.
  const ChatFrameLine full = ReadChatFrame("sabcdefghijklmnopqr1");
  EXPECT_EQ(full.Text, "abcdefghijklmnopqr");
  EXPECT_EQ(full.Seat, 1);
  EXPECT_EQ(ReadChatFrame("s#################x#").Seat, 0);
}

TEST(TourFramesTest, MoveFrameCarriesADeckCardOnly) {
  EXPECT_EQ(ReadMoveFrame(MoveFrame(C("Вк"), 1)), C("Вк"));
  EXPECT_FALSE(ReadMoveFrame(Frame("hhod##", 1)));
  EXPECT_FALSE(ReadMoveFrame(Frame(kRoundStartText, 1)));
  EXPECT_FALSE(ReadMoveFrame("hhod"));
}

}  // namespace
}  // namespace tarnel::tournament
