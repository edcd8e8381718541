#include "radio/windows/radio_pictures.h"

#include "platform/resource_archive.h"
#include "radio/internet_radio.h"
#include "radio/radio_state.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {

RadioPictures::RadioPictures(const ResourceLocator& locator)
    : library_(locator.OpenLibrary(kRadioLibrary)) {}

RadioPictures::~RadioPictures() = default;

QImage RadioPictures::Read(const std::string& name) const {
  auto it = cache_.find(name);
  // A cached name returns at once, even when the cached image is null.
  if (it != cache_.end()) return it->second;
  QImage image;
  if (library_) {
    if (std::optional<Picture> picture = ReadPng(*library_, name))
      image = PictureImage(*picture).copy();
  }
  // Misses are cached as null images too, so a missing name is looked up only once.
  cache_.emplace(name, image);
  return image;
}

QImage RadioPictures::OnOff(bool on) const {
  return Read(on ? "RRADIO_MAING" : "RRADIO_MAINR");
}

QImage RadioPictures::Volume(int volume) const {
  return Read(VolumePictureName(volume));
}

QImage RadioPictures::Frame() const {
  return Read("RRADIO_RAMKA");
}

QImage RadioPictures::Logo(const std::string& name) const {
  QImage logo = Read(name);
  // If the fallback kNoLogo picture is also missing, the result is null.
  return logo.isNull() ? Read(kNoLogo) : logo;
}

QImage RadioPictures::Flag(std::string_view code) const {
  QImage flag = Read("RRADIO_FLAG_" + std::string(code));
  // The name is built from the code: "RUS" gives "RRADIO_FLAG_RUS".
  return flag.isNull() ? NeutralFlag() : flag;
}

}  // namespace tarnel
