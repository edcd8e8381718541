// Animated pictures: the main menu's two card tricks, the club badges, the verdict scenes,
// the top-ten banner and the options dialog's gear.
#include <array>
#include <cmath>
#include <functional>

#include "art.h"

namespace tarnel::art {
namespace {

using Painter = std::function<void(QPainter&, int frame, int frames)>;

// Each frame is drawn on a new w x h picture with its own painter, and the painter is given the
// frame index and the frame count, so the drawing functions below work out their phase as frame /
// frames rather than from any state kept between frames.
std::vector<QImage> Frames(int w, int h, int count, const Painter& draw) {
  std::vector<QImage> out;
  for (int i = 0; i < count; ++i) {
    QImage img = NewImage(w, h);
    QPainter p(&img);
    SetupPainter(p);
    draw(p, i, count);
    out.push_back(img);
  }
  return out;
}

// A card turning about its upright axis: back first, then the face.
void TurningCard(QPainter& p, QPointF centre, double w, double h, double angle, int rank, int suit,
                 int back) {
  // The sign of cos(angle) picks the side and its size gives the width. For angles below π/2 or
  // above 3π/2 the back is shown, and between them the face. At π/3 the card is drawn at half its
  // width.
  double c = std::cos(angle);
  p.save();
  p.translate(centre);
  // The 0.08 floor keeps a thin sliver visible when the card is edge-on (cos near 0) instead of
  // squeezing it to nothing.
  p.scale(std::max(0.08, std::abs(c)), 1);
  QRectF box(-w / 2, -h / 2, w, h);
  if (c > 0) {
    DrawBack(p, box, back, false);
  } else {
    DrawFace(p, box, rank, suit, false);
  }
  p.restore();
}

void MenuTrickOne(QPainter& p, int frame, int frames) {
  // A fan of backs behind, and in front one card turning to show each ace in turn.
  for (int i = 0; i < 5; ++i) {
    p.save();
    // All five backs pivot about the same point below the frame, at angles -16, -8, 0, 8 and 16
    // degrees. Their rectangle lies 104 to 170 above the pivot, so each rotation swings the card
    // about its bottom.
    p.translate(80, 200);
    // Spread so the outer cards' far corners stay inside the 160-wide frame.
    p.rotate(-16 + i * 8);
    DrawBack(p, QRectF(-24, -170, 48, 66), 1 + i, false);
    p.restore();
  }
  // The animation is split into four equal blocks, one per suit, and each block makes one full
  // turn. With 48 frames each block is 12 frames long, so frame 18 gives suit 1 and angle π, which
  // shows the face straight on.
  int perTurn = frames / 4;
  int suit = frame / perTurn;
  double angle = double(frame % perTurn) / perTurn * 2 * M_PI;
  // Rank 8 is the ninth entry of the default IndexText, "A". Back 6 is different from the backs 1
  // to 5 used in the fan.
  TurningCard(p, QPointF(80, 136), 68, 92, angle, 8, suit, 6);
}

void MenuTrickTwo(QPainter& p, int frame, int frames) {
  // Cards dealt one by one into a fan; the fan then closes and starts again.
  const std::array<std::pair<int, int>, 6> hand = {
      {{8, 0}, {7, 3}, {6, 1}, {5, 2}, {4, 0}, {3, 3}}};
  // One more card is dealt every three frames, up to six. Frames 0 to 2 show one card and frame 15
  // onward shows all six.
  int shown = std::min<int>(6, frame / 3 + 1);
  // From frame 24 on, close grows from 0 toward 1. With 32 frames the last frame gives 7/8, so the
  // fan narrows but never closes completely.
  double close = frame >= 24 ? (frame - 24) / double(frames - 24) : 0;
  for (int i = 0; i < shown; ++i) {
    // Before closing starts, the six cards sit at -18, -10.8, -3.6, 3.6, 10.8 and 18 degrees.
    double spread = (-18 + i * 7.2) * (1 - close);
    p.save();
    p.translate(80, 215);
    p.rotate(spread);
    // During dealing (frames below 18) the newest card drops into place: over each three-frame
    // step it is raised by 20, then 10, then 0 pixels.
    double lift = i == shown - 1 && frame < 18 ? (2 - frame % 3) * 10 : 0;
    DrawFace(p, QRectF(-28, -135 - lift, 56, 76), hand[i].first, hand[i].second, false);
    p.restore();
  }
}

// The badge makes one full spin about its upright axis over the whole animation. `kind` indexes
// the seven colours, so it must be 0 to 6. Kinds 1, 5 and 6 get emblems and the others get suits.
void ClubBadge(QPainter& p, int frame, int frames, int kind, QSize size) {
  double w = size.width(), h = size.height();
  double angle = 2 * M_PI * frame / frames;
  double sx = std::cos(angle);
  const std::array<QColor, 7> colours = {
      QColor(220, 170, 30), QColor(40, 110, 210), QColor(200, 30, 50), QColor(230, 120, 20),
      QColor(30, 140, 70),  QColor(150, 60, 190), QColor(20, 150, 170)};
  QColor c = colours[kind];
  p.save();
  p.translate(w / 2, h / 2);
  p.scale(std::max(0.06, std::abs(sx)), 1);
  // On the 80 x 80 badge the radius is 33.6.
  double r = std::min(w, h) * 0.42;
  QRadialGradient g(QPointF(-r * 0.3, -r * 0.3), r * 1.5);
  g.setColorAt(0, c.lighter(170));
  g.setColorAt(1, c.darker(140));
  p.setPen(QPen(c.darker(220), 2));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), r, r);
  p.setPen(QPen(QColor(255, 240, 200), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), r * 0.82, r * 0.82);
  double s = r * 0.9;
  p.setPen(QPen(QColor(40, 20, 10), 1.2));
  p.setBrush(QColor(255, 250, 235));
  if (kind == 1) {  // rated online play: a globe
    p.drawEllipse(QPointF(0, 0), s * 0.6, s * 0.6);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), s * 0.25, s * 0.6);
    p.drawLine(QPointF(-s * 0.6, 0), QPointF(s * 0.6, 0));
  } else if (kind == 5) {  // the local club: a house
    QPolygonF house;
    house << QPointF(-s * 0.5, -s * 0.05) << QPointF(0, -s * 0.55) << QPointF(s * 0.5, -s * 0.05)
          << QPointF(s * 0.38, -s * 0.05) << QPointF(s * 0.38, s * 0.5)
          << QPointF(-s * 0.38, s * 0.5) << QPointF(-s * 0.38, -s * 0.05);
    p.drawPolygon(house);
    p.setBrush(c.darker(150));
    p.drawRect(QRectF(-s * 0.1, s * 0.15, s * 0.2, s * 0.35));
  } else if (kind == 6) {  // the network club: two screens joined
    p.drawRect(QRectF(-s * 0.62, -s * 0.35, s * 0.5, s * 0.38));
    p.drawRect(QRectF(s * 0.12, -s * 0.05, s * 0.5, s * 0.38));
    p.setPen(QPen(QColor(255, 250, 235), 2, Qt::DashLine));
    p.drawLine(QPointF(-s * 0.12, -s * 0.1), QPointF(s * 0.12, s * 0.14));
  } else {
    // Kind 0 gives spades, 2 gives hearts, 3 gives diamonds and 4 gives clubs.
    int suit = kind == 0 ? kSpades : kind == 2 ? kHearts : kind == 3 ? kDiamonds : kClubs;
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColour(suit));
    // While the reverse side faces out (sx < 0), the suit is painted in the cream emblem colour
    // instead of its own colour.
    if (sx < 0) p.setBrush(QColor(255, 250, 235));
    p.drawPath(SuitPath(suit, QRectF(-s * 0.5, -s * 0.52, s, s * 1.04)));
  }
  p.restore();
}

