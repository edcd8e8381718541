// Round recording on the main window: TimerGIF, the frames of the running round and the file
// written at its end, with the notice "Creating a GIF..." over the table meanwhile.
//
// The table reports a dealt and a scored round from inside the core's step; the seat acts on it
// once the step has returned (Settle), so a frame always shows the table as the step left it.
// The table settles at once after its own handlers; a round dealt by the other machine settles
// on the next turn of the event loop.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/program_services.h"
#include "app/program_session.h"
#include "platform/resource_library.h"
#include "ui/recording/round_recording.h"

class QLabel;
class QImage;
class QRect;
class QWidget;

namespace tarnel {

class RoundRecorderSeat : public QObject {
  Q_OBJECT
 public:
  // `background` is the window's, drawn at its origin: the notice stands on it. `repaintTable`
  // draws the table picture again once the notice has gone.
  RoundRecorderSeat(QWidget& window, ProgramSession& session, const ProgramServices& services,
                    const ResourceLocator& locator, const QImage& background,
                    std::function<void()> repaintTable);
  ~RoundRecorderSeat() override;

  // A round has been dealt, or scored: recorded once the step has returned.
  void RoundDealt();
  void RoundScored();
  void Settle();
  // Leaving the game or closing the program: a recording that runs is finished and written.
  void StopRecording();

  void StartRecording();
  void AddFrame();
  void FinishRecording();

  QTimer& TimerGIF() { return timerGif_; }
  bool Recording() const { return timerGif_.isActive(); }
  const RoundRecording& Animation() const { return animation_; }
  // Ticks of TimerGIF so far (a tool that plays a round waits for the next one).
  long long Ticks() const { return ticks_; }
  // The file the last recording went to; empty before the first.
  const std::filesystem::path& LastFile() const { return lastFile_; }
  // How long the last file took to encode and write, in milliseconds.
  double LastWriteMs() const { return lastWriteMs_; }
  // The notice "Creating a GIF..." as it is shown over the window, and where.
  QImage Notice() const;
  QRect NoticePlace() const;

 private:
  void ShowNotice();
  void Error(int row, const std::string& detail);

  QWidget& window_;
  ProgramSession& session_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  const QImage& background_;
  std::function<void()> repaintTable_;
  QTimer timerGif_;
  RoundRecording animation_;
  QLabel* notice_ = nullptr;
  bool dealt_ = false, scored_ = false;
  long long ticks_ = 0;
  std::filesystem::path lastFile_;
  double lastWriteMs_ = 0;
};

}  // namespace tarnel
