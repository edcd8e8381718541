// A measuring stick for the players: seat 1 seeing the other hand and the stock's order, each
// card found by the exact solver on that one known deal. With the whole deal known the round is
// a game of perfect information, so it plays the best score difference of the round there is.
// It reads cards no seat may see, so it is for the lab's measurements only, never for a game.
#pragma once

#include "core/expert_player.h"
#include "core/seat_link.h"
#include "core/table_state.h"

namespace tarnel {

// The deal as it really is, as seat 1 faces it: seat 2's hand and the stock's drawing order.
SampledWorld TrueWorld(const TTableState& state);

// Seat 1's card: the lowest position of the best exact value on the true deal.
ExpertDecision ClairvoyantMove(const TTableState& state);

// The same for seat 2, on the table seen from seat 2; 0 when seat 2 is not to play.
int ClairvoyantChoiceForSeat2(const TTableState& state);

class ClairvoyantSeat : public ComputerSeatLink {
 public:
  int Seat1MoveOnTick(const TTableState& state) override;
};

// The sighted seat (SightedDecision): sees the other hand, not the stock's order.
int SightedChoiceForSeat2(const TTableState& state, const ExpertOptions& options);

class SightedSeat : public ComputerSeatLink {
 public:
  explicit SightedSeat(const ExpertOptions& options) : options_(options) {}
  int Seat1MoveOnTick(const TTableState& state) override;

 private:
  ExpertOptions options_;
};

}  // namespace tarnel
