// The "World Top Ten" window's decorated look: its background with a faint globe, the seven board
// medallions in a still frame and twelve frames of a spark running round the rim, the framed
// glass panels of the list and the side, the refresh button and the order tabs.
#include <QRandomGenerator>

#include <cmath>
#include <numbers>

#include "libraries.h"

namespace tarnel::libraries {
namespace {

// Paints every image of the world top-ten window with QPainter and hands them to an art::Sink
// under fixed names. Small shape helpers draw into boxes given in the 60-pixel medallion space.
// Emblem picks and places them for each board, Medallion puts the emblem inside a rim and adds the
// moving shine and spark, and BoardButtons tiles all the medallions into one sheet. FramedGlass is
// shared by the list and side panels, while the refresh button, the order tabs and the background
// are drawn on their own. No state is kept between calls, and the sparkles come from a fixed seed,
// so every run paints the same images.
constexpr double kPi = std::numbers::pi;
// Side of one medallion in pixels; the drawing code uses literal coordinates (centre 30,30, rim
// radius 28) that assume this size.
constexpr int kMedal = 60;
// So each row of the sheet holds 13 images: frame 0 and these twelve.
constexpr int kMedalFrames = 12;  // after the still frame
// Also the number of entries in kFaces. Medallion indexes it with board - 1, so boards run from 1
// to 7.
constexpr int kWorldBoards = 7;
const QColor kGold(236, 196, 84);
const QColor kGoldDark(140, 96, 24);
const QColor kInk(255, 250, 235);

// A face colour per board: account boards blue, the editions violet and green, the tournament
// crimson, the local club felt green, the network club sea blue.
const QColor kFaces[kWorldBoards] = {QColor(36, 86, 196), QColor(24, 118, 168), QColor(92, 62, 182),
                                     QColor(44, 146, 64), QColor(168, 32, 46),  QColor(22, 112, 70),
                                     QColor(18, 104, 126)};

// A closed five-pointed star: ten vertices 36 degrees apart, starting straight up at -pi/2,
// alternating the outer radius (even i) and the inner one (odd i).
QPainterPath Star(QPointF c, double outer, double inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = -kPi / 2 + i * kPi / 5;
    const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

// Head and shoulders in a box, in one light colour with a darker edge.
void Bust(QPainter& p, const QRectF& box, QColor fill) {
  const double w = box.width(), h = box.height(), x = box.left(), y = box.top();
  QPainterPath body;
  // The shoulders are a closed curve from the bottom left up to a neck at 56 % of the height and
  // back down to the bottom right. The head ellipse fills the top half, and both sit in one path,
  // so they share the gradient and the outline.
  body.moveTo(x + w * 0.06, y + h);
  body.cubicTo(x + w * 0.08, y + h * 0.62, x + w * 0.3, y + h * 0.56, x + w * 0.5, y + h * 0.56);
  body.cubicTo(x + w * 0.7, y + h * 0.56, x + w * 0.92, y + h * 0.62, x + w * 0.94, y + h);
  body.closeSubpath();
  body.addEllipse(QRectF(x + w * 0.3, y, w * 0.4, h * 0.5));
  p.setPen(QPen(fill.darker(190), 1));
  p.setBrush(art::Vertical(box, fill, fill.darker(125)));
  p.drawPath(body);
}

// A desktop screen on its stand; `screen` lights the glass.
void Monitor(QPainter& p, const QRectF& box, QColor screen) {
  const double w = box.width(), h = box.height();
  // The casing takes the top 74 % of the box. The stand fills the rest, widening from 20 % of the
  // width at the casing to 44 % at the bottom.
  const QRectF frame(box.left(), box.top(), w, h * 0.74);
  p.setPen(QPen(QColor(30, 30, 40), 1));
  p.setBrush(art::Vertical(frame, QColor(235, 235, 245), QColor(170, 172, 190)));
  p.drawRoundedRect(frame, w * 0.08, w * 0.08);
  p.setBrush(art::Vertical(frame, screen.lighter(150), screen));
  // The glass sits 8 % inside the casing on every side, drawn with the casing's pen still set.
  p.drawRect(frame.adjusted(w * 0.08, h * 0.08, -w * 0.08, -h * 0.08));
  QPainterPath stand;
  stand.moveTo(box.left() + w * 0.4, frame.bottom());
  stand.lineTo(box.left() + w * 0.6, frame.bottom());
  stand.lineTo(box.left() + w * 0.72, box.bottom());
  stand.lineTo(box.left() + w * 0.28, box.bottom());
  stand.closeSubpath();
  p.setBrush(QColor(200, 200, 212));
  p.drawPath(stand);
}

// A blank card turned by `angle` degrees about the centre of `box`, with its suit in the middle.
// The save and restore keep the rotation from reaching later drawing.
void SmallCard(QPainter& p, const QRectF& box, int suit, double angle) {
  p.save();
  p.translate(box.center());
  p.rotate(angle);
  // The card is built around the origin because the painter has already been moved to the box
  // centre.
  const QRectF card(-box.width() / 2, -box.height() / 2, box.width(), box.height());
  p.setPen(QPen(QColor(60, 60, 60), 0.8));
  p.setBrush(QColor(255, 255, 250));
  p.drawRoundedRect(card, 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(art::SuitColour(suit));
  p.drawPath(art::SuitPath(suit, card.adjusted(card.width() * 0.2, card.height() * 0.25,
                                               -card.width() * 0.2, -card.height() * 0.25)));
  p.restore();
}

// A golden trophy filling `box`: one closed outline for bowl, stem and foot, two handle arcs and a
// white highlight.
void Cup(QPainter& p, const QRectF& box) {
  const double w = box.width(), h = box.height(), x = box.left(), y = box.top();
  QPainterPath bowl;
  bowl.moveTo(x + w * 0.18, y);
  bowl.lineTo(x + w * 0.82, y);
  bowl.cubicTo(x + w * 0.82, y + h * 0.5, x + w * 0.62, y + h * 0.6, x + w * 0.55, y + h * 0.62);
  bowl.lineTo(x + w * 0.55, y + h * 0.78);
  bowl.lineTo(x + w * 0.7, y + h * 0.86);
  bowl.lineTo(x + w * 0.7, y + h);
  bowl.lineTo(x + w * 0.3, y + h);
  bowl.lineTo(x + w * 0.3, y + h * 0.86);
  bowl.lineTo(x + w * 0.45, y + h * 0.78);
  bowl.lineTo(x + w * 0.45, y + h * 0.62);
  bowl.cubicTo(x + w * 0.38, y + h * 0.6, x + w * 0.18, y + h * 0.5, x + w * 0.18, y);
  bowl.closeSubpath();
  p.setPen(QPen(QColor(110, 70, 10), 1));
  p.setBrush(art::Vertical(box, QColor(255, 236, 140), QColor(200, 140, 30)));
  p.drawPath(bowl);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(230, 180, 60), w * 0.07));
  // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. So the
  // left handle spans 90 to 270 degrees and the right one -90 to 90, each half an ellipse beside
  // the rim.
  p.drawArc(QRectF(x, y + h * 0.06, w * 0.3, h * 0.3), 90 * 16, 180 * 16);
  p.drawArc(QRectF(x + w * 0.7, y + h * 0.06, w * 0.3, h * 0.3), -90 * 16, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(QRectF(x + w * 0.3, y + h * 0.08, w * 0.1, h * 0.25));
}

// A handset filling `box`: a dark body, green glass inset 12 % at the sides, 10 % at the top and
// 16 % at the bottom, a heart on the glass and a round button in the bottom margin.
void Phone(QPainter& p, const QRectF& box) {
  p.setPen(QPen(QColor(20, 30, 20), 1));
  p.setBrush(art::Vertical(box, QColor(80, 90, 90), QColor(30, 36, 36)));
  p.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
  const QRectF glass = box.adjusted(box.width() * 0.12, box.height() * 0.1, -box.width() * 0.12,
                                    -box.height() * 0.16);
  p.setBrush(art::Vertical(glass, QColor(190, 250, 170), QColor(90, 200, 90)));
  p.drawRect(glass);
  p.setPen(Qt::NoPen);
  p.setBrush(art::SuitColour(art::kHearts));
  p.drawPath(
      art::SuitPath(art::kHearts, glass.adjusted(glass.width() * 0.22, glass.height() * 0.3,
                                                 -glass.width() * 0.22, -glass.height() * 0.3)));
  p.setBrush(QColor(200, 200, 200));
  p.drawEllipse(QPointF(box.center().x(), box.bottom() - box.height() * 0.08), 1.4, 1.4);
}

// Draws in the medallion's 60-pixel space. The caller has already clipped to the inner disc, so
// anything past radius 23 is cut off. Boards 1 to 6 each have a case, and any other value, 7
// included, gets the network picture.
void Emblem(QPainter& p, int board) {
  const QColor light(246, 242, 255);
  switch (board) {
    case 1: {  // the rating: a member and a rising line
      Bust(p, QRectF(13, 13, 26, 30), light);
      p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      QPolygonF line{{30, 44}, {36, 37}, {40, 40}, {47, 29}};
      p.drawPolyline(line);
      p.setPen(Qt::NoPen);
      p.setBrush(kGold);
      // The arrowhead just past the rising line's last point (47, 29).
      p.drawPolygon(QPolygonF{{49, 26}, {49.5, 33}, {43, 29.5}});
      break;
    }
    case 2:  // the account's cycles: a member with a star
      Bust(p, QRectF(11, 14, 28, 31), light);
      p.setPen(QPen(kGoldDark, 1));
      p.setBrush(art::Vertical(QRectF(34, 26, 16, 16), QColor(255, 240, 150), kGold));
      p.drawPath(Star(QPointF(42, 35), 9, 3.8));
      break;
    case 3:  // the desktop edition
      Monitor(p, QRectF(13, 14, 34, 32), QColor(60, 90, 200));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 230));
      p.drawPath(art::SuitPath(art::kSpades, QRectF(24, 19, 12, 13)));
      break;
    case 4:  // the Android edition
      Phone(p, QRectF(20, 11, 20, 38));
      break;
    case 5:  // the online tournament
      Cup(p, QRectF(15, 13, 30, 34));
      break;
    case 6:  // games with the computer
      Monitor(p, QRectF(11, 11, 30, 28), QColor(40, 120, 80));
      SmallCard(p, QRectF(33, 30, 12, 17), art::kHearts, -12);
      SmallCard(p, QRectF(40, 31, 12, 17), art::kSpades, 10);
      break;
    default: {  // network games: two screens joined
      Monitor(p, QRectF(8, 14, 20, 19), QColor(40, 140, 170));
      Monitor(p, QRectF(32, 27, 20, 19), QColor(40, 140, 170));
      p.setPen(QPen(kGold, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF{{22, 36}, {27, 30}, {29, 36}, {34, 26}});
      break;
    }
  }
}

// One medallion: a coloured disc in a gold rim with its emblem. Frame 0 is still; frames 1..12
// send a spark round the rim and a shine across the face.
QImage Medallion(int board, int frame) {
  QImage img = art::NewImage(kMedal, kMedal);
  QPainter p(&img);
  art::SetupPainter(p);
  const QPointF c(30, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  // A dark disc moved down and right is the drop shadow. It is painted first, so the rim covers
  // most of it.
  p.drawEllipse(c + QPointF(1.5, 2), 28, 28);
  // The conical gradient starts at 45 degrees and swaps light and dark gold every quarter turn,
  // which makes the rim look bevelled.
  QConicalGradient rim(c, 45);
  rim.setColorAt(0, QColor(255, 240, 170));
  rim.setColorAt(0.25, kGoldDark);
  rim.setColorAt(0.5, QColor(255, 226, 120));
  rim.setColorAt(0.75, kGoldDark);
  rim.setColorAt(1, QColor(255, 240, 170));
  p.setBrush(rim);
  p.drawEllipse(c, 28, 28);
  const QColor face = kFaces[board - 1];
  // The gradient's centre is moved up and left of the disc centre, so the face is lit from the top
  // left.
  QRadialGradient disc(c - QPointF(8, 9), 30);
  disc.setColorAt(0, face.lighter(165));
  disc.setColorAt(0.6, face);
  disc.setColorAt(1, face.darker(170));
  p.setBrush(disc);
  p.setPen(QPen(QColor(80, 50, 10), 1));
  p.drawEllipse(c, 23.5, 23.5);
  QPainterPath inside;
  inside.addEllipse(c, 23, 23);
  p.save();
  // Everything up to restore, the emblem and the shine, is clipped to radius 23, just inside the
  // face's edge.
  p.setClipPath(inside);
  Emblem(p, board);
  if (frame > 0) {
    // The shine: a soft diagonal band crossing the face once per loop.
    const double t = (frame - 1) / double(kMedalFrames - 1);
    // The band's centre moves from x = -30 to x = 90. For example, frame 6 gives t = 5/11 and x of
    // about 24.5, near the middle of the face.
    const double x = -30 + 120 * t;
    // The gradient runs diagonally down and to the right, so the band lies across it at 45
    // degrees, clear at both edges and brightest in the middle.
    QLinearGradient shine(x - 12, 0, x + 12, 24);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // Filling the whole image is enough, since the clip keeps the shine on the face.
    p.drawRect(img.rect());
  }
  // Restoring drops the clip before the highlight and the spark, which must reach over the rim.
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  // A fixed oval highlight near the top left of the face, the same in every frame.
  p.drawEllipse(QRectF(14, 9, 18, 9));
  if (frame > 0) {
    // The spark and its fading trail on the rim.
    const double a = -kPi / 2 + 2 * kPi * (frame - 1) / kMedalFrames;
    // Six glows, drawn from the oldest (trail 5) to the spark itself (trail 0), so the brightest
    // lands on top. Each step back is 0.16 radians, 0.8 smaller in radius (7 down to 3) and 40
    // lower in alpha (255 down to 55).
    for (int trail = 5; trail >= 0; --trail) {
      const double at = a - trail * 0.16;
      // Radius 25.7 lies between the face edge at 23.5 and the rim edge at 28, along the gold
      // band.
      const QPointF s(c.x() + 25.7 * std::cos(at), c.y() + 25.7 * std::sin(at));
      QRadialGradient glow(s, 7 - trail * 0.8);
      glow.setColorAt(0, QColor(255, 255, 230, 255 - trail * 40));
      glow.setColorAt(1, QColor(255, 220, 120, 0));
      p.setBrush(glow);
      p.drawEllipse(s, 7 - trail * 0.8, 7 - trail * 0.8);
    }
    const QPointF s(c.x() + 25.7 * std::cos(a), c.y() + 25.7 * std::sin(a));
    art::DrawMotif(p, art::Motif::Star, s, 4, QColor(255, 255, 255));
  }
  return img;
}

// Seven rows (boards 1..7), each the still frame and the twelve moving ones.
QImage BoardButtons() {
  // The sheet is 13 medallions wide (780 pixels) and 7 high (420). Row board - 1 holds that board,
  // and column frame holds that frame.
  QImage img = art::NewImage(kMedal * (kMedalFrames + 1), kMedal * kWorldBoards);
  QPainter p(&img);
  for (int board = 1; board <= kWorldBoards; ++board)
    for (int frame = 0; frame <= kMedalFrames; ++frame)
      p.drawImage(frame * kMedal, (board - 1) * kMedal, Medallion(board, frame));
  return img;
}

// Gold corner pieces and a bevelled gold frame round dark glass.
void FramedGlass(QPainter& p, const QRectF& box) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  // The shadow is the frame shape moved 3 pixels right and 4 down.
  p.drawRoundedRect(box.translated(3, 4), 12, 12);
  QLinearGradient gold(box.topLeft(), box.bottomRight());
  gold.setColorAt(0, QColor(255, 236, 150));
  gold.setColorAt(0.35, kGoldDark);
  gold.setColorAt(0.6, QColor(250, 214, 110));
  gold.setColorAt(1, QColor(120, 80, 20));
  p.setBrush(gold);
  p.drawRoundedRect(box, 12, 12);
  const QRectF glass = box.adjusted(6, 6, -6, -6);
  p.setBrush(art::Vertical(glass, QColor(34, 12, 58, 236), QColor(12, 4, 26, 244)));
  p.setPen(QPen(QColor(80, 50, 10), 1));
  p.drawRoundedRect(glass, 8, 8);
  p.setPen(QPen(QColor(255, 230, 150, 70), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(glass.adjusted(3, 3, -3, -3), 6, 6);
  // A suit at each corner of the frame.
  const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
  for (int i = 0; i < 4; ++i) {
    // Each medallion sits 9 pixels in from its corner on both axes. The offsets turn leftward for
    // the right corners (i 1 and 2) and upward for the bottom corners (i 2 and 3).
    const QPointF at = corners[i] + QPointF(i == 0 || i == 3 ? 9 : -9, i < 2 ? 9 : -9);
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.setBrush(
        art::Vertical(QRectF(at - QPointF(8, 8), QSizeF(16, 16)), QColor(255, 245, 200), kGold));
    p.drawEllipse(at, 8, 8);
    p.setPen(Qt::NoPen);
    // The colour goes by parity: red for i 1 and 3, dark for 0 and 2. The same index picks the
    // suit given to SuitPath.
    p.setBrush(i % 2 ? QColor(170, 20, 30) : QColor(30, 20, 50));
    p.drawPath(art::SuitPath(i, QRectF(at - QPointF(4.5, 4.5), QSizeF(9, 9.5))));
  }
}

// The list's panel: the frame, a gold rule under the column titles and a soft band behind every
// second of the ten lines (lines stand at y = 16 + 31 x position).
QImage ListPanel(int w, int h) {
  QImage img = art::NewImage(w, h);
  QPainter p(&img);
  art::SetupPainter(p);
  // The half-pixel inset keeps the antialiased edges inside the image.
  FramedGlass(p, QRectF(0.5, 0.5, w - 1, h - 1));
  p.setPen(Qt::NoPen);
  for (int position = 1; position <= 10; ++position) {
    // Each band starts 4 pixels above its line and is 29 pixels high. Position 1 gives y = 43,
    // just under the rule at 40, and position 10 gives 322, ending at 351.
    const double y = 16 + 31 * position - 4;
    // Odd positions get a faint white band, even ones a faint violet band.
    p.setBrush(position % 2 ? QColor(255, 255, 255, 16) : QColor(160, 110, 255, 22));
    p.drawRoundedRect(QRectF(10, y, w - 20, 29), 4, 4);
  }
  // The rule fades out at both ends and has full colour only in the middle.
  QLinearGradient rule(10, 0, w - 10, 0);
  rule.setColorAt(0, QColor(236, 196, 84, 0));
  rule.setColorAt(0.5, QColor(236, 196, 84, 230));
  rule.setColorAt(1, QColor(236, 196, 84, 0));
  p.setBrush(rule);
  p.drawRect(QRectF(14, 40, w - 28, 1.6));
  return img;
}

// Just the framed glass, with no bands and no rule.
QImage SidePanel(int w, int h) {
  QImage img = art::NewImage(w, h);
  QPainter p(&img);
  art::SetupPainter(p);
  FramedGlass(p, QRectF(0.5, 0.5, w - 1, h - 1));
  return img;
}

// A gold ring of two arrows on a dark button.
QImage Refresh(int size) {
  QImage img = art::NewImage(size, size);
  QPainter p(&img);
  art::SetupPainter(p);
  const double s = size;
  QRadialGradient g(QPointF(s * 0.4, s * 0.35), s * 0.7);
  g.setColorAt(0, QColor(110, 60, 170));
  g.setColorAt(1, QColor(30, 8, 60));
  p.setPen(QPen(kGold, 1.6));
  p.setBrush(g);
  // The 1-pixel inset keeps the gold outline inside the image.
  p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
  const QRectF ring(s * 0.25, s * 0.25, s * 0.5, s * 0.5);
  p.setPen(QPen(QColor(255, 226, 120), s * 0.09, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  // Two 140-degree arcs, from 40 to 180 and from 220 to 360 degrees, leave 40-degree gaps at the
  // upper right and the lower left.
  p.drawArc(ring, 40 * 16, 140 * 16);
  p.drawArc(ring, 220 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 226, 120));
  const QPointF c = ring.center();
  // head is the arrowhead's half-width, 13 % of the button; for size 36 it is about 4.7 pixels.
  const double r = ring.width() / 2, head = s * 0.13;
  // The heads sit at the arcs' ends at 180 and 360 degrees, moved a pixel down on the left and up
  // on the right. The left head points down and the right one up, so both arrows turn the same way
  // round.
  const QPointF left(c.x() - r, c.y() + 1), right(c.x() + r, c.y() - 1);
  p.drawPolygon(QPolygonF{left + QPointF(-head, -head * 0.3), left + QPointF(head, -head * 0.3),
                          left + QPointF(0, head)});
  p.drawPolygon(QPolygonF{right + QPointF(-head, head * 0.3), right + QPointF(head, head * 0.3),
                          right + QPointF(0, -head)});
  return img;
}

// The tournament order's item, unchosen above and chosen below: a rounded tab with a lamp.
QImage OrderTabs(int w, int h) {
  // Two tabs stacked in one image, each h pixels high: row 0 is unchosen and row 1 is chosen.
  QImage img = art::NewImage(w, 2 * h);
  QPainter p(&img);
  art::SetupPainter(p);
  for (int chosen = 0; chosen < 2; ++chosen) {
    const QRectF tab(1.5, chosen * h + 1.5, w - 3, h - 3);
    p.setPen(QPen(chosen ? kGold : QColor(150, 120, 60), chosen ? 2 : 1.2));
    p.setBrush(chosen ? art::Vertical(tab, QColor(120, 50, 170), QColor(60, 14, 100))
                      : art::Vertical(tab, QColor(56, 26, 84), QColor(30, 10, 52)));
    // A corner radius of almost half the height makes the ends round; for h = 40 it is 18 on a tab
    // 37 high.
    p.drawRoundedRect(tab, h / 2.0 - 2, h / 2.0 - 2);
    // The lamp sits in the rounded left end, h/2 + 2 from the tab's edge, with radius 7 and its
    // light point moved up and left.
    const QPointF lamp(tab.left() + h / 2.0 + 2, tab.center().y());
    QRadialGradient g(lamp - QPointF(2, 2), 8);
    g.setColorAt(0, chosen ? QColor(255, 255, 200) : QColor(120, 110, 90));
    g.setColorAt(1, chosen ? QColor(230, 160, 20) : QColor(50, 40, 30));
    p.setPen(QPen(QColor(40, 20, 0), 1));
    p.setBrush(g);
    p.drawEllipse(lamp, 7, 7);
  }
  return img;
}

// The window's ground: violet light, a faint globe on the right, sparkles and a gold rule under
// the heading.
QImage Background(int w, int h) {
  // An opaque RGB32 image, because this one is written as JPEG, which stores no alpha.
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  art::SetupPainter(p);
  // The gradient runs from the top left to a point 30 % across the bottom, so the violet darkens
  // mostly downward.
  QLinearGradient g(0, 0, w * 0.3, h);
  g.setColorAt(0, QColor(64, 12, 110));
  g.setColorAt(0.6, QColor(30, 6, 62));
  g.setColorAt(1, QColor(12, 2, 28));
  p.fillRect(img.rect(), g);
  // A soft violet glow centred left of the middle, fading out at half the width.
  QRadialGradient glow(QPointF(w * 0.35, h * 0.45), w * 0.5);
  glow.setColorAt(0, QColor(170, 90, 255, 60));
  glow.setColorAt(1, QColor(170, 90, 255, 0));
  p.fillRect(img.rect(), glow);
  const QPointF globe(w * 0.82, h * 0.56);
  // The globe's radius is half the height. For 1000 by 550 it is 275, centred at (820, 308), so
  // its right side runs off the image.
  const double r = h * 0.5;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 190, 255, 40), 1.4));
  p.drawEllipse(globe, r, r);
  for (int i = 1; i < 6; ++i) {
    // Each parallel is a chord r·sin(90°·i/6) above or below the equator, with half-length r·cos
    // of the same angle, so its ends meet the outline. For i = 3 and r = 275 both come to about
    // 194.5.
    const double ry = r * std::cos(kPi / 2 * i / 6.0);
    // The meridians are ellipses as tall as the globe, with horizontal radius r·i/6.
    p.drawEllipse(globe, r * i / 6.0, r);
    p.drawLine(QPointF(globe.x() - ry, globe.y() - r * std::sin(kPi / 2 * i / 6.0)),
               QPointF(globe.x() + ry, globe.y() - r * std::sin(kPi / 2 * i / 6.0)));
    p.drawLine(QPointF(globe.x() - ry, globe.y() + r * std::sin(kPi / 2 * i / 6.0)),
               QPointF(globe.x() + ry, globe.y() + r * std::sin(kPi / 2 * i / 6.0)));
  }
  // The equator, which the loop leaves out.
  p.drawLine(QPointF(globe.x() - r, globe.y()), QPointF(globe.x() + r, globe.y()));
  // A fixed seed, so the sparkles land in the same places on every run.
  QRandomGenerator random(33);
  p.setPen(Qt::NoPen);
  // About one sparkle per 2200 square pixels: 250 for 1000 by 550.
  for (int i = 0; i < w * h / 2200; ++i) {
    const QPointF c(random.bounded(double(w)), random.bounded(double(h)));
    // Alpha runs from 30 to 149 and radius from 0.5 to under 1.9, since bounded excludes its
    // limit.
    p.setBrush(QColor(255, 230, 255, 30 + random.bounded(120)));
    const double s = 0.5 + random.bounded(1.4);
    p.drawEllipse(c, s, s);
  }
  QLinearGradient rule(0, 0, w, 0);
  rule.setColorAt(0, QColor(236, 196, 84, 0));
  rule.setColorAt(0.15, QColor(236, 196, 84, 220));
  rule.setColorAt(0.85, QColor(236, 196, 84, 220));
  rule.setColorAt(1, QColor(236, 196, 84, 0));
  p.setBrush(rule);
  // The heading rule at y = 60 is full gold from 15 % to 85 % of the width and fades to clear at
  // both sides.
  p.drawRect(QRectF(0, 60, w, 1.5));
  p.setPen(QPen(QColor(236, 196, 84, 160), 2));
  p.setBrush(Qt::NoBrush);
  // A 2-pixel gold border drawn 1 pixel in, so the whole stroke lands inside the image.
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  return img;
}

}  // namespace

// Only the opaque background goes through Jpeg; the other five images go through Png.
void AddWorldGraphics(art::Sink& sink) {
  sink.Jpeg("GFormWorld", Background(1000, 550), 92);
  sink.Png("GWorldBoards", BoardButtons());
  sink.Png("GWorldList", ListPanel(530, 364));
  sink.Png("GWorldSide", SidePanel(350, 464));
  sink.Png("GWorldRefresh", Refresh(36));
  sink.Png("GWorldTab", OrderTabs(260, 40));
}

}  // namespace tarnel::libraries
