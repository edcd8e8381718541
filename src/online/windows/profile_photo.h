// A member's photo as the account windows show it: in the frame picture, or a silhouette of a man
// or a woman when there is no photo that decodes. The profile editor and the account window's
// "About me" and "President" pages share it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>
#include <string>

#include "platform/resource_library.h"

namespace tarnel {

// The framed picture, and where the photo's 200 x 250 window lies in it.
inline constexpr QSize kFramedPhotoSize(216, 266);
inline constexpr QPoint kPhotoInFrame(8, 8);

// `jpeg`: the photo slot's bytes as fetched (nothing when none was loaded); `sex`: 'W' draws the
// woman's silhouette, anything else the man's. A photo of another size is scaled to fill the
// window, cut at the sides rather than squeezed. Missing pictures leave a plain box: never null.
QImage ProfilePhoto(const ResourceLocator& locator, const std::optional<std::string>& jpeg,
                    char sex);

}  // namespace tarnel
