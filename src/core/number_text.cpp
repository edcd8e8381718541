/*
 * Converts outside text with std::from_chars and answers an empty optional on any failure instead
 * of throwing.
 */
#include "core/number_text.h"

#include <cmath>

namespace tarnel {

std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Trailing text such as "1.5x" leaves stop short of end, and isfinite refuses the "inf" and
  // "nan" that from_chars accepts.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  // The sign a bare ParseInteger would take is no digit.
  if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::optional<std::uint16_t> port = ParseInteger<std::uint16_t>(text);
  if (!port || *port == 0) return std::nullopt;
  return port;
}

}  // namespace tarnel
