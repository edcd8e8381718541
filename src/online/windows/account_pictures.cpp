/*
 * Builds the account pictures the windows draw. Each picture is read from the program's PNG
 * resources, and a picture that cannot be read stays a null QImage. AccountIndicatorPicture and
 * PhotoImage build one image per call. AccountArt reads the whole set once, and DrawFramedPhoto
 * draws from that set, replacing any missing picture with a filled box or a painted border.
 */
#include "online/windows/account_pictures.h"

#include <QPainter>
#include <cstdio>

#include "online/online_account.h"
#include "platform/picture_codecs.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

// Index 0, 1 and 2 give R, Y and G. Lamp values start at 1, so callers subtract one, as
// AccountArt's accessors do.
constexpr const char* kLampSuffix[] = {"R", "Y", "G"};

QImage Read(const ResourceArchive* library, const std::string& name) {
  if (!library) return {};
  std::optional<Picture> picture = ReadPng(*library, name);
  if (!picture) return {};
  // PictureImage gives a view over the Picture's pixels, and the Picture is destroyed when this
  // function returns, so the pixels are copied first.
  return PictureImage(*picture).copy();  // the view would die with the picture
}

}  // namespace

QImage AccountIndicatorPicture(const ResourceLocator& locator, int accountState) {
  QImage out(48, 48, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage user = LoadPngImage(locator, "Account48");
  if (!user.isNull()) p.drawImage(QRect(0, 0, 48, 48), user);
  // A lamp of 1 gives index 0 ("AccIconR"), and a lamp of 3 gives index 2 ("AccIconG").
  const int lamp = static_cast<int>(AccountLamp(accountState)) - 1;
  const QImage icon = LoadPngImage(locator, std::string("AccIcon") + kLampSuffix[lamp]);
  // The lamp sits on the picture's right half, low, where the badge's shoulder leaves room.
  if (!icon.isNull()) p.drawImage(QRect(24, 22, 24, 24), icon);
  return out;
}

QImage PhotoImage(const std::optional<std::string>& jpeg) {
  if (!jpeg || jpeg->empty()) return {};
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size());
  // A member photo is small; anything far larger is refused before it is decoded.
  std::optional<Picture> picture = DecodeJpeg(bytes, 4 * kPhotoWidth * kPhotoHeight);
  if (!picture) return {};
  QImage image = PictureImage(*picture).copy();
  // A photo that decodes at another size is stretched to the exact photo size, without keeping its
  // aspect ratio.
  if (image.width() != kPhotoWidth || image.height() != kPhotoHeight)
    image =
        image.scaled(kPhotoWidth, kPhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

AccountArt::AccountArt(const ResourceLocator& locator) {
  const std::unique_ptr<ResourceArchive> library = locator.OpenLibrary("");
  const ResourceArchive* lib = library.get();
  // The three colour variants of the star, lamp and icon pictures are read in the same R, Y, G
  // order as kLampSuffix.
  for (int i = 0; i < 3; ++i) {
    stars[i] = Read(lib, std::string("AccStar") + kLampSuffix[i]);
    lamps[i] = Read(lib, std::string("AccLamp") + kLampSuffix[i]);
    icons[i] = Read(lib, std::string("AccIcon") + kLampSuffix[i]);
  }
  faceMan = Read(lib, "AccFaceM");
  faceWoman = Read(lib, "AccFaceW");
  frame = Read(lib, "AccPhotoFrame");
  noMan = Read(lib, "AccNoM");
  noWoman = Read(lib, "AccNoF");
  windows = Read(lib, "Windows");
  android = Read(lib, "Android");
  // %02d pads the number to two digits, so i = 0 reads "AccInfo01" and i = 13 reads "AccInfo14".
  for (int i = 0; i < 14; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "AccInfo%02d", i + 1);
    info[i] = Read(lib, name);
  }
}

void DrawFramedPhoto(QPainter& p, QPoint at, const QImage& photo, const AccountArt& art,
                     bool woman) {
  const QRect hole(at + QPoint(kPhotoInset, kPhotoInset), QSize(kPhotoWidth, kPhotoHeight));
  // With no photo, the silhouette for the chosen sex is shown. If that picture is also missing,
  // the hole is filled with a flat colour.
  const QImage& shown = photo.isNull() ? art.Silhouette(woman) : photo;
  if (shown.isNull()) {
    p.fillRect(hole, QColor(226, 222, 212));
  } else {
    p.drawImage(hole, shown);
  }
  if (!art.frame.isNull()) {
    p.drawImage(QRect(at, QSize(kPhotoFrameWidth, kPhotoFrameHeight)), art.frame);
    return;
  }
  // Without the frame picture: a plain wooden border of the frame's size.
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 100, 30), kPhotoInset - 2));
  // The pen is kPhotoInset - 2 = 6 wide, and half is 3. The rectangle is pulled in by 4 on each
  // side, so the centred stroke covers pixels 1 to 7 and stays inside the 8-pixel band around the
  // photo.
  const int half = (kPhotoInset - 2) / 2;
  p.drawRect(QRect(at, QSize(kPhotoFrameWidth, kPhotoFrameHeight))
                 .adjusted(half + 1, half + 1, -half - 1, -half - 1));
  p.restore();
}

}  // namespace tarnel
