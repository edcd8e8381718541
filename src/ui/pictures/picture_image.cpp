/*
 * Converts between Picture and QImage. PictureImage wraps a picture's 32-bit pixel words without
 * copying. PictureFromImage copies a QImage's ARGB32 rows into a new Picture. LoadPngImage reads a
 * PNG resource and deep-copies the view, so the image outlives the local Picture.
 */
#include "ui/pictures/picture_image.h"

#include <bit>
#include <cstring>

namespace tarnel {

static_assert(std::endian::native == std::endian::little,
              "Picture words are laid out as Format_ARGB32 on little-endian machines");

QImage PictureImage(const Picture& picture) {
  if (picture.Empty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width,
                picture.Height, picture.Width * 4, QImage::Format_ARGB32);
}

Picture PictureFromImage(const QImage& image) {
  if (image.isNull()) return Picture();
  // Converting first gives every row the 4-bytes-per-pixel layout that the row copy below expects.
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Picture picture(argb.width(), argb.height(), 0,
                  image.hasAlphaChannel() ? ColourType::RgbAlpha : ColourType::Rgb);
  for (int y = 0; y < argb.height(); ++y) {
    std::memcpy(&picture.At(0, y), argb.constScanLine(y),
                static_cast<std::size_t>(argb.width()) * 4);
  }
  return picture;
}

QImage LoadPngImage(const ResourceLocator& locator, std::string_view name,
                    std::string_view library) {
  Picture picture;
  if (!LoadPngResource(locator, name, library, picture)) return {};
  return PictureImage(picture).copy();
}

}  // namespace tarnel
