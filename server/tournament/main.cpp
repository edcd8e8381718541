// tarnel-tournament-server: the online tournament's ten tables. Usage:
//   tarnel-tournament-server --base-port BASE --club URL [--data DIR] [--config FILE]
//   tarnel-tournament-server --config FILE   (base port, club and data from the file)
// Table t listens on BASE + t. The club at URL (http://host:port) hears of the server, of every
// game's start and of its result; "--club none" plays without one. Prints "listening
// ADDRESS:BASE" once all ten tables accept. SIGTERM or SIGINT stops it, telling the club.
#include <sodium.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "core/number_text.h"
#include "host_config.h"
#include "platform/file_system.h"
#include "tour_server.h"

namespace tarnel::tour {
namespace {

int Usage() {
  std::cerr << "usage: tarnel-tournament-server [--config FILE] [--base-port BASE] [--club URL] "
               "[--data DIR]\n"
               "  --base-port and --club are needed unless the configuration gives them\n";
  return 2;
}

int Run(int argc, char** argv) {
  std::optional<std::string> base, club, data;
  std::string configFile;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--base-port")
      base = argv[i + 1];
    else if (flag == "--club")
      club = argv[i + 1];
    else if (flag == "--data")
      data = argv[i + 1];
    else if (flag == "--config")
      configFile = argv[i + 1];
    else
      return Usage();
  }
  if (argc % 2 == 0) return Usage();

  // The file first; what the command line says wins.
  host::HostConfig hostConfig;
  if (!configFile.empty()) {
    FileRead read = RealFileSystem().ReadFile(configFile, 1 << 20, Oversize::kRefuse);
    std::string error;
    if (!read.Ok()) {
      std::cerr << "tarnel-tournament-server: " << read.Message << "\n";
      return 1;
    }
    std::optional<host::HostConfig> parsed =
        host::ParseHostConfig(read.Bytes, host::HostRole::kTournament, error);
    if (!parsed) {
      std::cerr << "tarnel-tournament-server: " << configFile << ": " << error << "\n";
      return 1;
    }
    hostConfig = std::move(*parsed);
  }
  if (!base && hostConfig.TourBasePort) base = std::to_string(*hostConfig.TourBasePort);
  if (!club && !hostConfig.TourClub.empty()) club = hostConfig.TourClub;
  if (!data && !hostConfig.TourData.empty()) data = hostConfig.TourData.string();
  if (!base || !club) return Usage();
  const std::optional<int> basePort = ParseInteger<int>(*base);
  if (!basePort) return Usage();
  if (sodium_init() < 0) {
    std::cerr << "tarnel-tournament-server: no random source\n";
    return 1;
  }

  TourServerOptions options = hostConfig.Tour;
  options.BasePort = *basePort;
  if (*club != "none") {
    if (!ParseClubUrl(*club)) {
      std::cerr << "tarnel-tournament-server: the club's address must be http://host:port\n";
      return 2;
    }
    options.ClubUrl = *club;
  }
  if (data && !data->empty()) {
    if (!RealFileSystem().MakeFolder(*data)) {
      std::cerr << "tarnel-tournament-server: cannot create " << *data << "\n";
      return 1;
    }
    options.Data = *data;
  }

  // Every table's players and the idle connections each need a descriptor.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  asio::io_context io(1);
  TourServer server(io, options);
  std::string error;
  if (!server.Listen(error)) {
    std::cerr << "tarnel-tournament-server: cannot listen: " << error << "\n";
    return 1;
  }
  server.Start();
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](asio::error_code, int) { server.Stop([&] { io.stop(); }); });
  std::printf("listening %s:%d\n", options.Listen.c_str(), options.BasePort);
  std::fflush(stdout);
  io.run();
  return 0;
}

}  // namespace
}  // namespace tarnel::tour

int main(int argc, char** argv) {
  try {
    return tarnel::tour::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tarnel-tournament-server: " << e.what() << "\n";
    return 1;
  }
}
