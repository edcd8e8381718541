// The club's playlist of web music: "_playlist.html" in the music folder, one track file a
// line, artist "~" title ".mp3" with "_" for spaces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

inline constexpr const char* kPlaylistDocument = "_playlist.html";
inline constexpr int kMaxTracks = 1000;
// The player shows only with more tracks than this.
inline constexpr int kFewestTracksHidden = 4;
inline constexpr int kStartMusicVolume = 50;

struct MusicTrack {
  std::string Url, Song, Artist;
};
// The playlist's tracks, at most kMaxTracks; blank lines are skipped. `musicAddress` is the
// folder's address ending in "/".
std::vector<MusicTrack> ParsePlaylist(std::string_view utf8, std::string_view musicAddress);
// A file name of the list as it may stand in an address: bytes that an address cannot carry
// are percent-encoded, everything else stays.
std::string AddressPart(std::string_view name);

// The volume button: a click right of x 34 adds 5 up to 100, one at x 25 or left of it takes 5
// down to 0; between the two nothing changes.
int MusicVolumeAfterClick(int volume, int x);

}  // namespace tarnel
