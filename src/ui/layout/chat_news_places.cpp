#include "ui/layout/chat_news_places.h"

#include <algorithm>

namespace tarnel {

ChatNewsPlaces PlaceChatNewsIndicators(const MainMenuLayout& menu, const WindowScale& scale) {
  ChatNewsPlaces places;
  places.Shelf = scale.K >= kChatNewsShelfScale;
  // The sirens stand close left of "New Player", level with the account indicator on its right,
  // clear of the card fan below the left column.
  const int side = RoundHalfToEven(kSirenSize * std::max(1.0, scale.K));
  const int gap = side / 8;
  const Rect& np = menu.NewPlayer;
  const int top = (np.Top + menu.Exit.Bottom()) / 2 - side / 2;
  places.ChatSiren = {np.Left - gap - side, top, side, side};
  places.NewsSiren = {places.ChatSiren.Left - gap - side, top, side, side};
  // The shelf hangs centred above the left side panel, its plank just above the panel's lamps;
  // what is above the plank is the pictures' own transparent room, so it may leave the window.
  const Rect& panel = menu.LeftPanel;
  places.ShelfPanel = {panel.Left + panel.Width / 2 - kChatNewsShelfWidth / 2,
                       panel.Top - kChatNewsShelfHeight, kChatNewsShelfWidth, kChatNewsShelfHeight};
  const Rect& shelf = places.ShelfPanel;
  places.NewsIcon = {shelf.Left + kNewsIconLeft, shelf.Top + kShelfIconTop, kChatNewsIconSize,
                     kChatNewsIconSize};
  places.ChatIcon = {shelf.Left + kChatIconLeft, shelf.Top + kShelfIconTop, kChatNewsIconSize,
                     kChatNewsIconSize};
  return places;
}

}  // namespace tarnel
