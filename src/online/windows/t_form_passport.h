// TFormPassport: the "Passport" dialog, the name, country, city and sex under which a desktop
// player stands on the world boards and in the chat. Every valid change is stored in the
// settings at once and the settings are saved; the dialog cannot be closed while the nick or the
// city is red.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "online/account_fields.h"
#include "online/passport.h"
#include "platform/resource_library.h"
#include "ui/options/dialog_look.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarnel {

struct Settings;
class CountryPickers;
class TQelCardsButton;

// The Passport as the settings keep it.
Passport SettingsPassport(const Settings& settings);

class TFormPassport : public QDialog {
  Q_OBJECT
 public:
  // `saveSettings` writes the settings after each stored change. Without the design library the
  // settings fall back to the gray aristocratic design.
  TFormPassport(Settings& settings, const ResourceLocator& locator,
                std::function<void()> saveSettings, QWidget* parent = nullptr);
  ~TFormPassport() override;

  QLineEdit* NickEdit() const { return nick_; }
  QLineEdit* CityEdit() const { return city_; }
  QComboBox* RegionBox() const;
  QComboBox* CountryBox() const;
  QRadioButton* MaleChoice() const { return male_; }
  QRadioButton* FemaleChoice() const { return female_; }
  TQelCardsButton* OkButton() const { return ok_; }
  Lamp NickLamp() const { return lamps_[0]; }
  Lamp CityLamp() const { return lamps_[1]; }
  DialogLook Look() const { return look_.Look(); }

  // Closing is refused while a field is red; the focus goes to the first red one.
  void done(int result) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Edited(PassportField field, const QString& text);
  void Store();
  void RefreshLamps();
  // The first red field, or nothing.
  QLineEdit* FirstRed() const;

  Settings& settings_;
  ResourceLocator locator_;
  std::function<void()> saveSettings_;
  AuxiliaryLook look_;
  std::unique_ptr<CountryPickers> pickers_;
  QLineEdit* nick_ = nullptr;
  QLineEdit* city_ = nullptr;
  std::array<QLabel*, 2> lampLabels_{};
  std::array<Lamp, 2> lamps_{Lamp::Red, Lamp::Red};
  QRadioButton* male_ = nullptr;
  QRadioButton* female_ = nullptr;
  TQelCardsButton* ok_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
