/*
 * Reads and writes the radio's seven-line state text, and builds the default station and the
 * volume picture names. ReadRadioState accepts the layout that RadioStateText writes and falls
 * back to DefaultRadioState when the text is incomplete.
 */
#include "radio/radio_state.h"

#include <algorithm>
#include <vector>

#include "core/number_text.h"

#ifndef TARNEL_RADIO_STATION
#define TARNEL_RADIO_STATION "http://127.0.0.1:8034"
#endif

namespace tarnel {

RadioState DefaultRadioState() {
  RadioState s;
  s.Name = "Tarnel Radio";
  s.Address = std::string(TARNEL_RADIO_STATION) + "/tarnel.mp3";
  s.Country = "Tarnel Club";
  s.Logo = "RRADIO_LOGO_TARNEL";
  return s;
}

RadioState ReadRadioState(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < 7) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  RadioState s = DefaultRadioState();
  // Fewer than seven lines, or an empty line among the first four, rejects the whole text rather
  // than mixing saved and default fields.
  if (lines.size() < 7) return s;
  for (int i = 0; i < 4; ++i)
    if (lines[i].empty()) return s;
  s.Name = lines[0];
  s.Address = lines[1];
  s.Country = lines[2];
  s.Logo = lines[3];
  s.On = lines[4] == "1";
  // A non-numeric or out-of-range volume or filter leaves only that field at its default. On is
  // true only for exactly "1".
  if (auto v = ParseInteger<int>(lines[5]); v && *v >= 0 && *v <= 100) s.Volume = *v;
  if (auto f = ParseInteger<int>(lines[6]); f && *f >= 0 && *f <= 28) s.Filter = *f;
  return s;
}

std::string RadioStateText(const RadioState& state) {
  auto line = [](std::string_view text) {
    // A line break inside a text would move every later line.
    std::string out(text);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out + "\r\n";
  };
  // Volume and filter are clamped to the ranges ReadRadioState accepts, and each line ends in
  // "\r\n", which the reader strips.
  return line(state.Name) + line(state.Address) + line(state.Country) + line(state.Logo) +
         line(state.On ? "1" : "0") + line(std::to_string(std::clamp(state.Volume, 0, 100))) +
         line(std::to_string(std::clamp(state.Filter, 0, 28)));
}

std::string VolumePictureName(int volume) {
  // Rounds up to the next ten: 0 gives RRADIO_VOLUME00, 45 gives RRADIO_VOLUME05 and 100 gives
  // RRADIO_VOLUME10, for eleven names in all.
  const int step = (std::clamp(volume, 0, 100) + 9) / 10;
  return std::string("RRADIO_VOLUME") + char('0' + step / 10) + char('0' + step % 10);
}

// Steps of 10, held within 0 to 100: 95 goes to 100, and VolumeDown takes 5 to 0.
int VolumeUp(int volume) {
  return std::min(volume + 10, 100);
}

int VolumeDown(int volume) {
  return std::max(volume - 10, 0);
}

}  // namespace tarnel