// An eight-pointed star whose points alternate between the full radius and 0.3 of it. This gives
// four long rays on the axes and four short ones on the diagonals.
void Sparkle(QPainter& p, QPointF c, double r, QColor colour) {
  QPainterPath s;
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    double rr = i % 2 ? r * 0.3 : r;
    QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    i == 0 ? s.moveTo(pt) : s.lineTo(pt);
  }
  s.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(s);
}

void Cup(QPainter& p, QPointF base, double size) {
  QColor gold(232, 182, 40);
  QPainterPath bowl;
  bowl.moveTo(base.x() - size * 0.5, base.y() - size * 1.3);
  bowl.lineTo(base.x() + size * 0.5, base.y() - size * 1.3);
  bowl.cubicTo(base.x() + size * 0.5, base.y() - size * 0.7, base.x() + size * 0.2,
               base.y() - size * 0.55, base.x() + size * 0.08, base.y() - size * 0.5);
  bowl.lineTo(base.x() + size * 0.08, base.y() - size * 0.2);
  bowl.lineTo(base.x() + size * 0.3, base.y());
  bowl.lineTo(base.x() - size * 0.3, base.y());
  bowl.lineTo(base.x() - size * 0.08, base.y() - size * 0.2);
  bowl.lineTo(base.x() - size * 0.08, base.y() - size * 0.5);
  bowl.cubicTo(base.x() - size * 0.2, base.y() - size * 0.55, base.x() - size * 0.5,
               base.y() - size * 0.7, base.x() - size * 0.5, base.y() - size * 1.3);
  // The horizontal gradient gives a metal look, brightest about a third of the way in from the
  // left.
  QLinearGradient g(base.x() - size * 0.5, 0, base.x() + size * 0.5, 0);
  g.setColorAt(0, gold.darker(130));
  g.setColorAt(0.35, gold.lighter(160));
  g.setColorAt(1, gold.darker(150));
  p.setPen(QPen(QColor(110, 70, 0), 1.2));
  p.setBrush(g);
  p.drawPath(bowl);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(gold.darker(120), size * 0.08));
  // The handles: the left arc covers the left half of its ellipse (90° to 270°) and the right arc
  // covers the right half (270° through 90°).
  p.drawArc(QRectF(base.x() - size * 0.75, base.y() - size * 1.25, size * 0.5, size * 0.45),
            90 * 16, 180 * 16);
  p.drawArc(QRectF(base.x() + size * 0.25, base.y() - size * 1.25, size * 0.5, size * 0.45),
            270 * 16, 180 * 16);
}

