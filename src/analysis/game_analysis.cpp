#include "analysis/game_analysis.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "analysis/game_replay.h"
#include "core/endgame_solver.h"
#include "core/expert_player.h"
#include "core/round_shape.h"
#include "core/rules.h"

namespace tarnel::analysis {
namespace {

CardMask HandMask(const TTableState& state, int seat) {
  CardMask m = 0;
  for (int p = 1; p <= state.CardCount[seat] && p <= kMaxHandPos; ++p)
    if (int n = NumberOfCard(state.HandCard[seat][p]); n > 0) m |= CardMask{1} << (n - 1);
  return m;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

// Seat 2's round score minus seat 1's from the tricks already taken: the solvers count the
// tricks still to come, a point a trick beside the card points, which is the same difference.
double SoFar(const TTableState& s) {
  return (s.TrickPoints[kSeatMe] - s.TrickPoints[kSeatCo]) +
         (s.CardsTaken[kSeatMe] - s.CardsTaken[kSeatCo]) / 2.0;
}

// The suits seat 1 has shown it lacks since the last refill, by the tricks seat 2 led.
struct VoidWatch {
  std::bitset<256> Voids;
  std::uint8_t Stock = 0;
  int Round = 0;

  void Before(const ReplayStep& step) {
    const TTableState& s = step.Before;
    if (step.Round != Round || s.NextStock != Stock) Voids.reset();
    Round = step.Round;
    Stock = s.NextStock;
    if (step.Played.Seat == kSeatCo && s.Leader() == kSeatMe &&
        step.Played.Card.Suit != s.TableCard[kSeatMe].Suit)
      Voids.set(static_cast<unsigned char>(s.TableCard[kSeatMe].Suit));
  }
};

bool StockEmpty(const TTableState& s) {
  return RoundShape::Of(s.HandSize).Refills && s.NextStock > 36;
}

// Every legal card of seat 2 with its value.
std::vector<CardValue> ValuesAt(const TTableState& s, const std::bitset<256>& seat1Voids,
                                const AnalysisOptions& options, std::uint64_t seed, bool& exact,
                                std::stop_token stop) {
  std::vector<CardValue> values;
  const std::vector<int> legal = LegalPositions(s, kSeatMe);
  const double base = SoFar(s);
  exact = StockEmpty(s);
  if (exact) {
    // Every card is accounted for: seat 1's hand is what seat 2 has not seen.
    SegmentSolver solver;
    std::array<int, 36> v;
    int led = s.Leader() == kSeatCo ? NumberOfCard(s.TableCard[kSeatCo]) - 1 : -1;
    solver.MoveValues(HandMask(s, kSeatMe), HandMask(s, kSeatCo), s.TrumpSuit, led, {}, v);
    for (int p : legal) {
      CardCode card = s.HandCard[kSeatMe][p];
      values.push_back({card, base + v[NumberOfCard(card) - 1]});
    }
    return values;
  }
  // Seat 2 as seat 1 of the expert, knowing what seat 2 knows: its hand, the tricks, the table,
  // the face-up trump and the suits seat 1 has shown it lacks.
  TTableState mirror = SeatsSwapped(s);
  mirror.OppVoid = seat1Voids;
  MarkAccountedSuitsVoid(mirror);
  ExpertOptions expert;
  expert.Samples = std::max(1, options.Samples);
  expert.Threads = options.Threads;
  expert.Seed = seed;
  ExpertDecision d = SampledDecision(mirror, mirror.OppVoid, 0, expert, std::move(stop));
  for (int p : legal) {
    // The mirror holds seat 2's hand in the same order, as seat 1's.
    CardCode card = s.HandCard[kSeatMe][p];
    values.push_back({card, base + static_cast<double>(d.Total[p]) / std::max(1, d.Samples)});
  }
  return values;
}

}  // namespace

Verdict VerdictFor(double loss, double bestValue, double playedValue) {
  if (loss >= kMistakeLoss - 1e-9) return Verdict::Mistake;
  if (loss > 1e-9 && bestValue > 0 && playedValue < 0) return Verdict::Mistake;
  if (loss >= kInaccuracyLoss - 1e-9) return Verdict::Inaccuracy;
  return Verdict::Best;
}

double AccuracyOf(double meanLoss) {
  return 100.0 * std::exp(-std::max(0.0, meanLoss) / kAccuracyScale);
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Best:
      return "best";
    case Verdict::Inaccuracy:
      return "inaccuracy";
    case Verdict::Mistake:
      return "mistake";
  }
  return "best";
}

GameAnalysis AnalyseGame(const GameLog& log, const AnalysisOptions& options,
                         const std::function<void(int, int)>& progress, std::stop_token stop) {
  GameAnalysis a;
  const GameReplay replay = ReplayGame(log);
  if (!replay.Error.empty()) {
    a.Error = replay.Error;
    return a;
  }
  // Seat 2's choices: a card forced by the rules is no decision.
  std::vector<int> decisions;
  for (int i = 0; i < static_cast<int>(replay.Steps.size()); ++i) {
    const ReplayStep& step = replay.Steps[i];
    if (step.Played.Seat == kSeatMe && LegalPositions(step.Before, kSeatMe).size() > 1)
      decisions.push_back(i);
  }
  const int total = static_cast<int>(decisions.size());
  for (int r = 1; r <= static_cast<int>(log.Rounds.size()); ++r)
    a.Rounds.push_back({r, 0, 0, 0});

  VoidWatch watch;
  std::size_t next = 0;
  for (int i = 0; i < static_cast<int>(replay.Steps.size()); ++i) {
    const ReplayStep& step = replay.Steps[i];
    watch.Before(step);
    if (next >= decisions.size() || decisions[next] != i) continue;
    ++next;
    if (stop.stop_requested()) {
      a.Error = "stopped";
      break;
    }
    DecisionAnalysis d;
    d.Step = i;
    d.Round = step.Round;
    d.Trick = step.Trick;
    d.Played = step.Played.Card;
    // The deals depend on the seed and the step only, never on a card hidden from seat 2.
    std::uint64_t seed = Mix(Mix(options.Seed, static_cast<std::uint64_t>(step.Round)),
                             static_cast<std::uint64_t>(i));
    d.Values = ValuesAt(step.Before, watch.Voids, options, seed, d.Exact, stop);
    if (stop.stop_requested()) {
      a.Error = "stopped";
      break;
    }
    double best = -1e9, played = 0;
    for (const CardValue& v : d.Values) {
      if (v.Value > best + 1e-9) {
        best = v.Value;
        d.Best = v.Card;
      }
      if (v.Card == d.Played) played = v.Value;
    }
    // Among equal values the card played counts as the best.
    if (played >= best - 1e-9) d.Best = d.Played;
    d.Loss = std::max(0.0, best - played);
    d.Verdict = VerdictFor(d.Loss, best, played);
    RoundAnalysis& round = a.Rounds[step.Round - 1];
    round.PointsLost += d.Loss;
    if (d.Verdict == Verdict::Inaccuracy) ++round.Inaccuracies;
    if (d.Verdict == Verdict::Mistake) ++round.Mistakes;
    a.PointsLost += d.Loss;
    a.Decisions.push_back(std::move(d));
    if (progress) progress(static_cast<int>(a.Decisions.size()), total);
  }
  const int n = static_cast<int>(a.Decisions.size());
  a.MeanLoss = n > 0 ? a.PointsLost / n : 0.0;
  a.Accuracy = AccuracyOf(a.MeanLoss);
  return a;
}

}  // namespace tarnel::analysis
