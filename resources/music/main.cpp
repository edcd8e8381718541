// tarnel-web-music OUTPUT-FOLDER LAME: the club's web music. Every song is composed as MIDI,
// rendered through FluidSynth (GStreamer's fluiddec, the menu music's own pipeline) to WAV and
// encoded to MP3 by lame. Writes OUTPUT/musik/ (the tracks and "_playlist.html") and
// OUTPUT/radio/*.list, the tracks each mount of the club's radio station loops.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_output.h"
#include "songs.h"
#include "sounds.h"

// Builds the club's web music ahead of time. Each club song plan, and then the menu waltz, becomes
// a Track holding its MIDI bytes and the radio mounts it belongs to. Each track then goes through
// WriteBytes, Render and Encode in that order. The .mid and .wav files are removed whatever the
// result, and the MP3 is moved into place only after a full encode. The first failure ends the
// program with status 1; on success it writes one list per mount and then the playlist. environ
// hands the current environment to the spawned encoder.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tarnel;

// One song to make: names for the tags and the file name, its MIDI bytes, and the mounts whose
// lists should name it.
struct Track {
  std::string Artist, Title;
  Bytes Midi;
  std::vector<std::string> Mounts;
};

// Replaces any old file. The result is the stream's state after the write, so a failed open and a
// failed write both give false.
bool WriteBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Plays the MIDI file through an audio output whose sink converts to 16-bit stereo and writes a
// WAV file, so playing it renders it. It fails if the output is silent or refuses the file.
bool Render(const fs::path& midi, const fs::path& wav) {
  AudioOutputOptions options;
  options.SinkDescription =
      "audioconvert ! audio/x-raw,format=S16LE,channels=2 ! wavenc ! filesink location=" +
      wav.string();
  const auto output = OpenAudioOutput(options);
  if (output->Silent() || !output->PlayMusic(midi)) return false;
  // Far faster than it plays; ten minutes is beyond any song.
  for (int i = 0; i < 60000 && output->MusicPlaying(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Success needs playback to finish within the wait and a file longer than a 44-byte WAV header.
  return !output->MusicPlaying() && fs::file_size(wav) > 44;
}

bool Encode(const std::string& lame, const fs::path& wav, const fs::path& mp3, const Track& track) {
  std::vector<std::string> args = {lame,   "--quiet",     "-b",         "128",
                                   "--tt", track.Title,   "--ta",       track.Artist,
                                   "--tl", "Tarnel Club", wav.string(), mp3.string()};
  // posix_spawnp wants mutable pointers ending in nullptr. They point into args, which lives until
  // the spawn returns.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // Only a normal exit with status 0 counts as success.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tarnel-web-music OUTPUT-FOLDER LAME\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const std::string lame = argv[2];
  const fs::path musik = folder / "musik";
  const fs::path radio = folder / "radio";
  std::error_code ec;
  // Errors are left in ec unchecked; a missing folder shows up later as a failed write.
  fs::create_directories(musik, ec);
  fs::create_directories(radio, ec);

  std::vector<Track> tracks;
  for (const music::SongPlan& plan : music::ClubSongs()) {
    // Every club song goes to "tarnel". Waltz, polka and bossa also go to "waltz", and the others
    // to "night".
    Track t{plan.Artist, plan.Title, music::ComposeSong(plan), {"tarnel"}};
    const bool light = plan.Kind == music::Style::Waltz || plan.Kind == music::Style::Polka ||
                       plan.Kind == music::Style::Bossa;
    t.Mounts.push_back(light ? "waltz" : "night");
    tracks.push_back(std::move(t));
  }
  // The menu's own waltz joins them.
  tracks.push_back({"Qel Ensemble", "Menu Waltz", sounds::ComposeMenuSong(), {"tarnel", "waltz"}});

  std::string playlist;
  std::vector<std::pair<std::string, std::string>> mountLines;
  for (const Track& t : tracks) {
    // TrackFileName reads only the artist and title. These pointers borrow t's strings, which
    // outlive the call.
    music::SongPlan named{};
    named.Artist = t.Artist.c_str();
    named.Title = t.Title.c_str();
    const std::string name = music::TrackFileName(named);
    const fs::path mid = musik / (name + ".mid"), wav = musik / (name + ".wav");
    // The encoder writes to a .part name, and only a finished encode is renamed to the final name.
    const fs::path part = musik / (name + ".part");
    const bool ok = WriteBytes(mid, t.Midi) && Render(mid, wav) && Encode(lame, wav, part, t);
    fs::remove(mid, ec);
    fs::remove(wav, ec);
    if (!ok) {
      fs::remove(part, ec);
      std::fprintf(stderr, "web-music: could not make %s\n", name.c_str());
      return 1;
    }
    fs::rename(part, musik / name, ec);
    if (ec) {
      std::fprintf(stderr, "web-music: cannot write %s\n", name.c_str());
      return 1;
    }
    playlist += name + "\n";
    for (const std::string& mount : t.Mounts)
      mountLines.push_back({mount, name});
  }
  // Each list names its mount's tracks in track order; a mount with none still gets an empty file.
  for (const char* mount : {"tarnel", "waltz", "night"}) {
    std::string list;
    for (const auto& [m, name] : mountLines)
      if (m == mount) list += name + "\n";
    std::ofstream(radio / (std::string(mount) + ".list"), std::ios::trunc) << list;
  }
  // Written last: its presence says every track is there.
  std::ofstream(musik / "_playlist.html", std::ios::trunc) << playlist;
  std::printf("web-music: %zu tracks\n", tracks.size());
  return 0;
}
