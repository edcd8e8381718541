// Pictures of the member's profile: the fourteen row icons (name, surname, about, telephone,
// e-mail, website and the messengers and networks), the photo frame and the two silhouettes shown
// when a member has no photo. The network icons are our own simple pictograms, not their logos.
#include <cmath>
#include <functional>

#include "art.h"

namespace tarnel::art {
namespace {

// Draws the profile pictures and hands each one to a sink under its resource name. Every row icon
// goes through Icon, which creates a fresh 20 by 20 image, prepares a painter on it and runs a
// drawing callback that works in that box's pixel coordinates. A few shared helpers give several
// icons a common person figure, badge or badge label. The photo frame and the two silhouettes are
// drawn directly at larger sizes, and the frame's window is exactly the size of a silhouette.
// AddProfile is the file's only function outside the unnamed namespace, and it calls each drawing
// function once.
constexpr int kIcon = 20;

// Every row icon is built here. Changing kIcon resizes the image but not the fixed coordinates
// inside the callbacks, which assume a 20 x 20 box. SetupPainter runs before the callback, so
// callbacks only set their own pens and brushes.
QImage Icon(const std::function<void(QPainter&)>& draw) {
  QImage img = NewImage(kIcon, kIcon);
  QPainter p(&img);
  SetupPainter(p);
  draw(p);
  return img;
}

// Head and shoulders inside a 20 x 20 box.
void Person(QPainter& p, QColor body, QColor outline) {
  // The shoulders are drawn first and the face last, so the face lies on top. The shoulder path is
  // closed, which gives it a straight bottom edge along y = 19.5.
  p.setPen(QPen(outline, 1));
  p.setBrush(Vertical(QRectF(3, 11, 14, 9), body.lighter(125), body));
  QPainterPath shoulders;
  shoulders.moveTo(2.5, 19.5);
  shoulders.cubicTo(2.5, 13.5, 6, 11.5, 10, 11.5);
  shoulders.cubicTo(14, 11.5, 17.5, 13.5, 17.5, 19.5);
  shoulders.closeSubpath();
  p.drawPath(shoulders);
  // The gradient's centre (8.5, 5) lies up and left of the face's centre (10, 6), so the face is
  // lit from the upper left and darkens towards the gradient's 6 px rim.
  QRadialGradient face(QPointF(8.5, 5), 6);
  face.setColorAt(0, QColor(255, 226, 196));
  face.setColorAt(1, QColor(222, 170, 128));
  p.setBrush(face);
  p.setPen(QPen(QColor(150, 100, 70), 1));
  p.drawEllipse(QRectF(6, 1.5, 8, 9));
}

// A round badge with a soft top light, the base of several network icons.
void Badge(QPainter& p, QColor colour) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(Vertical(QRectF(1, 1, 18, 18), colour.lighter(125), colour));
  p.drawEllipse(QRectF(1, 1, 18, 18));
}

// Uses the same pen and fill as Badge, but draws a square with 4 px corner radii inset half a
// pixel further (1.5 to 18.5) than the circle.
void RoundedBadge(QPainter& p, QColor colour) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(Vertical(QRectF(1, 1, 18, 18), colour.lighter(125), colour));
  p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
}

// Centres white text in box. The −0.4 px letter spacing pulls two letters closer together so they
// fit inside an 18 px badge at size 8.5.
void BadgeText(QPainter& p, const QRectF& box, const QString& text, double size) {
  QFont font = Font("Liberation Sans", size, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(box, Qt::AlignCenter, text);
}

QImage Name1() {
  return Icon([](QPainter& p) { Person(p, QColor(40, 90, 180), QColor(20, 45, 100)); });
}

// The surname: the same person with a name plate in front.
QImage Name2() {
  return Icon([](QPainter& p) {
    Person(p, QColor(40, 130, 110), QColor(15, 70, 60));
    // The plate is drawn after Person, so it hides the lower body. Its box spans x 4.5 to 15.5 and
    // y 14.5 to 19.
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(250, 226, 120));
    p.drawRoundedRect(QRectF(4.5, 14.5, 11, 4.5), 1, 1);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    // One stroke across the middle of the plate stands for the written name.
    p.drawLine(QPointF(6.5, 16.8), QPointF(13.5, 16.8));
  });
}

