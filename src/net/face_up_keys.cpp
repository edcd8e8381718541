#include "net/face_up_keys.h"

namespace tarnel::net {

void FaceUpKeys::Reset() {
  keys_.clear();
  on_ = false;
}

bool FaceUpKeys::Key(char c) {
  // The collector counts as a number only while it holds digits; past any digit but leading
  // zeros and five more it can no longer read 58294, so it stops growing.
  if (keys_.size() < 64) keys_ += c;
  bool number = !keys_.empty();
  for (char k : keys_)
    number = number && k >= '0' && k <= '9';
  if (!number) return false;
  std::size_t first = keys_.find_first_not_of('0');
  if (first == std::string::npos || std::string_view(keys_).substr(first) != kFaceUpSequence)
    return false;
  keys_.clear();
  on_ = !on_;
  return true;
}

}  // namespace tarnel::net
