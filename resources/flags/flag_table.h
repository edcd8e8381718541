// The country flags' table (country_flags.tsv): which flag picture each entry of the country
// tables wears. Read by the artwork generator and by the tests that hold it to the tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct FlagRow {
  int Region = 0;    // 1 Europe .. 6 Africa
  int Index = 0;     // the entry's index in its region's table
  std::string Code;  // ISO 3166 code of the flag picture, lower case; empty when none fits
  std::string Name;  // the entry's English name, to hold the file to the tables
};

// Lines "region TAB index TAB code TAB name"; "#" lines and blank lines are comments; code "-"
// means no picture. Nothing, with `error` naming the line, when any line is malformed.
std::optional<std::vector<FlagRow>> ParseFlagTable(std::string_view text, std::string& error);
std::optional<std::vector<FlagRow>> ReadFlagTable(const std::filesystem::path& file,
                                                  std::string& error);

}  // namespace tarnel
