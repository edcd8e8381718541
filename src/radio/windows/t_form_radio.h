// TFormRadio: the "Qel Internet-Radio" window. The on/off picture, the country filter, the
// stations it lists, the volume picture with its minus and plus, the playing station's logo in
// its frame, and Ok. Every choice acts at once on the radio.
#pragma once

#include <QDialog>
#include <QTimer>

#include "platform/resource_library.h"
#include "radio/windows/radio_pictures.h"
#include "ui/options/dialog_look.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace tarnel {

class InternetRadio;
class PictureBox;
struct Settings;
class TQelCardsButton;

class TFormRadio : public QDialog {
  Q_OBJECT
 public:
  // Fills the stations of the radio's filter at once (which may start the first of them).
  TFormRadio(InternetRadio& radio, Settings& settings, const ResourceLocator& locator,
             QWidget* parent = nullptr);

  // The handlers, as the controls call them.
  void ImageOnOffClick();
  void ComboBoxFilterChange(int filter);
  void ListBoxStationsClick(int entry);
  void ButtonPlusClick();
  void ButtonMinusClick();

  PictureBox* ImageOnOff() const { return imageOnOff_; }
  PictureBox* ImageLogo() const { return imageLogo_; }
  PictureBox* ImageVolume() const { return imageVolume_; }
  QComboBox* ComboBoxFilter() const { return comboBoxFilter_; }
  QListWidget* ListBoxStations() const { return listBoxStations_; }
  QLabel* LabelStation() const { return labelStation_; }
  PictureBox* ButtonPlus() const { return buttonPlus_; }
  PictureBox* ButtonMinus() const { return buttonMinus_; }
  TQelCardsButton* Button1() const { return button1_; }
  DialogLook Look() const { return look_.Look(); }

 signals:
  // The station, on/off or the volume changed: the main window's panel follows.
  void RadioChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillList();
  void DrawOnOff();
  void DrawVolume();
  void DrawStation();

  InternetRadio& radio_;
  Settings& settings_;
  AuxiliaryLook look_;
  RadioPictures pictures_;
  bool filling_ = false;
  PictureBox* imageOnOff_ = nullptr;
  PictureBox* imageLogo_ = nullptr;
  PictureBox* imageVolume_ = nullptr;
  QLabel* labelStation_ = nullptr;
  QLabel* labelCountry_ = nullptr;
  QComboBox* comboBoxFilter_ = nullptr;
  QListWidget* listBoxStations_ = nullptr;
  PictureBox* buttonPlus_ = nullptr;
  PictureBox* buttonMinus_ = nullptr;
  TQelCardsButton* button1_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
