// The computer at seat 1 of a game against the user: it moves on the main tick and has nobody
// to tell anything.
#pragma once

#include "core/computer_player.h"
#include "core/seat_link.h"

namespace tarnel {

class ComputerSeat : public ComputerSeatLink {
 public:
  explicit ComputerSeat(RandomSource& random, EndgameEngine engine = EndgameEngine::Fast)
      : random_(random), engine_(engine) {}

  int Seat1MoveOnTick(const TTableState& state) override;

 private:
  RandomSource& random_;
  EndgameEngine engine_;
};

}  // namespace tarnel
