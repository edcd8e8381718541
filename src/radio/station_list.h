// The radio station list ("QelRadio.rad" on disk, "QelRadio.ser" as downloaded from the club):
// 8-bit text, one station a line, "#" in the first column for a comment. A station line starts
// with its country code (characters 1 to 3) and its 7-character identifier (characters 5 to 11),
// and is cut by "#" into fields counted from 0: 2 the name, 3 the country or city, 4 the stream
// address, 5 the logo's picture name.
//
//   RUS#TARNEL1#Tarnel Radio#Tarnel Club#http://127.0.0.1:8034/tarnel.mp3#RRADIO_LOGO_TARNEL#
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

inline constexpr const char* kLocalStationList = "QelRadio.rad";
inline constexpr const char* kServerStationList = "QelRadio.ser";
// Longer lists are read only this far.
inline constexpr std::size_t kStationListLimit = 1 << 20;

// The countries a station can belong to; filter n (1 to 28) lists those of country n.
struct RadioCountry {
  const char* Code;  // "RUS"
  const char* Name;  // "Russian Federation"
  const char* Flag;  // ISO 3166 code of its flag picture, "ru"
};
inline constexpr int kRadioFilters = 28;
extern const std::array<RadioCountry, kRadioFilters> kRadioCountries;

// "" for filter 0 (all stations) and for numbers out of range.
std::string_view FilterCode(int filter);
// 1 to 28 for a known code, 0 otherwise.
int FilterOfCode(std::string_view code);

struct StationLine {
  std::string Code;        // characters 1 to 3
  std::string Identifier;  // characters 5 to 11
  std::string Name, Country, Address, Logo;
};

// A line of the list as a station; nothing for a comment or a blank line.
std::optional<StationLine> ParseStationLine(std::string_view line);
// Every station of the list, in order.
std::vector<StationLine> ParseStationList(std::string_view text);

// An entry of the station list a filter shows.
struct StationEntry {
  std::string Name;        // shown
  std::string Code;        // its flag
  std::string Identifier;  // what choosing it plays
};
// The stations of the filter (0: all), in the order of the list.
std::vector<StationEntry> FilterStations(const std::vector<StationLine>& stations, int filter);
// The last line of the identifier; nothing when no line has it.
const StationLine* FindStation(const std::vector<StationLine>& stations,
                               std::string_view identifier);

}  // namespace tarnel
