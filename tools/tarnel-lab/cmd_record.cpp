// record: whole games of self-play on the program's window (offscreen), at a person's pace, with
// round recording on: every round leaves its GIF, written by the window's own recording code,
// and the GIFs are copied to the output folder.
#include <QApplication>
#include <QEventLoop>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>

#include "app/round_recorder_seat.h"
#include "command.h"
#include "core/random_source.h"
#include "lab_application.h"
#include "lab_window.h"
#include "platform/picture_codecs.h"
#include "platform/sound_cues.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/recording/recording_file.h"
#include "window_play.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Returns 2 when the scratch folder or the output folder cannot be made, or when a game stops
// moving. Otherwise it returns 1 when no GIF was copied or the window showed any message, and 0
// when neither happened.
int RunRecord(const Args& args, std::ostream& out, std::ostream& err) {
  const long long games = FlagInt(args, "--games", 1);
  const long long hand = FlagInt(args, "--hand", 6);
  const long long source = FlagInt(args, "--source", 1);
  const long long delay = FlagInt(args, "--delay", 1000);
  const long long seed = FlagInt(args, "--seed", 1);
  if (games < 1 || games > 100) throw UsageError{"--games must be 1 to 100"};
  if (hand != 6 && hand != 10) throw UsageError{"--hand must be 6 or 10"};
  if (source != 1 && source != 2) throw UsageError{"--source must be 1 or 2"};
  if (delay < 10 || delay > 5000) throw UsageError{"--delay must be 10 to 5000"};
  // The one argument that is neither an option nor an option's value.
  std::size_t folderAt = 0;
  // Every leading option is taken to carry one value, so the scan steps two at a time: "--games 3
  // --seed 7 out" skips to position 4, "out". If the folder comes first, folderAt stays 0.
  while (folderAt < args.size() && args[folderAt].starts_with("--"))
    folderAt += 2;
  const fs::path target = Positional(args, folderAt, "an output folder");

  Settings settings;
  settings.HandSizeOption = static_cast<int>(hand);
  settings.FlyCards = false;
  // The settings, with HandSizeOption and FlyCards, go into the scratch copy of the program
  // folder. An empty path means the built-in library was not found there.
  const ScratchProgramFolder scratch(ProgramFolderOf(args), settings);
  if (scratch.path().empty()) {
    err << "tarnel-lab record: no " << kBuiltinLibrary << " in " << ProgramFolderOf(args).string()
        << "\n";
    return 2;
  }
  std::error_code ec;
  // The error code is not read. The is_directory check below decides whether the folder is usable.
  fs::create_directories(target, ec);
  if (!fs::is_directory(target)) {
    err << "tarnel-lab record: cannot make " << target.string() << "\n";
    return 2;
  }

  const auto app = OpenLabApplication();
  MapProgramFonts();
  PosixFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  auto form = OpenLabWindow(scratch.path(), files, messages, cues);
  // Pending Qt events are handled twenty times over, so that queued window work runs before
  // LeaveTitle.
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  form->LeaveTitle();
  // The score dialog is replaced by a no-op so that the end of a round does not wait for it.
  form->Table().OpenScoreDialog = [](const TCount&) {};
  Settings& live = form->Session().settings;
  // Recording is switched on in the live session's settings after the window is open, not in the
  // scratch settings.
  live.SaveGif = true;
  live.GifSource = static_cast<int>(source);
  live.GifDelay = static_cast<int>(delay);
  RoundRecorderSeat& recorder = form->Table().Recorder();

  SeededRandom random(static_cast<std::uint64_t>(seed));
  int status = 0;
  int written = 0;
  fs::path copied;
  // The status test ends the run after the first game that stalls.
  for (long long g = 1; g <= games && status == 0; ++g) {
    form->NewPlayerButton()->click();
    // Each game has its own ten-minute deadline, which also bounds the wait for frames below.
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(10);
    while (form->Session().screen.GameActive() && status == 0) {
      if (Clock::now() > deadline || !PlayWindowStep(*form, random)) {
        err << "tarnel-lab record: game " << g << " did not go on\n";
        status = 2;
        break;
      }
      // TimerGIF takes its frame of the step, as between a person's clicks.
      const long long ticks = recorder.Ticks();
      // The loop blocks in WaitForMoreEvents until the recorder's tick count changes, recording
      // stops or the deadline passes. This lets the GIF timer take a frame after each step.
      while (recorder.Recording() && recorder.Ticks() == ticks && Clock::now() < deadline)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      const fs::path last = recorder.LastFile();
      // Comparing with the last copied path means each GIF is copied and reported once, even
      // though LastFile stays the same across many steps.
      if (!last.empty() && last != copied) {
        copied = last;
        fs::copy_file(last, target / last.filename(), fs::copy_options::overwrite_existing, ec);
        // The file is read with a cap of 64 << 20 bytes (64 MiB), and larger files are refused. It
        // is decoded only to count its frames, and 0 frames is shown when decoding fails.
        const auto bytes = files.ReadFile(last, std::size_t(64) << 20, Oversize::kRefuse);
        const std::optional<Animation> gif = DecodeGif(ByteView(
            reinterpret_cast<const std::uint8_t*>(bytes.Bytes.data()), bytes.Bytes.size()));
        out << "game " << g << " round " << int(form->Table().State().RoundNo) << ": "
            << (target / last.filename()).string() << "  " << (gif ? gif->Frames.size() : 0)
            << " frames  " << bytes.Bytes.size() << " bytes  written in " << std::fixed
            << std::setprecision(0) << recorder.LastWriteMs() << " ms\n";
        ++written;
      }
    }
  }
  for (const auto& shown : messages.shown)
    err << "tarnel-lab record: message: " << shown.Text.toStdString() << "\n";
  form.reset();
  // A run with no status set still fails when nothing was written or when messages were shown.
  if (status == 0 && (written == 0 || !messages.shown.empty())) status = 1;
  return status;
}

Registrar record("record",
                 "record [--games N] [--hand 6|10] [--source 1|2] [--delay MS] [--seed S] "
                 "[--program-folder DIR] OUT_FOLDER",
                 RunRecord);

}  // namespace
}  // namespace tarnel::lab
