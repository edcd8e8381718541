/*
 * ClairvoyantMove hands WorldDecision the deal that TrueWorld reads off the table: seat 2's hand
 * as a card mask and the stock in drawing order. The sighted variants give the same table to
 * SightedDecision instead. Each seat-2 variant runs on the table with the seats swapped and
 * answers 0 when seat 2 is not to move.
 */
#include "core/clairvoyant_player.h"

#include "core/round_shape.h"
#include "core/rules.h"

namespace tarnel {

SampledWorld TrueWorld(const TTableState& state) {
  SampledWorld w;
  for (int p = 1; p <= state.CardCount[kSeatMe] && p <= kMaxHandPos; ++p)
    if (int n = NumberOfCard(state.HandCard[kSeatMe][p]); n > 0) w.Hidden |= CardMask{1} << (n - 1);
  // With 10 cards a seat the rest of the deck never comes into play.
  if (RoundShape::Of(state.HandSize).Refills) {
    // Stock cards from NextStock through 36 are taken in drawing order, with the bottom card last.
    for (int i = state.NextStock; i <= 36; ++i)
      if (int n = NumberOfCard(state.DeckCard[i]); n > 0) w.Stock.push_back(n - 1);
  }
  return w;
}

ExpertDecision ClairvoyantMove(const TTableState& state) {
  return WorldDecision(state, TrueWorld(state));
}

int ClairvoyantChoiceForSeat2(const TTableState& state) {
  if (state.TurnState != kTurnSeat2) return 0;
  TTableState mirror = SeatsSwapped(state);
  return ClairvoyantMove(mirror).Position;
}

int ClairvoyantSeat::Seat1MoveOnTick(const TTableState& state) {
  return ClairvoyantMove(state).Position;
}

int SightedChoiceForSeat2(const TTableState& state, const ExpertOptions& options) {
  if (state.TurnState != kTurnSeat2) return 0;
  return SightedDecision(SeatsSwapped(state), options).Position;
}

int SightedSeat::Seat1MoveOnTick(const TTableState& state) {
  return SightedDecision(state, options_).Position;
}

}  // namespace tarnel
