// tarnel-icon FOLDER NAME SIZE...: draws the program's icon, the jack of trumps fanned over a card
// back on the table's felt, as FOLDER/SIZExSIZE/apps/NAME.png for each size (the hicolor theme's
// layout). Small sizes keep only what still reads at that size: one card with its suit.
#include <QDir>
#include <QGuiApplication>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "core/number_text.h"

namespace {

using namespace tarnel::art;

constexpr double kCardAspect = 146.0 / 198.0;  // the program's large cards
constexpr int kJack = 5;                       // ranks run 6, 7, 8, 9, 10, J, Q, K, A

void Felt(QPainter& p, double s) {
  const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
  QRadialGradient felt(tile.center(), s * 0.62);
  felt.setColorAt(0, QColor(38, 140, 72));
  felt.setColorAt(1, QColor(14, 78, 38));
  p.setPen(QPen(QColor(8, 48, 22), std::max(1.0, s / 48)));
  p.setBrush(felt);
  p.drawRoundedRect(tile, s * 0.2, s * 0.2);
}

// A card drawn at `angle` degrees about the icon's lower centre, as a player holds a hand.
template <typename Draw>
void Fanned(QPainter& p, double s, double angle, Draw draw) {
  const double h = s * 0.7, w = h * kCardAspect;
  p.save();
  p.translate(s * 0.5, s * 0.92);
  p.rotate(angle);
  p.translate(-w / 2, -h - s * 0.06);
  // Cards are drawn at their own size and scaled, so edges and corners keep their proportions.
  const double scale = h / 198.0;
  p.scale(scale, scale);
  draw(QRectF(0, 0, 146, 198));
  p.restore();
}

QImage Icon(int size) {
  QImage image = NewImage(size, size);
  QPainter p(&image);
  SetupPainter(p);
  const double s = size;
  Felt(p, s);
  if (size >= 48) {
    Fanned(p, s, -14, [&](QRectF box) { DrawBack(p, box, 1, false); });
    Fanned(p, s, 10, [&](QRectF box) { DrawFace(p, box, kJack, kClubs, false); });
  } else {
    // One plain card with a large suit: fine detail would only blur.
    const double h = s * 0.74, w = h * kCardAspect;
    const QRectF card((s - w) / 2, (s - h) / 2, w, h);
    p.setPen(QPen(QColor(90, 90, 90), std::max(0.8, s / 32)));
    p.setBrush(QColor(255, 255, 252));
    p.drawRoundedRect(card, w * 0.12, w * 0.12);
    const double pip = w * 0.78;
    const QRectF box(card.center().x() - pip / 2, card.center().y() - pip / 2, pip, pip);
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColour(kClubs));
    p.drawPath(SuitPath(kClubs, box));
  }
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tarnel-icon FOLDER NAME SIZE...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::optional<int> size = tarnel::ParseInteger<int>(argv[i]);
    if (!size || *size < 16 || *size > 1024) {
      std::fprintf(stderr, "tarnel-icon: bad size %s\n", argv[i]);
      return 2;
    }
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(*size);
    const QString file = apps + "/" + name + ".png";
    if (!QDir().mkpath(apps) || !Icon(*size).save(file, "PNG")) {
      std::fprintf(stderr, "tarnel-icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
