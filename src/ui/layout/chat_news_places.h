// Where the main menu shows that news or chat messages are waiting: on the smaller windows two
// sirens left of "New Player" (mirroring the account indicator on its right), on the larger ones
// a shelf above the left side panel with the newspaper and the speech bubbles standing on it.
// Arithmetic only: no Qt.
#pragma once

#include "ui/layout/window_layout.h"

namespace tarnel {

// From this scale factor on the window has room for the shelf.
inline constexpr double kChatNewsShelfScale = 1.6;
inline constexpr int kChatNewsShelfWidth = 220;
inline constexpr int kChatNewsShelfHeight = 125;
// The pictures on the shelf, and where they stand on it (their feet on the plank's top).
inline constexpr int kChatNewsIconSize = 72;
inline constexpr int kNewsIconLeft = 24;
inline constexpr int kChatIconLeft = 124;
inline constexpr int kShelfIconTop = 28;
// A siren picture's natural size; it grows with the window.
inline constexpr int kSirenSize = 48;

struct ChatNewsPlaces {
  bool Shelf = false;  // the larger windows: the shelf instead of the sirens
  Rect NewsSiren, ChatSiren;
  Rect ShelfPanel, NewsIcon, ChatIcon;  // in window pixels; the shelf's top may be above 0
};

ChatNewsPlaces PlaceChatNewsIndicators(const MainMenuLayout& menu, const WindowScale& scale);

}  // namespace tarnel
