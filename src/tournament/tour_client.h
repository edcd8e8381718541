// The tournament table script's requests as the tables window, the top ten and the headless seat
// call them: each builds its body, sends it to the deciphered tournament address and reads the
// reply. Every failure comes back as the request's failure result; nothing retries here.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "club/club_addresses.h"
#include "online/club_transport.h"
#include "tournament/tour_tables.h"

namespace tarnel::tournament {

// The table read waits at most this long for data, and so does every request after it.
inline constexpr std::chrono::milliseconds kTablesReadTimeout{3000};

class TourClient {
 public:
  // Both must outlive the client; the addresses are read at every request.
  TourClient(ClubTransport& transport, const ClubAddresses& addresses);

  // Resets `tables` first, so a failed read leaves every table empty.
  bool ReadTables(TableList& tables);
  std::optional<ServerState> ReadServerState();
  SeatChange SetSeat(int table, int seat, int can, const TQelClient& player);
  bool ReadSeat(int table, int seat, TQelClient& player);
  std::optional<Standing> ReadStanding(std::string_view nick);
  // The place of `value` in the order; -1 on failure.
  int ReadPlace(TourOrder order, long long value);
  // Resets `list` first (as for a board read), so a failed read leaves only placeholders.
  bool ReadTopTen(TourOrder order, BoardList& list);

 private:
  std::string Address() const;
  ClubTransport& transport_;
  const ClubAddresses& addresses_;
};

// The standing once the tournament server counts a game more than `before`: it records a game's
// end a moment after telling the seats. Read up to `attempts` times with `pause` between; the
// last standing read when the count never grows, nothing when no read succeeded.
std::optional<Standing> ReadStandingAfterGame(TourClient& client, std::string_view nick,
                                              const Standing& before, int attempts,
                                              const std::function<void()>& pause);

}  // namespace tarnel::tournament
