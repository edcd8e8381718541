/*
 * Decides which move clock runs after each turn-handing event and counts the running clock down
 * one second per tick. Cues and the time-up stop apply only to the own clock; the opponent's clock
 * just counts down for display.
 */
#include "tournament/move_clock.h"

namespace tarnel::tournament {

ClockSwitch ClockAfter(ClockEvent event, bool trickComplete, bool toMoveMe) {
  auto to = [](ClockOwner owner) { return ClockSwitch{true, owner}; };
  // After a complete trick its loser presses "OK" first: the winner's clock waits.
  const ClockOwner trickLoser = toMoveMe ? ClockOwner::Opponent : ClockOwner::Own;
  switch (event) {
    case ClockEvent::OwnCardPlayed:
      return trickComplete ? to(trickLoser) : to(ClockOwner::Opponent);
    case ClockEvent::ReceivedMove:
      return trickComplete ? to(trickLoser) : to(ClockOwner::Own);
    case ClockEvent::RoundBegunHere:
      // The own clock already runs from the deal when this side leads, so nothing switches;
      // otherwise the opponent's clock takes over.
      return toMoveMe ? ClockSwitch{} : to(ClockOwner::Opponent);
    case ClockEvent::ReceivedRoundStart:
      return toMoveMe ? to(ClockOwner::Own) : ClockSwitch{};
    case ClockEvent::AckSent:
      return to(ClockOwner::Opponent);
    case ClockEvent::AckReceived:
      return to(ClockOwner::Own);
  }
  return {};
}

void MoveClock::Start(ClockOwner owner) {
  owner_ = owner;
  left_ = kMoveSeconds;
  running_ = true;
}

void MoveClock::SwitchTo(ClockOwner owner) {
  owner_ = owner;
  left_ = kMoveSeconds;
}

MoveClock::Tick MoveClock::OnTick() {
  Tick tick;
  if (!running_) return tick;
  // The count stops at 0 and never goes negative. The opponent's clock can sit at 0 tick after
  // tick, because its time-out comes from the server.
  if (left_ > 0) --left_;
  tick.Seat = static_cast<int>(owner_);
  tick.Seconds = left_;
  if (owner_ != ClockOwner::Own) return tick;
  // With 7 hurry seconds, the seconds 25..8 play the tick cue, 7..1 the hurry cue, and 0 ends the
  // own time.
  if (left_ > kHurrySeconds)
    tick.Cue = kTickCue;
  else if (left_ > 0)
    tick.Cue = kHurryCue;
  else {
    tick.OwnTimeUp = true;
    running_ = false;
  }
  return tick;
}

}  // namespace tarnel::tournament
