// One configuration file for a whole club host: the club server, the tournament server, the
// photo upload (FTP) and the radio station. Sections:
//   [shared]      secret = TEXT (the two servers' shared secret)
//   [club]        port, listen, data and every club server setting (storage, postgresql, ...)
//   [tournament]  base_port, club (http://host:port or none), data and the tournament settings
//   [photo_ftp]   listen, port, passive_ports = FIRST-LAST, passive_address
//   [radio]       listen, port, media (the folder holding musik/ and radio/)
// Lines before the first section belong to the server reading the file, so each server's
// earlier files, which had no sections, read as they did.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server_config.h"
#include "tour_options.h"

namespace tarnel::host {

enum class HostRole { kClub, kTournament };

struct PhotoFtpSettings {
  std::string Listen = "127.0.0.1";
  int Port = 8021;
  int PassiveFirst = 8022;
  int PassiveLast = 8032;
  std::string PassiveAddress;  // told to clients; empty: the one each client reached
};

struct RadioSettings {
  std::string Listen = "127.0.0.1";
  int Port = 8034;
  std::filesystem::path Media;  // empty: the folder above the club's music
};

struct HostConfig {
  server::ServerConfig Club;
  std::string ClubListen = "127.0.0.1";
  std::optional<int> ClubPort;  // 0 takes a free port
  std::filesystem::path ClubData;
  tour::TourServerOptions Tour;
  std::optional<int> TourBasePort;
  // The club the tournament server reports to: "http://host:port", or "none"; empty when neither
  // the file names one nor its club section has a port.
  std::string TourClub;
  std::filesystem::path TourData;
  PhotoFtpSettings PhotoFtp;
  RadioSettings Radio;
};

// Reads the whole file, every section (so both servers refuse the same mistakes), then fills
// what one section implies for another: the shared secret, the tournament's ports for the club,
// the club's address for the tournament. Nothing, with `error` naming the line, when a line is
// not understood.
std::optional<HostConfig> ParseHostConfig(std::string_view text, HostRole role, std::string& error);

// The settings the photo upload and radio scripts need, as "name=value" lines, from the one
// parser rather than a second one in shell.
std::string ScriptSettings(const HostConfig& config);

}  // namespace tarnel::host
