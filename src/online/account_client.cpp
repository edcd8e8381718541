/*
 * Forwards each account request to the transport and turns the raw reply into a result. The
 * account script's requests all go to the address deciphered from addresses_.AccountAddress with
 * kAccountAddressKey. Their bodies come from the Body and Lines helpers of account_requests, and
 * its Read*Reply helpers read the answers. A missing reply (nullopt from the transport) becomes
 * false, -1, nullopt or CreateResult::Failed. Score-board entries go through a BoardClient over
 * the same transport and addresses, and photos use their own deciphered addresses.
 */
#include "online/account_client.h"

#include "club/address_cipher.h"
#include "club/club_wire.h"
#include "online/board_client.h"

namespace tarnel {

AccountClient::AccountClient(ClubTransport& transport, const ClubAddresses& addresses)
    : transport_(transport), addresses_(addresses) {}

// Deciphered afresh on each call, so every request goes to whatever addresses_ holds at that
// moment.
std::string AccountClient::AccountAddress() const {
  return AddressCipher(addresses_.AccountAddress, kAccountAddressKey);
}

CreateResult AccountClient::CreateAccount(const TQelUser& user) {
  return ReadCreateReply(transport_.PostText(AccountAddress(), CreateAccountBody(user)));
}

bool AccountClient::LogIn(std::string_view nick, std::string_view pw, TQelUser& user) {
  // The placeholders are written before sending. On a lost reply or an unreadable one, `user`
  // still holds the new nick and password with "#" texts and zero numbers. ReadLogInReply
  // overwrites the rest only when the whole record parses.
  user = LogInPlaceholders(user, nick, pw);
  std::optional<std::string> reply = transport_.PostFields(AccountAddress(), LogInLines(nick, pw));
  return reply && ReadLogInReply(*reply, user);
}

int AccountClient::CountMembers() {
  std::optional<std::string> reply = transport_.PostText(AccountAddress(), CountMembersBody());
  // A reply that arrived goes to ReadTailNumber as it is; only a missing reply gives -1 here.
  return reply ? ReadTailNumber(*reply) : -1;
}

std::optional<TInfo14> AccountClient::ReadProfile(std::string_view nick) {
  std::optional<std::string> reply =
      transport_.PostFields(AccountAddress(), ReadProfileLines(nick));
  if (!reply) return std::nullopt;
  return ReadProfileReply(*reply);
}

bool AccountClient::SaveProfile(std::string_view nick, const TInfo14& info) {
  std::optional<std::string> reply =
      transport_.PostText(AccountAddress(), SaveProfileBody(nick, info));
  return reply && FindMarker(*reply, "ok");
}

bool AccountClient::ReadGameRecord(std::string_view nick, std::string_view pw, TQelGame& game) {
  std::optional<std::string> reply =
      transport_.PostFields(AccountAddress(), ReadGameRecordLines(nick, pw));
  if (!reply) {
    // An empty reply makes ReadGameRecordReply clear the fields it resets and return false, so a
    // lost connection leaves `game` as an unreadable reply would.
    ReadGameRecordReply("", game);  // the reset happens before sending
    return false;
  }
  return ReadGameRecordReply(*reply, game);
}

bool AccountClient::WriteGameRecord(std::string_view nick, std::string_view pw,
                                    const TQelGame& game) {
  std::optional<std::string> reply =
      transport_.PostText(AccountAddress(), WriteGameRecordBody(nick, pw, game));
  return reply && FindMarker(*reply, "ok");
}

int AccountClient::ReadPlace(double rating) {
  std::optional<std::string> reply = transport_.PostText(AccountAddress(), PlaceBody(rating));
  return reply ? ReadTailNumber(*reply) : -1;
}

bool AccountClient::ReadTopTen(TopTenList& top) {
  // Cleared before sending, so a failed request leaves ten blank entries rather than an older
  // list.
  top.fill(TQelTop10{});
  std::optional<std::string> reply = transport_.PostFields(AccountAddress(), TopTenLines());
  return reply && ReadTopTenReply(*reply, top);
}

int AccountClient::WriteBoard(int board, std::string_view nick, std::string_view city,
                              std::string_view country, long long score, char sex) {
  // A BoardClient is made for each call, over this client's transport and addresses.
  return BoardClient(transport_, addresses_)
      .WriteBoard({.Board = board,
                   .Nick = std::string(nick),
                   .City = std::string(city),
                   .Country = std::string(country),
                   .Score = score,
                   .Sex = sex});
}

std::string AccountClient::PhotoAddressOf(std::string_view nick) const {
  return AddressCipher(addresses_.PhotoAddress, kPhotoAddressKey) + std::string(nick) + ".jpg";
}

std::optional<std::string> AccountClient::FetchPhoto(std::string_view nick) {
  // An empty nick sends no request, and an empty body counts as a failure too, so callers never
  // get a zero-length picture.
  if (nick.empty()) return std::nullopt;
  std::optional<std::string> bytes = transport_.Get(PhotoAddressOf(nick));
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

bool AccountClient::UploadPhoto(std::string_view nick, std::string_view jpeg) {
  // The upload goes to addresses_.PhotoUpload, deciphered with the same key as the photo address.
  return transport_.UploadPhoto(AddressCipher(addresses_.PhotoUpload, kPhotoAddressKey),
                                std::string(nick), jpeg);
}

}  // namespace tarnel
