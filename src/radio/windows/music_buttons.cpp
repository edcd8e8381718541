/*
 * Builds the three music buttons and the track balloon as children of the main window and relays
 * their clicks as signals. Draw repaints each button's surface from the loaded pictures, adds a
 * level arc on the volume key, and hands the caption to the balloon. Hovering over the play button
 * shows the balloon; leaving the button or the single-shot timer hides it.
 */
#include "radio/windows/music_buttons.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

// The x positions, in the same order as buttons_: play, next, volume.
constexpr int kLefts[3] = {10, 75, 140};
constexpr int kAboveBottom = 70;
constexpr int kTail = 9;
constexpr int kPadding = 8;

QFont BalloonFont() {
  return PixelFont("Comic Sans MS", 16, true);
}

}  // namespace

MusicBalloon::MusicBalloon(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void MusicBalloon::SetText(const QString& text) {
  text_ = text;
  const QFontMetrics m(BalloonFont());
  // Width is the text's advance plus padding on both sides plus 2 for the border. Height adds the
  // tail. A 100-pixel text that is 20 pixels high gives 118 x 45.
  resize(m.horizontalAdvance(text_) + 2 * kPadding + 2, m.height() + 2 * kPadding + kTail);
  update();
}

void MusicBalloon::ShowAt(QPoint tip) {
  // The tail's tip sits at x 24 inside the balloon, so subtracting 24 puts it on tip. The left
  // edge is kept at least 2 pixels inside the parent.
  const int left = std::max(2, tip.x() - 24);
  // The balloon's bottom, which is the tail's tip, lands on tip.y().
  move(left, tip.y() - height());
  show();
  raise();
}

void MusicBalloon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The body stops kTail pixels short of the bottom, leaving room for the tail.
  const QRectF body(1, 1, width() - 2, height() - kTail - 2);
  QPainterPath shape;
  shape.addRoundedRect(body, 8, 8);
  QPolygonF tail;
  tail << QPointF(16, body.bottom() - 1) << QPointF(32, body.bottom() - 1)
       << QPointF(24, height() - 1);
  shape.addPolygon(tail);
  // Winding fill, followed by simplified(), merges the tail and the body into one outline, so no
  // border line is drawn between them.
  shape.setFillRule(Qt::WindingFill);
  p.setPen(QPen(QColor(120, 90, 0), 1.2));
  p.setBrush(QColor(255, 250, 200));
  p.drawPath(shape.simplified());
  p.setPen(QColor(40, 30, 0));
  p.setFont(BalloonFont());
  p.drawText(body, Qt::AlignCenter, text_);
}

MusicButtons::MusicButtons(const ResourceLocator& locator, QWidget& window)
    : QObject(&window), locator_(locator) {
  play_ = LoadPngImage(locator_, "GMusicPlay");
  pause_ = LoadPngImage(locator_, "GMusicPause");
  next_ = LoadPngImage(locator_, "GMusicNext");
  volume_ = LoadPngImage(locator_, "GMusicVolume");
  for (auto& b : buttons_) {
    b = new PictureBox(&window);
    // Not opaque, so the window shows through the pictures' clear pixels.
    b->setAttribute(Qt::WA_OpaquePaintEvent, false);
    b->setCursor(Qt::PointingHandCursor);
    b->Place({0, 0, kMusicButtonSize, kMusicButtonSize});
    b->hide();
  }
  balloon_ = new MusicBalloon(&window);
  balloonTimer_.setSingleShot(true);
  balloonTimer_.setInterval(kBalloonMs);
  connect(&balloonTimer_, &QTimer::timeout, balloon_, &QWidget::hide);
  connect(buttons_[0], &PictureBox::Clicked, this, [this](int, int) { emit PlayClicked(); });
  connect(buttons_[1], &PictureBox::Clicked, this, [this](int, int) { emit NextClicked(); });
  // Only the volume button passes on the click's x, which VolumeClick uses to set the level.
  connect(buttons_[2], &PictureBox::Clicked, this, [this](int x, int) { emit VolumeClicked(x); });
  connect(buttons_[0], &PictureBox::Entered, this, &MusicButtons::ShowBalloon);
  connect(buttons_[0], &PictureBox::Left, balloon_, &QWidget::hide);
}

void MusicButtons::Place(int windowHeight) {
  for (int i = 0; i < 3; ++i)
    buttons_[i]->move(kLefts[i], windowHeight - kAboveBottom);
}

void MusicButtons::SetVisible(bool shown) {
  for (PictureBox* b : buttons_) {
    b->setVisible(shown);
    if (shown) b->raise();
  }
  if (!shown) balloon_->hide();
}

void MusicButtons::Paint(PictureBox& box, const QImage& picture) {
  QImage& surface = box.Surface();
  // Clearing first keeps the previous picture from showing through the new one's transparent
  // pixels.
  surface.fill(Qt::transparent);
  QPainter p(&surface);
  if (!picture.isNull()) p.drawImage(surface.rect(), picture);
}

void MusicButtons::Draw(bool playing, int volume, const QString& caption) {
  // The button shows what a click does: pause while playing, play while paused.
  Paint(*buttons_[0], playing ? pause_ : play_);
  Paint(*buttons_[1], next_);
  Paint(*buttons_[2], volume_);
  {
    // The level as an arc round the volume key, from its lower left to its lower right.
    QPainter p(&buttons_[2]->Surface());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(2.5, 2.5, 56, 56);
    // Qt angles are in sixteenths of a degree. The arc starts at 225° (lower left) and sweeps 270°
    // clockwise to the lower right.
    constexpr int kStart = 225 * 16, kSweep = -270 * 16;
    p.setPen(QPen(QColor(0, 0, 0, 110), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, kStart, kSweep);
    if (volume > 0) {
      p.setPen(QPen(QColor(130, 240, 100), 3, Qt::SolidLine, Qt::RoundCap));
      // Integer arithmetic: volume 50 gives -270 * 16 * 50 / 100 = -2160, i.e. 135°, ending
      // straight above the centre.
      p.drawArc(ring, kStart, kSweep * volume / 100);
    }
  }
  for (PictureBox* b : buttons_)
    b->Refresh();
  buttons_[2]->setToolTip(QString::number(volume) + QStringLiteral(" %"));
  balloon_->SetText(caption);
}

void MusicButtons::ShowBalloon() {
  // No balloon opens without a caption or while the play button is hidden.
  if (balloon_->Text().isEmpty() || !buttons_[0]->isVisible()) return;
  const QRect play = buttons_[0]->geometry();
  balloon_->ShowAt(QPoint(play.center().x(), play.top() - 2));
  // Each hover restarts the timer, so the balloon stays for kBalloonMs after the last entry.
  balloonTimer_.start();
}

}  // namespace tarnel
