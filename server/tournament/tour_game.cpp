/*
 * Runs one game's state machine on the server: Begin deals, Take routes each parsed seat frame by
 * kind to the step it may advance, and ClockRanOut and Left end the game by forfeit. An accepted
 * frame changes state_ through the core rules, moves step_, calls HandOver and returns what to
 * forward, usually the sender's own bytes to the other seat; a frame out of step yields an empty
 * list. Once End has run, Take, ClockRanOut and Left return nothing.
 */
#include "tour_game.h"

#include "core/dealing.h"
#include "core/rules.h"
#include "core/scoring.h"
#include "core/turn_driver.h"

namespace tarnel::tour {

// Example: totals 45 and 30 give 150 for seat 1 and -150 for seat 2.
int ResultForSeat1(int total1, int total2) {
  return 10 * (total1 - total2);
}

TourGame::TourGame(int table, RandomSource& random) : table_(table), random_(random) {}

std::vector<Delivery> TourGame::Begin() {
  return Deal(false);
}

std::vector<Delivery> TourGame::Deal(bool continuation) {
  RoundSetup setup;
  setup.Continuation = continuation;
  setup.HandSize = HandSizeAt(table_);
  setup.Kind = GameKind::TournamentSecondSeat;
  DealRound(state_, setup, random_);
  step_ = Step::kBeginRound;
  HandOver();
  const std::string round = RoundFrame(state_.DeckCard, state_.DeckRank);
  // Both seats get the same round frame, each marked as a round delivery.
  return {{1, round, true}, {2, round, true}};
}

int TourGame::Waiting() const {
  switch (step_) {
    case Step::kBeginRound:
      return 1;
    case Step::kPlay:
      return state_.TurnState == kTurnSeat1 ? 1 : 2;
    case Step::kAcknowledge:
      // After a completed trick, the "O" is owed by the seat other than Leader().
      return Opponent(state_.Leader());
    case Step::kLastWord:
      return 2;
    case Step::kRoundOver:
      return 1;
    case Step::kOver:
      return 0;
  }
  return 0;
}

bool TourGame::TargetReached() const {
  return state_.GameTotal[1] >= kGameTarget || state_.GameTotal[2] >= kGameTarget;
}

std::vector<Delivery> TourGame::Take(int seat, const ClientFrame& frame, std::string_view bytes) {
  if (Over() || (seat != 1 && seat != 2)) return {};
  switch (frame.Kind) {
    case FrameKind::kChat:
      // Chat passes to the other seat at any step and calls no HandOver, so it restarts no clock.
      return {{Opponent(seat), std::string(bytes)}};
    case FrameKind::kTimeOut:
      return End(GameEnd::kTimedOut, seat);
    case FrameKind::kLeave:
      return End(GameEnd::kLeft, seat);
    case FrameKind::kRoundStart:
      if (step_ != Step::kBeginRound || seat != 1) return {};
      state_.RoundPhase = kPhasePlaying;
      step_ = Step::kPlay;
      HandOver();
      return {{2, std::string(bytes)}};
    case FrameKind::kMove:
      return Move(seat, frame.Card, bytes);
    case FrameKind::kGoAhead:
      return Acknowledge(seat, bytes);
    case FrameKind::kNextRound:
      if (step_ != Step::kRoundOver || seat != 1 || TargetReached()) return {};
      return Deal(true);
    case FrameKind::kSumUp:
      if (step_ != Step::kRoundOver || seat != 1 || !TargetReached()) return {};
      return End(GameEnd::kFinished, 0);
    case FrameKind::kConnect:
    case FrameKind::kUnknown:
      return {};
  }
  return {};
}

std::vector<Delivery> TourGame::Move(int seat, CardCode card, std::string_view bytes) {
  if (step_ != Step::kPlay || Waiting() != seat) return {};
  // PosOfCard gives 0 when the seat does not hold the card; after that, only a follower's card is
  // checked by CheckAnswer.
  const int p = PosOfCard(state_.HandCard[seat], card);
  if (p == 0) return {};
  if (seat != state_.Leader() && CheckAnswer(state_, seat, p) != kAnswerOk) return {};
  const PlayedCard played = CommitMove(state_, seat, p);
  if (!played.Played) return {};
  if (played.TrickDone) step_ = Step::kAcknowledge;
  HandOver();
  return {{Opponent(seat), std::string(bytes)}};
}

std::vector<Delivery> TourGame::Acknowledge(int seat, std::string_view bytes) {
  if (step_ == Step::kLastWord) {
    if (seat != 2) return {};
    step_ = Step::kRoundOver;
    HandOver();
    return {{1, std::string(bytes)}};
  }
  if (step_ != Step::kAcknowledge || seat != Waiting()) return {};
  const CollectedTrick trick = CommitCollectTrick(state_);
  if (trick.RoundOver) {
    CountRoundScores(state_);
    // When seat 2 took the last trick, one more "O" from seat 2 is awaited before the round counts
    // as over.
    step_ = trick.Winner == 2 ? Step::kLastWord : Step::kRoundOver;
  } else {
    step_ = Step::kPlay;
  }
  HandOver();
  return {{Opponent(seat), std::string(bytes)}};
}

std::vector<Delivery> TourGame::ClockRanOut() {
  if (Over()) return {};
  return End(GameEnd::kTimedOut, Waiting());
}

std::vector<Delivery> TourGame::Left(int seat) {
  if (Over() || (seat != 1 && seat != 2)) return {};
  return End(GameEnd::kLeft, seat);
}

std::vector<Delivery> TourGame::End(GameEnd how, int loser) {
  result_.How = how;
  result_.Rounds = state_.RoundNo;
  result_.Totals = {0, state_.GameTotal[1], state_.GameTotal[2]};
  result_.Loser = loser;
  step_ = Step::kOver;
  HandOver();
  if (how == GameEnd::kFinished) {
    const int first = ResultForSeat1(state_.GameTotal[1], state_.GameTotal[2]);
    result_.Results = {0, first, -first};
    // Each seat's "e" carries its opponent's digit, so seat 1 gets "e" ending in '2'.
    return {{1, FrameText("e", 2)}, {2, FrameText("e", 1)}};
  }
  const int winner = Opponent(loser);
  // A forfeit ignores the totals: the loser gets -410, the winner 410, and only the winner is sent
  // a frame.
  result_.Results[loser] = -kForfeitPoints;
  result_.Results[winner] = kForfeitPoints;
  return {{winner, FrameText(how == GameEnd::kTimedOut ? "T" : "a", loser)}};
}

}  // namespace tarnel::tour
