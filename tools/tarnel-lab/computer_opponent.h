// The computer player in seat 2, for the commands that let the computer play both seats: it sees
// the table from seat 2, knowing of seat 1's voids only what seat 1's failures to follow showed.
#pragma once

#include <bitset>

#include "core/random_source.h"
#include "core/table_state.h"

namespace tarnel::lab {

// The table as seat 2 sees it: hands, table and counters swapped.
TTableState MirrorForSeat2(const TTableState& s, const std::bitset<256>& seat1Voids);

// The position in seat 2's hand the computer plays now.
int ComputerChoiceForSeat2(const TTableState& s, const std::bitset<256>& seat1Voids,
                           RandomSource& random);

// After a trick that seat 2 led: a suit seat 1 did not follow is one it lacks.
void NoteSeat1Void(const TTableState& s, int leader, std::bitset<256>& seat1Voids);

}  // namespace tarnel::lab
