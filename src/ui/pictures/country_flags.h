// The country flags: six lists (region 1 Europe .. 6 Africa) of 14 x 12 pictures, indexed as the
// country tables are. Wherever a member list or a picker shows a country, it shows this picture.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include "platform/resource_library.h"

namespace tarnel {

inline constexpr int kFlagWidth = 14;
inline constexpr int kFlagHeight = 12;

// The resource name of entry `index` of region `region`: "Flag1_000".
std::string CountryFlagName(int region, int index);

// The flag from the program's own resources; a drawn neutral flag for an entry the resources lack
// (the "Unknown" entries among them) or a place outside the lists. Always 14 x 12.
QImage CountryFlag(const ResourceLocator& locator, int region, int index);
// The same for a country code "R-NNN"; a code of any other shape draws the neutral flag.
QImage CountryFlag(const ResourceLocator& locator, std::string_view countryCode);
// The neutral flag on its own.
QImage NeutralFlag();

}  // namespace tarnel
