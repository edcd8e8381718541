#include "ui/recording/recording_frames.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "ui/painting/text_helpers.h"

namespace tarnel {

QImage GrabRecordingFrame(QWidget& window, int gifSource) {
  if (gifSource == 2) {
    const QRect outer = window.frameGeometry();
    if (QScreen* screen = window.screen()) {
      const QImage shot =
          screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height()).toImage();
      if (!shot.isNull()) return shot.convertToFormat(QImage::Format_RGB32);
    }
  }
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect RecordingNoticePlace(int clientWidth, int clientHeight) {
  return QRect((clientWidth - kNoticeWidth) / 2, (clientHeight - kNoticeHeight) / 2, kNoticeWidth,
               kNoticeHeight);
}

QImage DrawRecordingNotice(const QImage& background, const QRect& place, const QImage& bar,
                           const QFont& font, const QString& text) {
  QImage notice(place.size(), QImage::Format_ARGB32_Premultiplied);
  notice.fill(Qt::black);
  QPainter p(&notice);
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
