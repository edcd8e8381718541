/*
 * Turns the station list text into station records, ties filter numbers to the fixed country
 * table, and derives what a filter shows. ParseStationList splits the text at LF and passes each
 * piece to ParseStationLine, which skips comments and blank lines; FilterStations and FindStation
 * then work on the resulting vector. Filter n always means kRadioCountries[n - 1], an offset that
 * FilterCode and FilterOfCode both depend on.
 */
#include "radio/station_list.h"

namespace tarnel {

// The order of this table is the filter numbering: index i is filter i + 1. Reordering it changes
// which country a saved filter number selects.
const std::array<RadioCountry, kRadioFilters> kRadioCountries = {{
    {"RUS", "Russian Federation", "ru"},
    {"UA0", "Ukraine", "ua"},
    {"BEL", "Belarus", "by"},
    {"MOL", "Moldova", "md"},
    {"EST", "Estonia", "ee"},
    {"LAT", "Latvia", "lv"},
    {"LIT", "Lithuania", "lt"},
    {"ARM", "Armenia", "am"},
    {"GEO", "Georgia", "ge"},
    {"AZE", "Azerbaijan", "az"},
    {"KZ0", "Kazakhstan", "kz"},
    {"UZ0", "Uzbekistan", "uz"},
    {"USA", "USA", "us"},
    {"CAN", "Canada", "ca"},
    {"UK0", "United Kingdom", "gb"},
    {"AUS", "Australia", "au"},
    {"DE0", "Deutschland", "de"},
    {"FRA", "France", "fr"},
    {"ITA", "Italy", "it"},
    {"NED", "Netherlands", "nl"},
    {"SWE", "Sweden", "se"},
    {"CZ0", "Czech Republic", "cz"},
    {"ESP", "Spain", "es"},
    {"BRA", "Brazil", "br"},
    {"IND", "India", "in"},
    {"CHI", "China", "cn"},
    {"JAP", "Japan", "jp"},
    {"SK0", "South Korea", "kr"},
}};

std::string_view FilterCode(int filter) {
  // Filter 0 also gives the empty code, but FilterStations skips the comparison for 0, so the
  // empty code is never matched against a line.
  if (filter < 1 || filter > kRadioFilters) return {};
  return kRadioCountries[filter - 1].Code;
}

int FilterOfCode(std::string_view code) {
  for (int i = 0; i < kRadioFilters; ++i)
    if (code == kRadioCountries[i].Code) return i + 1;
  return 0;
}

std::optional<StationLine> ParseStationLine(std::string_view line) {
  // Trailing CR and LF are stripped so CR LF files parse the same as LF ones.
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
    line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return std::nullopt;
  if (line.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  StationLine s;
  // substr clamps at the end, so a line shorter than three characters yields a shorter code: "UA"
  // gives "UA".
  s.Code = std::string(line.substr(0, 3));
  // The identifier is cut by position, not by '#': characters 5 to 11, clamped, so an
  // eight-character line gives a four-character identifier. Fields 0 and 1 are counted below but
  // never stored.
  if (line.size() > 4) s.Identifier = std::string(line.substr(4, 7));
  int field = 0;
  std::size_t start = 0;
  // field counts '#'-separated pieces from 0. For the header's example, the trailing '#' after the
  // logo moves field to 6, which ends the loop.
  while (field <= 5 && start <= line.size()) {
    std::size_t end = line.find('#', start);
    const std::string_view text =
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    switch (field) {
      case 2:
        s.Name = text;
        break;
      case 3:
        s.Country = text;
        break;
      case 4:
        s.Address = text;
        break;
      case 5:
        s.Logo = text;
        break;
      default:
        break;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
    ++field;
  }
  return s;
}

std::vector<StationLine> ParseStationList(std::string_view text) {
  std::vector<StationLine> stations;
  std::size_t start = 0;
  while (start < text.size()) {
    // A last line without LF ends at the text's end; start then passes the size and the loop
    // stops.
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (auto s = ParseStationLine(text.substr(start, end - start))) stations.push_back(*s);
    start = end + 1;
  }
  return stations;
}

std::vector<StationEntry> FilterStations(const std::vector<StationLine>& stations, int filter) {
  std::vector<StationEntry> entries;
  const std::string_view code = FilterCode(filter);
  for (const StationLine& s : stations) {
    if (filter != 0 && s.Code != code) continue;
    // A line without a name cannot be told from its neighbours in the list.
    if (s.Name.empty()) continue;
    entries.push_back({s.Name, s.Code, s.Identifier});
  }
  return entries;
}

const StationLine* FindStation(const std::vector<StationLine>& stations,
                               std::string_view identifier) {
  // The scan does not stop at a match, so the last line with the identifier wins.
  const StationLine* found = nullptr;
  for (const StationLine& s : stations)
    if (s.Identifier == identifier) found = &s;
  return found;
}

}  // namespace tarnel
