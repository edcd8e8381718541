// The analysis of seat 2's decisions: exact values agree with the reference endgame search, a
// card that gives away a trick's points is a mistake, and nothing hidden from seat 2 changes a
// value before the stock is empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/game_analysis.h"
#include "analysis/game_replay.h"
#include "core/endgame_search.h"
#include "core/random_source.h"
#include "logged_game.h"

namespace tarnel::analysis {
namespace {

// Small sample counts, a fixed seed and one thread make each analysis repeat exactly.
AnalysisOptions Few(int samples = 60) {
  AnalysisOptions o;
  o.Samples = samples;
  o.Seed = 11;
  o.Threads = 1;
  return o;
}

// Copies a seat's hand into slots from 1 up, leaving out without. Example: with three cards and
// without equal to the second, slots 1 and 2 hold the first and third.
EndgameHand Hand(const TTableState& s, int seat, CardCode without = EmptyCard) {
  EndgameHand h;
  int q = 1;
  for (int p = 1; p <= s.CardCount[seat]; ++p) {
    if (s.HandCard[seat][p] == without) continue;
    h.Card[q] = s.HandCard[seat][p];
    h.Rank[q] = s.HandRank[seat][p];
    ++q;
  }
  return h;
}

// Only decisions marked Exact are compared with EndgameSearch, run from kSeatMe's side on the
// state before the decision.
TEST(GameAnalysis, ExactValuesAgreeWithTheReferenceSearch) {
  int checked = 0;
  for (int seed : {1, 2, 3}) {
    std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, seed);
    ASSERT_TRUE(game);
    const GameReplay replay = ReplayGame(game->Log);
    const GameAnalysis a = AnalyseGame(game->Log, Few(8));
    ASSERT_EQ(a.Error, "");
    for (const DecisionAnalysis& d : a.Decisions) {
      if (!d.Exact) continue;
      const TTableState& s = replay.Steps[d.Step].Before;
      const EndgameCounters c{s.TrickPoints[kSeatMe], s.CardsTaken[kSeatMe], s.TrickPoints[kSeatCo],
                              s.CardsTaken[kSeatCo]};
      // kSeatMe answers when kSeatCo has led; the search then starts with kSeatCo's card on the
      // table.
      const bool answering = s.Leader() == kSeatCo;
      const EndgameOutcome best = EndgameSearch(Hand(s, kSeatMe), Hand(s, kSeatCo), c, s.TrumpSuit,
                                                answering ? s.TableCard[kSeatCo] : EmptyCard,
                                                answering ? s.TableRank[kSeatCo] : EmptyRank);
      // The highest card value must equal the search's value for the whole position.
      double top = -1e9;
      for (const CardValue& v : d.Values)
        top = std::max(top, v.Value);
      EXPECT_DOUBLE_EQ(top, best.Value) << "round " << d.Round << " trick " << d.Trick;
      // Leading a card: its value is what seat 1's best answer leaves.
      if (!answering) {
        for (const CardValue& v : d.Values) {
          const EndgameCounters swapped{c.PointsO, c.TakenO, c.PointsS, c.TakenS};
          const EndgameOutcome reply =
              EndgameSearch(Hand(s, kSeatCo), Hand(s, kSeatMe, v.Card), swapped, s.TrumpSuit,
                            v.Card, RankValue(v.Card, s.TrumpSuit));
          EXPECT_DOUBLE_EQ(v.Value, -reply.Value) << CardToUtf8(v.Card);
        }
      }
      // The loss is the gap between the top value and the played card's value; the played card is
      // expected among Values.
      EXPECT_DOUBLE_EQ(d.Loss, top - std::find_if(d.Values.begin(), d.Values.end(), [&](auto& v) {
                                       return v.Card == d.Played;
                                     })->Value);
      ++checked;
    }
  }
  // More than 10 exact decisions over the three seeds keep the test from passing on nothing.
  EXPECT_GT(checked, 10);
}

CardCode C(char rank, char suit) {
  return CardCode{rank, suit};
}

// Seat 1 leads the trump ten; seat 2 holds the trump jack above it and the trump six.
GameLog TrumpTenLed(CardCode answer) {
  using namespace cp;
  const CardCode seat1[] = {C('1', kHearts),   C('6', kDiamonds), C('7', kDiamonds),
                            C('8', kDiamonds), C('9', kDiamonds), C('6', kClubs)};
  const CardCode seat2[] = {C(kJack, kHearts), C('6', kHearts), C('7', kClubs),
                            C('8', kClubs),    C('9', kClubs),  C('1', kClubs)};
  GameLog log;
  log.Kind = "computer";
  LoggedRound round;
  round.FirstLeader = kSeatCo;
  std::vector<CardCode> rest;
  for (int n = 1; n <= 36; ++n) {
    CardCode c = *CardNumber(n);
    if (std::find(std::begin(seat1), std::end(seat1), c) == std::end(seat1) &&
        std::find(std::begin(seat2), std::end(seat2), c) == std::end(seat2) && c != C('7', kHearts))
      rest.push_back(c);
  }
  for (int i = 0; i < 6; ++i) {
    round.Deck[1 + i] = seat1[i];
    round.Deck[7 + i] = seat2[i];
  }
  for (int i = 0; i < 23; ++i)
    round.Deck[13 + i] = rest[i];
  round.Deck[36] = C('7', kHearts);  // hearts are trumps
  // One play each: seat 1 leads its first card and seat 2 answers with answer.
  round.Plays = {{kSeatCo, seat1[0]}, {kSeatMe, answer}};
  log.Rounds.push_back(round);
  return log;
}

TEST(GameAnalysis, GivingAwayTheTrumpTenIsAMistake) {
  // The stock is still full, so the decision is not exact; seat 2 holds two hearts, so only two
  // answers are valued.
  const GameAnalysis low = AnalyseGame(TrumpTenLed(C('6', cp::kHearts)), Few());
  ASSERT_EQ(low.Error, "");
  ASSERT_EQ(low.Decisions.size(), 1u);
  const DecisionAnalysis& d = low.Decisions[0];
  EXPECT_FALSE(d.Exact);
  EXPECT_EQ(d.Best, C(cp::kJack, cp::kHearts));
  EXPECT_EQ(d.Values.size(), 2u);  // seat 2 must follow with a heart
  EXPECT_GE(d.Loss, 21.0);         // ten and jack change hands, and the trick
  EXPECT_EQ(d.Verdict, Verdict::Mistake);
  EXPECT_DOUBLE_EQ(low.PointsLost, d.Loss);
  // With one decision the game's points lost equal that loss, and round 1 counts one mistake.
  EXPECT_EQ(low.Rounds.at(0).Mistakes, 1);

  const GameAnalysis high = AnalyseGame(TrumpTenLed(C(cp::kJack, cp::kHearts)), Few());
  ASSERT_EQ(high.Decisions.size(), 1u);
  EXPECT_EQ(high.Decisions[0].Verdict, Verdict::Best);
  EXPECT_EQ(high.Decisions[0].Loss, 0.0);
  // The best play gives zero loss and an accuracy of 100.
  EXPECT_DOUBLE_EQ(high.Accuracy, 100.0);
}

// The same game with seat 1's cards it has not yet played and the stock (bar the face-up
// bottom card) dealt again; nullopt when the new hand could not have answered as seat 1 did.
std::optional<GameLog> HiddenCardsChanged(const GameLog& log, std::uint64_t seed) {
  GameLog changed = log;
  LoggedRound& round = changed.Rounds[0];
  std::vector<int> places;
  // Slots 1 to 35 except seat 2's 7-12 and any card already played; slot 36, the face-up bottom
  // card, is never moved.
  for (int i = 1; i <= 35; ++i) {
    if (i > 6 && i < 13) continue;  // seat 2's hand
    const bool played = std::any_of(round.Plays.begin(), round.Plays.end(),
                                    [&](const LoggedCard& p) { return p.Card == round.Deck[i]; });
    if (!played) places.push_back(i);
  }
  SeededRandom random(seed);
  // A Fisher-Yates shuffle over those slots only, driven by the seed so each shuffle repeats.
  for (int i = static_cast<int>(places.size()) - 1; i > 0; --i)
    std::swap(round.Deck[places[i]], round.Deck[places[random.Uniform(0, i)]]);
  // A deal in which seat 1's recorded plays cannot be replayed is dropped.
  if (!ReplayGame(changed).Error.empty()) return std::nullopt;
  return changed;
}

TEST(GameAnalysis, CardsHiddenFromSeat2NeverChangeItsValues) {
  for (int seed : {2, 5}) {
    std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, seed);
    ASSERT_TRUE(game);
    // The first five tricks: no card has been drawn from the stock yet.
    GameLog log = game->Log;
    // Keeping round 1's first ten plays, five tricks, and clearing scores and totals leaves a log
    // that the analysis must still accept.
    log.Rounds.resize(1);
    log.Rounds[0].Plays.resize(10);
    log.Rounds[0].RoundScore = {};
    log.Totals = {};
    const GameAnalysis a = AnalyseGame(log, Few());
    ASSERT_EQ(a.Error, "");
    ASSERT_FALSE(a.Decisions.empty());
    int variants = 0;
    // Up to three changed deals from shuffles 1-39; a shuffle that leaves the deck unchanged is
    // skipped.
    for (std::uint64_t shuffle = 1; shuffle < 40 && variants < 3; ++shuffle) {
      std::optional<GameLog> other = HiddenCardsChanged(log, shuffle);
      if (!other || other->Rounds[0].Deck == log.Rounds[0].Deck) continue;
      ++variants;
      const GameAnalysis b = AnalyseGame(*other, Few());
      ASSERT_EQ(b.Error, "");
      ASSERT_EQ(b.Decisions.size(), a.Decisions.size());
      for (std::size_t i = 0; i < a.Decisions.size(); ++i) {
        EXPECT_EQ(b.Decisions[i].Best, a.Decisions[i].Best);
        EXPECT_EQ(b.Decisions[i].Verdict, a.Decisions[i].Verdict);
        // Values must match exactly, not within a tolerance, since nothing seat 2 can see has
        // changed.
        for (std::size_t k = 0; k < a.Decisions[i].Values.size(); ++k)
          EXPECT_EQ(b.Decisions[i].Values[k].Value, a.Decisions[i].Values[k].Value);
      }
    }
    EXPECT_GT(variants, 0);
  }
}

