/*
 * Turns configuration text into TourServerOptions: the shared config-line reader splits it into
 * key/value lines, and each line goes through one per-key check that both validates and stores the
 * value.
 */
#include "tour_config.h"

#include "club_channel.h"
#include "config_lines.h"
#include "core/number_text.h"

namespace tarnel::tour {

bool ApplyTourSetting(TourServerOptions& options, std::string_view key, std::string_view value) {
  bool ok = true;
  if (key == "secret") {
    ok = !value.empty() && value.size() <= 256;
    options.Secret = value;
  } else if (key == "listen") {
    ok = !value.empty() && value.size() <= 64;
    options.Listen = value;
  } else if (key == "address") {
    ok = !value.empty() && IsChannelValue(value);
    options.Address = value;
  } else if (key == "round_gap_ms") {
    // round_gap_ms takes 0 to 1000; a value that does not parse or is out of range leaves RoundGap
    // as it was.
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
  return ok;
}

bool ParseTourConfig(std::string_view text, TourServerOptions& options, std::string& error) {
  const std::optional<std::vector<host::ConfigLine>> lines = host::SplitConfigLines(text, error);
  if (!lines) return false;
  for (const host::ConfigLine& line : *lines) {
    // Stops at the first line that has a section or a refused setting, so the lines before it have
    // already changed the options.
    if (!line.Section.empty() || !ApplyTourSetting(options, line.Key, line.Value)) {
      error = host::BadSetting(line);
      return false;
    }
  }
  return true;
}

}  // namespace tarnel::tour
