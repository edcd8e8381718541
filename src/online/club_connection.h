// The club as a program run reaches it: the address slots set for one club server, the wire with
// its cookies, and the account requests over them. Without a server address nothing is ever sent
// and every request fails at once, as with no network.
#pragma once

#include <memory>
#include <string>

#include "club/club_addresses.h"
#include "online/account_client.h"
#include "online/club_transport.h"

namespace tarnel {

// Every request fails without sending anything.
class OfflineClubTransport : public ClubTransport {
 public:
  std::optional<std::string> PostText(const std::string&, std::string_view) override { return {}; }
  std::optional<std::string> PostFields(const std::string&, std::string_view) override {
    return {};
  }
  std::optional<std::string> Get(const std::string&) override { return {}; }
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }
};

class ClubConnection {
 public:
  // `server` is the club server's base address ("http://host:port"); empty: offline.
  explicit ClubConnection(const std::string& server);
  ClubConnection(const ClubConnection&) = delete;
  ClubConnection& operator=(const ClubConnection&) = delete;

  // The service directory, once at start-up: it may move the board, statistics and account
  // slots and pause the boards or the chat.
  void ReadDirectory();

  bool Online() const { return online_; }
  ClubAddresses& Addresses() { return addresses_; }
  ClubTransport& Transport() { return *transport_; }
  AccountClient& Client() { return client_; }

 private:
  bool online_;
  ClubAddresses addresses_;
  std::unique_ptr<ClubTransport> transport_;
  AccountClient client_;
};

}  // namespace tarnel
