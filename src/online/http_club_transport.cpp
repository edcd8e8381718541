/*
 * Routes the interface's requests to the wire. Both POST styles go through the one ClubHttp member
 * and share its read time-out; GET and the photo upload call namespace functions.
 */
#include "online/http_club_transport.h"

namespace tarnel {

std::optional<std::string> HttpClubTransport::PostText(const std::string& address,
                                                       std::string_view body) {
  return http_.PostText(address, body);
}

std::optional<std::string> HttpClubTransport::PostFields(const std::string& address,
                                                         std::string_view lines) {
  return http_.PostFields(address, lines);
}

std::optional<std::string> HttpClubTransport::Get(const std::string& address) {
  return ClubGet(address);
}

bool HttpClubTransport::UploadPhoto(const std::string& upload, const std::string& nick,
                                    std::string_view jpeg) {
  // The tarnel:: qualifier is required: unqualified, the name would find this member, which would
  // then call itself.
  return tarnel::UploadPhoto(upload, nick, jpeg);
}

}  // namespace tarnel
