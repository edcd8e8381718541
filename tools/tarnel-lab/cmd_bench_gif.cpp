// bench gif: the recording of a 250-frame round. Games are played on the program's window
// (offscreen) in the chosen window modes; after every step the window is pictured as TimerGIF
// pictures it (the grab and the comparison with the last frame are timed too) until the
// recording holds its 250 different frames. Then the file is encoded and written as the end of
// a round writes it, three times; the middle time counts.
//
// Targets: mode 1 within 0.15 s and 0.4 MB, mode 5 within 0.6 s. A missed target exits 1.
#include <time.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <numeric>
#include <ostream>
#include <sstream>

#include "bench.h"
#include "command.h"
#include "core/random_source.h"
#include "lab_application.h"
#include "lab_window.h"
#include "platform/sound_cues.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/recording/gif_recording_encoder.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/recording_frames.h"
#include "ui/recording/round_recording.h"
#include "window_play.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// ModeTarget is one window mode's limit: Seconds bounds the middle encode time plus the middle
// write time, and Megabytes bounds the file size.
struct ModeTarget {
  int Mode;
  double Seconds;
  double Megabytes;  // 0: none
};
// Only modes 1 and 5 have targets, and mode 5 has no size limit, so a run of modes 2 to 4 can
// never set the exit status to 1.
constexpr ModeTarget kTargets[] = {{1, 0.15, 0.4}, {5, 0.6, 0}};

// ParseModes splits on commas and accepts only single digits 1 to 5, so "1,5" gives {1, 5}. An
// empty item, as in "1,,5", is rejected, but a trailing comma yields no item. A repeated mode is
// kept and is benchmarked twice.
std::vector<int> ParseModes(const std::string& text) {
  std::vector<int> modes;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    if (item.size() != 1 || item[0] < '1' || item[0] > '5')
      throw UsageError{"--modes takes window modes 1 to 5, such as 1,5"};
    modes.push_back(item[0] - '0');
  }
  if (modes.empty()) throw UsageError{"--modes needs at least one window mode"};
  return modes;
}

