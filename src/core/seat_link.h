// Who plays seat 1: the computer, a person on another machine, or a tournament seat. The turn
// driver tells the link what happened at fixed points of the game, in game terms; a network or
// tournament link turns them into its own messages and feeds what arrives back to the driver.
// Each hook runs after the driver has committed the step, except LocalMove, which runs before
// the user's card is applied (the other side is told first, as the wire protocols require).
#pragma once

#include "core/cards.h"
#include "core/game_kind.h"
#include "core/table_state.h"

namespace tarnel {

// What became of seat 1's card from the other machine (TurnDriver::ReceiveMove).
enum class ReceivedMove {
  Played,
  Later,       // a step is being shown: the card is taken up after it
  NoGame,      // no game on the table here: ignored
  OutOfTurn,   // it is not seat 1's turn
  NotHeld,     // seat 1 does not hold the card
  MustFollow,  // an answer off the led suit while seat 1 holds that suit
  MustTrump,   // an answer that neither follows nor trumps while seat 1 holds a trump
};

class SeatLink {
 public:
  virtual ~SeatLink() = default;

  // Fixed for the whole game: it decides the hand-over rules.
  virtual GameKind Kind() const = 0;

  // Seat 1's card on a main tick when it is seat 1's turn: a position 1..10 of seat 1's hand,
  // or 0 when seat 1's cards do not come from this machine.
  virtual int Seat1MoveOnTick(const TTableState& state) = 0;

  // This machine dealt a round (DeckCard, TurnState and the hands are in the state).
  virtual void RoundDealt(const TTableState& state) = 0;
  // This machine's round button began play (RoundPhase 2).
  virtual void RoundBegun(const TTableState& state) = 0;
  // The user chose `card`; it is applied right after this returns.
  virtual void LocalMove(const TTableState& state, CardCode card) = 0;
  // A card of `seat` (the user's, or seat 1's from the other machine) is on the table and, as the
  // trick's second card, resolved (TurnState 3).
  virtual void MoveApplied(const TTableState&, int /*seat*/) {}
  // The round button collected a trick; the leader of the next trick is state.Leader().
  // `roundOver`: that was the last trick.
  virtual void TrickCollected(const TTableState& state, bool roundOver) = 0;
  // A round's score was announced: TurnState is 5 (game over) or 6.
  virtual void RoundScored(const TTableState& state) = 0;
  // The round button summed up the game (GameScore is final).
  virtual void GameSummedUp(const TTableState& state) = 0;
  // "Next Round" was pressed on a machine that does not deal: the link asks for the next deal.
  virtual void NextRoundRequested(const TTableState& state) = 0;
  // Seat 1's card from the other machine was refused (`why` is neither Played, Later nor
  // NoGame), at once or after the step it waited for. The state is as before the card.
  virtual void MoveRefused(const TTableState&, CardCode, ReceivedMove) {}
};

// The computer at seat 1 of a game against the user, whatever its level: it moves on the main
// tick and has nobody to tell anything.
class ComputerSeatLink : public SeatLink {
 public:
  GameKind Kind() const override { return GameKind::Computer; }
  void RoundDealt(const TTableState&) override {}
  void RoundBegun(const TTableState&) override {}
  void LocalMove(const TTableState&, CardCode) override {}
  void TrickCollected(const TTableState&, bool) override {}
  void RoundScored(const TTableState&) override {}
  void GameSummedUp(const TTableState&) override {}
  void NextRoundRequested(const TTableState&) override {}
};

}  // namespace tarnel
