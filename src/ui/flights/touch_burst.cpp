/*
 * Plays a short touch animation centred on the mouse pointer over a window, blocking until it
 * ends. A snapshot of the window fills an overlay. For each frame of the horizontal strip, the
 * pointer's square is first restored from the snapshot and then the frame is drawn over it.
 * Returns false without drawing when the strip is smaller than kTouchFrames squares.
 */
#include "ui/flights/touch_burst.h"

#include <QCursor>
#include <QPainter>
#include <chrono>
#include <thread>

#include "ui/flights/card_flight.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"

namespace tarnel {

bool TouchBurst(QWidget& window, const ResourceLocator& locator) {
  const QImage frames = LoadPngImage(locator, "GTouch", kGraphicsLibrary)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (frames.width() < kTouchSize * kTouchFrames || frames.height() < kTouchSize) return false;
  const QPoint centre = window.mapFromGlobal(QCursor::pos());
  const QRect area(centre.x() - kTouchSize / 2, centre.y() - kTouchSize / 2, kTouchSize,
                   kTouchSize);
  FlightOverlay overlay(&window);
  // The snapshot is taken while the overlay is still hidden, so the overlay starts as a copy of
  // the window.
  const QImage saved = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  overlay.Work() = saved.copy();
  overlay.setGeometry(window.rect());
  overlay.show();
  overlay.raise();
  overlay.repaint();
  for (int i = 0; i < kTouchFrames; ++i) {
    QPainter p(&overlay.Work());
    // Source mode copies the snapshot pixels outright, erasing the previous frame instead of
    // blending over it; the frame itself is then alpha-blended.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), saved, area);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(area.topLeft(), frames, QRect(i * kTouchSize, 0, kTouchSize, kTouchSize));
    p.end();
    // A synchronous repaint, because the event loop does not run during the sleeps.
    overlay.repaint(area);
    std::this_thread::sleep_for(std::chrono::milliseconds(12));
  }
  overlay.hide();
  return true;
}

}  // namespace tarnel
