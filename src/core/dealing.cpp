/*
 * Builds a round's table state and then shows it. A locally dealt round goes through Shuffle,
 * DealFromDeck, FirstTurnState and ResetRound. A received deck is first checked whole by
 * CheckReceivedRound, then laid out through the same deal and reset. BeginGame runs first only for
 * a new game. Ranks are set plain when the deck is filled and re-ranked once the bottom card fixes
 * the trump, so the deal must follow the deck. PresentDealtRound then drives the presenter without
 * touching the state.
 */
#include "core/dealing.h"

#include "core/round_shape.h"

namespace tarnel {

void Shuffle(TTableState& state, RandomSource& random) {
  std::array<bool, 37> used{};
  for (int i = 1; i <= 36; ++i) {
    int n;
    // Redraws until an unused number comes up, so each of the 36 numbers appears exactly once; the
    // range test guards the used array.
    do {
      n = random.Uniform(1, 36);
    } while (n < 1 || n > 36 || used[n]);
    used[n] = true;
    CardCode card = *CardNumber(n);
    state.DeckCard[i] = card;
    // Plain rank for now; DealFromDeck re-ranks trumps once the bottom card fixes the trump.
    state.DeckRank[i] = PlainRankValue(card.Rank);
    state.DeckMark[i] = 0;
  }
}

void DealFromDeck(TTableState& state, int handSize, bool ownHandFirst) {
  int n = RoundShape::Of(handSize).HandSize;
  state.HandSize = n;
  for (int seat : {kSeatCo, kSeatMe}) {
    state.HandCard[seat].fill(EmptyCard);
    state.HandRank[seat].fill(EmptyRank);
    state.HandMark[seat].fill(EmptyMark);
    // Seat 1 takes the first n cards unless ownHandFirst is set: with n = 6 and false, seat 1 gets
    // DeckCard[1..6] and seat 2 DeckCard[7..12]; with true the two swap.
    bool firstCards = (seat == kSeatCo) != ownHandFirst;
    int first = firstCards ? 1 : n + 1;
    for (int p = 1; p <= n; ++p) {
      state.HandCard[seat][p] = state.DeckCard[first + p - 1];
      state.HandRank[seat][p] = state.DeckRank[first + p - 1];
      state.HandMark[seat][p] = state.DeckMark[first + p - 1];
    }
    state.CardCount[seat] = static_cast<std::uint8_t>(n);
  }

  // The trump is the suit of the bottom card, DeckCard[36], so every rank is re-checked against it
  // below.
  state.TrumpSuit = state.DeckCard[36].Suit;
  auto rerank = [&](const CardCode& card, std::uint8_t& rank) {
    if (card.Suit == state.TrumpSuit && IsRank(card.Rank)) rank = TrumpRankValue(card.Rank);
  };
  for (int seat : {kSeatCo, kSeatMe})
    for (int p = 1; p <= n; ++p) rerank(state.HandCard[seat][p], state.HandRank[seat][p]);
  // The deck is re-ranked too, so cards drawn later from the stock carry trump ranks.
  for (int i = 1; i <= 36; ++i) rerank(state.DeckCard[i], state.DeckRank[i]);
}

std::uint8_t FirstTurnState(FirstMoverRule rule, int gameNo, int roundNo) {
  bool seat1 = false;
  switch (rule) {
    // Seat 1 leads when the game and round numbers share parity: game 1, round 1 gives seat 1;
    // game 2, round 1 gives seat 2.
    case FirstMoverRule::GameAndRoundParity: seat1 = (gameNo % 2 == 0) == (roundNo % 2 == 0); break;
    case FirstMoverRule::RoundParity: seat1 = roundNo % 2 == 0; break;
    case FirstMoverRule::RoundParitySwapped: seat1 = roundNo % 2 != 0; break;
  }
  return seat1 ? kTurnSeat1 : kTurnSeat2;
}

void BeginGame(TTableState& state, const PlayerStanding& standing) {
  state.GameTotal = {0, 0, 0};
  state.RoundNo = 0;
  state.GameScore = 0;
  state.GeneralScore = 0;
  state.GameNo = standing.GameNo;
  state.PrevGames = standing.PrevGames;
  state.InitialScore = standing.InitialScore;
  state.Rating = standing.Rating;
}

namespace {

// The round's reset and what follows from the first player, once the hands are dealt.
void ResetRound(TTableState& state) {
  for (int seat : {kSeatCo, kSeatMe}) {
    state.TableCard[seat] = EmptyCard;
    state.TableRank[seat] = EmptyRank;
    state.TableMark[seat] = EmptyMark;
    state.TrickPoints[seat] = 0;
    state.CardsTaken[seat] = 0;
  }
  state.LedSuit = kNoSuit;
  // SeenCard is filled from index 1, and its readers take only entries below SeenCount.
  state.SeenCount = 1;
  state.SeenCard.fill(EmptyCard);
  state.GameOver = false;
  state.GameTarget = kGameTarget;
  state.OppVoid.reset();
  state.NextStock = static_cast<std::uint8_t>(RoundShape::Of(state.HandSize).FirstStockCard);
  state.TargetReached = false;
  for (int seat : {kSeatCo, kSeatMe}) SortHand(state, seat);
  state.ToMove = state.TurnState == kTurnSeat1 ? "co" : "me";
  state.RoundPhase = kPhaseDealt;
}

}  // namespace

void DealRound(TTableState& state, const RoundSetup& setup, RandomSource& random) {
  if (!setup.Continuation) BeginGame(state, setup.Standing);
  state.RoundNo = static_cast<std::uint8_t>(state.RoundNo + 1);
  Shuffle(state, random);
  // The default ownHandFirst of false gives seat 1 the first cards.
  DealFromDeck(state, setup.HandSize);
  state.TurnState =
      FirstTurnState(HandOverFor(setup.Kind).FirstMover, state.GameNo, state.RoundNo);
  ResetRound(state);
}

RoundFault CheckReceivedRound(const ReceivedRound& round) {
  if (round.HandSize != 6 && round.HandSize != 10) return {RoundFault::Kind::HandSize};
  if (round.SenderTurnState > 2) return {RoundFault::Kind::FirstMover};
  // placeOf[n] stays 0 until card n is first met, so meeting it a second time marks a repeat.
  std::array<int, 37> placeOf{};  // by card number: where the deck holds it first
  RoundFault fault;
  for (int i = 1; i <= 36; ++i) {
    const int n = NumberOfCard(round.DeckCard[i]);
    // A non-card ends the check at once, even after a repeat has been found.
    if (n < 1 || n > 36) return {RoundFault::Kind::NotACard, round.DeckCard[i], i};
    if (placeOf[n] == 0) {
      placeOf[n] = i;
    } else if (fault.What == RoundFault::Kind::None) {
      // Only the first repeat is recorded; the loop goes on so that placeOf records every card
      // present.
      fault = {RoundFault::Kind::Repeated, round.DeckCard[i], placeOf[n], i};
    }
  }
  if (fault.What == RoundFault::Kind::None) return fault;
  // 36 places with a card twice: some card is not there.
  for (int n = 1; n <= 36; ++n) {
    // The first gap by card number is the one reported as missing.
    if (placeOf[n] == 0) {
      fault.Missing = CardNumber(n).value_or(EmptyCard);
      break;
    }
  }
  return fault;
}

bool LayOutReceivedRound(TTableState& state, const RoundSetup& setup, const ReceivedRound& round) {
  // The check comes before any write, so a rejected round leaves the state untouched.
  if (CheckReceivedRound(round).What != RoundFault::Kind::None) return false;
  if (!setup.Continuation) BeginGame(state, setup.Standing);
  state.RoundNo = static_cast<std::uint8_t>(state.RoundNo + 1);
  for (int i = 1; i <= 36; ++i) {
    state.DeckCard[i] = round.DeckCard[i];
    // Ranks are recomputed from the cards, and the sender's DeckRank is not read; DealFromDeck
    // then re-ranks the trumps.
    state.DeckRank[i] = PlainRankValue(round.DeckCard[i].Rank);
    state.DeckMark[i] = round.DeckMark[i];
  }
  DealFromDeck(state, round.HandSize, round.OwnHandFirst);
  // The sender's seat 1 is this machine: its "1" means this machine moves first.
  if (round.SenderTurnState == 0)
    state.TurnState =
        FirstTurnState(HandOverFor(setup.Kind).FirstMover, state.GameNo, state.RoundNo);
  else
    state.TurnState = round.SenderTurnState == kTurnSeat1 ? kTurnSeat2 : kTurnSeat1;
  // ResetRound reads the TurnState just set, with ToMove "co" for 1 and "me" for 2. This machine's
  // own hand sits at kSeatMe, which is why the sender's 1 becomes 2 here.
  ResetRound(state);
  return true;
}

void PresentDealtRound(const TTableState& state, const HandOver& rules, TablePresenter& presenter) {
  presenter.ShowRoundNumber(state.RoundNo);
  presenter.RepaintHand(kSeatCo);
  presenter.RepaintHand(kSeatMe);
  presenter.RedrawScorePanels(ScorePanelView::GameTotals, state.Leader());
  presenter.SetButton7(Button7Caption::ToBeginOfRound, rules.StartsRound);
  presenter.EnableButton8(false);
  presenter.RedrawStock();
  presenter.RedrawNamePlate(kSeatCo);
  presenter.RedrawNamePlate(kSeatMe);
  presenter.PlayCue(cue::kDealt, false);
  presenter.SetRoundTimer(false);
  presenter.SetHelpContext(2);
}

void StartRound(TTableState& state, const RoundSetup& setup, RandomSource& random,
                TablePresenter& presenter) {
  DealRound(state, setup, random);
  PresentDealtRound(state, HandOverFor(setup.Kind), presenter);
}

bool StartReceivedRound(TTableState& state, const RoundSetup& setup, const ReceivedRound& round,
                        TablePresenter& presenter) {
  // A rejected round returns before the presenter is touched.
  if (!LayOutReceivedRound(state, setup, round)) return false;
  PresentDealtRound(state, HandOverFor(setup.Kind), presenter);
  return true;
}

}  // namespace tarnel
