// One tournament game as the server keeps it: the deals, whose turn it is, what each seat holds,
// the tricks, the round scores and the totals to 41. The server is the judge, so it runs the same
// core rules as the seats' programs and passes on only what a correct program sends in its turn;
// everything else is dropped without an answer.
//
// The table is kept as the second seat's program holds it: its seat 1 ("co") is the first seat,
// which gets DeckCard[1..N] and leads the odd rounds. A seat's turn to act is always one seat's:
// the one the programs' move clocks make wait. Every change of that seat, and every restart of
// its clock, is a hand-over; the table arms its clock again at each one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "core/table_state.h"
#include "tour_frames.h"

namespace tarnel::tour {

// What a seat gets: a frame's bytes, or a round frame (after which nothing may follow at once,
// since the seat's program drops what shares a read with "b").
struct Delivery {
  int Seat = 0;
  std::string Bytes;
  bool Round = false;
};

enum class GameEnd {
  kRunning,
  kFinished,  // a total reached 41 and seat 1 summed up: "e" to both
  kTimedOut,  // a seat's clock ran out or it said so: "T" to the other
  kLeft,      // a seat left or its connection was lost: "a" to the other
};

struct GameResult {
  GameEnd How = GameEnd::kRunning;
  std::array<int, 3> Totals{};   // by seat 1, 2
  std::array<int, 3> Results{};  // by seat: what the game adds to the seat's tournament score
  int Loser = 0;                 // the seat that forfeited (time-out, leaving), else 0
  int Rounds = 0;
};

// What a forfeit costs the seat that timed out or left, and gives the other.
inline constexpr int kForfeitPoints = 410;
// A game's result for seat 1: ten times the difference of the totals; seat 2 gets the negation.
int ResultForSeat1(int total1, int total2);

class TourGame {
 public:
  // Tables 1 to 5 deal 10 cards a hand, tables 6 to 10 six.
  static int HandSizeAt(int table) { return table <= 5 ? 10 : 6; }

  TourGame(int table, RandomSource& random);

  // Deals the first round: the round frame to both seats.
  std::vector<Delivery> Begin();
  // A frame from `seat` (`bytes` as it came, for passing on). Empty when it is dropped.
  std::vector<Delivery> Take(int seat, const ClientFrame& frame, std::string_view bytes);
  // The waiting seat's clock ran out.
  std::vector<Delivery> ClockRanOut();
  // `seat` left ("disA") or its connection was lost.
  std::vector<Delivery> Left(int seat);

  bool Over() const { return result_.How != GameEnd::kRunning; }
  const GameResult& Result() const { return result_; }
  // The seat the clocks make wait; 0 once the game is over.
  int Waiting() const;
  // Grows with every hand-over: a clock armed before the last one is stale.
  std::uint64_t HandOvers() const { return handOvers_; }
  int RoundNo() const { return state_.RoundNo; }
  const TTableState& Table() const { return state_; }

 private:
  enum class Step {
    kBeginRound,   // the round is dealt: seat 1 begins it
    kPlay,         // a card is due from TurnState's seat
    kAcknowledge,  // the trick is complete: the loser's "O"
    kLastWord,     // seat 2 won the last trick: its one more "O"
    kRoundOver,    // seat 1's "bnext", or "o" when a total reached 41
    kOver,
  };

  // A new shuffle for both seats; `continuation` false starts the game's totals.
  std::vector<Delivery> Deal(bool continuation);
  std::vector<Delivery> Move(int seat, CardCode card, std::string_view bytes);
  std::vector<Delivery> Acknowledge(int seat, std::string_view bytes);
  std::vector<Delivery> End(GameEnd how, int loser);
  bool TargetReached() const;
  void HandOver() { ++handOvers_; }

  int table_;
  RandomSource& random_;
  TTableState state_;
  Step step_ = Step::kBeginRound;
  GameResult result_;
  std::uint64_t handOvers_ = 0;
};

}  // namespace tarnel::tour
