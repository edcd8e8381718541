// The club requests on the wire, through libcurl. One shared client carries every POST (it keeps
// cookies and its connection between requests): the session cookie the club server sets at
// log-in goes with every later POST of the run, PostText and PostFields alike, and the server
// takes a profile, a tournament seat or an account-board entry only with it. GETs use a fresh
// client each, as the directory, photo, news and playlist reads do. Every failure (no connection,
// time-out, an error status) comes back as nothing; no request retries by itself.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class FileSystem;

class ClubHttp {
 public:
  ClubHttp();
  ~ClubHttp();
  ClubHttp(const ClubHttp&) = delete;
  ClubHttp& operator=(const ClubHttp&) = delete;

  // Raw Windows-1251 body, sent as is.
  std::optional<std::string> PostText(const std::string& plainAddress, std::string_view body);
  // "\n\r"-separated entries, form-encoded as UTF-8 (see PostFieldsBody).
  std::optional<std::string> PostFields(const std::string& plainAddress, std::string_view lines);

  // The board and statistics reads set 3000 ms; it stays for every later request of the run.
  // Until then a reply may take as long as the client library allows.
  void SetReadTimeout(std::chrono::milliseconds timeout);

 private:
  std::optional<std::string> Post(const std::string& address, const std::string& body);
  void* handle_;
  std::chrono::milliseconds readTimeout_{0};
};

// One GET with a fresh client and the library's own user agent.
std::optional<std::string> ClubGet(const std::string& plainAddress);

// The caller's address as the club server sees it (get_ip.php); "" on any failure.
std::string GetExternalAddress(const std::string& plainAddress);

// Fetches `fileName` from the club's library folder ("/downloads/progr/cards/") of the server at
// `serverBase` and stores it whole at `target`; false (and nothing written) on any failure.
bool DownloadLibrary(const std::string& serverBase, const std::string& fileName,
                     const std::filesystem::path& target, FileSystem& files);

// Stores `bytes` as folder + nick + ".jpg" on the photo FTP server (`upload` is
// "ftp://user:password@host:port/folder/"), passive mode, overwriting.
bool UploadPhoto(const std::string& upload, const std::string& nick, std::string_view bytes);

}  // namespace tarnel
