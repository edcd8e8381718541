/*
 * Holds a cursor over the replay's steps and an index of where each round's cards begin, so every
 * navigation method comes down to JumpTo with a clamped step. roundStarts_ and roundNumbers_ are
 * parallel lists, both ascending by step. An analysis set later is looked up by step number, both
 * to mark the cards of the current step and to fill the rounds list.
 */
#include "analysis/windows/analysis_view.h"

#include <algorithm>

namespace tarnel::analysis {

AnalysisView::AnalysisView(GameReplay replay) : replay_(std::move(replay)) {
  // Steps come in round order, so an entry is added whenever the round number changes; a round
  // with no plays gets none. Steps of rounds 1,1,1,2,2 give starts {0,3} and numbers {1,2}.
  for (int i = 0; i < StepCount(); ++i) {
    const int round = replay_.Steps[i].Round;
    if (roundNumbers_.empty() || roundNumbers_.back() != round) {
      roundStarts_.push_back(i);
      roundNumbers_.push_back(round);
    }
  }
}

int AnalysisView::Round() const {
  return Empty() ? 0 : Step().Round;
}

bool AnalysisView::JumpTo(int step) {
  if (Empty()) return false;
  // A step out of range goes to the nearest end; false when nothing changes, so callers skip the
  // redraw.
  step = std::clamp(step, 0, StepCount() - 1);
  if (step == current_) return false;
  current_ = step;
  return true;
}

bool AnalysisView::Forward() {
  return JumpTo(current_ + 1);
}

bool AnalysisView::Back() {
  return JumpTo(current_ - 1);
}

bool AnalysisView::ToRoundStart() {
  if (Empty()) return false;
  // The last round start at or before the current step.
  const auto after = std::upper_bound(roundStarts_.begin(), roundStarts_.end(), current_);
  // roundStarts_ begins with 0 and current_ is never negative, so upper_bound never returns begin
  // and prev is always valid. With starts {0,3} and current 4, after is end and the jump goes to
  // 3.
  return JumpTo(*std::prev(after));
}

bool AnalysisView::PreviousRound() {
  if (Empty()) return false;
  const auto after = std::upper_bound(roundStarts_.begin(), roundStarts_.end(), current_);
  const auto here = std::prev(after);
  // In the first round this jumps to its own start, which returns false when already there. With
  // starts {0,3} and current 4, here is 3 and the jump goes to 0.
  return JumpTo(here == roundStarts_.begin() ? *here : *std::prev(here));
}

bool AnalysisView::NextRound() {
  if (Empty()) return false;
  const auto after = std::upper_bound(roundStarts_.begin(), roundStarts_.end(), current_);
  // In the last round after is end, so nothing moves.
  return after != roundStarts_.end() && JumpTo(*after);
}

bool AnalysisView::JumpToRound(int round) {
  // A round that has no cards has no entry, so jumping to it returns false.
  const auto it = std::find(roundNumbers_.begin(), roundNumbers_.end(), round);
  if (it == roundNumbers_.end()) return false;
  return JumpTo(roundStarts_[it - roundNumbers_.begin()]);
}

void AnalysisView::SetAnalysis(GameAnalysis analysis) {
  analysis_ = std::move(analysis);
}

const DecisionAnalysis* AnalysisView::DecisionAt(int step) const {
  if (!analysis_) return nullptr;
  // A linear scan; the first decision with this step wins.
  for (const DecisionAnalysis& decision : analysis_->Decisions)
    if (decision.Step == step) return &decision;
  return nullptr;
}

StepMarks AnalysisView::Marks() const {
  StepMarks marks;
  if (Empty()) return marks;
  marks.Played = Step().Played.Card;
  marks.PlayedSeat = Step().Played.Seat;
  // A decision belongs to this step only when it names the card that was played here, so an
  // analysis of another replay can never mark the wrong cards.
  const DecisionAnalysis* decision = DecisionAt(current_);
  if (decision && decision->Played == marks.Played) {
    marks.Judged = decision->Verdict;
    // The best card is marked only when it differs from the played card and is a real card.
    if (decision->Best != decision->Played && IsDeckCard(decision->Best))
      marks.Best = decision->Best;
  }
  return marks;
}

std::vector<RoundRow> AnalysisView::Rounds() const {
  std::vector<RoundRow> rows;
  for (std::size_t i = 0; i < roundStarts_.size(); ++i) {
    RoundRow row;
    row.Round = roundNumbers_[i];
    row.FirstStep = roundStarts_[i];
    // Round n's end sits at index n - 1, because the replay adds one end per accepted round in
    // order; the scores stay 0 when the replay stopped before that round's end.
    const std::size_t end = static_cast<std::size_t>(row.Round) - 1;
    if (row.Round >= 1 && end < replay_.RoundEnds.size()) {
      row.Score1 = replay_.RoundEnds[end].RoundScore[kSeatCo];
      row.Score2 = replay_.RoundEnds[end].RoundScore[kSeatMe];
    }
    if (analysis_) {
      // There is no break, so when several round analyses share a number the last one fills the
      // row.
      for (const RoundAnalysis& round : analysis_->Rounds) {
        if (round.Round != row.Round) continue;
        row.PointsLost = round.PointsLost;
        row.Inaccuracies = round.Inaccuracies;
        row.Mistakes = round.Mistakes;
        row.Analysed = true;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

int StockLeft(const TTableState& state) {
  // NextStock is the deck index of the next card to draw; indices from it to 36, the trump,
  // remain, so NextStock 13 leaves 24 and NextStock 36 leaves 1.
  if (state.NextStock < 1 || state.NextStock > 36) return 0;
  return 37 - state.NextStock;
}

}  // namespace tarnel::analysis
