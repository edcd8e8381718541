// The boards script's requests (and the tournament script's top ten) as the top-ten window, the
// score write, rated play and the chat call them: each builds its body, sends it to the
// deciphered address and reads the reply. Every failure comes back as the request's failure
// result; nothing retries here.
#pragma once

#include <string_view>

#include "club/club_addresses.h"
#include "online/board_requests.h"
#include "online/club_transport.h"

namespace tarnel {

// A board read waits at most this long for data, and so does every request after it.
inline constexpr std::chrono::milliseconds kBoardReadTimeout{3000};

class BoardClient {
 public:
  // Both must outlive the client; the addresses are read at every request.
  BoardClient(ClubTransport& transport, const ClubAddresses& addresses);

  // Both reset `list` for the board first, so a failed read leaves only placeholders.
  bool ReadBoard(int board, BoardList& list);
  bool ReadAround(int board, std::string_view nick, std::string_view city, BoardList& list);
  int BoardSize(int board);  // -1 on failure
  // The place the entry took; -1 on failure, also when the reply carried no number.
  int WriteBoard(const BoardWrite& write);
  // The tournament's top ten from the tournament script; `list` is reset first, as for a board.
  bool ReadTournamentTopTen(TournamentOrder order, BoardList& list);

 private:
  bool ReadList(int board, const std::optional<std::string>& reply, BoardList& list);
  std::string Address() const;
  ClubTransport& transport_;
  const ClubAddresses& addresses_;
};

}  // namespace tarnel
