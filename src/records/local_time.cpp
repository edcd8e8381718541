/*
 * Converts Unix seconds to local civil time and formats dates and times from format strings.
 * FormatShortDate and FormatLongTime share one scanner, FormatWith. It copies quoted text and
 * plain characters and hands each run of a token letter, with its length, to a callback for that
 * format.
 */
#include "records/local_time.h"

#include <cctype>
#include <ctime>

namespace tarnel {

LocalTime LocalTimeOf(long long unixSeconds) {
  std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // When the conversion fails, the default LocalTime comes back.
  if (localtime_r(&seconds, &tm) == nullptr) return LocalTime{};
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime LocalNow() {
  return LocalTimeOf(static_cast<long long>(std::time(nullptr)));
}

namespace {

std::string Padded(int value, std::size_t digits) {
  // The sign stays outside the padding: -5 with two digits gives "-05".
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

// Length of the run of character c (case-insensitive) starting at i.
std::size_t RunLength(std::string_view format, std::size_t i, char c) {
  std::size_t n = 0;
  while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == c)
    ++n;
  return n;
}

// Runs of the letters in `tokens` become `field` (letter, run length); quoted text and every
// other character are copied.
template <typename Field>
std::string FormatWith(std::string_view format, std::string_view tokens, Field field) {
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    // Lowercased, so token letters match in any case; the original character is copied when it is
    // not a token.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    if (c == '\'' || c == '"') {
      // An unclosed quote copies the rest of the format, and i then passes the end and the loop
      // stops.
      std::size_t end = format.find(format[i], i + 1);
      if (end == std::string_view::npos) end = format.size();
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (tokens.find(c) != std::string_view::npos) {
      // The whole run is taken at once, so "dddd" is one field with run 4, giving two digits.
      std::size_t n = RunLength(format, i, c);
      i += n;
      out += field(c, n);
      continue;
    }
    out += format[i++];
  }
  return out;
}

std::string OneOrTwo(int value, std::size_t run) {
  // A run of one gives no padding; a run of two or more gives two digits, so 7 becomes "7" or
  // "07".
  return run >= 2 ? Padded(value, 2) : std::to_string(value);
}

}  // namespace

std::string FormatShortDate(std::string_view format, const LocalTime& t) {
  return FormatWith(format, "dmy", [&t](char c, std::size_t n) {
    if (c == 'd') return OneOrTwo(t.Day, n);
    if (c == 'm') return OneOrTwo(t.Month, n);
    // A run of three or more gives four digits, and shorter runs give the last two digits: 2026
    // with "yy" gives "26". The +100 keeps a negative year's remainder in 0..99.
    return n >= 3 ? Padded(t.Year, 4) : Padded(((t.Year % 100) + 100) % 100, 2);
  });
}

std::string FormatLongTime(std::string_view format, const LocalTime& t) {
  return FormatWith(format, "hns", [&t](char c, std::size_t n) {
    // Only h, n and s reach here, so anything other than h or n is the second.
    return OneOrTwo(c == 'h' ? t.Hour : c == 'n' ? t.Minute : t.Second, n);
  });
}

}  // namespace tarnel
