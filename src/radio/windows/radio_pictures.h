// The pictures of the radio picture library "QelRadio02.dll", read once when a window opens: on
// and off, the eleven volume pictures, the logo frame, the station logos and the filter list's
// country flags.
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resource_library.h"

namespace tarnel {

class ResourceArchive;

class RadioPictures {
 public:
  explicit RadioPictures(const ResourceLocator& locator);
  ~RadioPictures();

  // True when the library opened.
  bool Loaded() const { return library_ != nullptr; }
  QImage OnOff(bool on) const;
  // "RRADIO_VOLUME" + the volume's two digits.
  QImage Volume(int volume) const;
  QImage Frame() const;
  // The logo of that name; the station without a logo's when the library lacks it.
  QImage Logo(const std::string& name) const;
  // The flag of a country code ("RUS"); a neutral flag for an unknown one.
  QImage Flag(std::string_view code) const;

 private:
  QImage Read(const std::string& name) const;

  std::unique_ptr<ResourceArchive> library_;
  mutable std::map<std::string, QImage> cache_;
};

}  // namespace tarnel
