// How the online account reaches the club server: the two POST styles, a GET with a fresh client
// and the photo upload. An interface so a test can put faults between the account and a real
// server; HttpClubTransport (http_club_transport.h) is the wire.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class ClubTransport {
 public:
  virtual ~ClubTransport() = default;
  // The reply body, or nothing on any failure. Addresses are plain.
  virtual std::optional<std::string> PostText(const std::string& address,
                                              std::string_view body) = 0;
  virtual std::optional<std::string> PostFields(const std::string& address,
                                                std::string_view lines) = 0;
  virtual std::optional<std::string> Get(const std::string& address) = 0;
  // The POSTs' read time-out from now on (a reply silent that long fails); the wire's own
  // default until first set.
  virtual void SetReadTimeout(std::chrono::milliseconds) {}
  // `upload` is the deciphered photo upload slot.
  virtual bool UploadPhoto(const std::string& upload, const std::string& nick,
                           std::string_view jpeg) = 0;
};

}  // namespace tarnel
