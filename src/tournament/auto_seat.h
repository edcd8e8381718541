// The user's part of a table played by the computer player, as a user who acts the moment it
// becomes possible: the card when it is the user's turn, the round button whenever it is on. The
// headless tournament seat plays with it, and so do the tests that play whole games.
#pragma once

#include <bitset>

#include "core/null_presenter.h"
#include "core/random_source.h"
#include "core/turn_driver.h"

namespace tarnel::tournament {

class AutoSeat {
 public:
  // The presenter tells whether the round button is on; all must outlive the seat.
  AutoSeat(TurnDriver& driver, const TTableState& state, const NullTablePresenter& presenter,
           RandomSource& random);

  // Everything the user can do now, in order. False when the computer's card was refused, which
  // only a broken state can cause.
  bool Act();
  // Whether the user can do anything now: play a card or press the round button.
  bool CanAct() const;
  // One thing the user can do now (a card or one press); false when there is nothing to do.
  bool Step();
  // Tricks collected by this seat's presses so far (the silent and the leaving seat count them).
  int TricksCollected() const { return tricks_; }
  // From now on the seat does nothing: its clock runs out.
  void FallSilent() { silent_ = true; }
  bool Silent() const { return silent_; }

 private:
  int UsersCard();
  bool refused_ = false;

  TurnDriver& driver_;
  const TTableState& state_;
  const NullTablePresenter& presenter_;
  RandomSource& random_;
  std::bitset<256> seat1Voids_;
  int tricks_ = 0;
  bool silent_ = false;
};

}  // namespace tarnel::tournament
