/*
 * Turns the club's playlist text into tracks with display names and download addresses, and maps
 * clicks on the music volume button to a new volume.
 */
#include "radio/playlist.h"

#include <algorithm>
#include <cstring>

namespace tarnel {
namespace {

std::string Spaced(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

}  // namespace

std::string AddressPart(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       (c != 0 && std::strchr("-._~!$&'()*+,;=:@%", c) != nullptr);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High nibble then low nibble: a space becomes "%20" and a '/' becomes "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::vector<MusicTrack> ParsePlaylist(std::string_view utf8, std::string_view musicAddress) {
  std::vector<MusicTrack> tracks;
  std::size_t start = 0;
  while (start < utf8.size() && tracks.size() < static_cast<std::size_t>(kMaxTracks)) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    // Only trailing whitespace is trimmed, so a line of spaces or a bare "\r" counts as blank,
    // while leading spaces stay in the names and the address.
    if (line.empty()) continue;
    MusicTrack t;
    const std::size_t tilde = line.find('~');
    std::string_view title = line;
    if (tilde != std::string_view::npos) {
      t.Artist = Spaced(line.substr(0, tilde));
      title = line.substr(tilde + 1);
    }
    title = title.substr(0, title.find(".mp3"));
    t.Song = Spaced(title);
    // The address uses the whole trimmed line, not the split names. For example, "A_B~C_D.mp3"
    // gives Artist "A B", Song "C D" and musicAddress followed by "A_B~C_D.mp3".
    t.Url = std::string(musicAddress) + AddressPart(line);
    tracks.push_back(std::move(t));
  }
  return tracks;
}

int MusicVolumeAfterClick(int volume, int x) {
  // Example: volume 98 with x 40 gives 100. Any x from 26 to 34 leaves the volume unchanged.
  if (x > 34) return std::min(volume + 5, 100);
  if (x <= 25) return std::max(volume - 5, 0);
  return volume;
}

}  // namespace tarnel