QImage About() {
  return Icon([](QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 2.5, 17, 12), 4, 4);
    QPainterPath tail;
    tail.moveTo(5, 13);
    tail.lineTo(4, 18.5);
    tail.lineTo(10, 13.5);
    tail.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(Vertical(QRectF(1, 2, 18, 14), QColor(255, 240, 160), QColor(240, 196, 60)));
    // Uniting the bubble and the tail gives a single outline, so the pen does not stroke the
    // bubble's bottom edge across the tail's base. The tail starts at y 13, inside the bubble's
    // bottom at 14.5, so the two shapes overlap.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 80, 20));
    // The three dots at x 6, 10 and 14 sit symmetrically about the icon's centre line, x = 10.
    for (double x : {6.0, 10.0, 14.0})
      p.drawEllipse(QPointF(x, 8.5), 1.3, 1.3);
  });
}

QImage Telephone() {
  return Icon([](QPainter& p) {
    Badge(p, QColor(60, 160, 70));
    // A handset: two ear pieces joined by a curved grip.
    QPainterPath handset;
    handset.moveTo(5.2, 6.8);
    handset.cubicTo(5.0, 11.5, 8.5, 15.0, 13.2, 14.8);
    handset.lineTo(14.6, 12.9);
    handset.lineTo(12.2, 11.2);
    handset.lineTo(11.0, 12.3);
    handset.cubicTo(9.4, 11.6, 8.4, 10.6, 7.7, 9.0);
    handset.lineTo(8.8, 7.8);
    handset.lineTo(7.1, 5.4);
    handset.closeSubpath();
    // A thin pale-green pen, rather than a white one, softens the handset's edge against the green
    // badge.
    p.setPen(QPen(QColor(235, 255, 235), 0.8));
    p.setBrush(Qt::white);
    p.drawPath(handset);
  });
}

QImage EMail() {
  return Icon([](QPainter& p) {
    const QRectF body(1.5, 4.5, 17, 12);
    p.setPen(QPen(QColor(120, 90, 40), 1));
    p.setBrush(Vertical(body, QColor(255, 252, 240), QColor(236, 222, 190)));
    p.drawRect(body);
    // The flap path is left open and drawn with no brush, so it is only a V from the top corners
    // down to (10, 11.5).
    QPainterPath flap;
    flap.moveTo(1.5, 4.5);
    flap.lineTo(10, 11.5);
    flap.lineTo(18.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    // These two strokes run from the bottom corners towards the middle and stop 1.5 px short of
    // the flap's tip.
    p.drawLine(QPointF(1.5, 16.5), QPointF(7.5, 10));
    p.drawLine(QPointF(18.5, 16.5), QPointF(12.5, 10));
    // The seal covers the point where the flap's two lines meet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(10, 11.5), 1.6, 1.6);  // the seal
  });
}

QImage WebSite() {
  return Icon([](QPainter& p) {
    // The centre (7, 6) lies up and left of the globe's centre (10, 10), so the globe is brightest
    // at its upper left.
    QRadialGradient sea(QPointF(7, 6), 14);
    sea.setColorAt(0, QColor(150, 210, 255));
    sea.setColorAt(1, QColor(30, 100, 190));
    p.setPen(QPen(QColor(20, 60, 130), 1));
    p.setBrush(sea);
    const QRectF globe(1.5, 1.5, 17, 17);
    p.drawEllipse(globe);
    p.setPen(QPen(QColor(230, 245, 255), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6, 1.5, 8, 17));  // meridian
    p.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
    p.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));  // equator
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
    // This arc, on an ellipse centred at (10, 2), runs from 200° to 340°, its lower part, so it
    // bows down to y = 7 as a parallel near the top. The next arc, centred at (10, 18), runs from
    // 20° to 160° and bows up to y = 13.
    p.drawArc(QRectF(3, -3, 14, 10), 200 * 16, 140 * 16);
    p.drawArc(QRectF(3, 13, 14, 10), 20 * 16, 140 * 16);
  });
}

