// The radio's own files: the picture library "QelRadio02.dll" (on and off, the eleven volume
// pictures, the logo frame, the station logos and the filter list's flags) and the club's station
// list, whose stations all play from the club's own radio station.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art.h"

namespace tarnel::radio_art {

inline constexpr int kOnOffSize = 64;
inline constexpr int kVolumeWidth = 110, kVolumeHeight = 24;
inline constexpr int kFrameWidth = 140, kFrameHeight = 80;
inline constexpr int kLogoWidth = 120, kLogoHeight = 60;

// The name of a country's flag in the library: "RRADIO_FLAG_RUS".
std::string FlagName(const char* countryCode);

// Every picture of the library; the flags from the flag pictures in `flagFolder` (empty: none
// there, a drawn neutral flag stands in).
void AddRadioPictures(art::Sink& sink, const std::filesystem::path& flagFolder);

// The logo words the pictures carry ("TARNEL" for "RRADIO_LOGO_TARNEL").
std::vector<std::string> LogoWords();

// The station list of the club, in Windows-1251, its streams under `stationBase`
// ("http://127.0.0.1:8034").
std::string StationListText(const std::string& stationBase);

}  // namespace tarnel::radio_art
