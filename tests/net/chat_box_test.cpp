// The chat box model: how a line too wide for the box is cut, and the four lines it keeps.
#include <gtest/gtest.h>

#include "net/chat_box.h"

namespace tarnel::net {
namespace {

TEST(ChatLine, IsCutAtMostTwelveCharactersFromItsEnd) {
  auto widerThan10 = [](std::string_view t) { return t.size() > 10; };
  EXPECT_EQ(ShortenChatLine("short", widerThan10), "short");
  EXPECT_EQ(ShortenChatLine("0123456789", widerThan10), "0123456789");
  EXPECT_EQ(ShortenChatLine("0123456789abc", widerThan10), "0123456789...");
  EXPECT_EQ(ShortenChatLine("0123456789abcdefghijklmnop", widerThan10), "0123456789abcd...");
  EXPECT_EQ(ShortenChatLine("", widerThan10), "");
}

TEST(ChatBox, KeepsTheFourNewestLines) {
  ChatBox box;
  for (int i = 1; i <= 6; ++i)
    box.Add(ChatLine{std::to_string(i), i % 2 + 1});
  ASSERT_EQ(box.Lines().size(), 4u);
  EXPECT_EQ(box.Lines().front().Text, "3");
  EXPECT_EQ(box.Lines().back().Text, "6");
  EXPECT_EQ(box.Lines().back().Colour, 1);
  box.Clear();
  EXPECT_TRUE(box.Lines().empty());
}

}  // namespace
}  // namespace tarnel::net
