// What the radio keeps between runs, in "QelRadio.ini" beside the maker's other games: the
// station (name, stream address, country text, logo picture), on or off, the volume and the
// filter, one a line.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

inline constexpr const char* kRadioStateFile = "QelRadio.ini";
inline constexpr const char* kNoLogo = "RRADIO_LOGO_RADIOUN";
inline constexpr int kDefaultRadioVolume = 30;

struct RadioState {
  std::string Name, Address, Country, Logo;  // 8-bit text
  bool On = false;
  int Volume = kDefaultRadioVolume;  // 0 to 100
  int Filter = 0;                    // 0 (all) to 28
};

// The built-in station: the club's own radio on this machine, off, volume 30, all stations. The
// address's base is a build option.
RadioState DefaultRadioState();
// The state file read over the default: the default itself when the file has fewer than seven
// lines or any of its four texts is empty. A volume or filter that is no number in range leaves
// the default's.
RadioState ReadRadioState(std::string_view text);
// The seven lines, CR LF each.
std::string RadioStateText(const RadioState& state);

// "RRADIO_VOLUME" and two digits: 00 for 0, 01 for 1 to 10, ... 10 for 91 to 100.
std::string VolumePictureName(int volume);
// The volume buttons: 10 up to 100, 10 down to 0.
int VolumeUp(int volume);
int VolumeDown(int volume);

}  // namespace tarnel
