#include "online/club_connection.h"

#include "online/http_club_transport.h"

namespace tarnel {

ClubConnection::ClubConnection(const std::string& server)
    : online_(!server.empty()),
      addresses_(online_ ? ClubAddressesFor(server) : ClubAddresses{}),
      transport_(online_ ? std::unique_ptr<ClubTransport>(std::make_unique<HttpClubTransport>())
                         : std::make_unique<OfflineClubTransport>()),
      client_(*transport_, addresses_) {}

void ClubConnection::ReadDirectory() {
  if (!online_) return;
  // A failed read puts the account slot back to this server's, not the built-in one.
  const std::string account = addresses_.AccountAddress;
  ReadServiceDirectory(
      addresses_, [this](const std::string& address) { return transport_->Get(address); }, account);
}

}  // namespace tarnel
