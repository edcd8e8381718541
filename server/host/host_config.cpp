/*
 * Reads the host's one configuration file into a HostConfig. Each line is routed by its section to
 * a reader, and any unknown key, bad value or unknown section fails the whole file. Lines before
 * any section belong to the role's own server. After reading, values that one server shares with
 * another are filled in where the file leaves them out: the shared secret, the tournament port
 * base and address, and the club URL the tournament server uses. ScriptSettings then writes the
 * photo FTP and radio settings as name=value lines for the scripts.
 */
#include "host_config.h"

#include "config_lines.h"
#include "tour_config.h"

namespace tarnel::host {
namespace {

// A host name or address as the scripts write it into other programs' configurations.
bool Address(std::string_view value) {
  if (value.empty() || value.size() > 64) return false;
  for (const char c : value)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '-' || c == ':' || c == '_'))
      return false;
  return true;
}

// A folder as the scripts write it: absolute, no quotes or "..", which a configuration
// written into vsftpd's or icecast's file could otherwise break out with.
bool Folder(std::string_view value) {
  // "/srv/media" passes, while "srv/media", "/a/../b" and "/a$b" fail.
  if (value.empty() || value.front() != '/' || value.size() > 1024) return false;
  return value.find_first_of("\"'<>&`$\\") == std::string_view::npos &&
         value.find("..") == std::string_view::npos;
}

// "http://host:port[/path]", checked again when the tournament server reads it.
bool ClubUrl(std::string_view value) {
  constexpr std::string_view kScheme = "http://";
  if (!value.starts_with(kScheme) || value.size() == kScheme.size() || value.size() > 256)
    return false;
  // Anything may follow the scheme except spaces, control bytes, '?' and '#'.
  for (const char c : value.substr(kScheme.size()))
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') return false;
  return true;
}

// Records which settings the file gave explicitly, so the values derived after reading never
// overwrite them.
struct Seen {
  bool ClubSecret = false, TourSecret = false, TourPortBase = false, TourAddress = false;
  // A view into the configuration text, valid while that text lives.
  std::string_view SharedSecret;
};

bool ClubLine(HostConfig& c, const ConfigLine& line, Seen& seen) {
  const std::string_view key = line.Key, value = line.Value;
  if (key == "port") {
    // Port 0 is accepted here; the tournament URL is derived only from a nonzero port.
    c.ClubPort = ConfigInteger(value, 0, 65535);
    return c.ClubPort.has_value();
  }
  if (key == "listen") {
    // Values are stored before they are checked, but a failed check fails the whole file, so no
    // partly checked config is returned.
    c.ClubListen = value;
    return Address(value);
  }
  if (key == "data") {
    c.ClubData = value;
    return !value.empty() && value.size() <= 1024;
  }
  // Marked before the club reader checks the value; a refused value fails the file anyway.
  if (key == "tour_secret") seen.ClubSecret = true;
  if (key == "tour_port_base") seen.TourPortBase = true;
  if (key == "tour_address") seen.TourAddress = true;
  // Any other key goes to the club server's own reader, which decides whether it is accepted.
  return server::ApplyClubSetting(c.Club, key, value);
}

bool TournamentLine(HostConfig& c, const ConfigLine& line, Seen& seen) {
  const std::string_view key = line.Key, value = line.Value;
  if (key == "base_port") {
    // Ten tables above the base.
    c.TourBasePort = ConfigInteger(value, 1, 65535 - tour::kTables);
    return c.TourBasePort.has_value();
  }
  if (key == "club") {
    c.TourClub = value;
    // Either "none" or an http URL.
    return value == "none" || ClubUrl(value);
  }
  if (key == "data") {
    c.TourData = value;
    return !value.empty() && value.size() <= 1024;
  }
  if (key == "secret") seen.TourSecret = true;
  // Any other key goes to the tournament server's own reader.
  return tour::ApplyTourSetting(c.Tour, key, value);
}

bool PhotoFtpLine(PhotoFtpSettings& ftp, const ConfigLine& line) {
  const std::string_view key = line.Key, value = line.Value;
  if (key == "listen") {
    ftp.Listen = value;
    return Address(value);
  }
  if (key == "passive_address") {
    ftp.PassiveAddress = value;
    return Address(value);
  }
  if (key == "port") {
    const std::optional<int> port = ConfigInteger(value, 1, 65535);
    if (port) ftp.Port = *port;
    return port.has_value();
  }
  if (key == "passive_ports") {
    const std::size_t dash = value.find('-');
    // Written as "first-last", e.g. "40000-40100"; a reversed range is refused.
    if (dash == std::string_view::npos) return false;
    const std::optional<int> first = ConfigInteger(value.substr(0, dash), 1, 65535);
    const std::optional<int> last = ConfigInteger(value.substr(dash + 1), 1, 65535);
    if (!first || !last || *first > *last) return false;
    ftp.PassiveFirst = *first;
    ftp.PassiveLast = *last;
    return true;
  }
  // Keys not listed above are refused.
  return false;
}

