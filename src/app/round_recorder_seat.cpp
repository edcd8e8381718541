/*
 * Records the running round as an animated GIF. RoundDealt and RoundScored only set flags and
 * queue Settle for the next turn of the event loop, and Settle starts or finishes the recording.
 * While TimerGIF runs, each tick grabs one frame of the window into animation_, and Recording() is
 * simply whether that timer is active. FinishRecording stops the timer, shows the notice, encodes
 * and writes the file, times that work, then clears the frames, hides the notice, repaints the
 * table and only then reports a failure.
 */
#include "app/round_recorder_seat.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <chrono>

#include "records/local_time.h"
#include "ui/layout/window_layout.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"
#include "ui/recording/gif_recording_encoder.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/recording_frames.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {

RoundRecorderSeat::RoundRecorderSeat(QWidget& window, ProgramSession& session,
                                     const ProgramServices& services,
                                     const ResourceLocator& locator, const QImage& background,
                                     std::function<void()> repaintTable)
    : QObject(&window),
      window_(window),
      session_(session),
      services_(services),
      locator_(locator),
      background_(background),
      repaintTable_(std::move(repaintTable)) {
  timerGif_.setInterval(kGifTickMs);
  // ticks_ counts every timeout, including ticks whose frame AddFrame drops, so it counts ticks
  // rather than frames.
  connect(&timerGif_, &QTimer::timeout, this, [this] {
    ++ticks_;
    AddFrame();
  });
  // The notice is a child label of the window, hidden until FinishRecording writes a file.
  notice_ = new QLabel(&window_);
  notice_->hide();
}

RoundRecorderSeat::~RoundRecorderSeat() = default;

void RoundRecorderSeat::RoundDealt() {
  // With SaveGif off no flag is set, so the queued Settle does nothing.
  if (!session_.settings.SaveGif) return;
  dealt_ = true;
  // If both reports come in one step, two Settles are queued; the first handles both flags and the
  // second finds them cleared.
  QTimer::singleShot(0, this, &RoundRecorderSeat::Settle);
}

void RoundRecorderSeat::RoundScored() {
  if (!Recording()) return;
  scored_ = true;
  QTimer::singleShot(0, this, &RoundRecorderSeat::Settle);
}

void RoundRecorderSeat::Settle() {
  // Scored is handled before dealt, so a round that ends and the next one dealt in the same step
  // first writes the old recording and then starts the new one.
  if (scored_) {
    scored_ = false;
    if (Recording()) {
      // One last frame shows the scored table before writing.
      AddFrame();
      FinishRecording();
    }
  }
  if (dealt_) {
    dealt_ = false;
    // A game left before its round settled records nothing.
    if (session_.settings.SaveGif && session_.screen.GameActive()) StartRecording();
  }
}

void RoundRecorderSeat::StopRecording() {
  // Clearing the flags keeps an already queued Settle from starting a recording after the game is
  // left.
  dealt_ = scored_ = false;
  if (Recording()) FinishRecording();
}

void RoundRecorderSeat::StartRecording() {
  animation_.Start();
  // Starting the timer makes Recording() true; the first frame is taken at once, so the recording
  // opens on the dealt table.
  timerGif_.start(kGifTickMs);
  AddFrame();
}

void RoundRecorderSeat::AddFrame() {
  // Past kMaxGifFrames frames are dropped while the timer keeps running, and turning SaveGif off
  // stops adding.
  if (!session_.settings.SaveGif || animation_.GifFrameCount() >= kMaxGifFrames) return;
  const QImage frame = GrabRecordingFrame(window_, session_.settings.GifSource);
  if (frame.isNull()) return;
  // The stride is given in 32-bit pixels: a row of 3040 bytes gives 760, even where the row is
  // longer than the width.
  animation_.AddFrame(reinterpret_cast<const std::uint32_t*>(frame.constBits()), frame.width(),
                      frame.height(), static_cast<std::size_t>(frame.bytesPerLine() / 4),
                      session_.settings.GifDelay);
}

QRect RoundRecorderSeat::NoticePlace() const {
  return RecordingNoticePlace(window_.width(), window_.height());
}

QImage RoundRecorderSeat::Notice() const {
  const FontChoice& fonts = session_.settings.Fonts;
  const QFont font =
      PixelFont(fonts[UserFont::Large].Family, FontHeight(20, FontRole::Serif, fonts));
  return DrawRecordingNotice(background_, NoticePlace(), LoadPngImage(locator_, "AdvBar3"), font,
                             QWord(rows::kCreatingGif, session_.settings.LanguageIndex));
}

void RoundRecorderSeat::ShowNotice() {
  notice_->setGeometry(NoticePlace());
  notice_->setPixmap(QPixmap::fromImage(Notice()));
  notice_->show();
  notice_->raise();
  // Writing blocks the window: the notice is painted now, not after.
  notice_->repaint();
}

void RoundRecorderSeat::Error(int row, const std::string& detail) {
  services_.Messages->Error(&window_, QWord(row, session_.settings.LanguageIndex) +
                                          QStringLiteral("\n") + QString::fromStdString(detail));
}

void RoundRecorderSeat::FinishRecording() {
  // No tick may add to the animation from here on, not even while a message is open.
  timerGif_.stop();
  // Nothing is written when SaveGif was turned off or no frame was taken.
  const bool write = session_.settings.SaveGif && animation_.GifFrameCount() > 0;
  int failedRow = rows::kNone;
  std::string failure;
  if (write) {
    const auto start = std::chrono::steady_clock::now();
    ShowNotice();
    FileSystem& files = *services_.Files;
    const std::filesystem::path folder = RecordingFolder(services_.DataFolderInUse());
    if (!files.MakeFolder(folder)) {
      failedRow = rows::kCantCreateGifFolder;
      failure = folder.string();
    } else {
      // From the first recording on, the program writes dates and times in these formats.
      session_.formats.ShortDate = kRecordingDateFormat;
      session_.formats.LongTime = kRecordingTimeFormat;
      const std::string stem = RecordingFileStem(session_.formats, LocalNow());
      animation_.SetLastDelay(kLastFrameDelayMs);
      const EncodedRecording gif =
          EncodeRecordingGif(animation_.Width(), animation_.Height(), animation_.Frames());
      const std::string_view bytes(reinterpret_cast<const char*>(gif.Bytes.data()),
                                   gif.Bytes.size());
      // An empty encoding is reported as a failed write under the would-be path, without calling
      // WriteRecordingFile.
      const RecordingWrite written =
          gif.Bytes.empty()
              ? RecordingWrite{folder / (stem + ".gif"), "the frames could not be encoded"}
              : WriteRecordingFile(files, folder, stem, bytes);
      if (written.Ok()) {
        lastFile_ = written.Path;
      } else {
        failedRow = rows::kCantSaveGif;
        failure = written.Path.string() + "\n" + written.Error;
      }
    }
    // The measured time covers the notice, the folder, encoding and writing.
    lastWriteMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // The frames are cleared on every path, written or not.
  animation_.Clear();
  notice_->hide();
  notice_->setPixmap(QPixmap());
  if (write && repaintTable_) repaintTable_();
  // The game goes on after the message.
  if (failedRow != rows::kNone) Error(failedRow, failure);
}

}  // namespace tarnel
