// Games on the program's window, played as a person plays them, for the tools that record or
// time what the window shows: a scratch program folder, and one step of play at a time.
#pragma once

#include <stdlib.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "core/random_source.h"
#include "platform/file_system.h"
#include "platform/resource_library.h"
#include "records/club_file.h"
#include "ui/layout/window_layout.h"
#include "ui/painting/picture_box.h"
#include "ui/settings/settings.h"

namespace tarnel::lab {

// A throw-away program folder with the program's pictures, two empty clubs and `settings`;
// removed with everything in it when the object goes.
class ScratchProgramFolder {
 public:
  // Empty path() when `source` holds no built-in pictures or no folder can be made.
  ScratchProgramFolder(const std::filesystem::path& source, const Settings& settings) {
    if (!std::filesystem::exists(source / kBuiltinLibrary)) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnel-lab-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::error_code ec;
    std::filesystem::copy_file(source / kBuiltinLibrary, path_ / kBuiltinLibrary, ec);
    PosixFileSystem files;
    files.ReplaceFile(path_ / SettingsFileName, SettingsFileBytes(settings));
    files.ReplaceFile(path_ / kClubFileName, NewClubFile("001"));
    files.ReplaceFile(path_ / kNetClubFileName, NewClubFile("001"));
    if (ec) path_.clear();
  }
  ~ScratchProgramFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A press and a release of the left button at `at` of a widget, as the mouse gives them.
inline void ClickWidgetAt(QWidget& widget, QPoint at) {
  const QPointF local(at), global(widget.mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

// One step of the running game: the round button when it is enabled, one of the legal cards of
// the user's hand on the user's turn, the computer's move on its turn (its tick, without the
// wait), "Exit to menu" once the game is summed up. False when no game runs or nothing could
// be done.
inline bool PlayWindowStep(TForm1& form, RandomSource& random) {
  if (!form.Session().screen.GameActive()) return false;
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  if (state.GameOver) {
    table.Button8()->click();
    return true;
  }
  if (table.Button7()->isEnabled()) {
    table.Button7()->click();
    return true;
  }
  if (state.RoundPhase != kPhasePlaying) return false;
  if (state.TurnState == kTurnSeat1) {
    form.Timer1Timer();
    return true;
  }
  if (state.TurnState != kTurnSeat2) return false;
  const int n = state.CardCount[kSeatMe];
  std::vector<int> legal;
  for (int p = 1; p <= n; ++p)
    if (table.Driver().CanPlayAt(p)) legal.push_back(p);
  if (legal.empty()) return false;
  const int p = legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)];
  PictureBox* hand = table.HandBox(kSeatMe);
  const std::vector<int> xs = HandPositions(hand->width(), n, form.Pictures().Size().CardWidth);
  ClickWidgetAt(*hand, QPoint(xs[p - 1] + (p < n ? 2 : 20), 20));
  return true;
}

}  // namespace tarnel::lab
