// The station list, the radio state file and the web music's playlist: no bytes crash a reader,
// every station a filter lists is of its country, a state read is always in range and reads the
// same once written, and the playlist keeps at most its thousand tracks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "radio/playlist.h"
#include "radio/radio_state.h"
#include "radio/station_list.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<StationLine> stations = ParseStationList(bytes);
  for (int filter = 0; filter <= kRadioFilters; ++filter)
    for (const StationEntry& e : FilterStations(stations, filter)) {
      Require(!e.Name.empty());
      Require(filter == 0 || e.Code == FilterCode(filter));
      Require(FindStation(stations, e.Identifier) != nullptr);
    }

  const RadioState state = ReadRadioState(bytes);
  Require(state.Volume >= 0 && state.Volume <= 100);
  Require(state.Filter >= 0 && state.Filter <= kRadioFilters);
  Require(!state.Name.empty() && !state.Address.empty());
  const RadioState again = ReadRadioState(RadioStateText(state));
  Require(again.Volume == state.Volume && again.Filter == state.Filter && again.On == state.On);
  Require(!again.Name.empty() && !again.Address.empty());

  const std::vector<MusicTrack> tracks = ParsePlaylist(bytes, "http://club/musik/");
  Require(tracks.size() <= static_cast<std::size_t>(kMaxTracks));
  for (const MusicTrack& t : tracks)
    Require(t.Url.find_first_of(" \r\n#?") == std::string::npos);
  return 0;
}
