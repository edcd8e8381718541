// TFormTopTen: the club's top ten of completed cycles.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <optional>

#include "platform/resource_library.h"
#include "records/club_file.h"
#include "ui/options/dialog_look.h"

class QLabel;

namespace tarnel {

struct Settings;
class TQelCardsButton;

class TFormTopTen : public QDialog {
  Q_OBJECT
 public:
  // `club`: the club file in use as read (nullopt when it cannot be read: the list stays empty).
  // Without the design library the settings fall back to the gray aristocratic design.
  TFormTopTen(const std::optional<ClubLines>& club, Settings& settings,
              const ResourceLocator& locator, QWidget* parent = nullptr);

  // The 450 x 570 picture with the list, and where it lies in the dialog.
  const QImage& Picture() const { return picture_; }
  int PictureTop() const { return pictureTop_; }
  DialogLook Look() const { return look_.Look(); }
  TQelCardsButton* Button1() const { return button1_; }
  QLabel* Image0() const { return image0_; }
  QWidget* Panel1() const { return panel1_; }
  QTimer& Timer48() { return timer48_; }
  const AuxiliaryLook& LookOf() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawPicture(const std::optional<ClubLines>& club, bool networkMode, int language);

  AuxiliaryLook look_;
  QImage picture_;
  int pictureTop_ = 0;
  QLabel* image0_ = nullptr;
  QWidget* panel1_ = nullptr;
  TQelCardsButton* button1_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
