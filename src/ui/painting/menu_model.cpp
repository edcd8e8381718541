/*
 * Turns settings into the main window's colour and into whether the menu medals appear.
 */
#include "ui/painting/menu_model.h"

namespace tarnel {

std::uint32_t WindowColourRgb(int backgroundColour, int backgroundIndex, int mainMenuDesign) {
  // Green, maroon, brown, olive, teal, navy, purple.
  static constexpr std::uint32_t kByColour[7] = {0x008000, 0x800000, 0x804000, 0x808000,
                                                 0x008080, 0x000080, 0x800080};
  // Later rules override earlier ones. Colour 3 with background 2 and design 0 gives 0x808000,
  // background 0 turns it back to the first entry, and design 1 overrides both. Colours outside 0
  // to 6 use the first entry.
  std::uint32_t rgb = backgroundColour >= 0 && backgroundColour < 7 ? kByColour[backgroundColour]
                                                                    : kByColour[0];
  if (backgroundIndex == 0) rgb = kByColour[0];
  if (mainMenuDesign == 1) rgb = 0x7800C8;
  return rgb;
}

bool MenuMedalsShown(bool newButtons, double k) {
  return newButtons && k >= 1.6;
}

}  // namespace tarnel
