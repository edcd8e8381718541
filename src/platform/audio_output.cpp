/*
 * Implements the null audio output, which records each call as a line in Calls instead of playing
 * anything, and its streams, which log to that same list and read the test's Unreachable and
 * Finished sets. ArchiveSoundCues reads each cue's WAV image from the archive the first time its
 * name is asked and caches it.
 */
#include "platform/audio_output.h"

#include <cstdio>

namespace tarnel {

// Records what it is asked in its output's calls; plays nothing.
class NullAudioStream : public AudioStream {
 public:
  NullAudioStream(NullAudioOutput& output, std::string address)
      : output_(output), address_(std::move(address)) {
    // The constructor adds one and the destructor takes it away, so OpenStreams counts the streams
    // alive now.
    ++output_.openStreams_;
    Log("open");
  }
  ~NullAudioStream() override {
    --output_.openStreams_;
    Log("close");
  }
  void Play() override { Log("play"); }
  void Stop() override { Log("stop"); }
  void SetVolume(double volume) override {
    char text[32];
    std::snprintf(text, sizeof text, "volume %.2f", volume);
    Log(text);
  }
  // Both sets are checked on every call, so a test may mark an address after the stream was
  // opened.
  bool Ended() override { return Failed() || output_.Finished.count(address_) > 0; }
  bool Failed() override { return output_.Unreachable.count(address_) > 0; }
  double PlayedRms() const override { return 0; }
  double PlayedSeconds() const override { return 0; }

 private:
  void Log(const std::string& what) { output_.Calls.push_back(what + " " + address_); }

  NullAudioOutput& output_;
  std::string address_;
};

std::unique_ptr<AudioStream> NullAudioOutput::OpenStream(const std::string& address) {
  return std::make_unique<NullAudioStream>(*this, address);
}

void NullAudioOutput::PlayWave(ByteView wave, bool wait) {
  Calls.push_back("wave " + std::to_string(wave.size()) + (wait ? " wait" : ""));
}

bool NullAudioOutput::PlayMusic(const std::filesystem::path& midiFile) {
  Calls.push_back("music " + midiFile.string());
  musicPlaying_ = true;
  return true;
}

void NullAudioOutput::StopMusic() {
  Calls.push_back("stop music");
  musicPlaying_ = false;
}

ArchiveSoundCues::ArchiveSoundCues(std::unique_ptr<ResourceArchive> archive, AudioOutput& output)
    : archive_(std::move(archive)), output_(output) {}

void ArchiveSoundCues::PlaySoundCue(std::string_view name, bool wait) {
  const std::string key = AsciiLower(name);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    std::optional<Bytes> data;
    if (archive_) data = archive_->Read(name, ResourceKind::Wave);
    // A missing cue, or a null archive, is cached as empty bytes, so the archive is read once per
    // lower-cased name.
    it = cache_.emplace(key, data ? std::move(*data) : Bytes{}).first;
  }
  // An empty image never reaches the output, so a missing cue adds no line to Calls.
  if (!it->second.empty()) output_.PlayWave(it->second, wait);
}

}  // namespace tarnel
