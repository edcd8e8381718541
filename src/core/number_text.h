// Numbers read from files, wire messages and command lines. Such text may be anything, so every
// conversion answers with a success flag (an empty optional) instead of throwing or guessing:
// callers decide what a bad number means. The C++ library's std::sto* throw and the C ato* guess;
// neither is used on outside text (a source scan in the tests keeps it so).
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnel {

// A whole decimal number: an optional "-" (for signed types) and digits, nothing else - no
// spaces, no "+", no other base. Empty when the text is not such a number or does not fit T.
template <std::integral T>
std::optional<T> ParseInteger(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A finite decimal fraction with a point ("-12.5", "3", "1e-5"), nothing around it. "inf", "nan"
// and numbers beyond double are refused.
std::optional<double> ParseReal(std::string_view text);

// A TCP port as people type it: one to five digits, 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view text);

}  // namespace tarnel