// Processor time of the whole process: on a shared machine the wall clock also counts the time
// other programs had the processor.
double ProcessCpuMs() {
  // CLOCK_PROCESS_CPUTIME_ID counts the processor time of all the process's threads, so it can
  // exceed the wall time when the encoder runs in parallel. For example, 2 s and 500,000,000 ns
  // give 2500 ms.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Middle sorts a copy and takes element size/2, which is the second smallest of the three runs. It
// needs a non-empty vector.
double Middle(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Plays on the window until the recording holds `frames` frames; false when play stopped.
bool RecordGames(TForm1& form, RandomSource& random, RoundRecording& recording, int frames,
                 std::vector<double>& addMs) {
  // The guard ends play after 20,000 steps even if the recording never fills. Whenever no game is
  // active, a new player is started before the next step.
  for (int guard = 0; guard < 20000 && recording.GifFrameCount() < frames; ++guard) {
    if (!form.Session().screen.GameActive()) form.NewPlayerButton()->click();
    if (!PlayWindowStep(form, random)) return false;
    // Steps that land back in the menu add no frame and no time.
    if (!form.Session().screen.GameActive()) continue;  // back in the menu
    // Each timed entry covers the grab and AddFrame together. The row stride is passed in 32-bit
    // pixels, which is bytesPerLine divided by 4.
    addMs.push_back(TimeMs([&] {
      const QImage frame = GrabRecordingFrame(form, 1);
      recording.AddFrame(reinterpret_cast<const std::uint32_t*>(frame.constBits()), frame.width(),
                         frame.height(), static_cast<std::size_t>(frame.bytesPerLine() / 4), 1000);
    }));
  }
  // The result is true only when the count reached the target. It is false when the guard ran out
  // or when PlayWindowStep stopped play.
  return recording.GifFrameCount() >= frames;
}

// For each mode, a scratch folder is set up with its settings, the window is opened and played
// until the recording is full, and the file is encoded and written three times. The numbers are
// then reported and checked against the target. Setup failures exit 2, a missed target exits 1,
// and otherwise the result is 0.
int RunBenchGif(const Args& args, std::ostream& out, std::ostream& err) {
  const std::vector<int> modes = ParseModes(FlagValue(args, "--modes", "1,5"));
  const long long frames = FlagInt(args, "--frames", kMaxGifFrames);
  const long long hand = FlagInt(args, "--hand", 6);
  const long long seed = FlagInt(args, "--seed", 1);
  const std::string keep = FlagValue(args, "--keep", "");
  // The upper bound is kMaxGifFrames, which the default also uses. The message states it as 250.
  if (frames < 2 || frames > kMaxGifFrames) throw UsageError{"--frames must be 2 to 250"};
  if (hand != 6 && hand != 10) throw UsageError{"--hand must be 6 or 10"};

  const auto app = OpenLabApplication();
  MapProgramFonts();
  int status = 0;
  for (int mode : modes) {
    Settings settings;
    settings.WindowMode = mode;
    settings.HandSizeOption = static_cast<int>(hand);
    settings.FlyCards = false;
    settings.LastTypedName = "Bench";  // the settings' later lines are read only after a name
    // The scratch folder is built from the program folder and these settings. An empty path means
    // the built-in library was missing there, which exits 2.
    const ScratchProgramFolder scratch(ProgramFolderOf(args), settings);
    if (scratch.path().empty()) {
      err << "tarnel-lab bench gif: no " << kBuiltinLibrary << " in "
          << ProgramFolderOf(args).string() << "\n";
      return 2;
    }
    PosixFileSystem files;
    RecordedMessages messages;
    SilentSoundCues cues;
    auto form = OpenLabWindow(scratch.path(), files, messages, cues);
    // Twenty event passes let the new window settle before the title is left.
    for (int i = 0; i < 20; ++i)
      QApplication::processEvents();
    form->LeaveTitle();
    // A no-op replaces the score dialog, so the end of a game opens nothing and play can go on to
    // the next game.
    form->Table().OpenScoreDialog = [](const TCount&) {};
    // The mode is read back from the opened window's settings. If it differs, the window did not
    // take the mode asked for, and the run stops with 2.
    if (form->Session().settings.WindowMode != mode) {
      err << "tarnel-lab bench gif: window mode " << mode << " is not offered\n";
      return 2;
    }

    // Each mode restarts the generator from the same seed, so every mode begins from the same
    // random sequence.
    SeededRandom random(static_cast<std::uint64_t>(seed));
    RoundRecording recording;
    recording.Start();
    std::vector<double> addMs;
    if (!RecordGames(*form, random, recording, static_cast<int>(frames), addMs)) {
      err << "tarnel-lab bench gif: the games stopped before " << frames << " frames\n";
      return 2;
    }
    recording.SetLastDelay(kLastFrameDelayMs);

    std::vector<double> encodeMs, writeMs;
    EncodedRecording gif;
    RecordingWrite written;
    const fs::path gifFolder = RecordingFolder(scratch.path());
    files.MakeFolder(gifFolder);
    std::vector<double> encodeCpuMs;
    // Each of the three runs encodes and writes the whole recording again. Processor time is taken
    // around the encode only, so it can be set beside the encode's wall time.
    for (int run = 0; run < 3; ++run) {
      const double cpuBefore = ProcessCpuMs();
      encodeMs.push_back(TimeMs([&] {
        gif = EncodeRecordingGif(recording.Width(), recording.Height(), recording.Frames());
      }));
      encodeCpuMs.push_back(ProcessCpuMs() - cpuBefore);
      writeMs.push_back(TimeMs([&] {
        written = WriteRecordingFile(
            files, gifFolder, "bench-mode-" + std::to_string(mode),
            std::string_view(reinterpret_cast<const char*>(gif.Bytes.data()), gif.Bytes.size()));
      }));
      // Either an empty encoding or a failed write stops the benchmark with 2, and the write's
      // error text is appended.
      if (gif.Bytes.empty() || !written.Ok()) {
        err << "tarnel-lab bench gif: mode " << mode << ": the file was not written "
            << written.Error << "\n";
        return 2;
      }
    }
    // The two middles are taken separately and may come from different runs. For example, encode
    // {90, 80, 120} gives 90 and write {5, 7, 6} gives 6, so 0.096 s.
    const double seconds = (Middle(encodeMs) + Middle(writeMs)) / 1000.0;
    // Megabytes are decimal (1e6 bytes), taken from the last run's bytes.
    const double megabytes = gif.Bytes.size() / 1e6;
    out << std::fixed << "mode " << mode << ": " << std::setprecision(3) << seconds << " s "
        << std::setprecision(2) << megabytes << " MB\n";
    // Frame 0 is skipped, so kept and around describe only later frames, and both are divided by
    // the frame count minus one.
    long long kept = 0, around = 0;
    for (std::size_t i = 1; i < recording.Frames().size(); ++i) {
      const RecordedFrame& f = recording.Frames()[i];
      kept += static_cast<long long>(f.Pixels.size());
      around += static_cast<long long>(f.Area.Width) * f.Area.Height;
    }
    // Memory counts every frame, the first included: 4 bytes per stored pixel plus the spans.
    long long memory = 0;
    for (const RecordedFrame& f : recording.Frames())
      memory += static_cast<long long>(f.Pixels.size() * 4 + f.Spans.size() * sizeof(FrameSpan));
    const double later = double(recording.Frames().size() - 1);
    // The full frame's area is subtracted from StoredPixels before the remainder is spread over
    // the later frames.
    const long long whole = static_cast<long long>(recording.Width()) * recording.Height();
    out << std::setprecision(0) << "  " << recording.GifFrameCount() << " frames of "
        << recording.Width() << " x " << recording.Height() << ", " << gif.Palette.size()
        << " colours (recording held " << std::setprecision(1) << memory / 1e6
        << " MB); a later frame keeps " << std::setprecision(0) << kept / later
        << " changed pixels in a rectangle of " << around / later << ", the file stores "
        << (gif.StoredPixels - whole) / later << " of which " << gif.ChangedPixels / later
        << " not transparent; " << gif.Bytes.size() / double(recording.GifFrameCount())
        << " bytes a frame\n"
        << std::setprecision(1) << "  encode " << Middle(encodeMs)
        << " ms (processor time of all its threads " << Middle(encodeCpuMs) << " ms), write "
        << Middle(writeMs) << " ms; each tick's picture and comparison: mean "
        << std::accumulate(addMs.begin(), addMs.end(), 0.0) / addMs.size() << " ms, max "
        << *std::max_element(addMs.begin(), addMs.end()) << " ms\n";
    // Only the target whose mode matches is checked. Once status is 1 it stays 1, but the
    // remaining modes are still measured.
    for (const ModeTarget& t : kTargets) {
      if (t.Mode != mode) continue;
      if (seconds > t.Seconds || (t.Megabytes > 0 && megabytes > t.Megabytes)) {
        out << std::setprecision(2) << "  above the target of " << t.Seconds << " s";
        if (t.Megabytes > 0) out << " and " << t.Megabytes << " MB";
        out << "\n";
        status = 1;
      }
    }
    // With --keep, the last written file is copied under a name carrying the mode, overwriting any
    // earlier copy. A failure only prints a message and leaves the status unchanged.
    if (!keep.empty()) {
      std::error_code ec;
      fs::create_directories(keep, ec);
      fs::copy_file(written.Path, fs::path(keep) / ("gif-mode-" + std::to_string(mode) + ".gif"),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) err << "tarnel-lab bench gif: cannot keep the file in " << keep << "\n";
    }
    // The window is destroyed here, at the end of each mode, before the next mode's window is
    // opened.
    form.reset();
  }
  return status;
}

// The name "gif" and this usage text are what the bench command lists and matches.
BenchRegistrar gif("gif",
                   "gif [--modes 1,5] [--frames N] [--hand 6|10] [--seed S] [--keep DIR] "
                   "[--program-folder DIR]",
                   RunBenchGif);

}  // namespace
}  // namespace tarnel::lab
