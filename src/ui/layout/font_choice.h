// The four fonts a player chooses and the roles that draw with them. Kept by the settings as one
// array, in the order of the settings file and of the options dialog's font list.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tarnel {

enum class UserFont { Large, Small, Special1, Special2 };
inline constexpr int kUserFontCount = 4;

struct FontSlot {
  std::string Family;
  int Scale = 100;  // percent, 50-150
};

struct FontChoice {
  std::array<FontSlot, kUserFontCount> Slots{
      {{"Comic Sans MS", 100}, {"Comic Sans MS", 100}, {"FixedSys", 100}, {"Courier New", 100}}};

  FontSlot& operator[](UserFont font) { return Slots[static_cast<std::size_t>(font)]; }
  const FontSlot& operator[](UserFont font) const { return Slots[static_cast<std::size_t>(font)]; }
};

// What a text is drawn as. Each role takes one font's scale (and, unless a caller names another
// family, its family).
enum class FontRole { Decor, Serif, Fixed, Conew };

constexpr UserFont FontOfRole(FontRole role) {
  switch (role) {
    case FontRole::Decor:
      return UserFont::Large;
    case FontRole::Serif:
      return UserFont::Small;
    case FontRole::Fixed:
      return UserFont::Special1;
    case FontRole::Conew:
      break;
  }
  return UserFont::Special2;
}

}  // namespace tarnel
