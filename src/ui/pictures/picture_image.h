// Our pictures seen by Qt: a QImage over the same pixels (no copy), and back.
#pragma once

#include <QImage>
#include <string_view>

#include "platform/picture.h"
#include "platform/resource_library.h"

namespace tarnel {

// A read-only view of the picture's pixels: valid while the picture lives and is not changed.
// Painting it into another image is fine; changing the view detaches it into its own copy.
QImage PictureImage(const Picture& picture);
Picture PictureFromImage(const QImage& image);

// A PNG resource (from the program's own resources when `library` is empty) as an image that
// owns its pixels; null when the library or the picture is missing or damaged.
QImage LoadPngImage(const ResourceLocator& locator, std::string_view name,
                    std::string_view library = {});

}  // namespace tarnel
