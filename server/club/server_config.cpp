/*
 * Turns the configuration file's text into a ServerConfig. host::SplitConfigLines splits the text
 * into lines, and each line goes through ApplyClubSetting, which sets one field and says whether
 * its key and value were accepted. The first line that sits inside a section, or that
 * ApplyClubSetting refuses, stops the parse, with host::BadSetting describing that line in
 * `error`.
 */
#include "server_config.h"

#include "config_lines.h"

namespace tarnel::server {

using host::ConfigFlag;
using host::ConfigInteger;

bool ApplyClubSetting(ServerConfig& c, std::string_view key, std::string_view value) {
  bool ok = true;
  // `ok` follows whether ConfigInteger accepted the value within [min, max], and the target keeps
  // its old value when it did not. For example, "threads = 2" is below 4, so it is refused and
  // Threads stays 32.
  auto setInt = [&](int& target, int min, int max) {
    std::optional<int> n = ConfigInteger(value, min, max);
    ok = n.has_value();
    if (ok) target = *n;
  };
  auto setFlag = [&](bool& target) {
    std::optional<bool> b = ConfigFlag(value);
    ok = b.has_value();
    if (ok) target = *b;
  };
  if (key == "storage") {
    // Storage is set even to a refused value; the false answer is what rejects the line.
    ok = value == "sqlite" || value == "postgresql";
    c.Storage = value;
  } else if (key == "postgresql") {
    c.PostgresConnInfo = value;
  } else if (key == "postgresql_connections") {
    setInt(c.PostgresConnections, 1, 1000);
  } else if (key == "postgresql_processes") {
    // Only "one" and "several" are accepted, and "several" clears PostgresAlone.
    ok = value == "one" || value == "several";
    c.PostgresAlone = value == "one";
  } else if (key == "sqlite_full_sync") {
    setFlag(c.SqliteFullSync);
  } else if (key == "threads") {
    setInt(c.Threads, 4, 10000);
  } else if (key == "password_hashers") {
    setInt(c.Club.PasswordHashers, 1, 64);
  } else if (key == "password_queue") {
    setInt(c.Club.PasswordQueue, 1, 100000);
  } else if (key == "request_deadline") {
    setInt(c.RequestDeadline, 1, 600);
  } else if (key == "connections_per_address") {
    setInt(c.ConnectionsPerAddress, 1, 1000000);
  } else if (key == "connections") {
    setInt(c.Connections, 16, 1000000);
  } else if (key == "public_base") {
    c.Club.PublicBase = value;
  } else if (key == "pause_boards") {
    setFlag(c.Club.PauseBoards);
  } else if (key == "pause_chat") {
    setFlag(c.Club.PauseChat);
  } else if (key == "announcement") {
    c.Club.Announcement = value;
  } else if (key == "news_number") {
    setInt(c.Club.NewsNumber, 0, 99999);
  } else if (key == "tour_address") {
    c.Club.TourAddress = value;
  } else if (key == "tour_port_base") {
    setInt(c.Club.TourPortBase, 1, 65000);
  } else if (key == "tour_on") {
    // "always" sets both flags. Any other value clears TourAlwaysOn and must be a flag for TourOn,
    // so a later tour_on line undoes an earlier "always".
    c.Club.TourAlwaysOn = value == "always";
    if (c.Club.TourAlwaysOn)
      c.Club.TourOn = true;
    else
      setFlag(c.Club.TourOn);
  } else if (key == "tour_secret") {
    // The secret must be 1 to 256 characters long.
    ok = !value.empty() && value.size() <= 256;
    c.Club.TourSecret = value;
  } else if (key == "tour_welcome") {
    c.Club.TourWelcome = value;
  } else if (key == "downloads") {
    c.Downloads = value;
  } else if (key == "music") {
    c.Music = value;
  } else if (key == "radio_list") {
    c.RadioList = value;
  } else if (key == "photos") {
    c.Photos = value;
  } else if (key == "news") {
    c.News = value;
  } else if (key == "help") {
    c.Help = value;
  } else if (key == "password_hash_cost") {  // "light" only for tests
    // "normal" keeps the hashing cost ClubConfig starts with; only "light" lowers it.
    ok = value == "light" || value == "normal";
    if (value == "light") {
      c.Club.HashOps = 1;
      c.Club.HashMemory = 8192;
    }
  } else {
    ok = false;
  }
  return ok;
}

std::optional<ServerConfig> ParseServerConfig(std::string_view text, std::string& error) {
  const std::optional<std::vector<host::ConfigLine>> lines = host::SplitConfigLines(text, error);
  if (!lines) return std::nullopt;
  ServerConfig c;
  for (const host::ConfigLine& line : *lines) {
    // The club's settings are all outside sections, so any sectioned line is an error.
    if (!line.Section.empty() || !ApplyClubSetting(c, line.Key, line.Value)) {
      error = host::BadSetting(line);
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace tarnel::server
