// The expert at seat 1 of a game against the user: like the computer seat, it moves on the main
// tick and tells nobody anything, but it chooses by sampling and exact search. The tools play it
// as it is; the window plays AsyncExpertSeat, which finds the same cards off the UI thread.
#pragma once

#include "core/expert_player.h"
#include "core/seat_link.h"

namespace tarnel {

class ExpertSeat : public ComputerSeatLink {
 public:
  explicit ExpertSeat(ExpertOptions options = {}) : options_(options) {}

  int Seat1MoveOnTick(const TTableState& state) override;

 private:
  ExpertOptions options_;
};

}  // namespace tarnel
