// The program's sound: WAV images played from memory (cues, spoken card names) and the menu
// music, a MIDI file. One output at a time plays a sound, as the cues were designed for: a new
// sound ends the one still playing; the music plays beside them. Streams from an address (the
// internet radio, the web music's tracks) play beside both, each on its own channel.
//
// OpenAudioOutput tries GStreamer and falls back to the null output when no sink reaches
// PLAYING (no sound device: CI, servers). The null output plays nothing, never waits and
// remembers what it was asked, so tests and headless machines run the same code.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_codecs.h"
#include "platform/resource_archive.h"
#include "platform/sound_cues.h"

namespace tarnel {

// The General MIDI soundfont of Debian's timgm6mb-soundfont package.
inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One stream from an address. It opens in the background: creating it never waits on the
// network, and a stream that cannot be opened plays silence and ends.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Plays from where it stopped (from the start the first time).
  virtual void Play() = 0;
  // Holds the stream where it is.
  virtual void Stop() = 0;
  // 0 (silent) to 1 (as recorded); applied at once.
  virtual void SetVolume(double volume) = 0;
  // True once it has played to its end or has failed: its position equals its length.
  virtual bool Ended() = 0;
  // True when it could not be opened or broke off.
  virtual bool Failed() = 0;
  // The root mean square level (0 to 1) of everything it has played so far, after the volume, and
  // how long it has played.
  virtual double PlayedRms() const = 0;
  virtual double PlayedSeconds() const = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays a WAV image; `wait`: returns only when it has ended (at most its length and a short
  // margin, so a damaged image cannot hang the program). A new sound ends the one playing.
  virtual void PlayWave(ByteView wave, bool wait) = 0;
  // Plays a MIDI file from its start, ending the music that plays; false when it cannot start.
  virtual bool PlayMusic(const std::filesystem::path& midiFile) = 0;
  virtual void StopMusic() = 0;
  // True while the music plays; false once it has reached its end, failed or was stopped.
  virtual bool MusicPlaying() = 0;
  // A stream of the address (http://...), created stopped. Never null.
  virtual std::unique_ptr<AudioStream> OpenStream(const std::string& address) = 0;
  // True for the null output.
  virtual bool Silent() const = 0;
};

class NullAudioOutput : public AudioOutput {
 public:
  // One line per call: "wave 1234 wait", "wave 1234", "music /tmp/x.mid", "stop music", and for
  // streams "open URL", "play URL", "stop URL", "volume 0.30 URL", "close URL".
  std::vector<std::string> Calls;
  // The music "plays" from PlayMusic until StopMusic or EndMusic (a test's end of the song).
  void EndMusic() { musicPlaying_ = false; }
  // Streams of these addresses fail at once; streams of the finished ones have played to their
  // end (a test's end of a track).
  std::set<std::string> Unreachable;
  std::set<std::string> Finished;
  // The streams open now.
  int OpenStreams() const { return openStreams_; }

  void PlayWave(ByteView wave, bool wait) override;
  bool PlayMusic(const std::filesystem::path& midiFile) override;
  void StopMusic() override;
  bool MusicPlaying() override { return musicPlaying_; }
  // The stream must not outlive this output.
  std::unique_ptr<AudioStream> OpenStream(const std::string& address) override;
  bool Silent() const override { return true; }

 private:
  friend class NullAudioStream;
  bool musicPlaying_ = false;
  int openStreams_ = 0;
};

struct AudioOutputOptions {
  // The sink end of every pipeline as a gst-launch description ("wavenc ! filesink
  // location=out.wav" renders to a file); empty: the sound device autoaudiosink finds.
  std::string SinkDescription;
  std::filesystem::path SoundFont = kGeneralMidiSoundFont;
};

// GStreamer when its sink reaches PLAYING, else the null output. Never fails.
std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOutputOptions& options = {});

// The cues by resource name, read from the program's own archive ("Tarnel.res") and played
// through an output. A cue the archive lacks is silent.
class ArchiveSoundCues : public SoundCues {
 public:
  // `archive` may be null (no archive found): every cue is silent.
  ArchiveSoundCues(std::unique_ptr<ResourceArchive> archive, AudioOutput& output);
  void PlaySoundCue(std::string_view name, bool wait = false) override;

 private:
  std::unique_ptr<ResourceArchive> archive_;
  AudioOutput& output_;
  std::map<std::string, Bytes> cache_;  // lower-case name -> WAV image (empty: absent)
};

}  // namespace tarnel
