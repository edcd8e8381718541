/*
 * Every step of a game runs inside RunStep, which sets inStep_. A round, move, go-ahead, round
 * start or early end that arrives during a step is queued in deferred_ and run by RunDeferred once
 * the step is over. A card goes through ApplyMove, which changes the state with CommitMove and
 * only then shows it. The seat link is told at fixed points. StartGame must come first: until it
 * sets link_, rules_ and config_, the button, tick, click and received-move handlers return
 * without effect.
 */
#include "core/turn_driver.h"

#include <utility>

#include "core/rules.h"

namespace tarnel {

PlayedCard CommitMove(TTableState& state, int seat, int p) {
  PlayedCard m;
  if ((seat != kSeatCo && seat != kSeatMe) || p < 1 || p > kMaxHandPos) return m;
  CardCode card = state.HandCard[seat][p];
  if (!IsDeckCard(card)) return m;

  // The leader decides both LedSuit and whether this card ends the trick: seat 2 answering seat
  // 1's lead gives TurnState 3 and a resolved trick, while seat 2 leading passes the turn to seat
  // 1 (TurnState 1).
  int leader = state.Leader();
  state.TableCard[seat] = card;
  state.TableRank[seat] = state.HandRank[seat][p];
  state.TableMark[seat] = state.HandMark[seat][p];
  if (seat == leader) state.LedSuit = card.Suit;
  // The guard keeps the unsigned counter from wrapping to 255 when it is already 0.
  if (state.CardCount[seat] > 0) --state.CardCount[seat];
  state.HandCard[seat][p] = EmptyCard;
  state.HandRank[seat][p] = EmptyRank;
  state.HandMark[seat][p] = EmptyMark;
  // Sorting compacts the hand, so the emptied place moves to the end and later positions shift;
  // FromPos keeps the position the card had before.
  SortHand(state, seat);

  if (seat != leader)
    state.TurnState = kTurnTrickDone;
  else
    state.TurnState = seat == kSeatCo ? kTurnSeat2 : kTurnSeat1;

  m.Played = true;
  m.Seat = seat;
  m.FromPos = p;
  m.Card = card;
  if (state.TurnState == kTurnTrickDone) {
    m.TrickDone = true;
    m.Winner = ResolveTrick(state);
  }
  return m;
}

bool ApplyMove(TTableState& state, int seat, int p, const HandOver& rules,
               TablePresenter& presenter) {
  char trump = state.TrumpSuit;
  PlayedCard m = CommitMove(state, seat, p);
  if (!m.Played) return false;

  presenter.RepaintHand(seat);
  presenter.ShowTableCard(seat, p, m.Card);
  bool isTrump = m.Card.Suit == trump;
  if (isTrump && m.Card.Rank == cp::kJack)
    presenter.PlayCue(cue::kTrumpJack, true);
  else if (isTrump && m.Card.Rank == '1')
    presenter.PlayCue(cue::kTrumpTen, true);
  else
    presenter.PlayCue(cue::kCardPlayed, true);

  if (m.TrickDone) {
    presenter.RedrawScorePanels(ScorePanelView::TrickCounts, m.Winner);
    // With OkOnlyWhereSeat1Won set and seat 2 winning, "OK" stays off here; ReceiveGoAhead is the
    // call that turns it on.
    presenter.EnableButton7(!rules.OkOnlyWhereSeat1Won || m.Winner == kSeatCo);
  }
  return true;
}

TurnDriver::TurnDriver(TTableState& state, TablePresenter& presenter, RandomSource& random)
    : state_(state), presenter_(presenter), random_(random) {}

// Before StartGame there is no link, so this reports Computer, matching the default rules_.
GameKind TurnDriver::Kind() const { return link_ ? link_->Kind() : GameKind::Computer; }

RoundSetup TurnDriver::Setup(bool continuation) const {
  RoundSetup setup;
  setup.Continuation = continuation;
  // Deals read the option from config_, not from the state, so SetHandSizeOption reaches only the
  // next deal.
  setup.HandSize = config_.HandSize;
  setup.Kind = Kind();
  return setup;
}

// A nested call returns false without running the step, so an entry point that does not queue
// (Button7Click, Timer1Timer, HandClick) is dropped if a link hook calls it during a step. The
// guard clears inStep_ even when the step throws.
bool TurnDriver::RunStep(const std::function<void()>& step) {
  if (inStep_) return false;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{inStep_};
  inStep_ = true;
  step();
  return true;
}

// The queue runs first in, first out. A deferred call runs its own step and its own RunDeferred,
// which drains the rest, so the outer loop then finds the queue empty.
void TurnDriver::RunDeferred() {
  while (!inStep_ && !deferred_.empty()) {
    std::function<void()> next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    next();
  }
}

void TurnDriver::StartGame(SeatLink& link, const GameConfig& config,
                           const PlayerStanding& standing) {
  RunStep([&] {
    link_ = &link;
    rules_ = HandOverFor(link.Kind());
    config_ = config;
    // Messages queued for the previous game are discarded.
    deferred_.clear();
    if (!rules_.DealsHere) {
      // The first deal comes from the other machine.
      BeginGame(state_, standing);
      // Stays inactive until StartReceivedRound lays out the other machine's deal.
      gameActive_ = false;
      presenter_.ShowAwaitingDeal();
      return;
    }
    RoundSetup setup = Setup(false);
    setup.Standing = standing;
    DealRound(state_, setup, random_);
    gameActive_ = true;
    PresentDealtRound(state_, rules_, presenter_);
    link_->RoundDealt(state_);
  });
  RunDeferred();
}

bool TurnDriver::StartReceivedRound(const ReceivedRound& round) {
  // Queued: true is returned before the round is checked, so a damaged round that waits is not
  // reported to the caller.
  if (inStep_) {
    deferred_.push_back([this, round] { StartReceivedRound(round); });
    return true;
  }
  bool ok = false;
  RunStep([&] {
    // ok stays false: no game started here, or this machine deals its own rounds.
    if (!link_ || rules_.DealsHere) return;
    if (!LayOutReceivedRound(state_, Setup(true), round)) return;
    gameActive_ = true;
    PresentDealtRound(state_, rules_, presenter_);
    ok = true;
  });
  RunDeferred();
  return ok;
}

void TurnDriver::EndGame() {
  gameActive_ = false;
  deferred_.clear();
}

void TurnDriver::SetHandSizeOption(int handSize) { config_.HandSize = handSize; }

void TurnDriver::DealNextRound() {
  DealRound(state_, Setup(true), random_);
  PresentDealtRound(state_, rules_, presenter_);
  link_->RoundDealt(state_);
}

void TurnDriver::ScoreFinishedRound() {
  // The machine that presses first counts the round now and announces it at its second press,
  // once the other side has caught up.
  if (rules_.DefersRoundWhenSeat1WonLast && state_.Leader() == kSeatCo) {
    // The link gets no RoundScored on this path.
    CountRoundScores(state_);
    return;
  }
  ScoreRound(state_, rules_, presenter_);
  link_->RoundScored(state_);
}

void TurnDriver::Button7Click() {
  RunStep([&] {
    // A game that is over takes no further press (a summed-up game, or one that ended early).
    if (!gameActive_ || !link_ || state_.GameOver) return;
    if (state_.RoundPhase == kPhaseDealt) {
      // The machine whose rules do not start rounds waits for ReceiveRoundStart.
      if (!rules_.StartsRound) return;
      state_.RoundPhase = kPhasePlaying;
      presenter_.SetButton7(Button7Caption::Ok, false);
      presenter_.SetRoundTimer(true);
      presenter_.SetHelpContext(5);
      link_->RoundBegun(state_);
      return;
    }
    switch (state_.TurnState) {
      case kTurnTrickDone: {
        // The link hears TrickCollected before the round is scored, so RoundScored always follows
        // it.
        CollectedTrick trick = CommitCollectTrick(state_);
        PresentCollectedTrick(trick, presenter_);
        presenter_.EnableButton7(false);
        link_->TrickCollected(state_, trick.RoundOver);
        if (trick.RoundOver) ScoreFinishedRound();
        break;
      }
      case kTurnRoundDone:
        AnnounceRoundScore(state_, rules_, presenter_);
        link_->RoundScored(state_);
        break;
      case kTurnGameDone:
        SumUpGame(state_, rules_, config_.Count, presenter_);
        link_->GameSummedUp(state_);
        break;
      case kTurnNextRound:
        presenter_.SetRoundTimer(false);
        if (rules_.DealsHere) {
          DealNextRound();
        } else {
          // One request per round: the button waits for the deal.
          presenter_.EnableButton7(false);
          link_->NextRoundRequested(state_);
        }
        break;
      default:
        break;
    }
  });
  RunDeferred();
}

void TurnDriver::Timer1Timer() {
  // Checked before RunStep: a tick during a step or out of turn does nothing, and the next tick
  // tries again.
  if (!gameActive_ || !link_ || state_.TurnState != kTurnSeat1 ||
      state_.RoundPhase != kPhasePlaying)
    return;
  RunStep([&] {
    int p = link_->Seat1MoveOnTick(state_);
    // 0: seat 1's cards come from the other machine, through ReceiveMove.
    if (p == 0) return;
    presenter_.RedrawNamePlate(kSeatCo);
    ApplyMove(state_, kSeatCo, p, rules_, presenter_);
  });
  RunDeferred();
}

bool TurnDriver::CanPlayAt(int p) const {
  if (!gameActive_ || state_.TurnState != kTurnSeat2 || state_.RoundPhase != kPhasePlaying)
    return false;
  if (p < 1 || p > kMaxHandPos || !IsDeckCard(state_.HandCard[kSeatMe][p])) return false;
  // A lead may be any card; only an answer is checked against the led suit and trumps.
  return state_.Leader() == kSeatMe || CheckAnswer(state_, p) == kAnswerOk;
}

HandClickResult TurnDriver::HandClick(int p, bool rightButton) {
  HandClickResult result = HandClickResult::Ignored;
  RunStep([&] {
    if (!gameActive_ || !link_ || p < 1 || p > kMaxHandPos) return;
    CardCode card = state_.HandCard[kSeatMe][p];
    if (!IsDeckCard(card)) return;
    // Speaking works on any card the user holds, whether or not it is the user's turn.
    if (rightButton) {
      presenter_.SpeakCard(card);
      result = HandClickResult::Spoken;
      return;
    }
    if (state_.TurnState != kTurnSeat2 || state_.RoundPhase != kPhasePlaying) return;
    if (state_.Leader() == kSeatCo && CheckAnswer(state_, p) != kAnswerOk) {
      presenter_.PlayCue(cue::kWrongCard, false);
      result = HandClickResult::Refused;
      return;
    }
    presenter_.RedrawNamePlate(kSeatMe);
    link_->LocalMove(state_, card);
    ApplyMove(state_, kSeatMe, p, rules_, presenter_);
    // MoveApplied sees the state after the card, with the trick already resolved if this was its
    // second card.
    link_->MoveApplied(state_, kSeatMe);
    result = HandClickResult::Played;
  });
  RunDeferred();
  return result;
}

ReceivedMove TurnDriver::ReceiveMove(CardCode card) {
  if (inStep_) {
    deferred_.push_back([this, card] { ReceiveMove(card); });
    // Only a refusal after the wait reaches the link, through MoveRefused; the caller sees only
    // Later.
    return ReceivedMove::Later;
  }
  ReceivedMove result = ReceivedMove::NoGame;
  RunStep([&] {
    if (!gameActive_ || !link_) return;
    result = Seat1MayPlay(card);
    if (result != ReceivedMove::Played) {
      link_->MoveRefused(state_, card, result);
      return;
    }
    // The first card from the other machine also starts the round here, even if ReceiveRoundStart
    // has not come.
    state_.RoundPhase = kPhasePlaying;
    presenter_.SetRoundTimer(true);
    // The position is looked up again; Seat1MayPlay has just checked that the card is held.
    ApplyMove(state_, kSeatCo, PosOfCard(state_.HandCard[kSeatCo], card), rules_, presenter_);
    link_->MoveApplied(state_, kSeatCo);
  });
  RunDeferred();
  return result;
}

// Checks run in order: turn, held, lead, answer. For example, seat 1 answering a lead while
// holding the led suit and playing another suit gives MustFollow.
ReceivedMove TurnDriver::Seat1MayPlay(CardCode card) const {
  if (state_.TurnState != kTurnSeat1) return ReceivedMove::OutOfTurn;
  int p = IsDeckCard(card) ? PosOfCard(state_.HandCard[kSeatCo], card) : 0;
  if (p == 0) return ReceivedMove::NotHeld;
  if (state_.Leader() == kSeatCo) return ReceivedMove::Played;
  switch (CheckAnswer(state_, kSeatCo, p)) {
    case kAnswerOk:
      return ReceivedMove::Played;
    case kAnswerMustFollow:
      return ReceivedMove::MustFollow;
    case kAnswerMustTrump:
      return ReceivedMove::MustTrump;
    // Any other result of CheckAnswer is reported as NotHeld.
    default:
      return ReceivedMove::NotHeld;
  }
}

void TurnDriver::ReceiveGoAhead() {
  if (inStep_) {
    deferred_.push_back([this] { ReceiveGoAhead(); });
    return;
  }
  RunStep([&] {
    if (gameActive_) presenter_.EnableButton7(true);
  });
  RunDeferred();
}

void TurnDriver::ReceiveRoundStart() {
  if (inStep_) {
    deferred_.push_back([this] { ReceiveRoundStart(); });
    return;
  }
  RunStep([&] {
    if (!gameActive_) return;
    state_.RoundPhase = kPhasePlaying;
    presenter_.SetButton7(Button7Caption::Ok, false);
    presenter_.SetRoundTimer(true);
  });
  RunDeferred();
}

void TurnDriver::EndEarly(std::uint8_t turnState) {
  if (inStep_) {
    deferred_.push_back([this, turnState] { EndEarly(turnState); });
    return;
  }
  RunStep([&] {
    if (!gameActive_) return;
    // GameOver makes Button7Click ignore later presses; with TurnState 5 or 6 neither seat can
    // play.
    state_.GameOver = true;
    state_.TurnState = turnState;
    presenter_.SetRoundTimer(false);
    presenter_.EnableButton7(false);
    presenter_.EnableButton8(true);
  });
  RunDeferred();
}

}  // namespace tarnel
