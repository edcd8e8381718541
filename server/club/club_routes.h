// The club server's addresses: the four scripts, the directory and news pages, the caller's own
// address, and the folders it serves files from (members' photos, music, the radio station list,
// help pages, resource libraries).
#pragma once

#include "club_service.h"
#include "http_server.h"
#include "server_config.h"

namespace tarnel::server {

class ClubRoutes : public HttpHandler {
 public:
  // `club` and `config` serve every request until the server stops.
  ClubRoutes(ClubService& club, const ServerConfig& config) : club_(club), config_(config) {}

  Lane LaneOf(const HttpRequest& request) const override;
  HttpReply Answer(const HttpRequest& request) override;

 private:
  HttpReply Script(const HttpRequest& request);
  HttpReply Get(const HttpRequest& request);

  ClubService& club_;
  const ServerConfig& config_;
};

}  // namespace tarnel::server
