// The account's pictures as the windows draw them: the state star, lamps and icon, the main
// window's indicator, the small faces, members' photos and the profile icons. A picture another
// part of the program has not drawn yet is a null image; callers draw a plain box instead.
#pragma once

#include <QImage>
#include <array>
#include <optional>
#include <string>

#include "online/account_fields.h"
#include "online/online_account.h"
#include "platform/resource_library.h"

class QPainter;

namespace tarnel {

// kPhotoWidth x kPhotoHeight: a member photo's size, the online account's rule.
// The frame around a photo: the photo shows through a hole at (8, 8).
inline constexpr int kPhotoFrameWidth = 216;
inline constexpr int kPhotoFrameHeight = 266;
inline constexpr int kPhotoInset = 8;

// The main window's account indicator, 48 x 48: the account picture with the state's lamp over
// its right half (red logged out, yellow logged in, green in rated play).
QImage AccountIndicatorPicture(const ResourceLocator& locator, int accountState);

// A member's photo from its JPEG bytes at 200 x 250; null when there is none or it cannot be read.
QImage PhotoImage(const std::optional<std::string>& jpeg);

// Every picture the account window draws, read once when it opens.
struct AccountArt {
  explicit AccountArt(const ResourceLocator& locator);

  const QImage& Star(Lamp lamp) const { return stars[static_cast<int>(lamp) - 1]; }
  const QImage& FieldLamp(Lamp lamp) const { return lamps[static_cast<int>(lamp) - 1]; }
  const QImage& Icon(Lamp lamp) const { return icons[static_cast<int>(lamp) - 1]; }
  const QImage& Silhouette(bool woman) const { return woman ? noWoman : noMan; }
  const QImage& SmallFace(bool woman) const { return woman ? faceWoman : faceMan; }

  std::array<QImage, 3> stars, lamps, icons;
  QImage faceMan, faceWoman, frame, noMan, noWoman, windows, android;
  std::array<QImage, 14> info;  // AccInfo01 .. AccInfo14, in screen order of the profile
};

// A photo (or, without one, the silhouette) in its frame, the frame's top left at `at`.
void DrawFramedPhoto(QPainter& p, QPoint at, const QImage& photo, const AccountArt& art,
                     bool woman);

}  // namespace tarnel
