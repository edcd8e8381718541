#include "club_routes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "club/club_wire.h"
#include "core/number_text.h"
#include "form_body.h"
#include "jpeg_size.h"

namespace tarnel::server {
namespace {

constexpr char kText[] = "text/plain; charset=windows-1251";
constexpr char kUtf8[] = "text/plain; charset=utf-8";

using ScriptCall = ScriptReply (ClubService::*)(const FormFields&, const Caller&);

ScriptCall ScriptAt(const std::string& path) {
  if (path == "/tarnel/account.php") return &ClubService::Account;
  if (path == "/tarnel/board.php") return &ClubService::Board;
  if (path == "/tarnel/stat.php") return &ClubService::Stat;
  if (path == "/tarnel/tour.php") return &ClubService::Tour;
  if (path == "/tarnel/tourserver.php") return &ClubService::TourServer;
  return nullptr;
}

// A form field named "pw": the request checks or sets a password.
bool CarriesPassword(std::string_view body) {
  for (std::size_t at = body.find("pw="); at != std::string_view::npos;
       at = body.find("pw=", at + 1))
    if (at == 0 || body[at - 1] == '&') return true;
  return false;
}

// The name after `prefix` in `path`, when the path is the prefix and one plain name.
std::optional<std::string> NameAfter(const std::string& path, std::string_view prefix,
                                     std::string_view suffix = "") {
  if (!path.starts_with(prefix) || !path.ends_with(suffix) ||
      path.size() <= prefix.size() + suffix.size())
    return std::nullopt;
  std::string name = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (name.find('/') != std::string::npos) return std::nullopt;
  return name;
}

// A file name under one of the served folders: no folders, no hidden files.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 120 || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// One range of "bytes=A-B", "bytes=A-" or "bytes=-N" applied to a file reply: 206 with its part,
// 416 when it lies outside the file; any other Range header is ignored and the whole file sent.
void ApplyRange(const std::string& range, HttpReply& reply) {
  constexpr std::string_view kUnit = "bytes=";
  if (!range.starts_with(kUnit) || range.find(',') != std::string::npos) return;
  const std::string_view bounds = std::string_view(range).substr(kUnit.size());
  const std::size_t dash = bounds.find('-');
  if (dash == std::string_view::npos) return;
  const std::uint64_t size = reply.FileSize;
  std::uint64_t first, last;
  if (dash == 0) {
    std::optional<std::uint64_t> tail = ParseInteger<std::uint64_t>(bounds.substr(1));
    if (!tail) return;
    if (*tail == 0 || size == 0) {
      reply = HttpReply(416);
      return;
    }
    first = *tail >= size ? 0 : size - *tail;
    last = size - 1;
  } else {
    std::optional<std::uint64_t> a = ParseInteger<std::uint64_t>(bounds.substr(0, dash));
    std::optional<std::uint64_t> b = dash + 1 == bounds.size()
                                         ? std::optional<std::uint64_t>(size ? size - 1 : 0)
                                         : ParseInteger<std::uint64_t>(bounds.substr(dash + 1));
    if (!a || !b || *b < *a) return;
    if (*a >= size) {
      reply = HttpReply(416);
      return;
    }
    first = *a;
    last = std::min(*b, size - 1);
  }
  reply.Status = 206;
  reply.FileOffset = first;
  reply.FileSize = last - first + 1;
  reply.ContentRange =
      "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size);
}

// A regular file of at most `limit` bytes under `folder`, sent as the client reads it; 404 for
// anything else.
HttpReply ServeFile(const std::filesystem::path& folder, const std::string& name,
                    std::uint64_t limit, const char* type) {
  if (folder.empty() || !IsPlainName(name)) return HttpReply(404);
  HttpReply reply(200, type);
  reply.File = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (reply.File < 0 || fstat(reply.File, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) > limit)
    return HttpReply(404);
  reply.FileSize = static_cast<std::uint64_t>(info.st_size);
  return reply;
}

const char* HelpType(const std::string& name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".css")) return "text/css";
  return "application/octet-stream";
}

}  // namespace