// A video call: a speech bubble holding a small camera.
QImage Skype() {
  return Icon([](QPainter& p) {
    QPainterPath bubble;
    bubble.addEllipse(QRectF(1.5, 1.5, 17, 15));
    QPainterPath tail;
    tail.moveTo(4, 12);
    tail.lineTo(2, 18.5);
    tail.lineTo(8.5, 15.5);
    tail.closeSubpath();
    const QColor blue(0, 150, 220);
    p.setPen(QPen(blue.darker(150), 1));
    p.setBrush(Vertical(QRectF(1, 1, 18, 18), blue.lighter(130), blue));
    // As in the About icon, the bubble and tail are united so that one outline goes round both.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4.5, 6.5, 7.5, 5.5), 1.2, 1.2);
    // The camera body's vertical centre is 6.5 + 5.5 / 2 = 9.25, the y of the lens's point, so the
    // lens widens rightwards from the middle of the body.
    QPainterPath lens;
    lens.moveTo(12.5, 9.25);
    lens.lineTo(15.5, 7);
    lens.lineTo(15.5, 11.5);
    lens.closeSubpath();
    p.drawPath(lens);
  });
}

QImage Ok() {
  return Icon([](QPainter& p) {
    Badge(p, QColor(245, 140, 20));
    // The text box equals the badge's box, so the label is centred on the circle.
    BadgeText(p, QRectF(1, 1, 18, 18), QStringLiteral("OK"), 8.5);
  });
}

QImage Vk() {
  return Icon([](QPainter& p) {
    RoundedBadge(p, QColor(60, 110, 170));
    // This text box starts half a pixel lower than the one on the round badge, which moves the
    // label down by 0.5 px.
    BadgeText(p, QRectF(1, 1.5, 18, 18), QStringLiteral("VK"), 8.5);
  });
}

QImage Telegram() {
  return Icon([](QPainter& p) {
    Badge(p, QColor(40, 160, 225));
    // A paper plane flying up to the right, its folded wing in a lighter tone.
    QPainterPath plane;
    plane.moveTo(4, 9.8);
    plane.lineTo(15.5, 5);
    plane.lineTo(13, 15);
    plane.lineTo(9.5, 12.2);
    plane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(plane);
    // The fold shares the plane's tip at (15.5, 5) and is painted over the plane in pale blue, so
    // only the rest of the plane stays white.
    QPainterPath fold;
    fold.moveTo(8, 11.2);
    fold.lineTo(15.5, 5);
    fold.lineTo(9.6, 12.3);
    fold.lineTo(8.8, 15);
    fold.closeSubpath();
    p.setBrush(QColor(200, 225, 240));
    p.drawPath(fold);
  });
}

QImage FaceBook() {
  return Icon([](QPainter& p) {
    RoundedBadge(p, QColor(50, 85, 160));
    // A lower-case "f" drawn as strokes, standing on the badge's bottom edge.
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Flat caps end the stroke square at y = 18.5, the badge's bottom edge, and at the hook's tip.
    // Without them the stroke would run 1.2 px, half its 2.4 px width, past both ends.
    QPainterPath stem;
    stem.moveTo(10.5, 18.5);
    stem.lineTo(10.5, 8);
    stem.cubicTo(10.5, 5.2, 12, 4.3, 14.5, 4.6);
    p.drawPath(stem);
    // The crossbar at y = 9.5 crosses the stem 1.5 px below the point where its curve begins, at y
    // = 8.
    p.drawLine(QPointF(7.5, 9.5), QPointF(14, 9.5));
  });
}

QImage Twitter() {
  return Icon([](QPainter& p) {
    // A small bird in flight: round body, lifted wing, beak to the right, tail to the left.
    const QColor blue(40, 160, 240);
    // The outline is traced in one pass: tail and lower back, up round the lifted wing, over the
    // head, a zig-zag beak out to x 19.5, then along the belly back to the start.
    QPainterPath bird;
    bird.moveTo(2, 13);
    bird.cubicTo(5, 13.5, 6, 12.8, 7, 12);
    bird.cubicTo(4, 10.5, 3, 8, 3.2, 5.5);
    bird.cubicTo(5.5, 8, 8, 9.2, 10.5, 9.3);
    bird.cubicTo(10.2, 6, 12.3, 4, 14.6, 4);
    bird.cubicTo(16, 4, 16.8, 4.6, 17.4, 5.3);
    bird.lineTo(19.3, 4.6);
    bird.lineTo(18.2, 6.3);
    bird.lineTo(19.5, 6.1);
    bird.lineTo(18.2, 7.3);
    bird.cubicTo(18.3, 12.5, 14.5, 17.5, 8.5, 17.5);
    bird.cubicTo(6, 17.5, 3.8, 16.5, 2, 13);
    bird.closeSubpath();
    p.setPen(QPen(blue.darker(150), 0.8));
    p.setBrush(Vertical(QRectF(2, 4, 18, 14), blue.lighter(130), blue));
    p.drawPath(bird);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 70));
    // The eye at (15, 6.6) sits in the head, just behind the beak's base at x 17.4.
    p.drawEllipse(QPointF(15, 6.6), 0.9, 0.9);
  });
}

