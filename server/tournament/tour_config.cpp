#include "tour_config.h"

#include "club_channel.h"
#include "core/number_text.h"

namespace tarnel::tour {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseTourConfig(std::string_view text, TourServerOptions& options, std::string& error) {
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
    bool ok = eq != std::string_view::npos;
    if (!ok) {
    } else if (key == "secret") {
      ok = !value.empty() && value.size() <= 256;
      options.Secret = value;
    } else if (key == "listen") {
      ok = !value.empty() && value.size() <= 64;
      options.Listen = value;
    } else if (key == "address") {
      ok = !value.empty() && IsChannelValue(value);
      options.Address = value;
    } else if (key == "round_gap_ms") {
      const std::optional<int> ms = ParseInteger<int>(value);
      ok = ms && *ms >= 0 && *ms <= 1000;
      if (ok) options.RoundGap = std::chrono::milliseconds(*ms);
    } else if (key == "max_connections") {
      const std::optional<int> n = ParseInteger<int>(value);
      ok = n && *n >= 32 && *n <= 1000000;
      if (ok) options.MaxConnections = static_cast<std::size_t>(*n);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": bad " +
              std::string(eq == std::string_view::npos ? line.substr(0, 40) : key.substr(0, 40));
      return false;
    }
  }
  return true;
}

}  // namespace tarnel::tour
