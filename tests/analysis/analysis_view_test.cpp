/*
 * Checks AnalysisView's navigation and display data against a hand-built replay and against whole
 * logged games. ThreeRounds builds nine steps in rounds of 3, 2 and 4 cards, so the round starts
 * lie at steps 0, 3 and 5. The tests cover each move and the bool it returns, an empty replay, how
 * an analysis marks the played and best cards, the rounds list before and after SetAnalysis, and
 * the stock count of StockLeft.
 */
#include "analysis/windows/analysis_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/logged_game.h"

namespace tarnel::analysis {
namespace {

// A replay of three rounds with 3, 2 and 4 cards; each step's card names its index.
GameReplay ThreeRounds() {
  GameReplay replay;
  const int rounds[] = {1, 1, 1, 2, 2, 3, 3, 3, 3};
  int trick = 0, last = 0;
  for (int i = 0; i < 9; ++i) {
    // Trick numbers restart at 1 whenever the round changes: 1, 2, 3, 1, 2, 1, 2, 3, 4.
    trick = rounds[i] == last ? trick + 1 : 1;
    last = rounds[i];
    ReplayStep step;
    step.Round = rounds[i];
    step.Trick = trick;
    // Even steps are played by kSeatCo and odd steps by kSeatMe; step i plays card number i + 1,
    // so no two steps share a card.
    step.Played = {i % 2 ? kSeatMe : kSeatCo, *CardNumber(i + 1)};
    replay.Steps.push_back(step);
  }
  for (int r = 1; r <= 3; ++r) {
    TTableState end;
    // Round r ends with scores r and 10 * r, which the rounds-list test reads back.
    end.RoundScore[kSeatCo] = static_cast<std::uint8_t>(r);
    end.RoundScore[kSeatMe] = static_cast<std::uint8_t>(10 * r);
    replay.RoundEnds.push_back(end);
  }
  return replay;
}

TEST(AnalysisView, StepsAndRoundJumpsLandWhereTheKeysPromise) {
  using Move = std::function<bool(AnalysisView&)>;
  const Move forward = &AnalysisView::Forward, back = &AnalysisView::Back,
             start = &AnalysisView::ToRoundStart, previous = &AnalysisView::PreviousRound,
             next = &AnalysisView::NextRound;
  struct Case {
    const char* Name;
    int From;
    Move Action;
    int To;
    bool Changed;
  };
  // Example: previous round from step 7 lands on round 2's start, 3, and from step 3 on 0. Jumping
  // to step 99 lands on the last step, 8, and counts as a change.
  const Case cases[] = {
      {"forward", 0, forward, 1, true},
      {"forward at the end", 8, forward, 8, false},
      {"back", 4, back, 3, true},
      {"back at the start", 0, back, 0, false},
      {"round start from inside", 7, start, 5, true},
      {"round start at a start", 5, start, 5, false},
      {"previous round from inside", 7, previous, 3, true},
      {"previous round at a start", 3, previous, 0, true},
      {"previous round in the first", 2, previous, 0, true},
      {"next round", 1, next, 3, true},
      {"next round from the last", 6, next, 6, false},
      {"round 3 by number", 0, [](AnalysisView& v) { return v.JumpToRound(3); }, 5, true},
      {"a round that is not there", 4, [](AnalysisView& v) { return v.JumpToRound(7); }, 4, false},
      {"a step past the end", 1, [](AnalysisView& v) { return v.JumpTo(99); }, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new view per case, moved to From first, keeps the cases independent of each other.
    AnalysisView view(ThreeRounds());
    view.JumpTo(c.From);
    ASSERT_EQ(view.Current(), c.From);
    EXPECT_EQ(c.Action(view), c.Changed);
    EXPECT_EQ(view.Current(), c.To);
  }
}

TEST(AnalysisView, AnEmptyReplayGoesNowhere) {
  AnalysisView view{GameReplay{}};
  EXPECT_TRUE(view.Empty());
  for (bool moved : {view.Forward(), view.Back(), view.ToRoundStart(), view.PreviousRound(),
                     view.NextRound(), view.JumpTo(3), view.JumpToRound(1)})
    EXPECT_FALSE(moved);
  EXPECT_EQ(view.Round(), 0);
  EXPECT_TRUE(view.Rounds().empty());
  EXPECT_EQ(view.Marks().Played, EmptyCard);
}

TEST(AnalysisView, MarksTheBestCardOnlyWhereTheDecisionDiffersAndMatchesThePlay) {
  AnalysisView view(ThreeRounds());
  const CardCode played = view.Replay().Steps[1].Played.Card;
  const CardCode other = *CardNumber(30);
  GameAnalysis analysis;
  DecisionAnalysis mistake;
  mistake.Step = 1;
  mistake.Played = played;
  mistake.Best = other;
  mistake.Verdict = Verdict::Mistake;
  DecisionAnalysis best = mistake;
  best.Step = 3;
  best.Played = view.Replay().Steps[3].Played.Card;
  best.Best = best.Played;
  best.Verdict = Verdict::Best;
  // A decision whose card is not the one played at its step belongs to another game.
  DecisionAnalysis stray = mistake;
  // Step 5's card differs from the one this decision names, so no mark may come from it.
  stray.Step = 5;
  analysis.Decisions = {mistake, best, stray};
  view.SetAnalysis(analysis);

  struct Case {
    int Step;
    CardCode Best;
    std::optional<Verdict> Judged;
  };
  // A decision whose best card is the one played keeps its verdict but gets no best-card mark;
  // step 0, with no decision, gets neither.
  for (const Case c : {Case{1, other, Verdict::Mistake}, Case{3, EmptyCard, Verdict::Best},
                       Case{5, EmptyCard, std::nullopt}, Case{0, EmptyCard, std::nullopt}}) {
    SCOPED_TRACE(c.Step);
    view.JumpTo(c.Step);
    const StepMarks marks = view.Marks();
    EXPECT_EQ(marks.Played, view.Replay().Steps[c.Step].Played.Card);
    EXPECT_EQ(marks.PlayedSeat, view.Replay().Steps[c.Step].Played.Seat);
    EXPECT_EQ(marks.Best, c.Best);
    EXPECT_EQ(marks.Judged, c.Judged);
  }
}

TEST(AnalysisView, TheRoundsListTakesScoresFromTheReplayAndLossesFromTheAnalysis) {
  AnalysisView view(ThreeRounds());
  std::vector<RoundRow> rows = view.Rounds();
  ASSERT_EQ(rows.size(), 3u);
  const int starts[] = {0, 3, 5};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(rows[r].Round, r + 1);
    EXPECT_EQ(rows[r].FirstStep, starts[r]);
    EXPECT_EQ(rows[r].Score1, r + 1);
    EXPECT_EQ(rows[r].Score2, 10 * (r + 1));
    EXPECT_FALSE(rows[r].Analysed);
  }
  GameAnalysis analysis;
  // Judging by the checks below, each entry gives a round, its points lost, inaccuracies and
  // mistakes.
  analysis.Rounds = {{1, 0.0, 0, 0}, {2, 7.5, 1, 1}, {3, 2.0, 1, 0}};
  view.SetAnalysis(analysis);
  rows = view.Rounds();
  EXPECT_TRUE(rows[1].Analysed);
  EXPECT_DOUBLE_EQ(rows[1].PointsLost, 7.5);
  EXPECT_EQ(rows[1].Inaccuracies, 1);
  EXPECT_EQ(rows[1].Mistakes, 1);
  EXPECT_EQ(rows[2].Inaccuracies, 1);
  EXPECT_EQ(rows[2].Mistakes, 0);
}

// A whole logged game: every round of the log is in the list, once, in order, and stepping from
// round start to round start visits them all.
TEST(AnalysisView, AWholeGameListsEveryRoundItPlayed) {
  for (int hand : {6, 10}) {
    SCOPED_TRACE(hand);
    const std::optional<testing::LoggedGame> game = testing::PlayLoggedGame(hand, 7);
    ASSERT_TRUE(game);
    AnalysisView view(ReplayGame(game->Log));
    ASSERT_EQ(view.Replay().Error, "");
    const std::vector<RoundRow> rows = view.Rounds();
    ASSERT_EQ(rows.size(), game->Log.Rounds.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].Round, static_cast<int>(r) + 1);
      EXPECT_EQ(rows[r].Score1, game->Log.Rounds[r].RoundScore[kSeatCo]);
      EXPECT_EQ(rows[r].Score2, game->Log.Rounds[r].RoundScore[kSeatMe]);
      // The view starts at step 0, and each NextRound moves to the next row's first step; it must
      // report false only on the last row.
      EXPECT_EQ(view.Round(), rows[r].Round);
      EXPECT_EQ(view.Current(), rows[r].FirstStep);
      EXPECT_EQ(view.NextRound(), r + 1 < rows.size());
    }
  }
}

TEST(AnalysisView, TheStockCountsTheTrumpCardAndNothingOnceEmpty) {
  struct Case {
    int NextStock;
    int Left;
  };
  // From 13 to 36 the count is 37 - NextStock, so 13 leaves 24 and 36 leaves the single trump
  // card; 37, 0 and 200 all count nothing.
  for (const Case c : {Case{13, 24}, Case{36, 1}, Case{37, 0}, Case{0, 0}, Case{200, 0}}) {
    TTableState state;
    state.NextStock = static_cast<std::uint8_t>(c.NextStock);
    EXPECT_EQ(StockLeft(state), c.Left) << c.NextStock;
  }
}

}  // namespace
}  // namespace tarnel::analysis
