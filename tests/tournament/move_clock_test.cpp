// The two move clocks: which one runs after each hand-over, and the own clock's seconds with
// their sounds down to the time-out.
#include "tournament/move_clock.h"

#include <gtest/gtest.h>

namespace tarnel::tournament {
namespace {

// Checks the move clocks in two ways: a table of hand-over events fed to ClockAfter, which says
// whether the running clock changes and to which owner, and a MoveClock driven one second at a
// time through OnTick after Start or SwitchTo. Each tick test keeps its state in one MoveClock and
// starts it before the first tick.
constexpr ClockOwner Own = ClockOwner::Own;
constexpr ClockOwner Opp = ClockOwner::Opponent;

// One expected hand-over: the event, whether it completed a trick and whether this side is to
// move, then whether the clock switches and to which owner.
struct Row {
  ClockEvent Event;
  bool TrickComplete;
  bool ToMoveMe;
  bool Switches;
  ClockOwner To;
};

TEST(MoveClockTest, EveryHandOverStartsTheRightClock) {
  const Row rows[] = {
      {ClockEvent::OwnCardPlayed, false, false, true, Opp},
      {ClockEvent::OwnCardPlayed, false, true, true, Opp},
      {ClockEvent::OwnCardPlayed, true, false, true, Own},  // the opponent won: press "OK" first
      {ClockEvent::OwnCardPlayed, true, true, true, Opp},
      {ClockEvent::ReceivedMove, false, false, true, Own},
      {ClockEvent::ReceivedMove, false, true, true, Own},
      {ClockEvent::ReceivedMove, true, false, true, Own},
      {ClockEvent::ReceivedMove, true, true, true, Opp},
      {ClockEvent::RoundBegunHere, false, false, true, Opp},
      {ClockEvent::RoundBegunHere, false, true, false, Own},  // the own clock goes on
      {ClockEvent::ReceivedRoundStart, false, true, true, Own},
      {ClockEvent::ReceivedRoundStart, false, false, false, Own},
      {ClockEvent::AckSent, false, false, true, Opp},
      {ClockEvent::AckSent, false, true, true, Opp},
      {ClockEvent::AckReceived, false, false, true, Own},
      {ClockEvent::AckReceived, false, true, true, Own},
  };
  for (const Row& r : rows) {
    const ClockSwitch s = ClockAfter(r.Event, r.TrickComplete, r.ToMoveMe);
    EXPECT_EQ(s.Switches, r.Switches) << static_cast<int>(r.Event) << r.TrickComplete << r.ToMoveMe;
    // To is compared only for rows that switch.
    if (r.Switches) {
      EXPECT_EQ(s.To, r.To) << static_cast<int>(r.Event) << r.TrickComplete;
    }
  }
}

TEST(MoveClockTest, OwnClockTicksDownWithItsSoundsAndRunsOut) {
  MoveClock clock;
  clock.Start(Own);
  int tick = 0, hurry = 0;
  // Each tick lowers the time left by one. By the counts below, kMoveSeconds is 26: ticks show 25
  // down to 8 (18 of them), then 7 down to 1 (7), leaving one second.
  for (int second = 1; second < kMoveSeconds; ++second) {
    const MoveClock::Tick t = clock.OnTick();
    EXPECT_EQ(t.Seat, 2);
    EXPECT_EQ(t.Seconds, kMoveSeconds - second);
    EXPECT_FALSE(t.OwnTimeUp);
    // "STimerA" while 8 or more seconds are left, "STimerB" from 7 to 1.
    (t.Seconds >= 8 ? tick : hurry) += 1;
    EXPECT_EQ(t.Cue, t.Seconds >= 8 ? kTickCue : kHurryCue) << t.Seconds;
  }
  EXPECT_EQ(tick, 18);
  EXPECT_EQ(hurry, 7);
  // The tick that reaches 0 reports time-up with no cue and stops the clock, so a later tick
  // reports seat 0.
  const MoveClock::Tick last = clock.OnTick();
  EXPECT_EQ(last.Seconds, 0);
  EXPECT_TRUE(last.OwnTimeUp);
  EXPECT_TRUE(last.Cue.empty());
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.OnTick().Seat, 0);
}

TEST(MoveClockTest, OpponentsClockRunsOutSilentlyAndASwitchStartsAgain) {
  MoveClock clock;
  clock.Start(Opp);
  // Ticking five seconds past the limit shows that the opponent's clock stays silent, never
  // reports the own time-up and holds at 0.
  for (int second = 0; second < kMoveSeconds + 5; ++second) {
    const MoveClock::Tick t = clock.OnTick();
    EXPECT_EQ(t.Seat, 1);
    EXPECT_TRUE(t.Cue.empty());
    EXPECT_FALSE(t.OwnTimeUp);
  }
  EXPECT_EQ(clock.Left(), 0);
  // A switch starts the full time again, so the first tick shows 25.
  clock.SwitchTo(Own);
  EXPECT_EQ(clock.OnTick().Seconds, kMoveSeconds - 1);
}

}  // namespace
}  // namespace tarnel::tournament
