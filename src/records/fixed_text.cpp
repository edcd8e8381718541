/*
 * Byte-level helpers for fixed-width record files: splitting into lines, padding and clamping
 * fields, strict number parsing, and the three positional byte sums that guard the club file. They
 * treat text as raw bytes and do no encoding conversion.
 */
#include "records/fixed_text.h"

#include <charconv>
#include <cmath>

namespace tarnel::fixed {

// Splits on '\n' and strips one '\r' before it. A trailing newline gives no empty last line, inner
// blank lines are kept, and empty input gives no lines: "a\r\nb\r\n" and "a\r\nb" both give {"a",
// "b"}.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Always exactly width characters: longer text is cut, shorter text is padded with spaces.
std::string Left(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Pads on the left but never truncates.
std::string Right(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

std::string Number(long long value, std::size_t width) {
  // most is width nines, capped at 18 so it fits in a long long; least is one digit shorter to
  // leave room for the minus sign. Width 6 allows -99999..999999, and width 1 allows 0..9.
  long long most = 9;
  for (std::size_t i = 1; i < width && most < 100000000000000000LL; ++i)
    most = most * 10 + 9;
  long long least = width < 2 ? 0 : -(most / 10);
  if (value > most) value = most;
  if (value < least) value = least;
  return Right(std::to_string(value), width);
}

std::string ZeroPadded(long long value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

namespace {

std::string_view WithoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  return WithoutTrailingSpaces(text);
}

}  // namespace

std::string TrimSpaces(std::string_view text) {
  return std::string(Trimmed(text));
}

std::string TrimRight(std::string_view text) {
  return std::string(WithoutTrailingSpaces(text));
}

std::optional<long long> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars does not accept '+', so one leading plus is removed here. The whole text must be
  // consumed, so "1 2" is nullopt, and an overflowing value is nullopt through the error code.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::string copy(Trimmed(text));
  for (char& c : copy) {
    // The comma is mapped to a point, so "  1,500000" reads as 1.5.
    if (c == ',') c = '.';
    // from_chars would also take "inf", "nan" and exponents: only digits, sign and a point.
    else if (!(c == '.' || c == '-' || (c >= '0' && c <= '9')))
      return std::nullopt;
  }
  if (copy.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (ec != std::errc() || end != copy.data() + copy.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Empty text is not all digits.
  return !text.empty();
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Control bytes and DEL become spaces; bytes from 0x80 up, such as Windows-1251 letters, are
    // kept.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return out;
}

std::array<long, 3> ThreeSums(std::string_view bytes) {
  std::array<long, 3> sums{0, 0, 0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // Positions are 1-based, so S2 adds bytes 2, 4, 6, ... and S3 adds bytes 3, 6, 9, ....
    const std::size_t position = i + 1;
    sums[0] += byte;
    if (position % 2 == 0) sums[1] += byte;
    if (position % 3 == 0) sums[2] += byte;
  }
  return sums;
}

std::string ThreeSumsText(const std::array<long, 3>& sums, std::size_t digits) {
  return ZeroPadded(sums[0], digits) + ZeroPadded(sums[1], digits) + ZeroPadded(sums[2], digits);
}

}  // namespace tarnel::fixed
