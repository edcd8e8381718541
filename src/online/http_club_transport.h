// The club requests on the wire: one shared client for the POSTs, a fresh one per GET.
#pragma once

#include "club/club_http.h"
#include "online/club_transport.h"

namespace tarnel {

class HttpClubTransport : public ClubTransport {
 public:
  std::optional<std::string> PostText(const std::string& address, std::string_view body) override;
  std::optional<std::string> PostFields(const std::string& address,
                                        std::string_view lines) override;
  std::optional<std::string> Get(const std::string& address) override;
  void SetReadTimeout(std::chrono::milliseconds timeout) override { http_.SetReadTimeout(timeout); }
  bool UploadPhoto(const std::string& upload, const std::string& nick,
                   std::string_view jpeg) override;

  ClubHttp& Http() { return http_; }

 private:
  ClubHttp http_;
};

}  // namespace tarnel
