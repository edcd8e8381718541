// The web music's three buttons (61 x 61): play, pause, next and the volume button with its
// minus on the left half and plus on the right, on glossy round keys.
#include "art.h"

namespace tarnel::art {
namespace {

constexpr int kSize = 61;

// Paints in layers, each over the last: a soft shadow disc offset one pixel down and right (centre
// 31,33, radius 30, fading out past 0.8 of its radius), then the body disc at the picture's centre
// (30,30, radius 27) shaded light at top to dark at bottom, then an elliptic gloss over the upper
// half.
QImage Key(QColor tone) {
  QImage img = NewImage(kSize, kSize);
  QPainter p(&img);
  SetupPainter(p);
  QRadialGradient shadow(QPointF(31, 33), 30);
  shadow.setColorAt(0.8, QColor(0, 0, 0, 90));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawEllipse(QPointF(31, 33), 30, 30);
  QLinearGradient body(0, 3, 0, 57);
  body.setColorAt(0, tone.lighter(160));
  body.setColorAt(0.5, tone);
  body.setColorAt(1, tone.darker(180));
  p.setPen(QPen(tone.darker(260), 1.5));
  p.setBrush(body);
  p.drawEllipse(QPointF(30, 30), 27, 27);
  QLinearGradient gloss(0, 5, 0, 30);
  gloss.setColorAt(0, QColor(255, 255, 255, 170));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawEllipse(QRectF(11, 6, 38, 24));
  return img;
}

// Every glyph is drawn as a white fill with a translucent dark outline, so it reads on any key
// colour.
void Glyph(QPainter& p, const QPainterPath& path) {
  p.setPen(QPen(QColor(0, 0, 0, 110), 1.5));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(path);
}

QImage Play() {
  QImage img = Key(QColor(40, 150, 60));
  QPainter p(&img);
  SetupPainter(p);
  QPainterPath tri;
  // The triangle spans x 23 to 43 with its tip at y = 30, the key's centre height.
  tri.moveTo(23, 17);
  tri.lineTo(43, 30);
  tri.lineTo(23, 43);
  tri.closeSubpath();
  Glyph(p, tri);
  return img;
}

QImage Pause() {
  QImage img = Key(QColor(200, 130, 20));
  QPainter p(&img);
  SetupPainter(p);
  QPainterPath bars;
  bars.addRoundedRect(QRectF(20, 17, 8, 26), 2, 2);
  bars.addRoundedRect(QRectF(33, 17, 8, 26), 2, 2);
  Glyph(p, bars);
  return img;
}

QImage Next() {
  QImage img = Key(QColor(40, 90, 170));
  QPainter p(&img);
  SetupPainter(p);
  QPainterPath glyph;
  // Each triangle is 13 wide, so the second starts at x = 29, where the first one's tip is; the
  // bar follows at x 42 to 46.
  for (double x : {16.0, 29.0}) {
    glyph.moveTo(x, 19);
    glyph.lineTo(x + 13, 30);
    glyph.lineTo(x, 41);
    glyph.closeSubpath();
  }
  glyph.addRect(QRectF(42, 19, 4, 22));
  Glyph(p, glyph);
  return img;
}

QImage Volume() {
  QImage img = Key(QColor(120, 60, 150));
  QPainter p(&img);
  SetupPainter(p);
  // Minus where a click lowers the volume (x up to 25), plus where it raises it (x from 35).
  QPainterPath minus, plus;
  minus.addRoundedRect(QRectF(10, 25, 12, 5), 1.5, 1.5);
  plus.addRoundedRect(QRectF(37, 25, 14, 5), 1.5, 1.5);
  plus.addRoundedRect(QRectF(41.5, 20.5, 5, 14), 1.5, 1.5);
  // Winding fill plus simplified() merge the two overlapping bars into one outline, so the pen
  // strokes no crossing lines inside the plus.
  plus.setFillRule(Qt::WindingFill);
  Glyph(p, minus);
  Glyph(p, plus.simplified());
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  // A faint divider at x = 30 marks the boundary between the two click halves.
  p.drawLine(QPointF(30, 14), QPointF(30, 42));
  return img;
}

}  // namespace

void AddMusicPlayer(Sink& sink) {
  sink.Png("GMusicPlay", Play());
  sink.Png("GMusicPause", Pause());
  sink.Png("GMusicNext", Next());
  sink.Png("GMusicVolume", Volume());
}

}  // namespace tarnel::art
