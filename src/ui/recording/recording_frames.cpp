/*
 * Takes the picture of the window for each recorded frame and draws the notice shown while the
 * file is written. GrabRecordingFrame returns the client area for any source but 2; for 2 it reads
 * the screen inside the window's outer rectangle, or paints the client area into a frame of that
 * size. The rectangle from RecordingNoticePlace is the piece of background that
 * DrawRecordingNotice copies.
 */
#include "ui/recording/recording_frames.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "ui/painting/text_helpers.h"

namespace tarnel {

QImage GrabRecordingFrame(QWidget& window, int gifSource) {
  QImage client = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (gifSource != 2) return client;
  const QRect outer = window.frameGeometry();
  // Only a real screen can be read back; the offscreen platform keeps no picture of it.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    if (QScreen* screen = window.screen()) {
      const QImage shot =
          screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height()).toImage();
      if (!shot.isNull()) return shot.convertToFormat(QImage::Format_RGB32);
    }
  }
  // Where the screen cannot be read: the window in its frame, as large as the screen's picture.
  QImage framed(outer.size(), QImage::Format_RGB32);
  framed.fill(window.palette().color(QPalette::Window));
  QPainter p(&framed);
  // The client area lands at its offset inside the outer rectangle; the margin keeps the window
  // colour filled above.
  p.drawImage(window.geometry().topLeft() - outer.topLeft(), client);
  p.end();
  return framed;
}

QRect RecordingNoticePlace(int clientWidth, int clientHeight) {
  return QRect((clientWidth - kNoticeWidth) / 2, (clientHeight - kNoticeHeight) / 2, kNoticeWidth,
               kNoticeHeight);
}

QImage DrawRecordingNotice(const QImage& background, const QRect& place, const QImage& bar,
                           const QFont& font, const QString& text) {
  QImage notice(place.size(), QImage::Format_ARGB32_Premultiplied);
  // Parts of `place` that lie outside `background`, or a null background, stay black.
  notice.fill(Qt::black);
  QPainter p(&notice);
  // Copies only the `place` piece of the background to the notice's origin.
  if (!background.isNull()) p.drawImage(QPoint(0, 0), background, place);
  if (!bar.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(notice.rect(), bar);
  }
  p.setFont(font);
  p.setPen(QColor(255, 0, 0));
  TextCentered(p, text, 0, place.width(), 10);
  p.end();
  return notice;
}

}  // namespace tarnel
