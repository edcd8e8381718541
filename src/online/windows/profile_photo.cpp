/*
 * Produces the framed photo the profile pages show, always as a kFramedPhotoSize image. The JPEG
 * is decoded within a pixel limit; if there is no photo or it fails to decode, the silhouette for
 * the given sex is used instead. That picture is cropped into the window at kPhotoInFrame, then
 * the frame picture is drawn over everything, or a thin border when the frame picture is missing.
 */
#include "online/windows/profile_photo.h"

#include <QPainter>

#include "online/online_account.h"
#include "platform/picture_codecs.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

// A fetched photo is shown whatever its size, but a huge one is not decoded.
constexpr std::int64_t kMaxShownPixels = 4'000'000;

QImage DecodedPhoto(const std::optional<std::string>& jpeg) {
  // An absent photo gives a null image; the caller then switches to the silhouette.
  if (!jpeg) return {};
  const ByteView data(reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size());
  const std::optional<Picture> picture = DecodeJpeg(data, kMaxShownPixels);
  if (!picture) return {};
  return PictureImage(*picture).copy();
}

}  // namespace

QImage ProfilePhoto(const ResourceLocator& locator, const std::optional<std::string>& jpeg,
                    char sex) {
  const QSize window(kPhotoWidth, kPhotoHeight);
  const QRect hole(kPhotoInFrame, window);
  QImage framed(kFramedPhotoSize, QImage::Format_ARGB32_Premultiplied);
  // This background colour stays visible wherever neither a photo nor a frame picture covers the
  // image.
  framed.fill(QColor(236, 232, 224));
  QPainter p(&framed);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  QImage photo = DecodedPhoto(jpeg);
  // Only 'W' selects the woman's silhouette; any other sex letter gets the man's.
  if (photo.isNull()) photo = LoadPngImage(locator, sex == 'W' ? "AccNoF" : "AccNoM");
  if (!photo.isNull()) {
    // Scaling keeps the aspect ratio and covers the whole window. For example, 400 x 400 becomes
    // 250 x 250 (a factor of 250/400), and the crop below is then (25, 0, 200, 250), cutting 25
    // pixels from each side.
    const QImage filled =
        photo.size() == window
            ? photo
            : photo.scaled(window, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect middle((filled.width() - window.width()) / 2,
                       (filled.height() - window.height()) / 2, window.width(), window.height());
    // Only the centred 200 x 250 part of the scaled picture is copied into the hole.
    p.drawImage(hole.topLeft(), filled, middle);
  }

  const QImage frame = LoadPngImage(locator, "AccPhotoFrame");
  if (!frame.isNull()) {
    p.drawImage(0, 0, frame);
  } else {
    p.setPen(QPen(QColor(120, 110, 100), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(hole.adjusted(-1, -1, 1, 1));
  }
  return framed;
}

}  // namespace tarnel
