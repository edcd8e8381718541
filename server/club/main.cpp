// tarnel-club-server: the club web server. Usage:
//   tarnel-club-server --port PORT --data DIR [--config FILE] [--listen ADDRESS]
//   tarnel-club-server --config FILE     (port, data and listen from the file's club section)
//   tarnel-club-server --config FILE --print-settings   (what the photo and radio scripts read)
// SQLite in DIR/club.sqlite unless the configuration chooses PostgreSQL. Port 0 takes a free
// port; the chosen one is printed as "listening ADDRESS:PORT" once the server accepts.
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "club_routes.h"
#include "club_service.h"
#include "core/number_text.h"
#include "directory_pages.h"
#include "host_config.h"
#include "http_server.h"
#include "platform/file_system.h"
#include "server_config.h"

namespace tarnel::server {
namespace {

constexpr std::size_t kMaxBody = 16 * 1024;  // the largest request, a profile, is about 1 KB

int Usage() {
  std::cerr << "usage: tarnel-club-server [--config FILE] [--port PORT] [--data DIR] "
               "[--listen ADDRESS] [--print-settings]\n"
               "  --port and --data are needed unless the configuration gives them\n";
  return 2;
}

int Run(int argc, char** argv) {
  std::optional<std::string> port, data, listenOption;
  std::string configFile;
  bool printSettings = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--print-settings") {
      printSettings = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (flag == "--port")
      port = value;
    else if (flag == "--data")
      data = value;
    else if (flag == "--config")
      configFile = value;
    else if (flag == "--listen")
      listenOption = value;
    else
      return Usage();
  }

  // The file first; what the command line says wins.
  host::HostConfig hostConfig;
  if (!configFile.empty()) {
    FileRead read = RealFileSystem().ReadFile(configFile, 1 << 20, Oversize::kRefuse);
    if (!read.Ok()) {
      std::cerr << "tarnel-club-server: " << read.Message << "\n";
      return 1;
    }
    std::string error;
    std::optional<host::HostConfig> parsed =
        host::ParseHostConfig(read.Bytes, host::HostRole::kClub, error);
    if (!parsed) {
      std::cerr << "tarnel-club-server: " << configFile << ": " << error << "\n";
      return 1;
    }
    hostConfig = std::move(*parsed);
  }
  if (!port && hostConfig.ClubPort) port = std::to_string(*hostConfig.ClubPort);
  if (!data && !hostConfig.ClubData.empty()) data = hostConfig.ClubData.string();
  if (data) hostConfig.ClubData = *data;
  if (printSettings) {
    std::cout << host::ScriptSettings(hostConfig);
    return 0;
  }
  if (!port || !data || data->empty()) return Usage();
  const std::string listen = listenOption ? *listenOption : hostConfig.ClubListen;
  // 0 binds any free port (tests read the one chosen); text that is no port is refused.
  const std::optional<std::uint16_t> parsedPort = ParseInteger<std::uint16_t>(*port);
  if (!parsedPort) return Usage();
  const int portNumber = *parsedPort;

  // SIGTERM and SIGINT stop the server cleanly: requests in flight finish first. Blocked before
  // any thread starts, so every thread inherits the mask and only sigwait below takes them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  ServerConfig config = hostConfig.Club;
  const std::filesystem::path dataFolder = *data;
  if (!RealFileSystem().MakeFolder(dataFolder)) {
    std::cerr << "tarnel-club-server: cannot create " << *data << "\n";
    return 1;
  }
  if (config.Photos.empty()) config.Photos = dataFolder / "photos";
  if (config.Help.empty()) {
    std::error_code error;
    config.Help =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "club-help";
  }
  RealFileSystem().MakeFolder(config.Photos);
  if (config.News.empty()) config.News = dataFolder / "news.txt";
  if (!RealFileSystem().Exists(config.News) &&
      !RealFileSystem().ReplaceFile(config.News, NewsPage(config.Club)).Ok())
    std::cerr << "tarnel-club-server: cannot write " << config.News << "\n";

  std::unique_ptr<SqlBackend> backend =
      config.Storage == "postgresql"
          ? OpenPostgres(
                {config.PostgresConnInfo, config.PostgresConnections, config.PostgresAlone})
          : OpenSqlite({(dataFolder / "club.sqlite").string(), config.SqliteFullSync, 16});
  ClubService club(std::move(backend), config.Club);
  std::cerr << "tarnel-club-server: password hashes: " << club.PasswordHashing() << "\n";

  // Sockets for the connection caps, with room for the files being sent and the store.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  HttpSettings settings;
  settings.ScriptThreads = config.Threads;
  settings.MaxBody = kMaxBody;
  settings.Limits.PerAddress = static_cast<std::size_t>(config.ConnectionsPerAddress);
  settings.Limits.Total = static_cast<std::size_t>(config.Connections);
  settings.Limits.RequestDeadline = std::chrono::seconds(config.RequestDeadline);
  ClubRoutes routes(club, config);
  HttpServer server(routes, settings);

  std::string error;
  std::optional<int> bound = server.Start(listen, portNumber, error);
  if (!bound) {
    std::cerr << "tarnel-club-server: cannot listen on " << listen << ":" << *port << ": " << error
              << "\n";
    return 1;
  }
  if (config.Club.PublicBase.empty())
    club.SetPublicBase("http://" + listen + ":" + std::to_string(*bound));
  std::printf("listening %s:%d\n", listen.c_str(), *bound);
  std::fflush(stdout);
  int signal = 0;
  sigwait(&signals, &signal);
  server.Stop();
  return 0;
}

}  // namespace
}  // namespace tarnel::server

int main(int argc, char** argv) {
  try {
    return tarnel::server::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tarnel-club-server: " << e.what() << "\n";
    return 1;
  }
}
