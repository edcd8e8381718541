#include "ui/pictures/country_flags.h"

#include <QPainter>
#include <cstdio>

#include "ui/pictures/picture_image.h"

namespace tarnel {

std::string CountryFlagName(int region, int index) {
  char name[24];
  std::snprintf(name, sizeof name, "Flag%d_%03d", region, index);
  return name;
}

QImage NeutralFlag() {
  // A pale cloth with a dark edge: reads as "no flag" beside real ones at 14 x 12.
  QImage img(kFlagWidth, kFlagHeight, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(236, 236, 240));
  QPainter p(&img);
  p.setPen(QColor(120, 120, 130));
  p.drawRect(0, 0, kFlagWidth - 1, kFlagHeight - 1);
  p.setPen(QColor(150, 150, 160));
  p.drawLine(4, 4, 6, 3);
  p.drawLine(6, 3, 8, 4);
  p.drawLine(8, 4, 7, 6);
  p.drawPoint(7, 8);
  return img;
}

QImage CountryFlag(const ResourceLocator& locator, int region, int index) {
  if (region < 1 || region > 6 || index < 0 || index > 999) return NeutralFlag();
  QImage flag = LoadPngImage(locator, CountryFlagName(region, index));
  if (flag.isNull()) return NeutralFlag();
  if (flag.width() != kFlagWidth || flag.height() != kFlagHeight)
    flag = flag.scaled(kFlagWidth, kFlagHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return flag;
}

QImage CountryFlag(const ResourceLocator& locator, std::string_view code) {
  if (code.size() != 5 || code[0] < '1' || code[0] > '6' || code[1] != '-') return NeutralFlag();
  int index = 0;
  for (char c : code.substr(2)) {
    if (c < '0' || c > '9') return NeutralFlag();
    index = index * 10 + (c - '0');
  }
  return CountryFlag(locator, code[0] - '0', index);
}

}  // namespace tarnel
