/*
 * Splits configuration text into section, key and value views with line numbers, and parses the
 * integers and flags found in those values. A bad line stops the whole split with a message.
 */
#include "config_lines.h"

#include <charconv>

namespace tarnel::host {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  // A trailing '\r' is dropped, so files with CRLF line ends read the same as others.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Bad(int number, std::string_view what) {
  // Enough of the line to find it, never the whole of a hostile one.
  return "line " + std::to_string(number) + ": bad " + std::string(what.substr(0, 40));
}

bool SectionName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

std::optional<std::vector<ConfigLine>> SplitConfigLines(std::string_view text, std::string& error) {
  std::vector<ConfigLine> lines;
  std::string_view section;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted for every line, blank and comment lines too, so messages match the file.
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    for (const char c : line) {
      // Tabs only between words; any other control byte (a NUL, an escape) is no setting's.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        error = "line " + std::to_string(number) + ": control character";
        return std::nullopt;
      }
    }
    if (line.front() == '[') {
      // "[ tour_x ]" opens section "tour_x", while "[Tour]" fails on the capital letter.
      if (line.back() != ']' || !SectionName(Trim(line.substr(1, line.size() - 2)))) {
        error = Bad(number, line);
        return std::nullopt;
      }
      // The section stays in force for every setting until the next header.
      section = Trim(line.substr(1, line.size() - 2));
      continue;
    }
    // Split at the first '=', so "a = b=c" gives key "a" and value "b=c"; an empty value is kept.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || Trim(line.substr(0, eq)).empty()) {
      error = Bad(number, line);
      return std::nullopt;
    }
    lines.push_back({section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), number});
  }
  return lines;
}

std::string BadSetting(const ConfigLine& line) {
  return Bad(line.Number, line.Key);
}

std::optional<int> ConfigInteger(std::string_view value, int min, int max) {
  int n = 0;
  const char* end = value.data() + value.size();
  // from_chars takes a leading '-' but no '+' or spaces. Trailing text, an overflow or a value
  // outside min..max gives nothing.
  const auto [stop, failure] = std::from_chars(value.data(), end, n);
  if (value.empty() || failure != std::errc() || stop != end || n < min || n > max)
    return std::nullopt;
  return n;
}

std::optional<bool> ConfigFlag(std::string_view value) {
  // Exact lower-case words only, so "Yes" matches neither list.
  if (value == "yes" || value == "on" || value == "true" || value == "1") return true;
  if (value == "no" || value == "off" || value == "false" || value == "0") return false;
  return std::nullopt;
}

}  // namespace tarnel::host
