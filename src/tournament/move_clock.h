// The two move clocks of a tournament game. One clock runs at a time, the own or the opponent's,
// and every switch starts it again at 26 seconds. Only the own clock running out matters here:
// the opponent's is judged by the tournament server, which says so with "T".
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnel::tournament {

inline constexpr int kMoveSeconds = 26;
// The own clock ticks with "STimerA" while more than this many seconds are left, then "STimerB".
inline constexpr int kHurrySeconds = 7;

inline constexpr std::string_view kTickCue = "STimerA";
inline constexpr std::string_view kHurryCue = "STimerB";

// The values are the table seat whose clock box shows the clock: 1 the opponent's, 2 the own.
enum class ClockOwner : std::uint8_t { Opponent = 1, Own = 2 };

// What hands the turn over, and so switches the clocks.
enum class ClockEvent : std::uint8_t {
  OwnCardPlayed,       // the local player's card is on the table
  ReceivedMove,        // the opponent's card is on the table
  RoundBegunHere,      // the first seat began the round
  ReceivedRoundStart,  // the second seat heard that the round began
  AckSent,             // "OK" pressed here, and the other side was told ("O")
  AckReceived,         // the other side's "O" arrived
};

// The clock that runs after `event`, or nothing when the running one goes on. `trickComplete`:
// the card made the trick's second card; `toMoveMe`: ToMove is "me" (after a complete trick, its
// winner; before, the leader).
struct ClockSwitch {
  bool Switches = false;
  ClockOwner To = ClockOwner::Own;
};
ClockSwitch ClockAfter(ClockEvent event, bool trickComplete, bool toMoveMe);

class MoveClock {
 public:
  // What one second did: the clock box to draw and its seconds, the cue to play (empty: none),
  // and whether the own time has just run out (the clock has stopped then).
  struct Tick {
    int Seat = 0;
    int Seconds = 0;
    std::string_view Cue;
    bool OwnTimeUp = false;
  };

  // The deal of a round: `owner`'s clock runs from 26.
  void Start(ClockOwner owner);
  // The other clock runs from 26 (or the same one again).
  void SwitchTo(ClockOwner owner);
  void Stop() { running_ = false; }
  // One second passed; nothing happens while stopped (Seat 0).
  Tick OnTick();

  bool Running() const { return running_; }
  ClockOwner Owner() const { return owner_; }
  int Left() const { return left_; }

 private:
  ClockOwner owner_ = ClockOwner::Own;
  int left_ = kMoveSeconds;
  bool running_ = false;
};

}  // namespace tarnel::tournament
