// The server's configuration file: "key = value" lines, "#" starts a comment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "club_config.h"

namespace tarnel::server {

struct ServerConfig {
  ClubConfig Club;
  std::string Storage = "sqlite";  // or "postgresql"
  std::string PostgresConnInfo;    // libpq connection string
  int PostgresConnections = 16;
  bool PostgresAlone = true;  // "postgresql_processes = one"; "several" share the database
  bool SqliteFullSync = true;
  int Threads = 32;          // that run the scripts which may wait for the store
  int RequestDeadline = 10;  // seconds for a request to arrive whole once the connection is ready
  int ConnectionsPerAddress = 256;  // connections kept from one client address
  int Connections = 4096;           // connections kept in all
  std::filesystem::path Downloads;  // the resource libraries served under /downloads/progr/cards/
  std::filesystem::path Music;      // "_playlist.html" and the tracks
  std::filesystem::path RadioList;  // the station list file
  std::filesystem::path Photos;     // default DATA/photos
  std::filesystem::path Help;       // pages under /help/; default "club-help" beside the executable
  // The news document, which the operator edits: "QelNews" and the latest news number, five
  // digits. Default DATA/news.txt, written from news_number when missing.
  std::filesystem::path News;
};

// Sets one "key = value" of the club's settings; false when the key is unknown or the value
// out of its range.
bool ApplyClubSetting(ServerConfig& config, std::string_view key, std::string_view value);

// Nothing, with `error` set, when a line is not understood.
std::optional<ServerConfig> ParseServerConfig(std::string_view text, std::string& error);

}  // namespace tarnel::server
