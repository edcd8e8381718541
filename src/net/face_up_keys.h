// The face-up display of seat 1's hand in a network game: typing 58294 while the chat button
// has the focus switches it on and off.
#pragma once

#include <string>
#include <string_view>

namespace tarnel::net {

inline constexpr std::string_view kFaceUpSequence = "58294";

class FaceUpKeys {
 public:
  bool On() const { return on_; }
  // A new game: the display off, the collector empty.
  void Reset();
  // The chat button gained or lost the focus: the collector starts empty.
  void Restart() { keys_.clear(); }
  // A character typed while the chat button has the focus; true when it completed the sequence
  // and switched the display.
  bool Key(char c);

 private:
  std::string keys_;
  bool on_ = false;
};

}  // namespace tarnel::net
