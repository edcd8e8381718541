// The clairvoyant measuring stick: on a deal it can see whole it plays the exact solver's card,
// and from the first card of a round on it keeps at least the value the solver promised.
#include <gtest/gtest.h>

#include "core/clairvoyant_player.h"
#include "core/computer_player.h"
#include "core/dealing.h"
#include "core/endgame_positions.h"
#include "core/endgame_solver.h"
#include "core/game_positions.h"
#include "core/rules.h"
#include "core/turn_driver.h"

namespace tarnel {
namespace {

// A round of its own with `s` and `o` as the hands, seat 1 to lead or to answer `led`.
TTableState PerfectInfoState(const SolverHand& s, const SolverHand& o, char trump, int cards,
                             CardCode led = EmptyCard) {
  TTableState state;
  state.HandSize = cards == 10 ? 10 : 6;
  state.NextStock = kStockEmpty;
  state.TrumpSuit = trump;
  state.RoundPhase = kPhasePlaying;
  for (int p = 1; p <= kSolverSlots; ++p) {
    for (auto [seat, hand] : {std::pair{kSeatCo, &s}, std::pair{kSeatMe, &o}}) {
      if (hand->Card[p] == EmptyCard) continue;
      state.HandCard[seat][p] = hand->Card[p];
      state.HandRank[seat][p] = static_cast<std::uint8_t>(RankValue(hand->Card[p], trump));
      ++state.CardCount[seat];
    }
  }
  state.TurnState = kTurnSeat1;
  state.ToMove = led == EmptyCard ? "co" : "me";
  if (led != EmptyCard) {
    state.TableCard[kSeatMe] = led;
    state.TableRank[kSeatMe] = static_cast<std::uint8_t>(RankValue(led, trump));
    state.LedSuit = led.Suit;
  }
  return state;
}

SolverHand Hand(std::initializer_list<CardCode> cards) {
  SolverHand h;
  int p = 1;
  for (CardCode c : cards)
    h.Card[p++] = c;
  return h;
}

TEST(Clairvoyant, PlaysTheSolversCardOnAHandMadeDeal) {
  const char hearts = kSuits[0], diamonds = kSuits[1], clubs = kSuits[2];
  // Three cards a side, hearts trump, seat 2 holding the trump ace; seat 1 leads, or answers
  // seat 2's club.
  SolverHand s = Hand({{cp::kAce, diamonds}, {cp::kKing, diamonds}, {'7', hearts}});
  SolverHand o = Hand({{cp::kAce, hearts}, {'6', diamonds}, {'6', clubs}});
  SolverHand oAfterLead = Hand({{cp::kAce, hearts}, {'6', diamonds}});
  struct Case {
    const SolverHand* O;
    CardCode Led;
  };
  for (Case k : {Case{&o, EmptyCard}, Case{&oAfterLead, CardCode{'6', clubs}}}) {
    TTableState state = PerfectInfoState(s, *k.O, hearts, 3, k.Led);
    SolverResult exact = SolveEndgame(s, *k.O, {}, hearts, k.Led, 3);
    ASSERT_GT(exact.Position, 0);
    EXPECT_EQ(ClairvoyantMove(state).Position, exact.Position);
  }
}

TEST(Clairvoyant, PlaysTheSolversCardOnRandomWholeDeals) {
  SeededRandom random(31);
  for (int cards : {2, 5, 6, 8, 10}) {
    for (int i = 0; i < 6; ++i) {
      PerfectInfoPosition pos = RandomPerfectInfoPosition(random, cards);
      SolverResult exact = SolveEndgame(pos.S, pos.O, {}, pos.Trump, EmptyCard, cards);
      TTableState state = PerfectInfoState(pos.S, pos.O, pos.Trump, cards);
      ExpertDecision d = ClairvoyantMove(state);
      ASSERT_EQ(d.Position, exact.Position) << cards << " cards, deal " << i;
      EXPECT_EQ(d.Total[d.Position], exact.Value);
    }
  }
  // Real endgames with the stock gone, answering and leading.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    TTableState state = EndgameStateOfSeed(seed);
    EXPECT_EQ(ClairvoyantMove(state).Position,
              SearchEndgameFor(state, EndgameEngine::Fast).Position)
        << "seed " << seed;
  }
}

// Whole rounds, the stock's refills included: the clairvoyant's first value is what the solver
// proves it can force, and random play by the other seat never leaves it with less.
TEST(Clairvoyant, KeepsTheValueItProvedAgainstAnyPlay) {
  struct Case {
    int HandSize;
    int Clairvoyant;  // the seat it plays
  };
  for (Case k : {Case{6, kSeatCo}, Case{6, kSeatMe}, Case{10, kSeatCo}, Case{10, kSeatMe}}) {
    SeededRandom random(50 + k.HandSize + k.Clairvoyant);
    int provedWins = 0;
    for (int round = 0; round < 8; ++round) {
      TTableState s;
      RoundSetup setup;
      setup.HandSize = k.HandSize;
      DealRound(s, setup, random);
      s.RoundPhase = kPhasePlaying;
      bool first = true;
      long long proved = 0;
      while (s.TurnState != kTurnRoundDone) {
        if (s.TurnState == kTurnTrickDone) {
          CommitCollectTrick(s);
          continue;
        }
        int seat = s.TurnState;
        int p;
        if (seat == k.Clairvoyant) {
          TTableState view = seat == kSeatCo ? s : SeatsSwapped(s);
          ExpertDecision d = ClairvoyantMove(view);
          if (first) proved = d.Total[d.Position];
          first = false;
          p = d.Position;
          if (seat == kSeatMe) {
            EXPECT_EQ(ClairvoyantChoiceForSeat2(s), p);
          }
        } else {
          std::vector<int> legal = LegalPositions(s, seat);
          p = legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)];
        }
        ASSERT_GT(p, 0);
        CommitMove(s, seat, p);
      }
      int other = k.Clairvoyant == kSeatCo ? kSeatMe : kSeatCo;
      int margin = s.TrickPoints[k.Clairvoyant] - s.TrickPoints[other] +
                   (s.CardsTaken[k.Clairvoyant] - s.CardsTaken[other]) / 2;
      EXPECT_GE(margin, proved) << k.HandSize << " cards, seat " << k.Clairvoyant;
      if (proved > 0) ++provedWins;
    }
    EXPECT_GT(provedWins, 0);
  }
}

