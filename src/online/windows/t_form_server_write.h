// TFormServerWrite: the "World Top Ten" write window, which offers a completed cycle's score to
// the desktop board under the Passport: the nick with its sex face, the flag and the city, the
// score, and after a send the place it took.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "online/board_client.h"
#include "platform/resource_library.h"
#include "ui/options/dialog_look.h"

class QLabel;

namespace tarnel {

struct Settings;
class TQelCardsButton;

struct ServerWriteContext {
  // The Passport dialog, modal; the window shows the Passport again when it returns.
  std::function<void(QWidget* parent)> EditPassport;
  // Row 156 "Unable to write the result of the game!" as an error message.
  std::function<void(QWidget* parent, const QString& text)> ShowError;
  // Kept by the caller for the run: the window has been shown once already. On its first
  // showing the Passport opens by itself while its nick is still "Incognito".
  bool* ShownBefore = nullptr;
};

class TFormServerWrite : public QDialog {
  Q_OBJECT
 public:
  // `score` is the completed cycle's. Without the design library the settings fall back to the
  // gray aristocratic design.
  TFormServerWrite(BoardClient& boards, Settings& settings, const ResourceLocator& locator,
                   long long score, ServerWriteContext context, QWidget* parent = nullptr);

  // The first showing's step (run from the show event once the window is up): the Passport by
  // itself while the nick is the default one.
  void FormShow();
  void SendClick();
  void PassportClick();

  TQelCardsButton* SendButton() const { return send_; }
  TQelCardsButton* PassportButton() const { return passport_; }
  TQelCardsButton* CloseButton() const { return close_; }
  QLabel* NickValue() const { return nick_; }
  QLabel* CityValue() const { return city_; }
  QLabel* ScoreValue() const { return scoreValue_; }
  QLabel* PlaceLabel() const { return placeLabel_; }
  QLabel* PlaceValue() const { return placeValue_; }
  bool Sent() const { return sent_; }
  bool EditedHere() const { return editedHere_; }
  DialogLook Look() const { return look_.Look(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The Passport's lines and the Send button as the settings stand now.
  void ShowPassport();

  BoardClient& boards_;
  Settings& settings_;
  ResourceLocator locator_;
  long long score_;
  ServerWriteContext context_;
  AuxiliaryLook look_;
  bool editedHere_ = false;
  bool sent_ = false;
  bool formShown_ = false;
  QLabel* face_ = nullptr;
  QLabel* nick_ = nullptr;
  QLabel* flag_ = nullptr;
  QLabel* city_ = nullptr;
  QLabel* scoreValue_ = nullptr;
  QLabel* placeLabel_ = nullptr;
  QLabel* placeValue_ = nullptr;
  TQelCardsButton* send_ = nullptr;
  TQelCardsButton* passport_ = nullptr;
  TQelCardsButton* close_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
