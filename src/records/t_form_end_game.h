// TFormEndGame: the verdict when a game completes a cycle of 20.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include "platform/picture.h"
#include "platform/resource_library.h"
#include "records/verdict.h"
#include "ui/options/dialog_look.h"

class QLabel;
class QPushButton;

namespace tarnel {

struct Settings;
class TQelCardsButton;

class TFormEndGame : public QDialog {
  Q_OBJECT
 public:
  // Without the design library the settings fall back to the gray aristocratic design.
  TFormEndGame(const Verdict& verdict, Settings& settings, const ResourceLocator& locator,
               QWidget* parent = nullptr);
  // The 400 x 460 picture with the texts and the medal, and where it lies in the dialog.
  const QImage& Picture() const { return picture_; }
  int PictureTop() const { return pictureTop_; }
  int Frame() const { return frame_; }
  QPushButton* OkButton() const;
  DialogLook Look() const { return look_.Look(); }
  QLabel* Image0() const { return image0_; }
  QWidget* Panel1() const { return panel1_; }
  QTimer& Timer48() { return timer48_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawPicture(int language);
  void NextFrame();

  Verdict verdict_;
  ResourceLocator locator_;
  AuxiliaryLook look_;
  QImage picture_;
  int pictureTop_ = 0;
  Animation animation_;
  int frame_ = 0;
  QLabel* image0_ = nullptr;
  QWidget* panel1_ = nullptr;
  QLabel* view_ = nullptr;
  QLabel* animationView_ = nullptr;
  TQelCardsButton* ok_ = nullptr;
  QTimer timer_;
  QTimer timer48_;
};

}  // namespace tarnel