void EndBest(QPainter& p, int frame, int) {
  // The cup rises and grows, then sparkles; it rests from frame 25 on.
  double t = std::min(1.0, frame / 18.0);
  double size = 30 + 30 * t;
  Cup(p, QPointF(50, 190 - 40 * t), size);
  if (frame > 12) {
    for (int i = 0; i < 6; ++i) {
      // Six sparkles circle the cup, 60° apart, turning 0.3 rad each frame. Their orbit breathes
      // between radius 30 and 42, is stretched 1.2 times vertically, and their sizes cycle through
      // 5, 7 and 9.
      double a = i * M_PI / 3 + frame * 0.3;
      double r = 36 + 6 * std::sin(frame * 0.7 + i);
      Sparkle(p, QPointF(50 + r * std::cos(a), 95 + r * 1.2 * std::sin(a)), 5 + (frame + i) % 3 * 2,
              QColor(255, 230, 90));
    }
  }
  p.setFont(Font("Liberation Serif", 22, true));
  p.setPen(QColor(200, 20, 30));
  // The "1" appears only from frame 20.
  if (frame >= 20) p.drawText(QRectF(0, 2, 100, 30), Qt::AlignCenter, "1");
}

void EndGood(QPainter& p, int frame, int) {
  // A medal swings on its ribbon and comes to rest (frame 24).
  double swing = frame < 24 ? 8 * std::exp(-frame / 8.0) * std::cos(frame * 0.8) : 0;
  p.save();
  // The pivot is at the top of the ribbon, so the rotation swings the ribbon and the medal
  // together.
  p.translate(50, 10);
  p.rotate(swing);
  p.setPen(QPen(QColor(20, 30, 90), 1));
  p.setBrush(QColor(40, 70, 190));
  p.drawPolygon(QPolygonF({QPointF(-14, 0), QPointF(-2, 0), QPointF(4, 90), QPointF(-8, 90)}));
  p.setBrush(QColor(200, 30, 40));
  p.drawPolygon(QPolygonF({QPointF(2, 0), QPointF(14, 0), QPointF(8, 90), QPointF(-4, 90)}));
  QRadialGradient g(QPointF(-10, 105), 50);
  g.setColorAt(0, QColor(255, 240, 170));
  g.setColorAt(0.6, QColor(226, 180, 40));
  g.setColorAt(1, QColor(150, 110, 10));
  p.setPen(QPen(QColor(110, 80, 0), 1.5));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 118), 30, 30);
  p.setPen(QPen(QColor(170, 130, 20), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 118), 24, 24);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 20, 30));
  p.drawPath(SuitPath(kHearts, QRectF(-12, 106, 24, 24)));
  p.restore();
  // The sparkle is drawn after restore, so it does not swing with the medal.
  if (frame >= 18) Sparkle(p, QPointF(82, 150), 6 + frame % 3, QColor(255, 240, 120));
}

