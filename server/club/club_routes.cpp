#include "club_routes.h"

#include <httplib.h>

#include <iostream>

#include "club/club_wire.h"
#include "form_body.h"
#include "jpeg_size.h"
#include "platform/file_system.h"

namespace tarnel::server {
namespace {

constexpr char kText[] = "text/plain; charset=windows-1251";

// A file name under one of the served folders: no folders, no hidden files.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 120 || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

void ServeFile(const std::filesystem::path& folder, const std::string& name, std::size_t limit,
               const char* type, httplib::Response& res) {
  if (folder.empty() || !IsPlainName(name)) {
    res.status = 404;
    return;
  }
  FileRead read = RealFileSystem().ReadFile(folder / name, limit, Oversize::kRefuse);
  if (!read.Ok()) {
    res.status = 404;
    return;
  }
  res.set_content(read.Bytes, type);
}

const char* HelpType(const std::string& name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".css")) return "text/css";
  return "application/octet-stream";
}

}  // namespace

void AddClubRoutes(httplib::Server& server, ClubService& club, const ServerConfig& config) {
  using Script = ScriptReply (ClubService::*)(const FormFields&);
  auto post = [&](const char* path, Script script) {
    server.Post(path, [&club, script](const httplib::Request& req, httplib::Response& res) {
      if (req.get_header_value("User-Agent") != kClubUserAgent) {
        res.status = 403;
        res.set_content("no", kText);
        return;
      }
      std::optional<FormFields> form = ParseFormBody(req.body);
      ScriptReply reply = Refused("body");
      if (form) {
        try {
          reply = (club.*script)(*form);
        } catch (const std::exception& e) {
          std::cerr << "tarnel-club-server: " << e.what() << "\n";
          reply = {503, "server error"};
        }
      }
      res.status = reply.Status;
      res.set_content(reply.Body, kText);
    });
  };
  post("/tarnel/account.php", &ClubService::Account);
  post("/tarnel/board.php", &ClubService::Board);
  post("/tarnel/stat.php", &ClubService::Stat);
  post("/tarnel/tour.php", &ClubService::Tour);

  server.Get("/tarnel/directory.txt", [&club](const httplib::Request&, httplib::Response& res) {
    res.set_content(club.Directory(), "text/plain; charset=utf-8");
  });
  server.Get("/tarnel/news.txt", [&club](const httplib::Request&, httplib::Response& res) {
    res.set_content(club.News(), "text/plain; charset=utf-8");
  });
  server.Get("/get_ip.php", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.remote_addr, "text/plain; charset=utf-8");
  });
  server.Get(
      R"(/photos/([^/]+)\.jpg)", [&config](const httplib::Request& req, httplib::Response& res) {
        ServeFile(config.Photos, std::string(req.matches[1]) + ".jpg", 1 << 20, "image/jpeg", res);
        // Only a member photo of the club's size is shown; anything else uploaded is not served.
        if (res.status == 200 || res.status == -1) {
          std::optional<std::pair<int, int>> size = JpegSize(res.body);
          if (!size || *size != std::make_pair(200, 250)) {
            res.status = 404;
            res.body.clear();
          }
        }
      });
  server.Get(R"(/musik/([^/]+))", [&config](const httplib::Request& req, httplib::Response& res) {
    ServeFile(
        config.Music, req.matches[1], 64 << 20,
        std::string(req.matches[1]).ends_with(".html") ? "text/html; charset=utf-8" : "audio/mpeg",
        res);
  });
  server.Get("/radio/QelRadio.rad", [&config](const httplib::Request&, httplib::Response& res) {
    ServeFile(config.RadioList.parent_path(), config.RadioList.filename().string(), 1 << 20,
              "text/plain", res);
  });
  server.Get(R"(/help/([^/]+))", [&config](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    ServeFile(config.Help, name, 1 << 20, HelpType(name), res);
  });
  server.Get(R"(/downloads/progr/cards/([^/]+))", [&config](const httplib::Request& req,
                                                            httplib::Response& res) {
    ServeFile(config.Downloads, req.matches[1], 256 << 20, "application/octet-stream", res);
  });
}

}  // namespace tarnel::server
