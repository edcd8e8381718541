// The country flags of the pickers and member lists: real flags from Debian's famfamfam-flag-png
// (16 x 11 pictures named by ISO 3166 code), fitted into the lists' 14 x 12, under the names
// "Flag<region>_<NNN>" that the country table's flag table gives them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "art.h"
#include "flag_table.h"
#include "ui/pictures/country_flags.h"

namespace tarnel::art {
namespace {

// The flag's own area inside the 14 x 12 picture: the full width and the package's 11 rows, below
// one clear row, so a list's text centred beside it meets the flag's middle.
constexpr int kAreaWidth = kFlagWidth;
constexpr int kAreaHeight = kFlagHeight - 1;

// Box-filter resampling: every target pixel is the area-weighted mean of the source pixels it
// covers (premultiplied, so transparent edges do not darken).
QImage AreaScaled(const QImage& source, int width, int height) {
  const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  const double sx = double(src.width()) / width, sy = double(src.height()) / height;
  for (int y = 0; y < height; ++y) {
    const double y0 = y * sy, y1 = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      const double x0 = x * sx, x1 = (x + 1) * sx;
      double sum[4] = {0, 0, 0, 0}, area = 0;
      for (int j = int(y0); j < src.height() && j < y1; ++j) {
        const double wy = std::min(y1, j + 1.0) - std::max(y0, double(j));
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(j));
        for (int i = int(x0); i < src.width() && i < x1; ++i) {
          const double w = wy * (std::min(x1, i + 1.0) - std::max(x0, double(i)));
          sum[0] += w * qAlpha(line[i]);
          sum[1] += w * qRed(line[i]);
          sum[2] += w * qGreen(line[i]);
          sum[3] += w * qBlue(line[i]);
          area += w;
        }
      }
      auto mean = [&](int k) { return area > 0 ? int(std::lround(sum[k] / area)) : 0; };
      out.setPixel(x, y, qRgba(mean(1), mean(2), mean(3), mean(0)));
    }
  }
  return out;
}

int ChannelDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
}

// Narrows a picture by whole columns instead of resampling, which at this size would smear every
// stripe edge. A column costs what its removal loses: nothing inside an even stripe or a smooth
// shade (its neighbours say the same), much on a thin line. The cheapest inner column goes (the
// outer two are the package's frame); among equals the one nearest the middle, so the outer
// stripes of a tricolour keep their width.
QImage WithoutCheapestColumn(const QImage& image) {
  const int w = image.width(), h = image.height();
  int best = -1;
  long bestCost = 0;
  double bestDistance = 0;
  for (int x = 1; x < w - 1; ++x) {
    long cost = 0;
    for (int y = 0; y < h; ++y) {
      const QRgb l = image.pixel(x - 1, y), m = image.pixel(x, y), r = image.pixel(x + 1, y);
      cost += ChannelDistance(l, m) + ChannelDistance(m, r) - ChannelDistance(l, r);
    }
    const double distance = std::abs(x - (w - 1) / 2.0);
    if (best < 0 || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
      best = x;
      bestCost = cost;
      bestDistance = distance;
    }
  }
  QImage out(w - 1, h, image.format());
  for (int y = 0; y < h; ++y)
    for (int x = 0, from = 0; x < w - 1; ++x, ++from) {
      if (from == best) ++from;
      out.setPixel(x, y, image.pixel(from, y));
    }
  return out;
}

QImage Transposed(const QImage& image) {
  QImage out(image.height(), image.width(), image.format());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      out.setPixel(y, x, image.pixel(x, y));
  return out;
}

// Flags the package lacks, drawn at its 16 x 11 so they pass through the same fitting.
QImage Guernsey() {
  QImage img = NewImage(16, 11, Qt::white);
  QPainter p(&img);
  const QColor red(232, 17, 45), gold(249, 221, 22);
  p.fillRect(QRect(6, 0, 4, 11), red);
  p.fillRect(QRect(0, 4, 16, 3), red);
  p.fillRect(QRect(7, 1, 2, 9), gold);
  p.fillRect(QRect(2, 5, 12, 1), gold);
  return img;
}