void EndBad(QPainter& p, int frame, int frames) {
  // A rain cloud over a torn card.
  p.save();
  p.translate(50, 150);
  p.rotate(-8);
  // Rank 0 is the first IndexText entry, "6". The dark line drawn next across the tilted card
  // forms the tear.
  DrawFace(p, QRectF(-26, -36, 52, 70), 0, kSpades, false);
  p.restore();
  p.setPen(QPen(QColor(60, 60, 70), 2));
  p.drawLine(QPointF(36, 118), QPointF(62, 178));
  p.setPen(QPen(QColor(60, 60, 70), 1.2));
  p.setBrush(QColor(120, 125, 140));
  // The cloud is made of four overlapping ellipses, each flattened to 0.8 of its width.
  for (auto [x, y, r] :
       {std::tuple{32.0, 40.0, 16.0}, {52.0, 32.0, 20.0}, {70.0, 42.0, 15.0}, {50.0, 48.0, 16.0}})
    p.drawEllipse(QPointF(x, y), r, r * 0.8);
  p.setPen(QPen(QColor(80, 140, 230), 2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 6; ++i) {
    double x = 26 + i * 10;
    // Each drop falls 50 pixels per loop, and i × 13 staggers the drops. fmod wraps each drop back
    // to y 62, so the last frame leads straight into the first. With 12 frames a drop moves about
    // 4.2 pixels per frame.
    double y = 62 + std::fmod(frame * 50.0 / frames + i * 13, 50.0);
    p.drawLine(QPointF(x, y), QPointF(x - 2, y + 7));
  }
}

void TopTenBanner(QPainter& p, int frame, int frames, QSize size) {
  // "TOP 10" with a light running along its letters.
  double w = size.width(), h = size.height();
  // On the 60-high banner the font is 37.2 pixels.
  QFont font = Font("Liberation Serif", h * 0.62, true);
  QString text = "TOP 10";
  QFontMetricsF m(font);
  double x = w / 2 - m.horizontalAdvance(text) / 2, y = h / 2 + (m.ascent() - m.descent()) / 2;
  QPainterPath path;
  path.addText(QPointF(x, y), font, text);
  // The centre of the light sweeps from -30 toward w + 30, so it enters and leaves off the
  // picture. Outside its 60-pixel band the gradient's gold end colour fills the letters.
  double glow = double(frame) / frames * (w + 60) - 30;
  QLinearGradient g(glow - 30, 0, glow + 30, 0);
  g.setColorAt(0, QColor(200, 140, 20));
  g.setColorAt(0.5, QColor(255, 250, 200));
  g.setColorAt(1, QColor(200, 140, 20));
  // The thick dark stroke is drawn first, and the fill then covers its inner half, which leaves an
  // outline about 1.5 pixels wide.
  p.setPen(QPen(QColor(110, 20, 10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
  // The sparkle's x wraps into the picture. For example, glow -30 on the 200-wide banner puts it
  // at 170.
  Sparkle(p, QPointF(std::fmod(glow + w, w), h * 0.2), 5, QColor(255, 255, 200));
}

void Gear(QPainter& p, QPointF c, double r, int teeth, double turn, QColor colour) {
  QPainterPath gear;
  // Each tooth takes four points, π / (2 × teeth) apart: two on the outer radius and two on 0.8 of
  // it.
  for (int i = 0; i < teeth * 4; ++i) {
    double a = turn + i * M_PI / (teeth * 2);
    double rr = (i % 4 < 2) ? r : r * 0.8;
    QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
  }
  gear.closeSubpath();
  // With the odd-even fill rule, the inner circle becomes a hole through the gear.
  gear.addEllipse(c, r * 0.3, r * 0.3);
  gear.setFillRule(Qt::OddEvenFill);
  QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
  g.setColorAt(0, colour.lighter(150));
  g.setColorAt(1, colour.darker(140));
  p.setPen(QPen(colour.darker(200), 1));
  p.setBrush(g);
  p.drawPath(gear);
}

void OptionsGear(QPainter& p, int frame, int frames) {
  double turn = 2 * M_PI * frame / frames;
  // The small gear turns the other way at 10/7 the big gear's speed, to match their 10 and 7
  // teeth. The -0.2 offset lines the teeth up. Over the whole animation the big gear turns π,
  // which is five of its tooth steps, and the small one turns 10π/7, which is five of its tooth
  // steps, so the loop has no jump.
  Gear(p, QPointF(48, 40), 30, 10, turn / 2, QColor(170, 175, 190));
  Gear(p, QPointF(26, 82), 19, 7, -turn * 10 / 14 - 0.2, QColor(210, 170, 60));
  // A card leaning on the gears, its suit changing each quarter.
  int suit = frame * 4 / frames;
  p.save();
  p.translate(64, 92);
  p.rotate(12);
  DrawFace(p, QRectF(-20, -27, 40, 54), 8, suit, false);
  p.restore();
}

}  // namespace

void AddAnimations(Sink& sink) {
  sink.Gif("GifMenu1", Frames(160, 200, 48, MenuTrickOne), 70);
  sink.Gif("GifMenu2", Frames(160, 200, 32, MenuTrickTwo), 110);
  const QSize badge(80, 80);
  for (int kind = 0; kind < 7; ++kind) {
    // The badges are named GClubA to GClubG. The lambda captures `kind` by reference, which works
    // because Frames calls it straight away, before the loop moves on.
    std::string name = std::string("GClub") + char('A' + kind);
    sink.Gif(name,
             Frames(badge.width(), badge.height(), 20,
                    [&](QPainter& p, int f, int n) { ClubBadge(p, f, n, kind, badge); }),
             80);
  }
  // The verdict scenes for best and good pass a loop count of 1; every other animation keeps the
  // default of 0.
  sink.Gif("GEndBest", Frames(100, 200, 30, EndBest), 90, 1);
  sink.Gif("GEndGood", Frames(100, 200, 28, EndGood), 90, 1);
  sink.Gif("GEndBads", Frames(100, 200, 12, EndBad), 90);
  const QSize banner(200, 60);
  sink.Gif("GTopTen",
           Frames(banner.width(), banner.height(), 24,
                  [&](QPainter& p, int f, int n) { TopTenBanner(p, f, n, banner); }),
           70);
  sink.Gif("GOpt", Frames(90, 120, 40, OptionsGear), 70);
}

}  // namespace tarnel::art
