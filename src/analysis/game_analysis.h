// After-game analysis of the local player's (seat 2's) decisions.
//
// A decision is a card of seat 2 chosen among two or more legal ones; a card the rules force is
// none. Values are in points of the round score difference (seat 2's round score minus seat 1's at
// the end of the round), as the endgame solver counts them. A decision with the stock empty is
// solved exactly; before that each legal card gets the expert's mean over deals of the cards
// seat 2 could not see, consistent with what seat 2 knew at that moment.
//
// A card is an inaccuracy when it loses at least 2 points against the best card, a mistake when
// it loses at least 6 or turns a round the best card wins into one it loses. Accuracy is
// 100 * exp(-mean loss / 4): a game without loss scores 100, a mean loss of one point 78, of
// three points 47.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/game_log.h"

namespace tarnel::analysis {

enum class Verdict { Best, Inaccuracy, Mistake };

inline constexpr double kInaccuracyLoss = 2.0;
inline constexpr double kMistakeLoss = 6.0;
inline constexpr double kAccuracyScale = 4.0;

struct CardValue {
  CardCode Card = EmptyCard;
  double Value = 0;  // expected (seat 2 minus seat 1) round-score points
};

struct DecisionAnalysis {
  int Step = 0;  // index into GameReplay::Steps
  int Round = 0, Trick = 0;
  CardCode Played = EmptyCard, Best = EmptyCard;
  double Loss = 0;  // Value(best) - Value(played), >= 0
  analysis::Verdict Verdict = analysis::Verdict::Best;
  bool Exact = false;             // solved exactly (stock empty)
  std::vector<CardValue> Values;  // every legal card
};

struct RoundAnalysis {
  int Round = 0;
  double PointsLost = 0;
  int Inaccuracies = 0;
  int Mistakes = 0;
};

struct GameAnalysis {
  std::vector<DecisionAnalysis> Decisions;
  std::vector<RoundAnalysis> Rounds;
  double PointsLost = 0, MeanLoss = 0, Accuracy = 0;  // Accuracy in percent 0..100
  std::string Error;
};

struct AnalysisOptions {
  int Samples = 500;
  std::uint64_t Seed = 1;
  int Threads = 0;  // 0: two when the machine has two cores
};

// progress(done, total) is called from the calling thread between decisions; stop ends early
// (Error = "stopped").
GameAnalysis AnalyseGame(const GameLog& log, const AnalysisOptions& options,
                         const std::function<void(int, int)>& progress = {},
                         std::stop_token stop = {});

// The verdict of a card that loses `loss` points against the best card; the values tell whether
// the best card and the played card win the round (a value above 0).
Verdict VerdictFor(double loss, double bestValue, double playedValue);
double AccuracyOf(double meanLoss);

// "best", "inaccuracy", "mistake".
const char* VerdictName(Verdict verdict);

}  // namespace tarnel::analysis
