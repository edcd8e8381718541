// The inference from the rule-list player's cards: the real hand is always explained and the
// suits it names lacking are lacking, while other deals are turned down, from either seat.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "core/computer_player.h"
#include "core/dealing.h"
#include "core/expert_player.h"
#include "core/round_shape.h"
#include "core/rule_list_inference.h"
#include "core/rules.h"
#include "core/turn_driver.h"

namespace tarnel {
namespace {

CardMask HandOf(const TTableState& s, int seat) {
  CardMask m = 0;
  for (int p = 1; p <= s.CardCount[seat]; ++p)
    m |= CardMask{1} << (NumberOfCard(s.HandCard[seat][p]) - 1);
  return m;
}

// The rule lists at seat 2 see the table turned round, with the suits seat 1 failed to follow
// on seat 2's leads.
int RuleListSeat2(const TTableState& s, const std::bitset<256>& seat1Voids, RandomSource& r) {
  TTableState m = SeatsSwapped(s);
  m.OppVoid = seat1Voids;
  MarkAccountedSuitsVoid(m);
  return m.Leader() == kSeatCo ? ComputerLead(m, r) : ComputerAnswer(m);
}

// Whole rounds of the rule lists at both seats; `visit` sees the table before every card.
void RuleListRounds(int handSize, std::uint64_t seed, int rounds,
                    const std::function<void(const TTableState&, int round)>& visit) {
  SeededRandom random(seed);
  for (int round = 0; round < rounds; ++round) {
    TTableState s;
    RoundSetup setup;
    setup.HandSize = handSize;
    DealRound(s, setup, random);
    s.RoundPhase = kPhasePlaying;
    std::bitset<256> seat1Voids;
    int leader = 0;
    while (s.TurnState != kTurnRoundDone) {
      if (s.TurnState == kTurnTrickDone) {
        if (leader == kSeatMe && s.TableCard[kSeatCo].Suit != s.TableCard[kSeatMe].Suit)
          seat1Voids.set(static_cast<unsigned char>(s.TableCard[kSeatMe].Suit));
        CommitCollectTrick(s);
        continue;
      }
      int seat = s.TurnState;
      if (s.TableCard[kSeatCo] == EmptyCard && s.TableCard[kSeatMe] == EmptyCard) leader = seat;
      visit(s, round);
      int p = seat == kSeatCo
                  ? (s.Leader() == kSeatCo ? ComputerLead(s, random) : ComputerAnswer(s))
                  : RuleListSeat2(s, seat1Voids, random);
      CommitMove(s, seat, p);
    }
  }
}

TEST(RuleListInference, ExplainsTheRealHandAndTurnsDownOthers) {
  for (int handSize : {6, 10}) {
    int checked = 0, turnedDown = 0;
    RuleListRounds(handSize, 70 + handSize, 12, [&](const TTableState& s, int round) {
      // Each seat judges the other's hand from its own side of the table.
      int seat = s.TurnState;
      int other = seat == kSeatCo ? kSeatMe : kSeatCo;
      TTableState view = seat == kSeatCo ? s : SeatsSwapped(s);
      RuleListInference inference(view, seat == kSeatMe);
      CardMask real = HandOf(s, other);
      ASSERT_TRUE(inference.Explains(real)) << handSize << " cards, round " << round;
      for (int suit = 0; suit < 4; ++suit) {
        if (inference.Voids() >> suit & 1) {
          EXPECT_EQ(real & (CardMask{0x111111111} << suit), 0u) << "suit " << suit;
        }
      }
      if (inference.Checks() == 0) return;
      ++checked;
      // One card of the real hand swapped for another unseen card: some such deals must
      // contradict what was played.
      CardMask free = ~(real | HandOf(s, seat)) & ((CardMask{1} << 36) - 1);
      for (int i = 0; i < 36; ++i) {
        if ((free >> i & 1) && !inference.Explains((real & (real - 1)) | CardMask{1} << i)) {
          ++turnedDown;
          break;
        }
      }
    });
    EXPECT_GT(checked, 50) << handSize;
    EXPECT_GT(turnedDown, 0) << handSize;
  }
}

// With the inference at work the expert still reads nothing of seat 2's hand: any other hand
// of seat 2 gives the same card.
TEST(RuleListInference, ExpertStillIgnoresSeat2sHiddenCards) {
  for (int handSize : {6, 10}) {
    SeededRandom deals(90 + handSize);
    int compared = 0, inferred = 0;
    RuleListRounds(handSize, 80 + handSize, 3, [&](const TTableState& s, int) {
      if (s.TurnState != kTurnSeat1 || EndgameApplies(s) || s.SeenCount < 5) return;
      if (s.HandSize == 6 && s.NextStock > 36) return;
      // Seat 2's hand dealt anew from what seat 1 cannot see; a stock left in its order,
      // save the cards seat 2 now holds instead.
      SeatKnowledge k = KnowledgeOf(s, {});
      SampledWorld w = SampleWorld(k, deals);
      TTableState other = s;
      CardMask oldHidden = HandOf(s, kSeatMe);
      std::vector<int> freed;
      for (CardMask m = oldHidden & ~w.Hidden; m; m &= m - 1)
        freed.push_back(std::countr_zero(m));
      int p = 0;
      for (CardMask m = w.Hidden; m; m &= m - 1) {
        CardCode c = *CardNumber(std::countr_zero(m) + 1);
        ++p;
        other.HandCard[kSeatMe][p] = c;
        other.HandRank[kSeatMe][p] = RankValue(c, s.TrumpSuit);
      }
      SortHand(other, kSeatMe);
      // Cards now in seat 2's hand leave the stock (or the unused rest) for the freed ones.
      std::size_t next = 0;
      int last = RoundShape::Of(s.HandSize).Refills ? 35 : 36;
      for (int i = s.HandSize == 10 ? 21 : s.NextStock; i <= last && next <= freed.size(); ++i) {
        int c = NumberOfCard(other.DeckCard[i]) - 1;
        if (!(w.Hidden >> c & 1)) continue;
        if (next == freed.size()) break;
        CardCode f = *CardNumber(freed[next++] + 1);
        other.DeckCard[i] = f;
        other.DeckRank[i] = RankValue(f, s.TrumpSuit);
      }
      ASSERT_EQ(CheckCardPlaces(other), "");
      ExpertOptions options;
      options.Samples = 30;
      ExpertDecision d = ExpertMove(s, options);
      EXPECT_EQ(d.Position, ExpertMove(other, options).Position);
      ++compared;
      if (d.Explained > 0) ++inferred;
    });
    EXPECT_GT(inferred, 5) << handSize;
    EXPECT_GT(compared, inferred / 2) << handSize;
  }
}

}  // namespace
}  // namespace tarnel
