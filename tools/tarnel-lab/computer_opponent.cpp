/*
 * Lets the computer play seat 2 by passing the core player a seat-swapped copy of the table. In
 * that copy, the opponent's voids are only the suits seat 1 showed it lacked by failing to follow.
 */
#include "computer_opponent.h"

#include "core/computer_player.h"
#include "core/rules.h"

namespace tarnel::lab {

TTableState MirrorForSeat2(const TTableState& s, const std::bitset<256>& seat1Voids) {
  TTableState m = SeatsSwapped(s);
  m.OppVoid = seat1Voids;
  MarkAccountedSuitsVoid(m);
  return m;
}

int ComputerChoiceForSeat2(const TTableState& s, const std::bitset<256>& seat1Voids,
                           RandomSource& random) {
  TTableState mirror = MirrorForSeat2(s, seat1Voids);
  // In the mirror, seat 2 sits at kSeatCo, so it leads when kSeatCo is the leader; otherwise it
  // answers.
  return mirror.Leader() == kSeatCo ? ComputerLead(mirror, random) : ComputerAnswer(mirror);
}

void NoteSeat1Void(const TTableState& s, int leader, std::bitset<256>& seat1Voids) {
  if (leader == kSeatMe && s.TableCard[kSeatCo].Suit != s.TableCard[kSeatMe].Suit)
    seat1Voids.set(static_cast<unsigned char>(s.TableCard[kSeatMe].Suit));
}

}  // namespace tarnel::lab