QImage Instagramm() {
  return Icon([](QPainter& p) {
    // A camera body shaded from violet to orange, a lens ring and a flash dot.
    QLinearGradient glow(QPointF(2, 18), QPointF(18, 2));
    // The gradient runs from the bottom-left point (2, 18) to the top-right point (18, 2), passing
    // pink at 45 % of the way.
    glow.setColorAt(0, QColor(250, 190, 60));
    glow.setColorAt(0.45, QColor(230, 50, 110));
    glow.setColorAt(1, QColor(110, 60, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 5, 5);
    // The inner rounded square and the lens circle of radius 2.7 are white strokes only. The flash
    // dot after them is filled.
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.5, 4.5, 11, 11), 3.2, 3.2);
    p.drawEllipse(QPointF(10, 10), 2.7, 2.7);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13.3, 6.7), 0.9, 0.9);
  });
}

QImage YouTube() {
  return Icon([](QPainter& p) {
    const QColor red(225, 30, 30);
    p.setPen(QPen(red.darker(150), 1));
    p.setBrush(Vertical(QRectF(1, 4, 18, 12), red.lighter(120), red));
    // The box is 18 wide and 12 tall, centred at (10, 10). The play triangle's centroid x is (8 +
    // 13.5 + 8) / 3 ≈ 9.8, so the triangle sits close to that centre.
    p.drawRoundedRect(QRectF(1, 4, 18, 12), 4, 4);
    QPainterPath play;
    play.moveTo(8, 7);
    play.lineTo(13.5, 10);
    play.lineTo(8, 13);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(play);
  });
}

