// The three medal panels of the main menu, beside the first three members of the club list. Each
// is a picture box over the background; the medals show only in the new button look on a large
// window, and the panels are drawn again whenever that look or the background changes.
#pragma once

#include <QImage>
#include <array>

#include "platform/resource_library.h"
#include "ui/layout/window_layout.h"

class QWidget;

namespace tarnel {

class PictureBox;

class MenuMedals {
 public:
  MenuMedals(QWidget* parent, ResourceLocator locator);

  void Place(const MainMenuLayout& menu);
  // Copies the background under each panel and, when `shown`, the medal over it. Panels without
  // a medal stay hidden: in the small window they lie over the left card animation.
  void Draw(const QImage& background, bool shown);
  // With the rest of the menu.
  void SetVisible(bool visible);
  PictureBox* Panel(int i) const { return panels_[i]; }

 private:
  ResourceLocator locator_;
  std::array<PictureBox*, 3> panels_{};
  std::array<QImage, 3> medals_;
  bool shown_ = false;
  bool menuVisible_ = false;
};

}  // namespace tarnel
