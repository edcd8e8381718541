// The web music player without its buttons: the club's playlist, a random track at a time, play
// and pause, the next track and the volume. One stream at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "radio/playlist.h"

namespace tarnel {

class AudioOutput;
class AudioStream;
class RandomSource;

// Tracks that fail one after another before the player gives up and pauses, so a club server
// that stops serving is not asked for a new track twice a second for the rest of the run.
inline constexpr int kFailedTracksInSuccession = 3;

struct TMyMediaPL {
  bool Create = false;  // the player is available
  // Track n (1 to Max) is element n - 1: address, title and artist (UTF-8).
  std::vector<std::string> URL, Songs, Artists;
  bool Play = false;
  std::uint8_t Volume = kStartMusicVolume;
  int Max = 0;
  int N = 0;  // the current track, 1-based; 0 when there is none
};

class WebMusic {
 public:
  WebMusic(AudioOutput& output, RandomSource& random);
  ~WebMusic();
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  // MusicStartUp: the playlist document as read (nothing when the read failed). With more than
  // four tracks the player is available and a random track is opened at volume 50, not playing.
  void StartUp(const std::optional<std::string>& playlist, const std::string& musicAddress);

  // MusicToggle: playing pauses, paused plays on from where it was.
  void Toggle();
  // MusicNext: another random track (it may be the same) plays at the current volume.
  void Next();
  // MusicVolume: a click at x on the volume button.
  void VolumeClick(int x);
  // The 500 ms timer: a track that has played to its end gives way to the next.
  void Tick();
  // The end of the run.
  void Close();

  const TMyMediaPL& Player() const { return pl_; }
  // Artist, "  :  ", title of the current track (UTF-8); empty without one.
  std::string TrackCaption() const;
  AudioStream* Stream() { return stream_.get(); }

 private:
  void Open();

  AudioOutput& output_;
  RandomSource& random_;
  TMyMediaPL pl_;
  std::unique_ptr<AudioStream> stream_;
  int failedInSuccession_ = 0;
};

}  // namespace tarnel
