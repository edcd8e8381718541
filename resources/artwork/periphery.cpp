// Pictures of the main window's surroundings: the menu's lamps and the title's runners, the news
// and chat indicators, the radio panel, the tournament server state, the "new" mark and the bar
// under short notices.
#include <cmath>

#include "art.h"

namespace tarnel::art {
namespace {

QImage Lamp(QColor colour, bool lit) {
  QImage img = NewImage(20, 30);
  QPainter p(&img);
  SetupPainter(p);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Vertical(QRectF(6, 22, 8, 7), QColor(200, 200, 200), QColor(90, 90, 90)));
  p.drawRect(QRectF(6, 22, 8, 7));
  QRadialGradient g(QPointF(8, 9), 12);
  g.setColorAt(0, lit ? QColor(255, 255, 240) : colour.darker(200));
  g.setColorAt(0.5, lit ? colour.lighter(130) : colour.darker(260));
  g.setColorAt(1, lit ? colour : colour.darker(320));
  p.setBrush(g);
  p.drawEllipse(QRectF(2.5, 1.5, 15, 21));
  return img;
}

QImage Strip(const std::vector<QImage>& images) {
  int w = 0, h = 0;
  for (const auto& i : images) {
    w += i.width();
    h = std::max(h, i.height());
  }
  QImage strip = NewImage(w, h);
  QPainter p(&strip);
  int x = 0;
  for (const auto& i : images) {
    p.drawImage(x, 0, i);
    x += i.width();
  }
  return strip;
}

QImage Runner(int suit) {
  QImage img = NewImage(24, 24);
  QPainter p(&img);
  SetupPainter(p);
  QRadialGradient g(QPointF(9, 9), 16);
  g.setColorAt(0, QColor(255, 245, 200));
  g.setColorAt(1, QColor(210, 160, 40));
  p.setPen(QPen(QColor(120, 80, 10), 1));
  p.setBrush(g);
  p.drawEllipse(QRectF(1, 1, 22, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(SuitColour(suit));
  p.drawPath(SuitPath(suit, QRectF(6, 5.5, 12, 13)));
  return img;
}

// A beacon on a round steel plate, twelve frames of one turn: its lamp's mirror sweeps a beam
// round the plate and the dome flares each time the beam faces the player. The plate keeps the
// glow inside one opaque disc, so the animation's one-bit transparency leaves no ragged halo.
std::vector<QImage> Siren(QColor colour) {
  constexpr int kFrames = 12;
  constexpr double kSize = 48;
  const QPointF centre(24, 24);
  const QPointF lamp(24, 25);
  std::vector<QImage> frames;
  for (int f = 0; f < kFrames; ++f) {
    const double turn = 2 * M_PI * f / kFrames;
    // 1 when the mirror faces the player, 0 when it faces the wall.
    const double facing = 0.5 + 0.5 * std::cos(turn);
    QImage img = NewImage(kSize, kSize);
    QPainter p(&img);
    SetupPainter(p);
    QPainterPath disc;
    disc.addEllipse(centre, 23.5, 23.5);

    // The plate: brushed steel round a dark well.
    QRadialGradient plate(centre - QPointF(6, 8), 34);
    plate.setColorAt(0, QColor(120, 126, 138));
    plate.setColorAt(0.6, QColor(58, 62, 72));
    plate.setColorAt(1, QColor(24, 26, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    p.drawPath(disc);
    QRadialGradient well(centre, 20);
    well.setColorAt(0, colour.darker(420));
    well.setColorAt(1, QColor(10, 10, 14));
    p.setBrush(well);
    p.drawEllipse(centre, 20, 20);

    p.save();
    p.setClipPath(disc);
    // The beam: a cone of light from the lamp, the way the mirror points.
    QConicalGradient beam(lamp, -turn * 180 / M_PI + 90);
    QColor hot = colour.lighter(150);
    hot.setAlpha(230);
    QColor clear = colour;
    clear.setAlpha(0);
    beam.setColorAt(0, hot);
    beam.setColorAt(0.09, clear);
    beam.setColorAt(0.91, clear);
    beam.setColorAt(1, hot);
    p.setBrush(beam);
    p.drawEllipse(centre, 20, 20);
    // The glow round the dome swells as the beam comes round.
    QRadialGradient glow(lamp, 10 + 10 * facing);
    QColor halo = colour.lighter(130);
    halo.setAlpha(static_cast<int>(90 + 150 * facing));
    glow.setColorAt(0, halo);
    glow.setColorAt(1, clear);
    p.setBrush(glow);
    p.drawEllipse(lamp, 20, 20);
    p.restore();

    // The rim, lit from the top left.
    QLinearGradient rim(0, 0, kSize, kSize);
    rim.setColorAt(0, QColor(230, 234, 240));
    rim.setColorAt(0.5, QColor(110, 114, 124));
    rim.setColorAt(1, QColor(40, 42, 48));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 2.2));
    p.drawEllipse(centre, 22.3, 22.3);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawEllipse(centre, 20.2, 20.2);

    // The base: a chrome collar under the dome.
    const QRectF base(13, 31, 22, 7);
    p.setPen(QPen(QColor(20, 20, 26), 0.8));
    QLinearGradient chrome(0, base.top(), 0, base.bottom());
    chrome.setColorAt(0, QColor(245, 246, 250));
    chrome.setColorAt(0.45, QColor(150, 154, 164));
    chrome.setColorAt(1, QColor(60, 62, 70));
    p.setBrush(chrome);
    p.drawRoundedRect(base, 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
    p.drawLine(QPointF(15, 32.5), QPointF(33, 32.5));

    // The dome: coloured glass, brighter while the mirror faces out, with the mirror's bright
    // band sliding across it as it turns.
    QPainterPath dome;
    dome.moveTo(14.5, 31);
    dome.lineTo(14.5, 22);
    dome.cubicTo(14.5, 12.5, 33.5, 12.5, 33.5, 22);
    dome.lineTo(33.5, 31);
    dome.closeSubpath();
    QLinearGradient glass(14.5, 0, 33.5, 0);
    glass.setColorAt(0, colour.darker(170));
    glass.setColorAt(0.5, colour.lighter(static_cast<int>(100 + 60 * facing)));
    glass.setColorAt(1, colour.darker(190));
    p.setPen(QPen(colour.darker(260), 0.9));
    p.setBrush(glass);
    p.drawPath(dome);
    p.save();
    p.setClipPath(dome);
    const double bandX = 24 + 8 * std::sin(turn);
    QLinearGradient band(bandX - 5, 0, bandX + 5, 0);
    QColor white(255, 255, 240, static_cast<int>(60 + 180 * facing));
    QColor none(255, 255, 240, 0);
    band.setColorAt(0, none);
    band.setColorAt(0.5, white);
    band.setColorAt(1, none);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(14, 12, 20, 20));
    // Ribs of the glass and its shine.
    p.setPen(QPen(QColor(0, 0, 0, 45), 0.8));
    for (double x : {19.0, 24.0, 29.0})
      p.drawLine(QPointF(x, 15), QPointF(x, 31));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(17, 16, 4, 8));
    p.restore();
    frames.push_back(img);
  }
  return frames;
}

// A wall shelf, 220 x 125: a plank of warm oak seen a little from above, on two carved brackets,
// with its shadow on the wall. The pictures put on it stand on the plank's top at y = 100.
QImage Shelf() {
  QImage img = NewImage(220, 125);
  QPainter p(&img);
  SetupPainter(p);
  // The shadow the plank and brackets throw on the wall.
  QLinearGradient shadow(0, 108, 0, 125);
  shadow.setColorAt(0, QColor(0, 0, 0, 110));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawRoundedRect(QRectF(8, 110, 204, 15), 6, 6);

  // Brackets: a quarter curve cut out of a wooden triangle.
  for (double x : {34.0, 186.0}) {
    QPainterPath bracket;
    bracket.moveTo(x - 6, 112);
    bracket.lineTo(x + 6, 112);
    bracket.lineTo(x + 6, 125);
    bracket.cubicTo(x + 2, 121, x - 1, 117, x - 6, 115.5);
    bracket.closeSubpath();
    p.setPen(QPen(QColor(60, 32, 12), 0.9));
    p.setBrush(Vertical(QRectF(x - 6, 112, 12, 13), QColor(150, 92, 44), QColor(92, 52, 20)));
    p.drawPath(bracket);
    p.setBrush(QColor(40, 30, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x + 2.5, 115), 0.9, 0.9);
  }

  // The plank's top face, seen from above: lighter, narrowing to the back.
  QPainterPath top;
  top.moveTo(8, 100);
  top.lineTo(212, 100);
  top.lineTo(217, 104);
  top.lineTo(3, 104);
  top.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(QRectF(3, 100, 214, 4), QColor(222, 176, 118), QColor(196, 146, 86)));
  p.drawPath(top);

  // The front face with its grain.
  const QRectF front(3, 104, 214, 10);
  QLinearGradient wood(0, front.top(), 0, front.bottom());
  wood.setColorAt(0, QColor(184, 124, 64));
  wood.setColorAt(0.5, QColor(158, 100, 48));
  wood.setColorAt(1, QColor(116, 70, 30));
  p.setPen(QPen(QColor(70, 38, 14), 1));
  p.setBrush(wood);
  p.drawRoundedRect(front, 2.5, 2.5);
  p.save();
  p.setClipRect(front.adjusted(1, 1, -1, -1));
  for (int i = 0; i < 5; ++i) {
    QPainterPath grain;
    const double y = front.top() + 2 + i * 1.8;
    grain.moveTo(front.left(), y);
    for (double x = front.left(); x < front.right(); x += 24)
      grain.cubicTo(x + 8, y - 1.2 + (i % 2) * 2.4, x + 16, y + 1.2 - (i % 2) * 2.4, x + 24, y);
    p.setPen(QPen(QColor(90, 52, 20, 70 + 20 * (i % 2)), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(grain);
  }
  // A knot in the grain.
  p.setPen(QPen(QColor(90, 50, 18, 150), 0.8));
  p.drawEllipse(QPointF(132, 109), 3.5, 1.6);
  p.drawEllipse(QPointF(132, 109), 1.6, 0.7);
  p.restore();
  // The edge where top and front meet catches the light.
  p.setPen(QPen(QColor(250, 214, 160, 200), 0.9));
  p.drawLine(QPointF(5, 104.3), QPointF(215, 104.3));
  return img;
}

// A folded newspaper at 72 x 72: a masthead, a headline, a photograph and columns of text, the
// page a little turned, with a second sheet behind it.
QImage Newspaper() {
  QImage img = NewImage(72, 72);
  QPainter p(&img);
  SetupPainter(p);
  // Its shadow where it stands.
  QRadialGradient foot(QPointF(36, 69), 30);
  foot.setColorAt(0, QColor(0, 0, 0, 90));
  foot.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(foot);
  p.drawEllipse(QPointF(36, 69), 30, 4);

  p.save();
  p.translate(37, 37);
  p.rotate(-7);
  // The sheet behind.
  p.setPen(QPen(QColor(120, 116, 104), 0.8));
  p.setBrush(QColor(226, 222, 208));
  p.drawRect(QRectF(-24, -30, 52, 62));
  // The front page.
  const QRectF page(-28, -31, 52, 62);
  p.setBrush(Vertical(page, QColor(252, 250, 242), QColor(232, 228, 214)));
  p.setPen(QPen(QColor(100, 96, 86), 0.9));
  p.drawRect(page);
  // Masthead in black letter with rules above and below.
  p.setPen(QPen(QColor(30, 30, 30), 0.8));
  p.drawLine(QPointF(-25, -27.5), QPointF(21, -27.5));
  p.setFont(Font("DejaVu Serif", 10.5, true));
  p.setPen(QColor(20, 20, 24));
  p.drawText(QRectF(-26, -28, 48, 12), Qt::AlignCenter, "NEWS");
  p.setPen(QPen(QColor(30, 30, 30), 1.4));
  p.drawLine(QPointF(-25, -15.5), QPointF(21, -15.5));
  // Headline.
  p.setPen(QPen(QColor(40, 40, 44), 2.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(-25, -11.5), QPointF(15, -11.5));
  p.drawLine(QPointF(-25, -7.5), QPointF(4, -7.5));
  // The photograph: sky, sun and hills.
  const QRectF photo(-2, -4, 23, 17);
  p.setPen(QPen(QColor(60, 60, 60), 0.6));
  p.setBrush(Vertical(photo, QColor(110, 170, 230), QColor(200, 225, 245)));
  p.drawRect(photo);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 70));
  p.drawEllipse(QPointF(15, 0), 2.6, 2.6);
  QPainterPath hills;
  hills.moveTo(photo.left(), photo.bottom());
  hills.cubicTo(2, 4, 8, 3, 12, 8);
  hills.cubicTo(15, 5, 19, 6, photo.right(), 7);
  hills.lineTo(photo.bottomRight());
  hills.closeSubpath();
  p.setBrush(QColor(70, 140, 70));
  p.drawPath(hills);
  // Columns of text.
  p.setPen(QPen(QColor(130, 130, 130), 1.1, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 6; ++i) {
    const double y = -3 + i * 3.3;
    p.drawLine(QPointF(-25, y), QPointF(i == 5 ? -12 : -5, y));
  }
  for (int i = 0; i < 4; ++i) {
    const double y = 17 + i * 3.3;
    p.drawLine(QPointF(-25, y), QPointF(-3, y));
    p.drawLine(QPointF(0, y), QPointF(i == 3 ? 12 : 21, y));
  }
  // The fold.
  QLinearGradient fold(page.left(), 0, page.left() + 6, 0);
  fold.setColorAt(0, QColor(0, 0, 0, 50));
  fold.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(fold);
  p.drawRect(QRectF(page.left(), page.top(), 6, page.height()));
  p.restore();
  return img;
}

// Two speech bubbles at 72 x 72: a blue one with lines of a message and an orange answer with
// three dots, glossy, with a soft shadow.
QImage ChatBubbles() {
  QImage img = NewImage(72, 72);
  QPainter p(&img);
  SetupPainter(p);
  auto bubble = [&](QRectF r, QColor c, bool tailLeft) {
    QPainterPath b;
    b.setFillRule(Qt::WindingFill);
    b.addRoundedRect(r, r.height() / 2.4, r.height() / 2.4);
    const double x = tailLeft ? r.left() + 11 : r.right() - 11;
    QPainterPath tail;
    tail.moveTo(x - 6, r.bottom() - 3);
    tail.quadTo(x + (tailLeft ? -2 : 2), r.bottom() + 6, x + (tailLeft ? -9 : 9), r.bottom() + 9);
    tail.quadTo(x + (tailLeft ? 2 : -2), r.bottom() + 5, x + 6, r.bottom() - 3);
    tail.closeSubpath();
    b = b.united(tail);
    // Shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(b.translated(1.5, 2));
    QLinearGradient fill(0, r.top(), 0, r.bottom());
    fill.setColorAt(0, c.lighter(150));
    fill.setColorAt(0.5, c);
    fill.setColorAt(1, c.darker(125));
    p.setPen(QPen(c.darker(190), 1.1));
    p.setBrush(fill);
    p.drawPath(b);
    // Gloss over the upper half.
    p.save();
    p.setClipPath(b);
    QLinearGradient gloss(0, r.top(), 0, r.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(r.adjusted(3, 1.5, -3, -r.height() / 2), 8, 8);
    p.restore();
  };
  const QRectF ask(3, 5, 48, 30);
  bubble(ask, QColor(40, 120, 215), true);
  p.setPen(QPen(QColor(255, 255, 255, 235), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11, 15), QPointF(42, 15));
  p.drawLine(QPointF(11, 21), QPointF(36, 21));
  p.drawLine(QPointF(11, 27), QPointF(28, 27));
  const QRectF answer(23, 31, 46, 28);
  bubble(answer, QColor(245, 140, 30), false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 240));
  for (int i = 0; i < 3; ++i)
    p.drawEllipse(QPointF(35 + i * 11, 45.5), 3, 3);
  return img;
}

QImage Radio() {
  QImage img = NewImage(96, 72);
  QPainter p(&img);
  SetupPainter(p);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.drawLine(QPointF(66, 22), QPointF(84, 2));
  QRectF body(4, 20, 88, 50);
  p.setPen(QPen(QColor(60, 30, 10), 1.2));
  p.setBrush(Vertical(body, QColor(170, 100, 50), QColor(100, 55, 20)));
  p.drawRoundedRect(body, 8, 8);
  QRectF grille(10, 27, 40, 36);
  p.setBrush(QColor(235, 225, 200));
  p.drawRoundedRect(grille, 5, 5);
  p.setPen(QPen(QColor(120, 100, 70), 1));
  for (int i = 0; i < 6; ++i)
    p.drawLine(QPointF(13, 31 + i * 5.5), QPointF(47, 31 + i * 5.5));
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(250, 230, 150));
  p.drawRect(QRectF(56, 28, 30, 12));
  p.setBrush(QColor(60, 60, 60));
  p.drawEllipse(QPointF(63, 54), 6, 6);
  p.drawEllipse(QPointF(80, 54), 6, 6);
  return img;
}

QImage StateLamp(QColor colour) {
  QImage img = NewImage(24, 24);
  QPainter p(&img);
  SetupPainter(p);
  QRadialGradient g(QPointF(9, 9), 14);
  g.setColorAt(0, colour.lighter(190));
  g.setColorAt(1, colour.darker(130));
  p.setPen(QPen(QColor(40, 40, 40), 1.2));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  return img;
}

QImage Server(bool on) {
  QImage img = NewImage(32, 32);
  QPainter p(&img);
  SetupPainter(p);
  for (int i = 0; i < 3; ++i) {
    QRectF unit(4, 3 + i * 9, 24, 8);
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(Vertical(unit, QColor(150, 155, 170), QColor(90, 95, 110)));
    p.drawRoundedRect(unit, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(40, 230, 70) : QColor(230, 40, 40));
    p.drawEllipse(QPointF(23, 7 + i * 9), 2, 2);
  }
  return img;
}

QImage NewMark() {
  QImage img = NewImage(30, 14);
  QPainter p(&img);
  SetupPainter(p);
  p.setPen(QPen(QColor(120, 0, 0), 1));
  p.setBrush(Vertical(QRectF(0, 0, 30, 14), QColor(255, 80, 60), QColor(200, 0, 0)));
  p.drawRoundedRect(QRectF(0.5, 0.5, 29, 13), 4, 4);
  p.setFont(Font("Liberation Sans", 10, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 30, 14), Qt::AlignCenter, "NEW");
  return img;
}

// A side panel of the main menu (100 x 200): a lamp bar on top, a framed column with two suits
// and a fanned pair of cards below; the lamps are drawn over it by the menu.
QImage SidePanel(int suitA, int suitB) {
  QImage img = NewImage(100, 200);
  QPainter p(&img);
  SetupPainter(p);
  const QRectF bar(6, 6, 88, 44);
  p.setPen(QPen(QColor(90, 50, 10), 1.5));
  p.setBrush(Vertical(bar, QColor(120, 70, 25), QColor(60, 30, 8)));
  p.drawRoundedRect(bar, 12, 12);
  const QRectF column(14, 56, 72, 138);
  p.setBrush(Vertical(column, QColor(255, 236, 180), QColor(215, 175, 95)));
  p.setPen(QPen(QColor(120, 70, 20), 2));
  p.drawRoundedRect(column, 8, 8);
  p.setPen(QPen(QColor(160, 110, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(column.adjusted(5, 5, -5, -5), 5, 5);
  for (int i = 0; i < 2; ++i) {
    const int suit = i == 0 ? suitA : suitB;
    p.setPen(QPen(SuitColour(suit).darker(150), 1));
    p.setBrush(SuitColour(suit));
    p.drawPath(SuitPath(suit, QRectF(32, 72 + i * 62, 36, 40)));
  }
  return img;
}

// A pale golden bar with a framed edge, for a short notice in red (drawn twice the size it is
// shown at, so it stays smooth when shrunk).
QImage NoticeBar() {
  QImage img = NewImage(350, 80);
  QPainter p(&img);
  SetupPainter(p);
  const QRectF outer(1.5, 1.5, 347, 77);
  p.setPen(QPen(QColor(120, 80, 20), 3));
  p.setBrush(Vertical(outer, QColor(255, 246, 205), QColor(236, 204, 120)));
  p.drawRoundedRect(outer, 16, 16);
  p.setPen(QPen(QColor(190, 140, 50), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(outer.adjusted(7, 7, -7, -7), 11, 11);
  return img;
}

}  // namespace

void AddPeriphery(Sink& sink) {
  sink.Png("PngMenu1", SidePanel(kHearts, kClubs));
  sink.Png("PngMenu2", SidePanel(kDiamonds, kSpades));
  // Side-panel lamps of the main menu (one 20 x 30 image per state: off, red, green, yellow).
  sink.Png("MenuLamps", Strip({Lamp(QColor(200, 40, 40), false), Lamp(QColor(230, 30, 30), true),
                               Lamp(QColor(40, 210, 70), true), Lamp(QColor(250, 210, 30), true)}));
  // The four pictures that run round the title screen (24 x 24 each).
  sink.Png("TitleList",
           Strip({Runner(kHearts), Runner(kDiamonds), Runner(kClubs), Runner(kSpades)}));
  sink.Gif("GSirenaB", Siren(QColor(40, 120, 255)), 80);
  sink.Gif("GSirenaR", Siren(QColor(240, 30, 30)), 80);
  sink.Png("GPolkaNw", Shelf());
  sink.Png("GNews072", Newspaper());
  sink.Png("GChat072", ChatBubbles());
  sink.Png("GRadioA", Radio());
  sink.Png("GRadioB", StateLamp(QColor(110, 120, 150)));
  sink.Png("GRadioR", StateLamp(QColor(220, 30, 30)));
  sink.Png("GRadioG", StateLamp(QColor(30, 200, 60)));
  sink.Png("GTourOn", Server(true));
  sink.Png("GTourOff", Server(false));
  sink.Png("GNew", NewMark());
  sink.Png("AdvBar3", NoticeBar());
}

}  // namespace tarnel::art