TEST(GameAnalysis, SameSeedSameAnswerWhateverTheThreads) {
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(10, 4);
  ASSERT_TRUE(game);
  AnalysisOptions one = Few(40), two = Few(40);
  two.Threads = 2;
  std::vector<std::pair<int, int>> progress;
  const GameAnalysis a =
      AnalyseGame(game->Log, one, [&](int done, int total) { progress.emplace_back(done, total); });
  const GameAnalysis b = AnalyseGame(game->Log, two);
  ASSERT_EQ(a.Decisions.size(), b.Decisions.size());
  for (std::size_t i = 0; i < a.Decisions.size(); ++i)
    for (std::size_t k = 0; k < a.Decisions[i].Values.size(); ++k)
      EXPECT_EQ(a.Decisions[i].Values[k].Value, b.Decisions[i].Values[k].Value);
  EXPECT_EQ(a.Accuracy, b.Accuracy);
  ASSERT_EQ(progress.size(), a.Decisions.size());
  EXPECT_EQ(progress.back(), std::pair(int(a.Decisions.size()), int(a.Decisions.size())));
}

TEST(GameAnalysis, StoppingEndsEarly) {
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, 3);
  ASSERT_TRUE(game);
  std::stop_source stop;
  const GameAnalysis a = AnalyseGame(
      game->Log, Few(),
      [&](int done, int) {
        // Stopping after the second decision's progress report leaves exactly those two decisions
        // and the error "stopped".
        if (done == 2) stop.request_stop();
      },
      stop.get_token());
  EXPECT_EQ(a.Error, "stopped");
  EXPECT_EQ(a.Decisions.size(), 2u);
}

