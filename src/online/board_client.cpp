/*
 * Sends each boards-script request through the shared transport to an address deciphered anew at
 * every call, and turns the reply into a list or a number. The list reads reset the caller's list
 * before anything is sent, so a missing reply leaves placeholders for the board, and the numeric
 * requests report -1 when no reply came.
 */
#include "online/board_client.h"

#include "club/address_cipher.h"
#include "club/club_wire.h"

namespace tarnel {

BoardClient::BoardClient(ClubTransport& transport, const ClubAddresses& addresses)
    : transport_(transport), addresses_(addresses) {}

std::string BoardClient::Address() const {
  return AddressCipher(addresses_.BoardAddress, kBoardAddressKey);
}

// The reset comes before the reply test, so a missing reply still leaves a list of placeholders
// under this board's GID.
bool BoardClient::ReadList(int board, const std::optional<std::string>& reply, BoardList& list) {
  ResetBoardList(list, board);
  return reply && ReadBoardReply(*reply, list);
}

bool BoardClient::ReadBoard(int board, BoardList& list) {
  // The timeout stays set on the shared transport, so BoardSize and WriteBoard, which set none,
  // run under it afterwards.
  transport_.SetReadTimeout(kBoardReadTimeout);
  return ReadList(board, transport_.PostFields(Address(), ReadBoardLines(board)), list);
}

bool BoardClient::ReadAround(int board, std::string_view nick, std::string_view city,
                             BoardList& list) {
  transport_.SetReadTimeout(kBoardReadTimeout);
  return ReadList(board, transport_.PostText(Address(), BoardAroundBody(board, nick, city)), list);
}

int BoardClient::BoardSize(int board) {
  std::optional<std::string> reply = transport_.PostFields(Address(), BoardSizeLines(board));
  return reply ? ReadTailNumber(*reply) : -1;
}

int BoardClient::WriteBoard(const BoardWrite& write) {
  std::optional<std::string> reply = transport_.PostText(Address(), WriteBoardBody(write));
  return reply ? ReadTailNumber(*reply) : -1;
}

bool BoardClient::ReadTournamentTopTen(TournamentOrder order, BoardList& list) {
  // Tournament entries are reset with the game number as their GID.
  ResetBoardList(list, kGameNumber);
  const std::optional<std::string> reply =
      transport_.PostFields(AddressCipher(addresses_.TournamentAddress, kTournamentAddressKey),
                            TournamentTopTenLines(order));
  return reply && ReadTournamentReply(*reply, list);
}

}  // namespace tarnel
