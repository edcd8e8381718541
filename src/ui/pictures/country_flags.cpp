#include "ui/pictures/country_flags.h"

#include <QPainter>
#include <cstdio>
#include <map>
#include <mutex>

#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

// A country list asks for hundreds of flags at once, and opening the library for each would read
// its directory hundreds of times. The program's own resources do not change while it runs, so
// the last library opened stays open with every flag read from it (absent ones as null). The
// file's size and time are checked on each call, so a library replaced under the same folder is
// read afresh.
class FlagCache {
 public:
  QImage Flag(const ResourceLocator& locator, int region, int index) {
    const std::optional<std::filesystem::path> file = locator.FindLibrary(kBuiltinLibrary);
    if (!file) return {};
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(*file, ec);
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) return {};
    const std::lock_guard lock(mutex_);
    if (!archive_ || *file != file_ || stamp != stamp_ || size != size_) {
      flags_.clear();
      archive_ = ResourceArchive::Open(*file);
      file_ = *file;
      stamp_ = stamp;
      size_ = size;
    }
    if (!archive_) return {};
    const auto [place, added] = flags_.try_emplace(region * 1000 + index);
    if (added) {
      if (std::optional<Picture> picture = ReadPng(*archive_, CountryFlagName(region, index)))
        place->second = PictureImage(*picture).copy();
    }
    return place->second;
  }

 private:
  std::mutex mutex_;
  std::filesystem::path file_;
  std::filesystem::file_time_type stamp_;
  std::uintmax_t size_ = 0;
  std::unique_ptr<ResourceArchive> archive_;
  std::map<int, QImage> flags_;  // region * 1000 + index
};

FlagCache& Cache() {
  static FlagCache cache;
  return cache;
}

}  // namespace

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
  QImage flag = Cache().Flag(locator, region, index);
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
