// What the other seat's cards so far say about the cards it still holds, when it plays by the
// rule lists: at each of its leads and answers in the current stretch of the round (since the
// last refill) the rule lists, given its hand then and what it could know, name exactly one
// card, so a deal of its hand in which they would have named another card is not the real one.
// A person learns the same from how an opponent leads and answers. Only the collected tricks,
// the table and seat 1's own hand are read.
#pragma once

#include <cstdint>
#include <vector>

#include "core/endgame_solver.h"
#include "core/table_state.h"

namespace tarnel {

class RuleListInference {
 public:
  // `seat1CardFirst`: each collected trick lists seat 1's card before seat 2's, as on the table
  // seen from seat 2 (SeatsSwapped); the game itself lists seat 2's first.
  RuleListInference(const TTableState& state, bool seat1CardFirst);

  // Suits (bits 0..3 by suit index) the other hand has shown it lacks since the last refill.
  std::uint8_t Voids() const { return voids_; }

  // True when the rule lists, with `hidden` as the other hand now, would have played every card
  // the other seat played since the last refill.
  bool Explains(CardMask hidden) const;

  // Decisions of the other seat that Explains checks.
  int Checks() const { return static_cast<int>(checks_.size()); }

 private:
  struct Check {
    int Trick;                    // 0-based within the round
    bool OtherLed;                // the other seat led, else it answered `SeatCard`
    int OtherCard;                // 0..35, what it played
    int SeatCard = -1;            // seat 1's card it answered
    CardMask OtherLater = 0;      // the other seat's cards played from this trick on
    CardMask Seen = 0;            // collected before this trick
    std::uint8_t KnownVoids = 0;  // seat 1's suits the other seat had seen it lack
  };
  char trump_;
  int handSize_;
  std::uint8_t voids_ = 0;
  std::vector<Check> checks_;
};

}  // namespace tarnel
