/*
 * Sends each tournament request to the tournament address, deciphered again from the club
 * addresses on every call, and reads the reply into the request's result. Field-line requests go
 * through PostFields and text-body requests through PostText. A missing reply becomes false,
 * nothing or -1. ReadStandingAfterGame polls ReadStanding until the game count grows.
 */
#include "tournament/tour_client.h"

#include "club/address_cipher.h"
#include "club/club_wire.h"

namespace tarnel::tournament {

TourClient::TourClient(ClubTransport& transport, const ClubAddresses& addresses)
    : transport_(transport), addresses_(addresses) {}

std::string TourClient::Address() const {
  return AddressCipher(addresses_.TournamentAddress, kTournamentAddressKey);
}

bool TourClient::ReadTables(TableList& tables) {
  ResetTables(tables);
  // The timeout is set on the shared transport, so it stays in force for the requests that follow.
  transport_.SetReadTimeout(kTablesReadTimeout);
  const std::optional<std::string> reply = transport_.PostFields(Address(), ReadTablesLines());
  return reply && ReadTablesReply(*reply, tables);
}

std::optional<ServerState> TourClient::ReadServerState() {
  const std::optional<std::string> reply = transport_.PostFields(Address(), ServerStateLines());
  if (!reply) return std::nullopt;
  return ReadServerStateReply(*reply);
}

SeatChange TourClient::SetSeat(int table, int seat, int can, const TQelClient& player) {
  // The reply, present or not, goes straight to ReadSetSeatReply, which gives the failure result
  // for a missing one.
  return ReadSetSeatReply(transport_.PostText(Address(), SetSeatBody(table, seat, can, player)));
}

bool TourClient::ReadSeat(int table, int seat, TQelClient& player) {
  const std::optional<std::string> reply =
      transport_.PostFields(Address(), ReadSeatLines(table, seat));
  return reply && ReadSeatReply(*reply, player);
}

std::optional<Standing> TourClient::ReadStanding(std::string_view nick) {
  const std::optional<std::string> reply = transport_.PostText(Address(), StandingBody(nick));
  if (!reply) return std::nullopt;
  return ReadStandingReply(*reply);
}

int TourClient::ReadPlace(TourOrder order, long long value) {
  const std::optional<std::string> reply = transport_.PostText(Address(), PlaceBody(order, value));
  return reply ? ReadTailNumber(*reply) : -1;
}

bool TourClient::ReadTopTen(TourOrder order, BoardList& list) {
  ResetBoardList(list, 0);
  const std::optional<std::string> reply = transport_.PostFields(Address(), TopTenLines(order));
  return reply && ReadTopTenReply(*reply, list);
}

std::optional<Standing> ReadStandingAfterGame(TourClient& client, std::string_view nick,
                                              const Standing& before, int attempts,
                                              const std::function<void()>& pause) {
  std::optional<Standing> last;
  // Example: before.Kon 12 with 3 attempts. The first read gives 12, then comes a pause, then a
  // read gives 13, and 13 is returned. Zero attempts give nothing.
  for (int i = 0; i < attempts; ++i) {
    if (i > 0 && pause) pause();
    // A failed read keeps the last standing that was read, and the pause only falls between reads.
    if (std::optional<Standing> now = client.ReadStanding(nick)) {
      last = now;
      if (now->Kon > before.Kon) break;
    }
  }
  return last;
}

}  // namespace tarnel::tournament
