/*
 * A widget that shows an off-screen image, kept at a chosen device ratio, and forwards mouse
 * activity as signals. Callers draw on Surface() and then call Refresh so the next paint copies
 * the image to the screen.
 */
#include "ui/painting/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarnel {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Every paint covers the whole widget with the surface, so Qt need not clear beneath it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Place(const Rect& rect) {
  // Zero or negative sizes become 1, so the surface is never empty.
  setGeometry(rect.Left, rect.Top, std::max(1, rect.Width), std::max(1, rect.Height));
  const QSize pixels = (QSizeF(size()) * deviceRatio_).toSize();
  // The surface is reallocated only when its pixel size or ratio changes. The old content is
  // copied to the top-left corner and any new area starts transparent.
  if (surface_.size() != pixels || surface_.devicePixelRatio() != deviceRatio_) {
    QImage grown(pixels, QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(deviceRatio_);
    grown.fill(Qt::transparent);
    QPainter p(&grown);
    p.drawImage(0, 0, surface_);
    surface_ = std::move(grown);
  }
}

void PictureBox::CopyBackground(const QImage& background) {
  QPainter p(&surface_);
  // Source mode replaces pixels outright; where the background does not reach, the black fill
  // remains.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRectF(QPointF(), surface_.deviceIndependentSize()), Qt::black);
  if (deviceRatio_ > 1) p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The background is anchored at the parent's origin, so shifting it by the box's position brings
  // the piece under the box to the surface's origin.
  p.drawImage(-x(), -y(), background);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Releases outside the box emit nothing. A left release emits Clicked and then Released, a right
  // release only Released, and other buttons neither.
  if (rect().contains(at)) {
    if (event->button() == Qt::LeftButton) emit Clicked(at.x(), at.y());
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
      emit Released(at.x(), at.y(), event->button() == Qt::RightButton);
  }
  QWidget::mouseReleaseEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit Moved(at.x(), at.y());
  QWidget::mouseMoveEvent(event);
}

void PictureBox::enterEvent(QEnterEvent* event) {
  emit Entered();
  QWidget::enterEvent(event);
}

void PictureBox::leaveEvent(QEvent* event) {
  emit Left();
  QWidget::leaveEvent(event);
}

}  // namespace tarnel
