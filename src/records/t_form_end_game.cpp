/*
 * Shows the end-of-cycle verdict as a modal dialog: a 400 x 460 picture drawn once from the
 * Verdict's four lines, plus an optional account picture and medal, beside an animation and an
 * optional club emblem. The constructor places the header, computes pictureTop_ from it, draws the
 * picture and loads the animation; when animations are on, timer_ steps it through NextFrame. OK
 * stops both timers before accepting.
 */
#include "records/t_form_end_game.h"

#include <QLabel>
#include <QPainter>
#include <cstdio>

#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr int kWidth = 530;
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 460;
// The picture's first text stands well below its top: in the gray designs the header covers
// that much of it.
constexpr int kHiddenTop = 46;
// Index among the Verdict's four lines of the result line, which the purple picture draws in
// green.
constexpr int kResultLine = 2;
// Right of the header word, which the library centres on the left part of the picture.
constexpr QPoint kIconPlace(320, 22);

}  // namespace

TFormEndGame::TFormEndGame(const Verdict& verdict, Settings& settings,
                           const ResourceLocator& locator, QWidget* parent)
    : QDialog(parent),
      verdict_(verdict),
      locator_(locator),
      look_(settings, locator, {"GFormEndG", "EndGame", "GIcon48EndG", rows::kCompletionOfGame}) {
  const int language = settings.LanguageIndex;
  setWindowTitle(QWord(rows::kCompletionOfGame, language));
  setModal(true);

  image0_ = new QLabel(this);
  panel1_ = new QWidget(this);
  const HeaderPlacement place = AuxiliaryLook::CentredHeader(430);
  const int panelTop = look_.PlaceHeader(*image0_, *panel1_, 5, place, palette().button().color());
  // Purple writes the header on its picture: the texts start lower.
  pictureTop_ = look_.Purple() ? 30 : panelTop + 2 - kHiddenTop;
  // 52 below the picture holds OK (8 down, 34 high) and a 10 px margin.
  setFixedSize(kWidth, pictureTop_ + kPictureHeight + 52);

  DrawPicture(language);
  view_ = new QLabel(this);
  view_->setPixmap(QPixmap::fromImage(picture_));
  view_->setGeometry(0, pictureTop_, kPictureWidth, kPictureHeight);
  // Lowered so the header widgets stay above the picture where they overlap it.
  view_->lower();

  animationView_ = new QLabel(this);
  animationView_->setGeometry(410, pictureTop_ + 100, 100, 200);
  if (LoadGifResource(locator, verdict_.Animation, "", animation_) && !animation_.Frames.empty()) {
    // StillFrame counts from one and is clamped to the frame count; 25 with 30 frames gives index
    // 24, with 10 frames index 9; std::max below keeps the index at 0 or above.
    const int still = std::min<int>(verdict_.StillFrame, animation_.Frames.size()) - 1;
    // With animations off the still frame is shown at once and no timer starts.
    frame_ = settings.AnimationsOn ? 0 : std::max(0, still);
    animationView_->setPixmap(QPixmap::fromImage(PictureImage(animation_.Frames[frame_].Image)));
    if (settings.AnimationsOn && animation_.Frames.size() > 1) {
      connect(&timer_, &QTimer::timeout, this, &TFormEndGame::NextFrame);
      // Each interval is at least 20 ms, even for frames with a smaller or zero delay.
      timer_.start(std::max(20, animation_.Frames[0].DelayMs));
    }
  }
  // A null ClubEmblem means no emblem label is made.
  if (verdict_.ClubEmblem) {
    Animation emblem;
    if (LoadGifResource(locator, verdict_.ClubEmblem, "", emblem) && !emblem.Frames.empty()) {
      auto* club = new QLabel(this);
      club->setPixmap(QPixmap::fromImage(PictureImage(emblem.Frames[0].Image))
                          .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      club->setGeometry(450, 8, 64, 64);
    }
  }
  ok_ = look_.MakeOkButton(*this, language);
  ok_->setGeometry(165, pictureTop_ + kPictureHeight + 8, 200, 34);
  connect(ok_, &QPushButton::clicked, this, [this] {
    timer_.stop();
    timer48_.stop();
    accept();
  });
  look_.AnimateIcon(*this, timer48_, kIconPlace);
}

QPushButton* TFormEndGame::OkButton() const {
  return ok_;
}

void TFormEndGame::DrawPicture(int language) {
  const bool purple = look_.Purple();
  picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(Qt::transparent);
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Baselines of the four verdict lines, 75 px apart.
  static constexpr int kHeights[4] = {100, 175, 250, 325};
  for (int i = 0; i < 4; ++i) {
    const VerdictLine& line = verdict_.Lines[i];
    // A negative Row leaves that line blank.
    if (line.Row < 0) continue;
    QString text = QWord(line.Row, language) + QString::fromStdString(line.Suffix);
    if (line.SecondRow >= 0)
      text += QWord(line.SecondRow, language) + QString::fromStdString(line.SecondSuffix);
    // The pixel size passed here is replaced at once by the line's point size.
    QFont font = PixelFont("Comic Sans MS", 1, true);
    font.setPointSize(line.Points);
    // A translation wider than the picture steps down rather than running off it.
    while (font.pointSize() > 10 && QFontMetrics(font).horizontalAdvance(text) > 350)
      font.setPointSize(font.pointSize() - 1);
    p.setFont(font);
    // On the purple picture the texts are yellow and the result green.
    const QColor colour = !purple            ? QColor::fromRgb(line.Colour)
                          : i == kResultLine ? QColor(0, 255, 0)
                                             : QColor(255, 255, 0);
    p.setPen(colour);
    // TextCentered takes a top edge, so the ascent is subtracted from the baseline.
    TextCentered(p, text, 50, 400, kHeights[i] - p.fontMetrics().ascent());
  }
  if (verdict_.AccountPicture) {
    const QImage account = LoadPngImage(locator_, "Account48");
    if (!account.isNull())
      p.drawImage(QRect(358, 70, 32, 32),
                  account.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  if (verdict_.Medal > 0) {
    char place[24];
    // Medal 3 gives "GPlace03"; its picture is centred on the medal's.
    std::snprintf(place, sizeof place, "GPlace%02d", verdict_.Medal);
    const QImage medal = LoadPngImage(locator_, "GMedal");
    const QImage number = LoadPngImage(locator_, place);
    if (!medal.isNull()) p.drawImage(173, 370, medal);
    if (!number.isNull())
      p.drawImage(173 + (medal.width() - number.width()) / 2,
                  370 + (medal.height() - number.height()) / 2, number);
  }
}

void TFormEndGame::NextFrame() {
  const int last = static_cast<int>(animation_.Frames.size()) - 1;
  // Zero-based index of the still frame, clamped to the last frame; StillFrame 25 with 40 frames
  // stops at frame 24.
  const int stop = std::min(verdict_.StillFrame - 1, last);
  // The good and best animations play once and stop on their frame; the bad one loops.
  if (!verdict_.Loops && frame_ >= stop) {
    timer_.stop();
    return;
  }
  // After the last frame a looping animation wraps to 0.
  frame_ = frame_ >= last ? 0 : frame_ + 1;
  animationView_->setPixmap(QPixmap::fromImage(PictureImage(animation_.Frames[frame_].Image)));
  // Each frame keeps its own delay, at least 20 ms.
  timer_.setInterval(std::max(20, animation_.Frames[frame_].DelayMs));
}

void TFormEndGame::paintEvent(QPaintEvent* event) {
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
