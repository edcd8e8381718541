// TFormChat: the club chat shared by the maker's games. The last ten messages in bands of 50
// pixels, the message edit under the Passport's name, the two options of the chat file, and a
// refresh picture usable once every 15 seconds.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "online/chat_news.h"
#include "platform/resource_library.h"
#include "ui/options/dialog_look.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tarnel {

struct Settings;
class TQelCardsButton;
class UserMessages;

// The Passport as the settings keep it.
Passport PassportOf(const Settings& settings);

// A message's stamp now: the time and the short date in the platform's formats, and the game's
// title in `languageIndex`, cleaned for the wire.
std::string ChatStampNow(int languageIndex);

struct ChatWindowHooks {
  // A named sound cue; empty: silence.
  std::function<void(const std::string& cue)> PlayCue;
  // The Passport dialog, modal; the window checks the message edit again when it returns.
  std::function<void(QWidget* parent)> EditPassport;
  // Where a failed send is reported (row 157); none: nothing is shown.
  UserMessages* Messages = nullptr;
};

class TFormChat : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kBandHeight = 50;
  static constexpr int kListWidth = 680;
  static constexpr int kListHeight = kBoardListSize * kBandHeight;
  static constexpr int kRefreshSeconds = 15;

  // `seenBefore` is the newest message seen before the window opened (OpenChat's answer): newer
  // ones carry the "new" picture. The list is read at once.
  TFormChat(ChatNewsState& state, const ChatNewsContext& chat, int seenBefore, Settings& settings,
            const ResourceLocator& locator, ChatWindowHooks hooks, QWidget* parent = nullptr);

  // The send button, and Enter in the message edit.
  void SendClick();
  // The refresh picture: reads the list again and hides until the next tick of the timer.
  void RefreshClick();
  void PassportClick();
  // Every 15 seconds: the refresh picture, the message edit and the box of row 180 come back.
  void Timer1Timer();
  // The two option boxes were ticked or cleared.
  void BottomBoxClick();
  void OpenBoxClick();

  QLineEdit* Edit() const { return edit_; }
  TQelCardsButton* SendButton() const { return sendButton_; }
  TQelCardsButton* PassportButton() const { return passportButton_; }
  TQelCardsButton* CloseButton() const { return closeButton_; }
  QCheckBox* BottomBox() const { return bottomBox_; }  // row 180
  QCheckBox* OpenBox() const { return openBox_; }      // row 181
  QToolButton* RefreshPicture() const { return refresh_; }
  bool RefreshShown() const { return refreshShown_; }
  QTimer& Timer1() { return timer1_; }
  DialogLook Look() const { return look_.Look(); }
  // What the last read gave: nothing read means "No Connect".
  bool ListRead() const { return listRead_; }
  const std::vector<ChatLine>& Lines() const { return lines_; }
  const QImage& Picture() const { return picture_; }
  // Where a band lies on the list's picture.
  static QRect BandRect(int band);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReadList();
  void DrawList();
  void CheckEdit();
  bool SaveOptions();

  ChatNewsState& state_;
  ChatNewsContext chat_;
  int seenBefore_;
  Settings& settings_;
  ResourceLocator locator_;
  ChatWindowHooks hooks_;
  AuxiliaryLook look_;
  BoardList messages_;
  bool listRead_ = false;
  std::vector<ChatLine> lines_;
  QImage picture_, faceMan_, faceWoman_, newMark_;
  QLabel* view_ = nullptr;
  QLineEdit* edit_ = nullptr;
  TQelCardsButton* sendButton_ = nullptr;
  TQelCardsButton* passportButton_ = nullptr;
  TQelCardsButton* closeButton_ = nullptr;
  QCheckBox* bottomBox_ = nullptr;
  QCheckBox* openBox_ = nullptr;
  QToolButton* refresh_ = nullptr;
  bool refreshShown_ = true;
  QTimer timer1_;
  QTimer timer48_;
};

}  // namespace tarnel
