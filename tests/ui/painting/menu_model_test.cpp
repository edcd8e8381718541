#include "ui/painting/menu_model.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(WindowColour, FollowsTheClothColourUnlessThereIsNoClothOrTheMenuIsPurple) {
  struct Case {
    int Colour, Index, MenuDesign;
    std::uint32_t Rgb;
  };
  for (const Case c : {Case{0, 2, 0, 0x008000}, Case{1, 2, 0, 0x800000}, Case{2, 5, 0, 0x804000},
                       Case{3, 2, 0, 0x808000}, Case{4, 2, 0, 0x008080}, Case{5, 10, 0, 0x000080},
                       Case{6, 2, 0, 0x800080},
                       // no cloth: green, whatever the colour
                       Case{5, 0, 0, 0x008000},
                       // the purple menu overrides both
                       Case{5, 2, 1, 0x7800C8}, Case{3, 0, 1, 0x7800C8},
                       // a colour out of range from a damaged file reads as green
                       Case{9, 2, 0, 0x008000}, Case{-1, 2, 0, 0x008000}}) {
    EXPECT_EQ(WindowColourRgb(c.Colour, c.Index, c.MenuDesign), c.Rgb)
        << c.Colour << " " << c.Index << " " << c.MenuDesign;
  }
}

TEST(MenuMedals, ShowOnlyInTheNewLookOnALargeWindow) {
  EXPECT_TRUE(MenuMedalsShown(true, 1.6));
  EXPECT_TRUE(MenuMedalsShown(true, 2.1));
  EXPECT_FALSE(MenuMedalsShown(true, 1.5));
  EXPECT_FALSE(MenuMedalsShown(false, 2.1));
}

}  // namespace
}  // namespace tarnel
