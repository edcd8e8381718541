// The face-up key sequence: 58294 typed while the chat button has the focus switches the display;
// leading zeros are allowed, anything else in front or in between is not.
#include <gtest/gtest.h>

#include "net/face_up_keys.h"

namespace tarnel::net {
namespace {

TEST(FaceUpKeys, TheSequenceSwitchesTheDisplayOnAndOff) {
  // '|': the chat button gained or lost the focus.
  struct Case {
    std::string_view typed;
    std::vector<bool> switches;
  } cases[] = {
      {"58294", {true}},
      {"5829458294", {true, false}},
      {"582940058294", {true, false}},
      {"158294", {}},
      {"00000", {}},
      // Once the collector holds anything but digits it is no number until the focus moves.
      {"5829x458294", {}},
      {"5829x4|58294", {true}},
      {"582|94", {}},
      {"582|58294", {true}},
  };
  for (const Case& c : cases) {
    FaceUpKeys keys;
    std::vector<bool> switches;
    for (char k : c.typed) {
      if (k == '|') {
        keys.Restart();
      } else if (keys.Key(k)) {
        switches.push_back(keys.On());
      }
    }
    EXPECT_EQ(switches, c.switches) << c.typed;
    EXPECT_EQ(keys.On(), switches.size() % 2 == 1) << c.typed;
  }
}

TEST(FaceUpKeys, ANewGameStartsWithTheDisplayOffAndTheCollectorEmpty) {
  FaceUpKeys keys;
  for (char k : std::string_view("58294"))
    keys.Key(k);
  ASSERT_TRUE(keys.On());
  for (char k : std::string_view("x58"))
    keys.Key(k);
  keys.Reset();
  EXPECT_FALSE(keys.On());
  std::vector<bool> switches;
  for (char k : std::string_view("58294"))
    if (keys.Key(k)) switches.push_back(keys.On());
  EXPECT_EQ(switches, std::vector<bool>{true});
}

}  // namespace
}  // namespace tarnel::net
