// The club server's addresses: the four scripts, the directory and news pages, the caller's own
// address, and the folders it serves files from (members' photos, music, the radio station list,
// help pages, resource libraries).
#pragma once

#include "club_service.h"
#include "server_config.h"

namespace httplib {
class Server;
}

namespace tarnel::server {

// `club` and `config` serve every request until the server stops.
void AddClubRoutes(httplib::Server& server, ClubService& club, const ServerConfig& config);

}  // namespace tarnel::server
