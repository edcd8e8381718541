// What the analysis window shows, without Qt: the replayed game stepped card by card, the
// analysis of the player's decisions laid over it, and the rows of the rounds list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/game_replay.h"

namespace tarnel::analysis {

// One row of the rounds list.
struct RoundRow {
  int Round = 0;
  int FirstStep = 0;  // where a click on the row leads
  int Score1 = 0, Score2 = 0;
  double PointsLost = 0;
  int Inaccuracies = 0, Mistakes = 0;
  bool Analysed = false;  // the numbers above are known
};

// The cards a step marks: the card played and, at a player's decision that was not the best,
// the best card.
struct StepMarks {
  CardCode Played = EmptyCard;
  int PlayedSeat = 0;
  CardCode Best = EmptyCard;      // EmptyCard when the played card was the best or is not judged
  std::optional<Verdict> Judged;  // the verdict, once the decision is analysed
};

class AnalysisView {
 public:
  explicit AnalysisView(GameReplay replay);

  const GameReplay& Replay() const { return replay_; }
  bool Empty() const { return replay_.Steps.empty(); }
  int StepCount() const { return static_cast<int>(replay_.Steps.size()); }
  int Current() const { return current_; }
  // Only valid when not Empty().
  const ReplayStep& Step() const { return replay_.Steps[current_]; }
  int RoundCount() const { return static_cast<int>(roundStarts_.size()); }
  // 1-based round of the current step; 0 when empty.
  int Round() const;

  // Each returns true when the shown step changed.
  bool Forward();
  bool Back();
  bool ToRoundStart();   // the first card of the current round
  bool PreviousRound();  // the first card of the round before; the first round's start
  bool NextRound();      // the first card of the round after; nothing after the last
  bool JumpToRound(int round);
  bool JumpTo(int step);

  void SetAnalysis(GameAnalysis analysis);
  const std::optional<GameAnalysis>& Analysis() const { return analysis_; }
  // The analysis of the decision taken at `step`; null for the opponent's cards and before the
  // analysis arrived.
  const DecisionAnalysis* DecisionAt(int step) const;
  StepMarks Marks() const;
  std::vector<RoundRow> Rounds() const;

 private:
  GameReplay replay_;
  std::vector<int> roundStarts_;  // the first step of each round that has cards
  std::vector<int> roundNumbers_;
  int current_ = 0;
  std::optional<GameAnalysis> analysis_;
};

// Stock cards left, the face-up trump card included; 0 once the stock is empty.
int StockLeft(const TTableState& state);

}  // namespace tarnel::analysis
