// This game's number among the maker's card games. It opens the peer greeting, marks the club
// and history files (as the stamp byte) and names the game to the club server.
#pragma once

namespace tarnel {

inline constexpr int kGameNumber = 33;

}  // namespace tarnel