QImage Jersey() {
  QImage img = NewImage(16, 11, Qt::white);
  QPainter p(&img);
  SetupPainter(p);
  const QColor red(223, 17, 42);
  p.setPen(QPen(red, 1.8));
  p.drawLine(QPointF(0, 0), QPointF(16, 11));
  p.drawLine(QPointF(0, 11), QPointF(16, 0));
  // The arms' shield with its crown above, at the top of the saltire.
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawRoundedRect(QRectF(6.6, 1.6, 2.8, 3), 0.8, 0.8);
  p.fillRect(QRectF(6.8, 0.3, 2.4, 1.2), QColor(230, 180, 20));
  return img;
}

QImage IsleOfMan() {
  QImage img = NewImage(16, 11, QColor(207, 16, 26));
  QPainter p(&img);
  SetupPainter(p);
  // The three running legs: each a thigh from the centre and a shin bent the same way round.
  const QPointF c(8, 5.5);
  p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (int leg = 0; leg < 3; ++leg) {
    const double a = -M_PI / 2 + leg * 2 * M_PI / 3;
    const QPointF knee = c + QPointF(3.2 * std::cos(a), 3.2 * std::sin(a));
    const QPointF foot = knee + QPointF(2 * std::cos(a + M_PI / 2), 2 * std::sin(a + M_PI / 2));
    p.drawPolyline(QPolygonF{c, knee, foot});
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 200, 40));
  p.drawEllipse(c, 0.9, 0.9);
  return img;
}

// The package draws each flag's outermost ring as a darker shade of its cloth; ours match.
QImage WithPackageFrame(QImage image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
      const QRgb c = image.pixel(x, y);
      image.setPixel(x, y, qRgb(qRed(c) * 5 / 8, qGreen(c) * 5 / 8, qBlue(c) * 5 / 8));
    }
  return image;
}

QImage DrawnFlagSource(const std::string& code) {
  if (code == "gg") return WithPackageFrame(Guernsey());
  if (code == "im") return WithPackageFrame(IsleOfMan());
  if (code == "je") return WithPackageFrame(Jersey());
  return {};
}

}  // namespace

QImage FitCountryFlag(const QImage& source) {
  QImage img = NewImage(kFlagWidth, kFlagHeight);
  if (source.isNull()) return img;
  QImage cloth = source.convertToFormat(QImage::Format_ARGB32);
  // The package's 16 x 11 (a few 16 x 12) lose two columns (and a row) whole; a picture far from
  // that size is resampled into the area in its own shape.
  while (cloth.width() > kAreaWidth && cloth.width() <= kAreaWidth + 2)
    cloth = WithoutCheapestColumn(cloth);
  while (cloth.height() > kAreaHeight && cloth.height() <= kAreaHeight + 2)
    cloth = Transposed(WithoutCheapestColumn(Transposed(cloth)));
  if (cloth.width() > kAreaWidth || cloth.height() > kAreaHeight) {
    const double scale =
        std::min(double(kAreaWidth) / cloth.width(), double(kAreaHeight) / cloth.height());
    cloth = AreaScaled(cloth, std::max(1, int(std::lround(cloth.width() * scale))),
                       std::max(1, int(std::lround(cloth.height() * scale))));
  }
  QPainter p(&img);
  p.drawImage(QPoint((kFlagWidth - cloth.width()) / 2,
                     kFlagHeight - kAreaHeight + (kAreaHeight - cloth.height()) / 2),
              cloth);
  return img;
}

bool AddCountryFlags(Sink& sink, const std::filesystem::path& table,
                     const std::filesystem::path& pictureFolder, std::string& error) {
  const std::optional<std::vector<FlagRow>> rows = ReadFlagTable(table, error);
  if (!rows) return false;
  int added = 0;
  std::string lacking;
  for (const FlagRow& row : *rows) {
    if (row.Code.empty()) continue;
    QImage source;
    if (!pictureFolder.empty())
      source.load(QString::fromStdString((pictureFolder / (row.Code + ".png")).string()));
    if (source.isNull()) source = DrawnFlagSource(row.Code);
    if (source.isNull()) {
      lacking += " " + row.Code;
      continue;
    }
    sink.Png(CountryFlagName(row.Region, row.Index), FitCountryFlag(source));
    ++added;
  }
  std::printf("artwork: %d country flags", added);
  if (pictureFolder.empty())
    std::printf("; no flag pictures, so the others show the neutral flag");
  else if (!lacking.empty())
    std::printf("; no picture for%s (the neutral flag stands in)", lacking.c_str());
  std::printf("\n");
  return true;
}

}  // namespace tarnel::art