// A gilded frame with a bevel, a darker inner lip and a transparent window for the photo.
QImage PhotoFrame() {
  // The window inside the border is 216 − 2·8 = 200 by 266 − 2·8 = 250 px, the size Silhouette
  // draws.
  constexpr int kWidth = 216, kHeight = 266, kBorder = 8;
  QImage img = NewImage(kWidth, kHeight);
  QPainter p(&img);
  SetupPainter(p);
  const QRectF outer(0, 0, kWidth, kHeight);
  const QRectF hole(kBorder, kBorder, kWidth - 2 * kBorder, kHeight - 2 * kBorder);
  QPainterPath frame;
  frame.addRect(outer);
  frame.addRect(hole);
  // With odd-even filling, points inside both rectangles count as outside, so only the 8 px border
  // receives the gold.
  frame.setFillRule(Qt::OddEvenFill);
  QLinearGradient gold(QPointF(0, 0), QPointF(kWidth, kHeight));
  gold.setColorAt(0, QColor(250, 222, 130));
  gold.setColorAt(0.35, QColor(196, 146, 48));
  gold.setColorAt(0.6, QColor(240, 204, 110));
  gold.setColorAt(1, QColor(150, 100, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawPath(frame);
  // Light falls from the top left: the outer top and left edges shine, the inner ones lie in
  // shadow.
  p.setBrush(Qt::NoBrush);
  // Half-pixel coordinates put each 1 px line exactly on one pixel row or column, here the
  // outermost ones. The top and left edges are light, the right and bottom edges dark.
  p.setPen(QPen(QColor(255, 246, 210), 1));
  p.drawLine(QPointF(0.5, kHeight - 0.5), QPointF(0.5, 0.5));
  p.drawLine(QPointF(0.5, 0.5), QPointF(kWidth - 0.5, 0.5));
  p.setPen(QPen(QColor(110, 70, 20), 1));
  p.drawLine(QPointF(kWidth - 0.5, 0.5), QPointF(kWidth - 0.5, kHeight - 0.5));
  p.drawLine(QPointF(0.5, kHeight - 0.5), QPointF(kWidth - 0.5, kHeight - 0.5));
  // A thin groove half-way across the moulding.
  p.setPen(QPen(QColor(130, 90, 25, 200), 1));
  p.drawRect(QRectF(3.5, 3.5, kWidth - 7, kHeight - 7));
  p.setPen(QPen(QColor(255, 240, 190, 160), 1));
  p.drawRect(QRectF(4.5, 4.5, kWidth - 9, kHeight - 9));
  // The inner lip.
  p.setPen(QPen(QColor(90, 55, 15), 1));
  // Lines at kBorder − 0.5 = 7.5 fill pixel column and row 7, just outside the window, which
  // starts at 8. Lines at 208.5 and 258.5 fill column 208 and row 258, just past the window's far
  // edges. Here the left and top are dark and the right and bottom light, the reverse of the outer
  // edge.
  p.drawLine(QPointF(kBorder - 0.5, kHeight - kBorder + 0.5),
             QPointF(kBorder - 0.5, kBorder - 0.5));
  p.drawLine(QPointF(kBorder - 0.5, kBorder - 0.5), QPointF(kWidth - kBorder + 0.5, kBorder - 0.5));
  p.setPen(QPen(QColor(255, 236, 170), 1));
  p.drawLine(QPointF(kWidth - kBorder + 0.5, kBorder - 0.5),
             QPointF(kWidth - kBorder + 0.5, kHeight - kBorder + 0.5));
  p.drawLine(QPointF(kBorder - 0.5, kHeight - kBorder + 0.5),
             QPointF(kWidth - kBorder + 0.5, kHeight - kBorder + 0.5));
  // Nothing of the frame may reach into the window.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  // Clear mode writes transparent pixels whatever the source colour is, so anything inside the
  // window is wiped rather than blended over. The painter is not used afterwards, so the mode
  // needs no reset.
  p.fillRect(hole, Qt::transparent);
  return img;
}

// Head and shoulders of a man or a woman, as a soft grey shape on a pale backdrop.
QImage Silhouette(bool woman) {
  constexpr int kWidth = 200, kHeight = 250;
  QImage img = NewImage(kWidth, kHeight);
  QPainter p(&img);
  SetupPainter(p);
  // The radius of 190 exceeds the distance from the centre (100, 95) to the farthest corners,
  // about 184.5, so every pixel falls within the gradient's ramp.
  QRadialGradient backdrop(QPointF(100, 95), 190);
  backdrop.setColorAt(0, woman ? QColor(252, 238, 242) : QColor(236, 242, 250));
  backdrop.setColorAt(1, woman ? QColor(214, 182, 196) : QColor(168, 184, 206));
  p.fillRect(QRectF(0, 0, kWidth, kHeight), backdrop);

  const QColor shape = woman ? QColor(118, 92, 108) : QColor(92, 104, 124);
  const QColor shapeDark = shape.darker(135);
  // The hair is painted before the figure, so the head and body cover it and only the parts
  // outside them show.
  if (woman) {
    // Long hair behind the head, falling on the shoulders.
    QPainterPath hair;
    hair.moveTo(100, 38);
    hair.cubicTo(148, 36, 156, 82, 150, 118);
    hair.cubicTo(146, 150, 154, 170, 162, 190);
    hair.cubicTo(130, 198, 70, 198, 38, 190);
    hair.cubicTo(46, 170, 54, 150, 50, 118);
    hair.cubicTo(44, 82, 52, 36, 100, 38);
    hair.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(40, 36, 120, 160), shapeDark.darker(115), shapeDark));
    p.drawPath(hair);
  }

  QPainterPath body;
  // The body's bottom runs from x = shoulder − 14 to kWidth − shoulder + 14: 2 to 198 for a man
  // and 16 to 184 for a woman. The neck runs from 100 − neckHalf to 100 + neckHalf: 83 to 117 or
  // 87 to 113.
  const double shoulder = woman ? 30 : 16;  // how far in from the picture's sides
  const double neckHalf = woman ? 13 : 17;
  // The outline is mirrored about x = 100. Each left-hand point has a right-hand twin, such as 100
  // − neckHalf − 14 and 100 + neckHalf + 14 at y 186, so any change on one side must be made on
  // the other.
  body.moveTo(shoulder - 14, kHeight);
  body.cubicTo(shoulder - 8, 212, shoulder + 14, 192, 100 - neckHalf - 14, 186);
  body.cubicTo(100 - neckHalf - 2, 182, 100 - neckHalf, 172, 100 - neckHalf, 156);
  body.lineTo(100 + neckHalf, 156);
  body.cubicTo(100 + neckHalf, 172, 100 + neckHalf + 2, 182, 100 + neckHalf + 14, 186);
  body.cubicTo(kWidth - shoulder - 14, 192, kWidth - shoulder + 8, 212, kWidth - shoulder + 14,
               kHeight);
  body.closeSubpath();
  QPainterPath head;
  if (woman)
    head.addEllipse(QRectF(64, 56, 72, 94));
  else
    head.addEllipse(QRectF(60, 48, 80, 104));
  const QPainterPath figure = body.united(head);
  p.setPen(QPen(shapeDark, 1.5));
  // The head and body are filled and outlined as one path with a single brush spanning y 40 to the
  // bottom.
  p.setBrush(Vertical(QRectF(0, 40, kWidth, kHeight - 40), shape.lighter(118), shape));
  p.drawPath(figure);

  if (woman) {
    // A fringe over the forehead, parted to one side.
    QPainterPath fringe;
    // The fringe is drawn after the figure, so it lies on the head. Its lower edge rises from
    // (138, 100) to about (96, 66) and falls back to (62, 100), leaving the face open.
    fringe.moveTo(62, 100);
    fringe.cubicTo(58, 60, 90, 44, 112, 48);
    fringe.cubicTo(132, 52, 142, 72, 138, 100);
    fringe.cubicTo(128, 78, 112, 70, 96, 66);
    fringe.cubicTo(84, 76, 72, 86, 62, 100);
    fringe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(shapeDark);
    p.drawPath(fringe);
    // A neckline.
    p.setPen(QPen(shape.lighter(140), 2));
    p.setBrush(Qt::NoBrush);
    // On this ellipse centred at (100, 186), 200° to 340° is the lower part, so the neckline bows
    // down to y = 204.
    p.drawArc(QRectF(72, 168, 56, 36), 200 * 16, 140 * 16);
  } else {
    // Short hair and the collar of a shirt with a tie.
    QPainterPath hair;
    hair.moveTo(61, 96);
    hair.cubicTo(54, 50, 84, 38, 104, 40);
    hair.cubicTo(130, 42, 146, 60, 139, 96);
    hair.cubicTo(134, 74, 122, 66, 100, 66);
    hair.cubicTo(80, 66, 66, 74, 61, 96);
    hair.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(shapeDark);
    p.drawPath(hair);
    QPainterPath collar;
    // The collar's points use neckHalf, so it follows the neck's width. For the man its outer
    // corners are at 77 and 123, and it meets at (100, 206).
    collar.moveTo(100 - neckHalf - 6, 184);
    collar.lineTo(100, 206);
    collar.lineTo(100 + neckHalf + 6, 184);
    collar.lineTo(100 + neckHalf - 2, 178);
    collar.lineTo(100, 194);
    collar.lineTo(100 - neckHalf + 2, 178);
    collar.closeSubpath();
    p.setBrush(shape.lighter(160));
    p.drawPath(collar);
    QPainterPath tie;
    // The tie hangs below the collar's inner point at y 194 and ends in a tip at y 250, the
    // image's bottom edge.
    tie.moveTo(96, 198);
    tie.lineTo(104, 198);
    tie.lineTo(107, 244);
    tie.lineTo(100, 250);
    tie.lineTo(93, 244);
    tie.closeSubpath();
    p.setBrush(shapeDark);
    p.drawPath(tie);
  }
  return img;
}

}  // namespace

void AddProfile(Sink& sink) {
  // Resource names are paired with their drawing functions in row order, 01 to 14. Each function
  // is called once and its image goes straight to the sink. The frame and both silhouettes follow:
  // false gives the man for AccNoM and true gives the woman for AccNoF.
  const std::pair<const char*, QImage (*)()> icons[] = {
      {"AccInfo01", Name1},      {"AccInfo02", Name2},    {"AccInfo03", About},
      {"AccInfo04", Telephone},  {"AccInfo05", EMail},    {"AccInfo06", WebSite},
      {"AccInfo07", Skype},      {"AccInfo08", Ok},       {"AccInfo09", Vk},
      {"AccInfo10", Telegram},   {"AccInfo11", FaceBook}, {"AccInfo12", Twitter},
      {"AccInfo13", Instagramm}, {"AccInfo14", YouTube}};
  for (const auto& [name, draw] : icons)
    sink.Png(name, draw());
  sink.Png("AccPhotoFrame", PhotoFrame());
  sink.Png("AccNoM", Silhouette(false));
  sink.Png("AccNoF", Silhouette(true));
}

}  // namespace tarnel::art
