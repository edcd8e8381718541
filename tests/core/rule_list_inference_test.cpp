// The inference from the rule-list player's cards: the real hand is always explained and the
// suits it names lacking are lacking, while other deals are turned down, from either seat.
#include <gtest/gtest.h>

#include <bit>

#include "core/computer_player.h"
#include "core/dealing.h"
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

TEST(RuleListInference, ExplainsTheRealHandAndTurnsDownOthers) {
  for (int handSize : {6, 10}) {
    SeededRandom random(70 + handSize);
    int checked = 0, turnedDown = 0;
    for (int round = 0; round < 12; ++round) {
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
        // Each seat judges the other's hand from its own side of the table.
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
        if (inference.Checks() > 0) {
          ++checked;
          // The same number of cards, one swapped for an unplayed card of the real hand's
          // neighbourhood: some such deals must contradict what was played.
          CardMask free = ~(real | HandOf(s, seat)) & ((CardMask{1} << 36) - 1);
          for (int i = 0; i < 36; ++i) {
            if (!(free >> i & 1)) continue;
            CardMask swapped = (real & (real - 1)) | CardMask{1} << i;
            if (!inference.Explains(swapped)) {
              ++turnedDown;
              break;
            }
          }
        }
        int p = seat == kSeatCo
                    ? (s.Leader() == kSeatCo ? ComputerLead(s, random) : ComputerAnswer(s))
                    : RuleListSeat2(s, seat1Voids, random);
        CommitMove(s, seat, p);
      }
    }
    EXPECT_GT(checked, 50) << handSize;
    EXPECT_GT(turnedDown, 0) << handSize;
  }
}

}  // namespace
}  // namespace tarnel