// The sighted seat sees seat 2's hand but not the stock: with nothing to draw it is the
// clairvoyant on every deal, and the stock's order never changes its card.
TEST(Sighted, KnowsTheOtherHandButNotTheStock) {
  SeededRandom games(33);
  ExpertOptions options{40, 2, 9};
  int withStock = 0, withoutStock = 0;
  for (int hand : {6, 10}) {
    std::vector<TTableState> positions = Seat1Decisions(games, hand, 30);
    for (std::size_t i = 0; i < positions.size(); i += 2) {
      const TTableState& s = positions[i];
      ExpertDecision d = SightedDecision(s, options);
      bool stock = hand == 6 && s.NextStock <= 35;
      if (!stock) {
        ExpertDecision sure = ClairvoyantMove(s);
        EXPECT_EQ(d.Position, sure.Position);
        EXPECT_EQ(d.Total[d.Position], 40LL * sure.Total[sure.Position]);
        ++withoutStock;
        continue;
      }
      // The stock below the face-up card turned round.
      TTableState turned = s;
      for (int a = s.NextStock, b = 35; a < b; ++a, --b) {
        std::swap(turned.DeckCard[a], turned.DeckCard[b]);
        std::swap(turned.DeckRank[a], turned.DeckRank[b]);
      }
      ExpertDecision t = SightedDecision(turned, options);
      EXPECT_EQ(d.Position, t.Position);
      EXPECT_EQ(d.Total, t.Total);
      ++withStock;
    }
  }
  EXPECT_GT(withStock, 3);
  EXPECT_GT(withoutStock, 3);
}

}  // namespace
}  // namespace tarnel
