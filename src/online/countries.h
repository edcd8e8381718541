// The country pickers: six regions, each a table of countries indexed from 0 ("Unknown"), and
// the five-character country code "R-NNN" (region digit, "-", the entry's index in three digits)
// that accounts and boards store.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel {

struct Country {
  const char* English;  // shown in the picker
  const char* Russian;  // UTF-8, kept beside the English name
  const char* Short;    // stored in Country1 and sent as "country1"
};

inline constexpr int kRegionCount = 6;  // 1 Europe .. 6 Africa

// The region's table; empty for a region outside 1..6.
std::span<const Country> RegionCountries(int region);
// Word-table row of the region's name: 168 "Europe" .. 173 "Africa".
int RegionNameRow(int region);

struct CountryPlace {
  int Region = 1;
  int Index = 0;
};

// "R-NNN"; nothing for a region or index outside the tables.
std::optional<std::string> CountryCode(CountryPlace place);
// The place a code names; nothing for a code that is not of that shape or names no entry.
std::optional<CountryPlace> ParseCountryCode(std::string_view code);
// The short name of the entry a code names; nothing for a code that names none.
std::optional<std::string> CountryShortName(std::string_view code);

}  // namespace tarnel
