// The main window's radio panel on the larger windows: the radio set on its shelf with a lamp
// for its state (grey: no radio, red: off, green: playing). A left click switches the radio, a
// right click opens its window.
#pragma once

#include <QImage>
#include <string>

#include "platform/resource_library.h"
#include "ui/painting/picture_box.h"

namespace tarnel {

inline constexpr int kRadioPanelWidth = 220, kRadioPanelHeight = 125;
// The panel shows only from this scale factor on.
inline constexpr double kRadioPanelScale = 1.6;

// "GRadioB" without the radio, "GRadioR" when it is off, "GRadioG" when it plays.
std::string RadioStatePicture(bool available, bool on);

class RadioPanel : public PictureBox {
  Q_OBJECT
 public:
  RadioPanel(const ResourceLocator& locator, QWidget* parent);

  // Draws the shelf, the set and the state's lamp.
  void Draw(bool available, bool on);
  const std::string& StatePicture() const { return state_; }

 signals:
  void Toggled();
  void WindowAsked();

 protected:
  // A right click here is the panel's, not the window's popup menu.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QImage shelf_, set_;
  const ResourceLocator& locator_;
  std::string state_;
};

}  // namespace tarnel
