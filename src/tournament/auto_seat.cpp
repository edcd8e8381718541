#include "tournament/auto_seat.h"

#include "core/computer_player.h"
#include "core/rules.h"

namespace tarnel::tournament {

AutoSeat::AutoSeat(TurnDriver& driver, const TTableState& state,
                   const NullTablePresenter& presenter, RandomSource& random)
    : driver_(driver), state_(state), presenter_(presenter), random_(random) {}

int AutoSeat::UsersCard() {
  // The computer player sits at seat 1: it plays the user's hand from the mirrored table, knowing
  // only what the user may know.
  TTableState mirror = SeatsSwapped(state_);
  mirror.OppVoid = seat1Voids_;
  MarkAccountedSuitsVoid(mirror);
  return mirror.Leader() == kSeatCo ? ComputerLead(mirror, random_) : ComputerAnswer(mirror);
}

bool AutoSeat::CanAct() const {
  if (silent_ || !driver_.GameActive() || state_.GameOver) return false;
  if (state_.RoundPhase == kPhasePlaying && state_.TurnState == kTurnSeat2) return true;
  return presenter_.Button7Enabled;
}

bool AutoSeat::Step() {
  if (!CanAct()) return false;
  if (state_.RoundPhase == kPhasePlaying && state_.TurnState == kTurnSeat2) {
    if (driver_.HandClick(UsersCard(), false) != HandClickResult::Played) refused_ = true;
    return !refused_;
  }
  if (state_.TurnState == kTurnTrickDone) {
    if (state_.Leader() == kSeatMe && state_.TableCard[kSeatCo].Suit != state_.LedSuit)
      seat1Voids_.set(static_cast<unsigned char>(state_.LedSuit));
    ++tricks_;
  }
  if (state_.TurnState == kTurnNextRound) seat1Voids_.reset();
  driver_.Button7Click();
  return true;
}

bool AutoSeat::Act() {
  // A press that changes nothing leaves the button on: the bound keeps that from spinning.
  for (int guard = 0; guard < 1000 && Step(); ++guard) {
  }
  return !refused_;
}

}  // namespace tarnel::tournament