Lane ClubRoutes::LaneOf(const HttpRequest& r) const {
  if (r.Method == "POST" && ScriptAt(r.Path))
    return CarriesPassword(r.Body) ? Lane::kPasswords : Lane::kScripts;
  // A photo is read whole to check its size.
  if (r.Path.starts_with("/photos/")) return Lane::kScripts;
  return Lane::kEventThread;
}

HttpReply ClubRoutes::Answer(const HttpRequest& r) {
  if (r.Method == "POST") return Script(r);
  if (r.Method == "GET" || r.Method == "HEAD") return Get(r);
  return HttpReply(404);
}

HttpReply ClubRoutes::Script(const HttpRequest& r) {
  const ScriptCall script = ScriptAt(r.Path);
  if (!script) return HttpReply(404);
  if (r.UserAgent != kClubUserAgent) return HttpReply(403, kText, "no");
  std::optional<FormFields> form = ParseFormBody(r.Body);
  ScriptReply reply = Refused("body");
  if (form) {
    try {
      reply = (club_.*script)(*form, Caller{r.Client, SessionCookie(r.Cookie)});
    } catch (const ServerBusy&) {
      reply = {503, "server busy"};
    } catch (const std::exception& e) {
      std::cerr << "tarnel-club-server: " << e.what() << "\n";
      reply = {503, "server error"};
    }
  }
  HttpReply answer(reply.Status, kText, std::move(reply.Body));
  if (!reply.Session.empty()) answer.SetCookie = SessionCookieHeader(reply.Session);
  return answer;
}

HttpReply ClubRoutes::Get(const HttpRequest& r) {
  const std::string& path = r.Path;
  if (path == "/tarnel/directory.txt") return HttpReply(200, kUtf8, club_.Directory());
  if (path == "/tarnel/news.txt") {
    // The operator's document as it stands now; the configured number while there is none.
    HttpReply news =
        ServeFile(config_.News.parent_path(), config_.News.filename().string(), 1 << 20, kUtf8);
    if (news.File >= 0) return news;
    return HttpReply(200, kUtf8, club_.News());
  }
  if (path == "/get_ip.php") return HttpReply(200, kUtf8, r.Client);
  HttpReply reply(404);
  if (auto nick = NameAfter(path, "/photos/", ".jpg")) {
    reply = ServeFile(config_.Photos, *nick + ".jpg", 1 << 20, "image/jpeg");
    // Only a member photo of the club's size is shown; anything else uploaded is not served.
    if (reply.File >= 0) {
      std::string bytes(reply.FileSize, '\0');
      const ssize_t got = pread(reply.File, bytes.data(), bytes.size(), 0);
      std::optional<std::pair<int, int>> size =
          got == static_cast<ssize_t>(bytes.size()) ? JpegSize(bytes) : std::nullopt;
      if (!size || *size != std::make_pair(200, 250)) return HttpReply(404);
    }
  } else if (auto track = NameAfter(path, "/musik/")) {
    reply = ServeFile(config_.Music, *track, 64 << 20,
                      track->ends_with(".html") ? "text/html; charset=utf-8" : "audio/mpeg");
  } else if (path == "/radio/QelRadio.rad") {
    reply = ServeFile(config_.RadioList.parent_path(), config_.RadioList.filename().string(),
                      1 << 20, "text/plain");
  } else if (auto page = NameAfter(path, "/help/")) {
    reply = ServeFile(config_.Help, *page, 1 << 20, HelpType(*page));
  } else if (auto library = NameAfter(path, "/downloads/progr/cards/")) {
    // The station list offered for download is the one the club serves its radio from.
    if (*library == "QelRadio.rad" && !config_.RadioList.empty())
      reply = ServeFile(config_.RadioList.parent_path(), config_.RadioList.filename().string(),
                        1 << 20, "application/octet-stream");
    else
      reply = ServeFile(config_.Downloads, *library, 256 << 20, "application/octet-stream");
  }
  if (reply.File >= 0 && !r.Range.empty()) ApplyRange(r.Range, reply);
  return reply;
}

}  // namespace tarnel::server
