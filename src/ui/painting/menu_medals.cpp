/*
 * Keeps three hidden picture boxes over the main menu, places them from the menu layout, and on
 * each Draw repaints every box with the background piece under it and, when shown, a medal image
 * loaded on first use and then reused. Whether a box is visible depends on two flags, the menu's
 * own visibility and whether medals are shown. Draw and SetVisible each store one of them and
 * re-apply the pair.
 */
#include "ui/painting/menu_medals.h"

#include <QPainter>
#include <utility>

#include "ui/painting/menu_model.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {

MenuMedals::MenuMedals(QWidget* parent, ResourceLocator locator) : locator_(std::move(locator)) {
  for (auto& panel : panels_) {
    panel = new PictureBox(parent);
    panel->hide();
  }
}

void MenuMedals::Place(const MainMenuLayout& menu) {
  // The layout must provide at least three medal rectangles, one per box.
  for (int i = 0; i < 3; ++i)
    panels_[i]->Place(menu.MedalPanels[i]);
}

void MenuMedals::Draw(const QImage& background, bool shown) {
  shown_ = shown;
  // Re-applies the stored menu visibility so the new shown_ takes effect at once.
  SetVisible(menuVisible_);
  for (int i = 0; i < 3; ++i) {
    PictureBox* panel = panels_[i];
    panel->CopyBackground(background);
    // A failed load leaves the slot null, so it is tried again on the next shown Draw.
    if (shown && medals_[i].isNull()) medals_[i] = LoadPngImage(locator_, kMenuMedalNames[i]);
    if (shown && !medals_[i].isNull()) {
      // The medal keeps its proportions inside the square panel.
      const QImage& medal = medals_[i];
      // For example, a 200 x 100 medal in a 50 x 50 panel fits as 50 x 25 and is placed 12 pixels
      // down and 0 across.
      const QSize fitted = medal.size().scaled(panel->size(), Qt::KeepAspectRatio);
      const QRect target(QPoint((panel->width() - fitted.width()) / 2,
                                (panel->height() - fitted.height()) / 2),
                         fitted);
      QPainter p(&panel->Surface());
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(target, medal);
    }
    panel->Refresh();
  }
}

void MenuMedals::SetVisible(bool visible) {
  menuVisible_ = visible;
  for (PictureBox* panel : panels_)
    panel->setVisible(visible && shown_);
}

}  // namespace tarnel
