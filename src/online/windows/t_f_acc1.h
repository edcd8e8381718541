// TFAcc1: the account window. Five pages: the account (create, log in and out, the user file, the
// rated-play box), "My results", "Top 10", "About me" and "President". The rules live in the
// online account's model; the window shows what it leaves behind and forwards the clicks.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "online/account_client.h"
#include "online/online_account.h"
#include "online/windows/account_pictures.h"
#include "online/windows/account_window_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace tarnel {

class ButtonSkinCache;
class CountryPickers;
class TQelCardsButton;
class ResultsPage;
class TopTenPage;
class AboutMePage;
class PresidentPage;

class TFAcc1 : public QDialog {
  Q_OBJECT
 public:
  // Shows what `account` holds now: the caller runs the opening reads first (RunAccountWindow).
  TFAcc1(OnlineAccount& account, AccountClient& client, const AccountWindowContext& context,
         QWidget* parent = nullptr);
  ~TFAcc1() override;

  // The About me page's button opens the profile editor through this.
  void SetOpenProfileEditor(std::function<void(QWidget* parent)> open) {
    openProfileEditor_ = std::move(open);
  }

  // The account page's controls, for the tests and the shots.
  QTabWidget* Pages() const { return pages_; }
  QLineEdit* NickEdit() const { return edits_[0]; }
  QLineEdit* PasswordEdit() const { return edits_[1]; }
  QLineEdit* CityEdit() const { return edits_[2]; }
  QLineEdit* EMailEdit() const { return edits_[3]; }
  // The lamp beside nick, password, city and e-mail (0..3) as last drawn.
  Lamp LampShown(int edit) const { return lampShown_[edit]; }
  QLabel* LampLabel(int edit) const { return lampLabels_[edit]; }
  QComboBox* RegionBox() const { return region_; }
  QComboBox* CountryBox() const { return country_; }
  QLineEdit* ShortNameBox() const { return shortName_; }
  QRadioButton* MaleChoice() const { return male_; }
  QRadioButton* FemaleChoice() const { return female_; }
  QLineEdit* RegistrationBox() const { return registration_; }
  QLabel* MembersLabel() const { return members_; }
  QLabel* StarLabel() const { return star_; }
  QCheckBox* HidePasswordBox() const { return hidePassword_; }
  QCheckBox* RatedPlayBox() const { return ratedPlay_; }
  TQelCardsButton* CreateButton() const { return create_; }
  TQelCardsButton* LogInButton() const { return logIn_; }
  TQelCardsButton* SaveButton() const { return save_; }
  TQelCardsButton* DeleteButton() const { return delete_; }
  ResultsPage* Results() const { return results_; }
  TopTenPage* TopTen() const { return topTen_; }
  AboutMePage* AboutMe() const { return aboutMe_; }
  PresidentPage* President() const { return president_; }

  void CreateClick();
  void LogInClick();
  void SaveClick();
  void DeleteClick();

 protected:
  // Enter in a text or a list presses no button: the page has several and none is the obvious
  // one. Enter on a button presses that button; Escape closes.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildAccountPage();
  // Texts, lamps, star, icon and the enabled state of every control from the account; then the
  // painted pages.
  void Refresh();
  void RefreshLamps();
  void RefreshControls();
  void FillCountries();
  void ShowCountry();
  void Edited(int edit, const QString& text);
  QString Word(int row) const;

  OnlineAccount& account_;
  AccountClient& client_;
  const AccountWindowContext& context_;
  AccountArt art_;
  std::unique_ptr<ButtonSkinCache> skins_;
  std::function<void(QWidget*)> openProfileEditor_;
  // On opening: no user file and a member logged in; afterwards the user's change of the nick or
  // password turns it on and a saved file off.
  bool saveEnabled_ = false;
  bool filling_ = false;  // the window sets texts and lists itself: no user change

  QTabWidget* pages_ = nullptr;
  std::array<QLineEdit*, 4> edits_{};
  std::array<QLabel*, 4> lampLabels_{};
  std::array<Lamp, 4> lampShown_{Lamp::Red, Lamp::Red, Lamp::Red, Lamp::Red};
  std::unique_ptr<CountryPickers> pickers_;
  QComboBox* region_ = nullptr;
  QComboBox* country_ = nullptr;
  QLineEdit* shortName_ = nullptr;
  QRadioButton* male_ = nullptr;
  QRadioButton* female_ = nullptr;
  QLineEdit* registration_ = nullptr;
  QLabel* members_ = nullptr;
  QLabel* star_ = nullptr;
  QCheckBox* hidePassword_ = nullptr;
  QCheckBox* ratedPlay_ = nullptr;
  TQelCardsButton* create_ = nullptr;
  TQelCardsButton* logIn_ = nullptr;
  TQelCardsButton* save_ = nullptr;
  TQelCardsButton* delete_ = nullptr;
  ResultsPage* results_ = nullptr;
  TopTenPage* topTen_ = nullptr;
  AboutMePage* aboutMe_ = nullptr;
  PresidentPage* president_ = nullptr;
};

// The account icon's and the account seat's way in: the opening reads, then the window, modal
// through context.RunDialog. Returns when it closes.
void RunAccountWindow(OnlineAccount& account, AccountClient& client,
                      const AccountWindowContext& context, QWidget* parent,
                      std::function<void(QWidget* parent)> openProfileEditor = {});

}  // namespace tarnel
