// The main window's own colour and the medals of the club list: which colour and which pictures
// the settings ask for. No Qt.
#pragma once

#include <array>
#include <cstdint>

namespace tarnel {

// RGB of the main window (SetWindowColour): by the background colour, green while no background
// picture is chosen, violet under the purple main menu.
std::uint32_t WindowColourRgb(int backgroundColour, int backgroundIndex, int mainMenuDesign);

// The three medal panels beside the first three members carry their medals only in the new
// button look on a large window (k at least 1.6).
bool MenuMedalsShown(bool newButtons, double k);
inline constexpr std::array<const char*, 3> kMenuMedalNames = {"GMEDAL01", "GMEDAL02",
                                                               "GMEDAL03"};

}  // namespace tarnel
