#include "core/rule_list_inference.h"

#include <array>
#include <bit>

#include "core/computer_player.h"
#include "core/random_source.h"
#include "core/round_shape.h"
#include "core/rules.h"

namespace tarnel {
namespace {

constexpr int kUnknown = 0;

CardMask Bit(int card) {
  return CardMask{1} << card;
}

int Index(CardCode card) {
  return NumberOfCard(card) - 1;
}

int SuitOf(int card) {
  return card & 3;
}

CardCode CodeOf(int card) {
  return *CardNumber(card + 1);
}

CardMask SuitCards(int suit) {
  CardMask m = 0;
  for (int c = suit; c < 36; c += 4)
    m |= Bit(c);
  return m;
}

// The seat (1 or 2) that wins a trick led by `leader`.
int Winner(int leader, int card1, int card2, char trump) {
  int led = leader == kSeatCo ? card1 : card2;
  int answer = leader == kSeatCo ? card2 : card1;
  int trumpSuit = SuitIndex(trump);
  bool answerWins = SuitOf(answer) == SuitOf(led)
                        ? RankValue(CodeOf(answer), trump) > RankValue(CodeOf(led), trump)
                        : SuitOf(answer) == trumpSuit;
  return answerWins ? (leader == kSeatCo ? kSeatMe : kSeatCo) : leader;
}

// Whether a hand may answer `led` with `answer`: follow suit, else trump, else anything.
bool MayAnswer(CardMask hand, int led, int answer, char trump) {
  CardMask follow = hand & SuitCards(SuitOf(led));
  if (follow) return SuitOf(answer) == SuitOf(led);
  int t = SuitIndex(trump);
  CardMask trumps = t >= 0 ? hand & SuitCards(t) : 0;
  return !trumps || SuitOf(answer) == t;
}

}  // namespace

RuleListInference::RuleListInference(const TTableState& state, bool seat1CardFirst)
    : trump_(state.TrumpSuit), handSize_(state.HandSize) {
  RoundShape shape = RoundShape::Of(state.HandSize);
  // With the stock gone every card is known; there is nothing to infer.
  if (shape.Refills && state.NextStock > 36) return;
  int tricks = (state.SeenCount - 1) / 2;
  if (tricks < 0 || tricks > shape.Tricks) return;
  std::vector<int> card1(tricks), card2(tricks);  // seat 1's and seat 2's card of each trick
  for (int t = 0; t < tricks; ++t) {
    int first = Index(state.SeenCard[1 + 2 * t]), second = Index(state.SeenCard[2 + 2 * t]);
    if (first < 0 || second < 0) return;
    card1[t] = seat1CardFirst ? first : second;
    card2[t] = seat1CardFirst ? second : first;
  }
  CardMask own = 0;
  for (int p = 1; p <= state.CardCount[kSeatCo] && p <= kMaxHandPos; ++p)
    if (int c = Index(state.HandCard[kSeatCo][p]); c >= 0) own |= Bit(c);
  int otherOnTable = state.Leader() == kSeatMe ? Index(state.TableCard[kSeatMe]) : -1;

  int stretch = shape.Refills ? shape.HandSize : shape.Tricks;  // tricks between refills
  int firstOfStretch = tricks / stretch * stretch;

  // Who led each trick: whoever led the first, each trick's winner leads the next, so two
  // histories are possible. One that does not end with the current leader, or in which seat 1
  // broke the rules of answering, is not the real one; where both remain and differ, the leader
  // stays unknown. Seat 1's hand at a trick is what it holds now and what it played since,
  // in the current stretch; in an earlier stretch, what it played from then to the refill.
  std::vector<CardMask> seatHand(tricks, 0);
  for (int t = tricks - 1; t >= 0; --t) {
    bool lastOfStretch = t == tricks - 1 || (t + 1) % stretch == 0;
    CardMask after = lastOfStretch ? (t >= firstOfStretch ? own : 0) : seatHand[t + 1];
    seatHand[t] = after | Bit(card1[t]);
  }
  std::vector<int> leader(tricks + 1, kUnknown);
  std::vector<int> chains[2];
  bool valid[2];
  for (int h = 0; h < 2; ++h) {
    chains[h].resize(tricks + 1);
    chains[h][0] = h == 0 ? kSeatCo : kSeatMe;
    valid[h] = true;
    for (int t = 0; t < tricks; ++t) {
      int l = chains[h][t];
      if (l == kSeatMe && !MayAnswer(seatHand[t], card2[t], card1[t], trump_)) valid[h] = false;
      chains[h][t + 1] = Winner(l, card1[t], card2[t], trump_);
    }
    if (chains[h][tricks] != state.Leader()) valid[h] = false;
  }
  if (!valid[0] && !valid[1]) return;  // no play explains the tricks: a damaged state
  for (int t = 0; t <= tricks; ++t) {
    if (valid[0] && valid[1])
      leader[t] = chains[0][t] == chains[1][t] ? chains[0][t] : kUnknown;
    else
      leader[t] = chains[valid[0] ? 0 : 1][t];
  }

  // Suits seat 1 failed to follow on the other seat's leads: the rule lists count them lacking.
  // A trick of two suits with its leader unknown leaves that unknown, and the checks stop there.
  std::uint8_t seatVoids = 0;
  CardMask seen = 0;
  bool voidsKnown = true;
  CardMask otherLater = otherOnTable >= 0 ? Bit(otherOnTable) : 0;
  for (int t = firstOfStretch; t < tricks; ++t)
    otherLater |= Bit(card2[t]);
  for (int t = 0; t <= tricks; ++t) {
    bool current = t == tricks;
    if (t >= firstOfStretch && voidsKnown && leader[t] != kUnknown) {
      if (current) {
        if (otherOnTable >= 0) {
          Check c{t, true, otherOnTable, -1, otherLater, seen, seatVoids};
          checks_.push_back(c);
        }
      } else {
        bool otherLed = leader[t] == kSeatMe;
        Check c{t, otherLed, card2[t], otherLed ? -1 : card1[t], otherLater, seen, seatVoids};
        checks_.push_back(c);
      }
    }
    // The other seat's failures to follow or to trump since the refill.
    if (!current && t >= firstOfStretch && leader[t] == kSeatCo &&
        SuitOf(card2[t]) != SuitOf(card1[t])) {
      voids_ |= static_cast<std::uint8_t>(1 << SuitOf(card1[t]));
      int tr = SuitIndex(trump_);
      if (tr >= 0 && SuitOf(card2[t]) != tr) voids_ |= static_cast<std::uint8_t>(1 << tr);
    }
    if (current) break;
    if (t >= firstOfStretch) otherLater &= ~Bit(card2[t]);
    if (SuitOf(card1[t]) != SuitOf(card2[t])) {
      if (leader[t] == kSeatMe) seatVoids |= static_cast<std::uint8_t>(1 << SuitOf(card2[t]));
      if (leader[t] == kUnknown) voidsKnown = false;
    }
    seen |= Bit(card1[t]) | Bit(card2[t]);
  }
}

bool RuleListInference::Explains(CardMask hidden) const {
  for (const Check& c : checks_) {
    // The table as the other seat saw it, turned so that it sits at seat 1.
    TTableState v;
    v.HandSize = handSize_;
    v.NextStock = static_cast<std::uint8_t>(RoundShape::Of(handSize_).Refills ? 13 : kStockEmpty);
    v.TrumpSuit = trump_;
    v.RoundPhase = kPhasePlaying;
    v.TurnState = kTurnSeat1;
    int n = 0;
    for (CardMask m = hidden | c.OtherLater; m; m &= m - 1) {
      int card = std::countr_zero(m);
      if (++n > kMaxHandPos) return true;  // cannot be its hand; do not judge
      v.HandCard[kSeatCo][n] = CodeOf(card);
      v.HandRank[kSeatCo][n] = RankValue(CodeOf(card), trump_);
    }
    v.CardCount[kSeatCo] = static_cast<std::uint8_t>(n);
    SortHand(v, kSeatCo);
    for (CardMask m = c.Seen; m; m &= m - 1)
      v.SeenCard[v.SeenCount++] = CodeOf(std::countr_zero(m));
    for (int s = 0; s < 4; ++s)
      if (c.KnownVoids >> s & 1) v.SetOppVoid(kSuits[s]);
    MarkAccountedSuitsVoid(v);
    int p;
    if (c.OtherLed) {
      v.ToMove = "co";
      SeededRandom random(1);
      p = ComputerLead(v, random);
    } else {
      v.ToMove = "me";
      CardCode led = CodeOf(c.SeatCard);
      v.TableCard[kSeatMe] = led;
      v.TableRank[kSeatMe] = RankValue(led, trump_);
      v.LedSuit = led.Suit;
      p = ComputerAnswer(v);
    }
    if (p < 1 || p > kMaxHandPos || Index(v.HandCard[kSeatCo][p]) != c.OtherCard) return false;
  }
  return true;
}

}  // namespace tarnel
