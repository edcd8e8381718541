// Pictures of the world lists without the design library: the main menu's globe that opens the
// "World Top Ten" window, the parchment scroll of its plain look and that look's refresh arrows.
#include <cmath>
#include <numbers>

#include "art.h"

namespace tarnel::art {
namespace {

// Draws the world-list pictures and hands each to a sink. The globe picture stacks, in order, two
// laurel branches, a drop shadow, the sea, land masses, grid lines and gloss clipped to the
// sphere, and then a gold medal. The scroll paints an opaque parchment with two rolls, sized from
// its arguments, although its stain positions are fixed pixels. The refresh picture draws two arcs
// with arrowheads in a square of any size. AddWorld calls each drawing function once.
constexpr double kPi = std::numbers::pi;

// A laurel branch curving from `from` round the centre `c`, `leaves` pairs of leaves.
void Laurel(QPainter& p, QPointF c, double r, double fromDeg, double toDeg, int leaves) {
  QPainterPath stem;
  // The stem is a 24-segment polyline along the arc. Because y points down, angles grow clockwise
  // on screen, and 90° lies straight below the centre.
  for (int i = 0; i <= 24; ++i) {
    const double a = (fromDeg + (toDeg - fromDeg) * i / 24.0) * kPi / 180;
    const QPointF at(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      stem.moveTo(at);
    else
      stem.lineTo(at);
  }
  p.setPen(QPen(QColor(150, 100, 20), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  for (int i = 0; i < leaves; ++i) {
    // The leaves sit at the middle of each of `leaves` equal parts of the arc. For 95° to 215°
    // with six pairs, the parts are 20° wide and the first pair sits at 105°.
    const double t = (i + 0.5) / leaves;
    const double deg = fromDeg + (toDeg - fromDeg) * t;
    const double a = deg * kPi / 180;
    const QPointF at(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    for (int side : {-1, 1}) {
      // save and restore keep each leaf's translate and rotate from adding onto the next leaf's.
      // The leaf ellipse extends upward from the origin (y −6.5 to 0.5). The rotation turns it a
      // quarter turn from the stem's angle, with the sign set by the branch's direction, then 35°
      // to one side or the other.
      p.save();
      p.translate(at);
      p.rotate(deg + (toDeg > fromDeg ? 90 : -90) + side * 35);
      QRadialGradient g(QPointF(0, -3), 6);
      g.setColorAt(0, QColor(255, 236, 140));
      g.setColorAt(1, QColor(196, 140, 30));
      p.setPen(QPen(QColor(120, 80, 10), 0.6));
      p.setBrush(g);
      p.drawEllipse(QRectF(-2.2, -6.5, 4.4, 7));
      p.restore();
    }
  }
}

// The globe with its laurel and a gold "10" medal.
QImage WorldGlobe() {
  QImage img = NewImage(64, 64);
  QPainter p(&img);
  SetupPainter(p);
  const QPointF c(32, 30);
  const double r = 21;
  // Two branches up the sides, meeting under the globe.
  Laurel(p, c, r + 5, 95, 215, 6);
  Laurel(p, c, r + 5, 85, -35, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  // A translucent black disc, offset by (1.5, 2) beneath the globe, serves as its shadow.
  p.drawEllipse(c + QPointF(1.5, 2), r, r);
  QRadialGradient sea(c - QPointF(7, 8), r * 1.4);
  sea.setColorAt(0, QColor(120, 200, 255));
  sea.setColorAt(0.55, QColor(30, 110, 210));
  sea.setColorAt(1, QColor(8, 40, 110));
  p.setPen(QPen(QColor(6, 30, 80), 1.2));
  p.setBrush(sea);
  p.drawEllipse(c, r, r);
  QPainterPath sphere;
  // The clip circle is 0.6 px smaller than the globe, half the 1.2 px outline, so land, grid and
  // gloss stay inside the stroke's inner edge. The later restore drops the clip before the medal
  // is drawn.
  sphere.addEllipse(c, r - 0.6, r - 0.6);
  p.save();
  p.setClipPath(sphere);
  // Land: three soft masses, as a globe is remembered rather than mapped.
  p.setPen(QPen(QColor(30, 90, 30), 0.8));
  p.setBrush(Vertical(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), QColor(120, 200, 90),
                      QColor(40, 130, 50)));
  QPainterPath land;
  land.moveTo(c + QPointF(-17, -9));
  land.cubicTo(c + QPointF(-10, -20), c + QPointF(0, -16), c + QPointF(-2, -8));
  land.cubicTo(c + QPointF(-4, -2), c + QPointF(-9, 0), c + QPointF(-7, 8));
  land.cubicTo(c + QPointF(-6, 16), c + QPointF(-14, 12), c + QPointF(-15, 4));
  land.cubicTo(c + QPointF(-16, -2), c + QPointF(-22, -4), c + QPointF(-17, -9));
  land.moveTo(c + QPointF(4, -15));
  land.cubicTo(c + QPointF(14, -19), c + QPointF(24, -10), c + QPointF(18, -4));
  land.cubicTo(c + QPointF(12, 0), c + QPointF(14, 6), c + QPointF(8, 4));
  land.cubicTo(c + QPointF(2, 2), c + QPointF(6, -6), c + QPointF(2, -8));
  land.cubicTo(c + QPointF(0, -10), c + QPointF(0, -13), c + QPointF(4, -15));
  land.moveTo(c + QPointF(6, 10));
  land.cubicTo(c + QPointF(12, 8), c + QPointF(16, 14), c + QPointF(11, 17));
  land.cubicTo(c + QPointF(7, 19), c + QPointF(3, 14), c + QPointF(6, 10));
  p.drawPath(land);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 70), 0.8));
  // Ellipses with horizontal radii of 0.35 r and 0.7 r and full vertical radius r form the
  // meridians. The straight lines add the central meridian and parallels at −r/2, 0 and r/2.
  for (double k : {0.35, 0.7})
    p.drawEllipse(c, r * k, r);
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
  for (double k : {-0.5, 0.0, 0.5})
    p.drawLine(QPointF(c.x() - r, c.y() + r * k), QPointF(c.x() + r, c.y() + r * k));
  QRadialGradient gloss(c - QPointF(8, 10), r * 0.8);
  gloss.setColorAt(0, QColor(255, 255, 255, 150));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawEllipse(c, r, r);
  p.restore();
  // The medal of the ten best, hanging low on the right.
  const QPointF m(48, 48);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  // The medal of radius 12 centred at (48, 48) reaches 60 in each direction, staying within the 64
  // px image.
  p.drawEllipse(m + QPointF(1, 1.5), 12, 12);
  QRadialGradient gold(m - QPointF(4, 4), 15);
  gold.setColorAt(0, QColor(255, 245, 190));
  gold.setColorAt(0.6, QColor(232, 180, 50));
  gold.setColorAt(1, QColor(150, 95, 15));
  p.setPen(QPen(QColor(110, 70, 10), 1.2));
  p.setBrush(gold);
  p.drawEllipse(m, 12, 12);
  p.setPen(QPen(QColor(255, 240, 180, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(m, 9.5, 9.5);
  // The text box is the medal's 24 px square, so "10" is centred on it.
  OutlinedText(p, QRectF(m.x() - 12, m.y() - 12, 24, 24), QStringLiteral("10"),
               Font("DejaVu Sans", 12, true), QColor(120, 20, 20), QColor(255, 240, 190), 1.6);
  return img;
}

// Parchment between two wooden rolls, the plain look's 640 x 500 drawing area.
QImage Scroll(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // This image is first filled with opaque dark brown, which shows outside the sheet and the
  // rolls.
  img.fill(QColor(70, 45, 25));
  QPainter p(&img);
  SetupPainter(p);
  QLinearGradient sheet(0, 0, w, 0);
  sheet.setColorAt(0, QColor(222, 198, 150));
  sheet.setColorAt(0.12, QColor(244, 228, 190));
  sheet.setColorAt(0.5, QColor(252, 242, 214));
  sheet.setColorAt(0.88, QColor(244, 228, 190));
  sheet.setColorAt(1, QColor(222, 198, 150));
  p.setPen(Qt::NoPen);
  p.setBrush(sheet);
  // The sheet leaves 40 px at each side and 18 px at the top and bottom. Its horizontal gradient
  // is palest in the middle and darkens towards both edges.
  p.drawRect(QRectF(40, 18, w - 80, h - 36));
  // Age: faint stains and a darker edge along the sides.
  for (const auto& [x, y, s] : {std::tuple{150.0, 140.0, 70.0}, std::tuple{470.0, 330.0, 90.0},
                                std::tuple{330.0, 430.0, 50.0}}) {
    // Stain centres and radii are fixed pixel values that do not scale with w and h. Each stain
    // fades from faint to fully transparent at its radius.
    QRadialGradient stain(QPointF(x, y), s);
    stain.setColorAt(0, QColor(200, 160, 100, 34));
    stain.setColorAt(1, QColor(200, 160, 100, 0));
    p.setBrush(stain);
    p.drawEllipse(QPointF(x, y), s, s);
  }
  for (int side = 0; side < 2; ++side) {
    // Each edge gradient starts at the sheet's side (x 40 or w − 40) and fades out over an 18 px
    // strip inward.
    QLinearGradient edge(side ? w - 40 : 40, 0, side ? w - 58 : 58, 0);
    edge.setColorAt(0, QColor(120, 80, 40, 90));
    edge.setColorAt(1, QColor(120, 80, 40, 0));
    p.setBrush(edge);
    p.drawRect(QRectF(side ? w - 58 : 40, 18, 18, h - 36));
  }
  for (int top : {4, h - 32}) {
    // For h = 500, the rolls are 28 px bands at y 4 and 468. They cover the sheet's top and bottom
    // edges at 18 and h − 18.
    QLinearGradient roll(0, top, 0, top + 28);
    roll.setColorAt(0, QColor(150, 105, 60));
    roll.setColorAt(0.45, QColor(238, 214, 166));
    roll.setColorAt(1, QColor(120, 80, 40));
    p.setBrush(roll);
    p.setPen(QPen(QColor(100, 66, 34), 1.5));
    p.drawRoundedRect(QRectF(28, top, w - 56, 28), 12, 12);
    // The knobs at either end.
    for (double x : {18.0, double(w - 18)}) {
      // The knobs at x 18 and w − 18 reuse the roll's pen. Each highlight lies 3 px left of and 4
      // px above its knob's centre.
      QRadialGradient knob(QPointF(x - 3, top + 10), 14);
      knob.setColorAt(0, QColor(250, 220, 150));
      knob.setColorAt(1, QColor(110, 60, 20));
      p.setBrush(knob);
      p.drawEllipse(QPointF(x, top + 14), 12, 12);
    }
  }
  return img;
}

// Two green arrows chasing each other round a ring.
QImage RefreshArrows(int size) {
  QImage img = NewImage(size, size);
  QPainter p(&img);
  SetupPainter(p);
  const QColor green(20, 120, 40);
  p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The ring is inset 6 px on each side, which leaves room for the 3.5 px round-capped stroke and
  // for arrowheads reaching 5 px beyond it.
  const QRectF ring = QRectF(0, 0, size, size).adjusted(6, 6, -6, -6);
  // Arcs from 30° to 180° and from 210° to 360° leave two 30° gaps, one just above the right point
  // and one just below the left point.
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(green);
  const QPointF c = ring.center();
  const double rx = ring.width() / 2;
  // At the ring's left point, where the first arc ends, the head points down with its tip 6 px
  // below. At the right point, where the second arc ends, the head points up. For size 36 the ring
  // is 24 px wide, so the heads are centred at x 6 and 30.
  p.drawPolygon(
      QPolygonF{{c.x() - rx - 5, c.y() - 1}, {c.x() - rx + 5, c.y() - 1}, {c.x() - rx, c.y() + 6}});
  p.drawPolygon(
      QPolygonF{{c.x() + rx - 5, c.y() + 1}, {c.x() + rx + 5, c.y() + 1}, {c.x() + rx, c.y() - 6}});
  return img;
}

}  // namespace

void AddWorld(Sink& sink) {
  // The 36 in GRefresh36 is the size passed to RefreshArrows, and 640 by 500 is the scroll's
  // drawing area.
  sink.Png("GWorld64", WorldGlobe());
  sink.Png("GWorldScroll", Scroll(640, 500));
  sink.Png("GRefresh36", RefreshArrows(36));
}

}  // namespace tarnel::art
