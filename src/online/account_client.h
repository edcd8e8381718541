// The account script's requests as the account window and rated play call them: each builds its
// body, sends it through the transport to the deciphered address and reads the reply. Every
// failure comes back as the request's failure result; nothing retries here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "club/club_addresses.h"
#include "online/account_requests.h"
#include "online/club_transport.h"
#include "online/online_records.h"

namespace tarnel {

class AccountClient {
 public:
  // Both must outlive the client; the addresses are read at every request.
  AccountClient(ClubTransport& transport, const ClubAddresses& addresses);

  CreateResult CreateAccount(const TQelUser& user);
  // `user` gets the nick, the password and the placeholders, then the account record when the
  // log-in succeeds.
  bool LogIn(std::string_view nick, std::string_view pw, TQelUser& user);
  int CountMembers();  // -1 on failure
  std::optional<TInfo14> ReadProfile(std::string_view nick);
  bool SaveProfile(std::string_view nick, const TInfo14& info);
  bool ReadGameRecord(std::string_view nick, std::string_view pw, TQelGame& game);
  bool WriteGameRecord(std::string_view nick, std::string_view pw, const TQelGame& game);
  int ReadPlace(double rating);  // -1 on failure
  bool ReadTopTen(TopTenList& top);
  // An entry on a score board; the place it took, or -1 on failure.
  int WriteBoard(int board, std::string_view nick, std::string_view city, std::string_view country,
                 long long score, char sex);

  // The member's photo: PhotoAddress + nick + ".jpg".
  std::string PhotoAddressOf(std::string_view nick) const;
  // The picture's bytes; nothing when it could not be fetched.
  std::optional<std::string> FetchPhoto(std::string_view nick);
  bool UploadPhoto(std::string_view nick, std::string_view jpeg);

 private:
  std::string AccountAddress() const;
  ClubTransport& transport_;
  const ClubAddresses& addresses_;
};

}  // namespace tarnel
