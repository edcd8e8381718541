// radio play URL: plays an internet radio stream (or a web music track) through the program's
// own audio layer, on the sound device or, without one, into a sink that only keeps time, and
// prints the level of what it played.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "command.h"
#include "platform/audio_output.h"

namespace tarnel::lab {
namespace {

// The longest a play may last, so a forgotten run ends by itself.
constexpr long long kMostSeconds = 600;

int RunRadio(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& what = Positional(args, 0, "play");
  if (what != "play") throw UsageError{"the radio command is 'play', not '" + what + "'"};
  const std::string& address = Positional(args, 1, "a stream address");
  const long long seconds = FlagInt(args, "--seconds", 5);
  const long long volume = FlagInt(args, "--volume", 100);
  if (seconds < 1 || seconds > kMostSeconds)
    throw UsageError{"--seconds needs 1 to " + std::to_string(kMostSeconds)};
  if (volume < 0 || volume > 100) throw UsageError{"--volume needs 0 to 100"};

  // OpenAL, which GStreamer probes among its sinks, would complain about a missing device.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  std::unique_ptr<AudioOutput> output = OpenAudioOutput();
  const bool device = !output->Silent();
  // Without a device the stream still plays in real time, into a sink that only keeps time.
  if (!device) output = OpenAudioOutput({"fakesink sync=true", kGeneralMidiSoundFont});
  if (output->Silent()) {
    err << "tarnel-lab radio: GStreamer cannot play (gstreamer1.0-plugins-good?)\n";
    return 1;
  }
  std::unique_ptr<AudioStream> stream = output->OpenStream(address);
  stream->SetVolume(volume / 100.0);
  stream->Play();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until && !stream->Ended())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool failed = stream->Failed();
  const double rms = stream->PlayedRms();
  const double played = stream->PlayedSeconds();
  stream.reset();

  char line[96];
  std::snprintf(line, sizeof line, "rms=%.4f seconds=%.2f", rms, played);
  out << line << (device ? "" : " (no sound device: measured only)") << "\n";
  if (failed) err << "tarnel-lab radio: the stream could not be played\n";
  return failed || played <= 0 ? 1 : 0;
}

Registrar radio("radio",
                "radio play URL [--seconds S] [--volume 0-100]: plays a stream through the "
                "program's audio layer (without a sound device into a sink that measures) and "
                "prints rms=R (0 to 1) of what it played",
                RunRadio);

}  // namespace
}  // namespace tarnel::lab
