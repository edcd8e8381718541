#include "ui/layout/chat_news_places.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnel {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

bool Inside(const Rect& r, const WindowScale& s) {
  return r.Left >= 0 && r.Top >= 0 && r.Right() <= s.WindowWidth && r.Bottom() <= s.WindowHeight;
}

// In every window the indicators stand on free ground: inside the window and on no element of
// the menu. The shelf takes the place of the sirens from scale factor 1.6 on.
TEST(ChatNewsPlaces, TheIndicatorsStayInsideTheWindowAndOffTheMenu) {
  struct Case {
    int Mode, ScreenWidth, ScreenHeight;
    bool Shelf;
  };
  const Case cases[] = {
      {1, 1920, 1080, false}, {3, 1920, 1080, false}, {4, 1920, 1080, true},
      {5, 1920, 1080, true},  {2, 1366, 768, false},  {2, 1920, 1050, true},
      {2, 1280, 1024, true},  {2, 1920, 600, false},  {2, 800, 600, false},
  };
  for (const Case& c : cases) {
    const WindowScale s = WindowScale::ForMode(c.Mode, c.ScreenWidth, c.ScreenHeight);
    const MainMenuLayout m = LayOutMainMenu(s, c.Mode, false);
    const ChatNewsPlaces p = PlaceChatNewsIndicators(m, s);
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.Mode << " on " << c.ScreenWidth << " x " << c.ScreenHeight);
    EXPECT_EQ(p.Shelf, c.Shelf);
    std::vector<Rect> menu = {m.TitleBanner, m.TitlePicture, m.ClubHeading, m.ClubListHeading,
                              m.NewPlayer,   m.TopTen,       m.History,     m.Options,
                              m.Mode,        m.Exit,         m.LeftPanel,   m.RightPanel};
    menu.insert(menu.end(), m.MemberRows.begin(), m.MemberRows.end());
    menu.push_back(m.LeftAnimation);
    if (p.Shelf) {
      for (const Rect& r : {p.ShelfPanel, p.NewsIcon, p.ChatIcon})
        for (const Rect& element : menu)
          EXPECT_FALSE(Overlap(r, element));
      // Only the room above the plank may leave the window; the pictures stay in it.
      EXPECT_TRUE(Inside(p.NewsIcon, s));
      EXPECT_TRUE(Inside(p.ChatIcon, s));
      EXPECT_GE(p.ShelfPanel.Left, 0);
      EXPECT_GE(p.ShelfPanel.Bottom(), kShelfIconTop + kChatNewsIconSize);
      EXPECT_EQ(p.ShelfPanel.Width, kChatNewsShelfWidth);
      EXPECT_EQ(p.ShelfPanel.Height, kChatNewsShelfHeight);
    } else {
      EXPECT_FALSE(Overlap(p.NewsSiren, p.ChatSiren));
      for (const Rect& r : {p.NewsSiren, p.ChatSiren}) {
        EXPECT_TRUE(Inside(r, s));
        for (const Rect& element : menu)
          EXPECT_FALSE(Overlap(r, element));
      }
      EXPECT_LT(p.ChatSiren.Right(), m.NewPlayer.Left);
    }
  }
}

}  // namespace
}  // namespace tarnel