bool RadioLine(RadioSettings& radio, const ConfigLine& line) {
  const std::string_view key = line.Key, value = line.Value;
  if (key == "listen") {
    radio.Listen = value;
    return Address(value);
  }
  if (key == "port") {
    const std::optional<int> port = ConfigInteger(value, 1, 65535);
    if (port) radio.Port = *port;
    return port.has_value();
  }
  if (key == "media") {
    radio.Media = value;
    return Folder(value);
  }
  return false;
}

}  // namespace

std::optional<HostConfig> ParseHostConfig(std::string_view text, HostRole role,
                                          std::string& error) {
  const std::optional<std::vector<ConfigLine>> lines = SplitConfigLines(text, error);
  if (!lines) return std::nullopt;
  HostConfig c;
  Seen seen;
  for (const ConfigLine& line : *lines) {
    std::string_view section = line.Section;
    // Lines with no section belong to the server this file is read for.
    if (section.empty()) section = role == HostRole::kClub ? "club" : "tournament";
    bool ok = false, known = true;
    if (section == "club") {
      ok = ClubLine(c, line, seen);
    } else if (section == "tournament") {
      ok = TournamentLine(c, line, seen);
    } else if (section == "shared") {
      // The shared section holds only "secret", 1 to 256 bytes long.
      ok = line.Key == "secret" && !line.Value.empty() && line.Value.size() <= 256;
      if (ok) seen.SharedSecret = line.Value;
    } else if (section == "photo_ftp") {
      ok = PhotoFtpLine(c.PhotoFtp, line);
    } else if (section == "radio") {
      ok = RadioLine(c.Radio, line);
    } else {
      known = false;
    }
    if (!ok) {
      // A refused line in a known section names its key; an unknown section names only the line.
      error = known ? BadSetting(line) : "line " + std::to_string(line.Number) + ": bad section";
      return std::nullopt;
    }
  }
  // A server's own secret line wins over the shared one.
  if (!seen.SharedSecret.empty()) {
    if (!seen.ClubSecret) c.Club.Club.TourSecret = seen.SharedSecret;
    if (!seen.TourSecret) c.Tour.Secret = seen.SharedSecret;
  }
  // The club publishes the tournament's base port when it sets none of its own.
  if (c.TourBasePort && !seen.TourPortBase) c.Club.Club.TourPortBase = *c.TourBasePort;
  if (!c.Tour.Address.empty() && !seen.TourAddress) c.Club.Club.TourAddress = c.Tour.Address;
  // Only when the file names no club URL and the club has a nonzero port.
  if (c.TourClub.empty() && c.ClubPort && *c.ClubPort != 0) {
    // A club listening on every interface is reached on the loopback.
    const std::string host =
        c.ClubListen == "0.0.0.0" || c.ClubListen == "::" ? "127.0.0.1" : c.ClubListen;
    c.TourClub = "http://" + host + ":" + std::to_string(*c.ClubPort);
  }
  // When no radio media folder is set, the folder holding the club's music setting is used.
  if (c.Radio.Media.empty() && !c.Club.Music.empty()) c.Radio.Media = c.Club.Music.parent_path();
  return c;
}

std::string ScriptSettings(const HostConfig& c) {
  std::string out;
  auto add = [&out](std::string_view name, const std::string& value) {
    out.append(name).append("=").append(value).append("\n");
  };
  std::filesystem::path photos = c.Club.Photos;
  // Photos default to a "photos" folder under the club's data folder.
  if (photos.empty() && !c.ClubData.empty()) photos = c.ClubData / "photos";
  add("photos", photos.string());
  add("ftp_listen", c.PhotoFtp.Listen);
  add("ftp_port", std::to_string(c.PhotoFtp.Port));
  add("ftp_passive_first", std::to_string(c.PhotoFtp.PassiveFirst));
  add("ftp_passive_last", std::to_string(c.PhotoFtp.PassiveLast));
  // Empty: vsftpd tells each client the address its control connection reached.
  add("ftp_passive_address", c.PhotoFtp.PassiveAddress);
  add("radio_listen", c.Radio.Listen);
  add("radio_port", std::to_string(c.Radio.Port));
  add("radio_media", c.Radio.Media.string());
  return out;
}

}  // namespace tarnel::host
