// Pictures of the online account: the state star and lamps in red, yellow and green, the account
// picture of the main window's indicator, the small faces of the member lists and the two
// platform pictures of the results page.
#include <cmath>
#include <numbers>

#include "art.h"

namespace tarnel::art {
namespace {

struct StateColour {
  const char* Suffix;
  QColor Colour;
};
const StateColour kStates[] = {
    {"R", QColor(225, 30, 30)}, {"Y", QColor(250, 200, 20)}, {"G", QColor(40, 190, 50)}};

QPainterPath StarPath(QPointF c, double outer, double inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QImage Star(QColor colour) {
  QImage img = NewImage(32, 32);
  QPainter p(&img);
  SetupPainter(p);
  const QPointF c(16, 17);
  // A soft shadow under the star, then the star with a light from the upper left.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawPath(StarPath(c + QPointF(1.2, 1.2), 15, 6.3));
  QRadialGradient g(QPointF(12, 11), 18);
  g.setColorAt(0, colour.lighter(175));
  g.setColorAt(0.55, colour);
  g.setColorAt(1, colour.darker(170));
  p.setBrush(g);
  p.setPen(QPen(colour.darker(230), 1.1));
  p.drawPath(StarPath(c, 14.5, 6));
  // The ridge lines from the centre to the points give it a cut look.
  p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
  for (int i = 0; i < 5; ++i) {
    const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
    p.drawLine(c, QPointF(c.x() + 12 * std::cos(a), c.y() + 12 * std::sin(a)));
  }
  return img;
}

// A glass bulb lit in `colour`, filling a size x size picture.
QImage Lamp(QColor colour, int size) {
  QImage img = NewImage(size, size);
  QPainter p(&img);
  SetupPainter(p);
  const double s = size;
  QRadialGradient g(QPointF(s * 0.38, s * 0.34), s * 0.62);
  g.setColorAt(0, colour.lighter(185));
  g.setColorAt(0.45, colour);
  g.setColorAt(1, colour.darker(210));
  p.setPen(QPen(colour.darker(260), std::max(1.0, s / 16)));
  p.setBrush(g);
  p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
  // The window's reflection.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(QRectF(s * 0.25, s * 0.18, s * 0.28, s * 0.2));
  return img;
}

// A person's head and shoulders, drawn in a box.
void Bust(QPainter& p, const QRectF& box, QColor cloth, QColor skin, QColor hair, bool woman) {
  const double w = box.width(), h = box.height();
  const double x = box.left(), y = box.top();
  QPainterPath shoulders;
  shoulders.moveTo(x + w * 0.08, y + h);
  shoulders.cubicTo(x + w * 0.1, y + h * 0.66, x + w * 0.3, y + h * 0.6, x + w * 0.5, y + h * 0.6);
  shoulders.cubicTo(x + w * 0.7, y + h * 0.6, x + w * 0.9, y + h * 0.66, x + w * 0.92, y + h);
  shoulders.closeSubpath();
  p.setPen(QPen(cloth.darker(170), std::max(0.6, w / 40)));
  p.setBrush(Vertical(box, cloth.lighter(130), cloth.darker(130)));
  p.drawPath(shoulders);
  const QRectF head(x + w * 0.31, y + h * 0.16, w * 0.38, h * 0.42);
  if (woman) {
    // Long hair behind the head.
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    p.drawRoundedRect(QRectF(x + w * 0.25, y + h * 0.12, w * 0.5, h * 0.58), w * 0.2, w * 0.2);
  }
  p.setPen(QPen(skin.darker(160), std::max(0.5, w / 50)));
  p.setBrush(skin);
  p.drawEllipse(head);
  p.setPen(Qt::NoPen);
  p.setBrush(hair);
  QPainterPath top;
  top.moveTo(head.left(), head.center().y() - h * 0.02);
  top.cubicTo(head.left(), head.top() - h * 0.05, head.right(), head.top() - h * 0.05, head.right(),
              head.center().y() - h * 0.02);
  top.cubicTo(head.right() - w * 0.06, head.top() + h * 0.08, head.left() + w * 0.1,
              head.top() + h * 0.06, head.left(), head.center().y() - h * 0.02);
  p.drawPath(top);
}

// The account picture: a member's bust on a round blue badge.
QImage User48() {
  QImage img = NewImage(48, 48);
  QPainter p(&img);
  SetupPainter(p);
  QRadialGradient g(QPointF(18, 14), 34);
  g.setColorAt(0, QColor(150, 200, 255));
  g.setColorAt(1, QColor(20, 70, 160));
  p.setPen(QPen(QColor(10, 40, 100), 1.5));
  p.setBrush(g);
  p.drawEllipse(QRectF(1.5, 1.5, 45, 45));
  p.save();
  QPainterPath clip;
  clip.addEllipse(QRectF(2.5, 2.5, 43, 43));
  p.setClipPath(clip);
  Bust(p, QRectF(6, 6, 36, 40), QColor(235, 235, 245), QColor(250, 214, 180), QColor(90, 55, 25),
       false);
  p.restore();
  return img;
}

// A small face of a member list: round, with short hair for a man and long hair for a woman.
QImage Face(bool woman) {
  QImage img = NewImage(16, 16);
  QPainter p(&img);
  SetupPainter(p);
  const QColor hair = woman ? QColor(170, 90, 30) : QColor(70, 45, 20);
  p.setPen(Qt::NoPen);
  if (woman) {
    p.setBrush(hair);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 14), 5, 5);
  }
  p.setPen(QPen(QColor(150, 100, 70), 0.8));
  p.setBrush(QColor(252, 218, 185));
  p.drawEllipse(QRectF(3, 3, 10, 11.5));
  p.setPen(Qt::NoPen);
  p.setBrush(hair);
  QPainterPath top;
  top.moveTo(3, 7.5);
  top.cubicTo(3, 1.2, 13, 1.2, 13, 7.5);
  top.cubicTo(11.5, 4.8, 5, 4.6, 3, 7.5);
  p.drawPath(top);
  p.setBrush(QColor(40, 40, 80));
  p.drawEllipse(QPointF(6.3, 8.6), 0.9, 0.9);
  p.drawEllipse(QPointF(9.7, 8.6), 0.9, 0.9);
  p.setPen(QPen(woman ? QColor(210, 40, 70) : QColor(150, 60, 50), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(6.2, 9.4, 3.6, 2.6), 200 * 16, 140 * 16);
  return img;
}

// The desktop edition: a monitor showing a window with a title bar.
QImage Desktop() {
  QImage img = NewImage(48, 48);
  QPainter p(&img);
  SetupPainter(p);
  p.setPen(QPen(QColor(40, 40, 50), 1.2));
  p.setBrush(Vertical(QRectF(16, 34, 16, 10), QColor(150, 150, 160), QColor(80, 80, 90)));
  QPolygonF stand;
  stand << QPointF(20, 34) << QPointF(28, 34) << QPointF(31, 42) << QPointF(17, 42);
  p.drawPolygon(stand);
  p.drawRoundedRect(QRectF(11, 41.5, 26, 3.5), 1.5, 1.5);
  p.setBrush(QColor(45, 45, 55));
  p.drawRoundedRect(QRectF(3, 5, 42, 30), 3, 3);
  p.setBrush(Vertical(QRectF(6, 8, 36, 24), QColor(90, 170, 240), QColor(20, 90, 190)));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(6, 8, 36, 24));
  // A window on the screen.
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(12, 12, 24, 16));
  p.setBrush(QColor(30, 60, 140));
  p.drawRect(QRectF(12, 12, 24, 4));
  p.setBrush(QColor(230, 60, 50));
  p.drawRect(QRectF(32.5, 12.8, 2.6, 2.4));
  p.setBrush(QColor(180, 190, 210));
  for (int i = 0; i < 3; ++i)
    p.drawRect(QRectF(14, 18.5 + 3 * i, 14 - 3 * i, 1.4));
  return img;
}

