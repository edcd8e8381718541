// TFAcc2: the profile editor. Fourteen texts of the member's profile with their icons, the
// member's photo in its frame, and the buttons that save the texts and upload a new photo. Every
// request and rule is the online account's; this window shows and forwards.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <filesystem>

#include "online/account_client.h"
#include "online/account_requests.h"
#include "online/online_account.h"
#include "online/windows/account_pictures.h"
#include "online/windows/account_window_context.h"
#include "platform/file_system.h"

class QLabel;
class QLineEdit;

namespace tarnel {

class TQelCardsButton;

inline constexpr int kProfileFields = static_cast<int>(kProfileTexts.size());

class TFAcc2 : public QDialog {
  Q_OBJECT
 public:
  TFAcc2(OnlineAccount& account, AccountClient& client, const AccountWindowContext& context,
         QWidget* parent = nullptr);

  // The edit of profile row `row` (0 to 13, in screen order: Name1 ... YouTube).
  QLineEdit* Edit(int row) const { return edits_[row]; }
  TQelCardsButton* UpdateButton() const { return updateButton_; }
  TQelCardsButton* RefreshPhotoButton() const { return refreshPhotoButton_; }
  TQelCardsButton* CloseButton() const { return closeButton_; }
  QLabel* PhotoArea() const { return photoArea_; }
  // The framed picture the photo area shows now.
  const QImage& Photo() const { return photo_; }

  // The handlers, public so tools can drive the window the way a click does.
  void UpdateInfoClick();
  void PhotoAreaClick();
  void RefreshPhotoClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowPhoto(const std::optional<std::string>& jpeg);
  void TextEdited(QLineEdit* edit);
  FileSystem& Files();

  OnlineAccount& account_;
  AccountClient& client_;
  const AccountWindowContext& context_;
  AccountArt art_;
  PosixFileSystem ownFiles_;  // when the context brings none
  std::array<QLineEdit*, kProfileFields> edits_{};
  TQelCardsButton* updateButton_ = nullptr;
  TQelCardsButton* refreshPhotoButton_ = nullptr;
  TQelCardsButton* closeButton_ = nullptr;
  QLabel* photoArea_ = nullptr;
  QImage photo_;
  // The picture file chosen in the photo area, uploaded by "Refresh photo".
  std::filesystem::path chosenFile_;
};

}  // namespace tarnel