TEST(GameAnalysis, VerdictsByLossAndByTheRoundTheyLose) {
  struct Case {
    double Loss, Best, Played;
    Verdict Expected;
  };
  // Losses below 2 are best, from 2 to below 6 inaccuracies, 6 and more mistakes; {1, 0.5, -0.5}
  // is still a mistake as the play turns a positive best value negative, while {1, 0, -1}, from a
  // best of 0, stays best.
  const Case cases[] = {
      {0, 5, 5, Verdict::Best},       {1.9, 8, 6.1, Verdict::Best},
      {2, 8, 6, Verdict::Inaccuracy}, {5.9, 20, 14.1, Verdict::Inaccuracy},
      {6, 20, 14, Verdict::Mistake},  {1, 0.5, -0.5, Verdict::Mistake},
      {1, 0, -1, Verdict::Best},      {3, -1, -4, Verdict::Inaccuracy},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VerdictFor(c.Loss, c.Best, c.Played), c.Expected)
        << c.Loss << " " << c.Best << " " << c.Played;
  // Accuracy is 100 with no loss and falls as the loss grows.
  EXPECT_DOUBLE_EQ(AccuracyOf(0), 100.0);
  EXPECT_LT(AccuracyOf(3), AccuracyOf(1));
}

}  // namespace
}  // namespace tarnel::analysis