// The phone edition: a smartphone with a green screen and a card fan on it.
QImage Phone() {
  QImage img = NewImage(48, 48);
  QPainter p(&img);
  SetupPainter(p);
  p.setPen(QPen(QColor(30, 30, 35), 1.2));
  p.setBrush(Vertical(QRectF(12, 2, 24, 44), QColor(80, 80, 90), QColor(25, 25, 30)));
  p.drawRoundedRect(QRectF(12, 2, 24, 44), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(QRectF(14.5, 7, 19, 32), QColor(140, 220, 90), QColor(40, 140, 50)));
  p.drawRect(QRectF(14.5, 7, 19, 32));
  p.setBrush(QColor(120, 120, 130));
  p.drawRoundedRect(QRectF(21, 4, 6, 1.4), 0.7, 0.7);
  p.drawEllipse(QPointF(24, 42.5), 1.8, 1.8);
  // Three cards fanned on the screen.
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(24, 31);
    p.rotate(-20 + 20 * i);
    p.setPen(QPen(QColor(60, 60, 60), 0.6));
    p.setBrush(QColor(255, 255, 250));
    p.drawRoundedRect(QRectF(-4, -16, 8, 11), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColour(i == 1 ? kSpades : kHearts));
    p.drawPath(SuitPath(i == 1 ? kSpades : kHearts, QRectF(-2.2, -13.5, 4.4, 4.4)));
    p.restore();
  }
  return img;
}

}  // namespace

void AddAccount(Sink& sink) {
  for (const StateColour& s : kStates) {
    sink.Png(std::string("AccStar") + s.Suffix, Star(s.Colour));
    sink.Png(std::string("AccLamp") + s.Suffix, Lamp(s.Colour, 12));
    // The window's icon and the lamp the main window's indicator draws over the account picture.
    sink.Png(std::string("AccIcon") + s.Suffix, Lamp(s.Colour, 32));
  }
  sink.Png("Account48", User48());
  sink.Png("AccFaceM", Face(false));
  sink.Png("AccFaceW", Face(true));
  sink.Png("Windows", Desktop());
  sink.Png("Android", Phone());
}

}  // namespace tarnel::art
