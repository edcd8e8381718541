// bench paint: a full repaint of the game table (both hands, the stock, the table cards, the
// panels, the plates, the counter) in window modes 1, 3 and 5 on the offscreen platform.
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "bench.h"
#include "command.h"
#include "lab_application.h"
#include "lab_window.h"
#include "platform/file_system.h"
#include "platform/resource_library.h"
#include "platform/sound_cues.h"
#include "records/club_file.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

int RunBenchPaint(const Args& args, std::ostream& out, std::ostream& err) {
  const int repeat = static_cast<int>(std::max(10LL, FlagInt(args, "--repeat", 300)));
  const fs::path source = ProgramFolderOf(args);
  if (!fs::exists(source / kBuiltinLibrary)) {
    err << "tarnel-lab bench paint: no " << kBuiltinLibrary << " in " << source.string() << "\n";
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "tarnel-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path folder = pattern;
  fs::copy_file(source / kBuiltinLibrary, folder / kBuiltinLibrary);

  const auto app = OpenLabApplication();
  MapProgramFonts();

  PosixFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  out << "mode    mean_ms   p99_ms   max_ms   (" << repeat << " full repaints each)\n";
  int status = 0;
  for (int mode : {1, 3, 5}) {
    Settings settings;
    settings.WindowMode = mode;
    settings.HandSizeOption = 10;  // the widest hands
    files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
    files.ReplaceFile(folder / kClubFileName, NewClubFile("001"));
    files.ReplaceFile(folder / kNetClubFileName, NewClubFile("001"));
    auto form = OpenLabWindow(folder, files, messages, cues);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    form->LeaveTitle();
    form->Button6Click();  // a new player, admitted by the lab's player dialog
    GameTable& table = form->Table();
    table.Button7Click();  // the round begins; one card of the computer on the table
    form->Timer1Timer();
    table.PaintEverything();  // the first paint resamples the cards: not part of a repaint
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i) {
      const auto start = std::chrono::steady_clock::now();
      table.PaintEverything();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    out << std::fixed << std::setprecision(3) << "  " << mode << "     " << std::setw(7)
        << sum / ms.size() << "  " << std::setw(7) << p99 << "  " << std::setw(7) << ms.back()
        << "\n";
    if (mode == 5 && p99 >= 8.0) status = 1;
    form->hide();
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (status) out << "p99 in mode 5 is above the 8 ms target\n";
  return status;
}

BenchRegistrar paint("paint", "paint [--repeat N] [--program-folder DIR]", RunBenchPaint);

}  // namespace
}  // namespace tarnel::lab
