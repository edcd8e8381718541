// TFormServerRead: the "World Top Ten" window in its plain look. A scroll with the chosen club's
// score board (desktop, Android or account players), the board's size and the player's own
// entries; three club buttons, a refresh picture usable once every 10 seconds, and the Passport.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "online/board_client.h"
#include "online/board_lines.h"
#include "online/passport.h"
#include "platform/resource_library.h"

class QLabel;
class QPushButton;

namespace tarnel {

struct ServerReadContext {
  int LanguageIndex = 0;
  ResourceLocator Locator;  // flags and faces
  // A named sound cue ("WOpenFo"); empty: silence.
  std::function<void(const std::string& cue)> PlayCue;
  // The Passport dialog, modal; the window reads its view again when it returns.
  std::function<void(QWidget* parent)> EditPassport;
};

// Whom the own entries are looked up for: the Passport on the desktop and Android boards, the
// account on the account board.
struct ServerReadPlayer {
  const Passport* PassportNow = nullptr;  // read at every view, so an edit shows
  std::string AccountNick, AccountCity;
};

class TFormServerRead : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPictureWidth = 640;
  static constexpr int kPictureHeight = 500;
  static constexpr int kRefreshSeconds = 10;

  // `club` is the run's selection, kept by the caller (desktop at each start of the program).
  // Reads the chosen club's view at once.
  TFormServerRead(BoardClient& boards, ServerReadPlayer player, BoardClub& club,
                  ServerReadContext context, QWidget* parent = nullptr);

  // Clicks: a club button, the refresh picture, the Passport button.
  void ClubClick(BoardClub club);
  void RefreshClick();
  void PassportClick();

  const QImage& Picture() const { return picture_; }
  BoardClub Club() const { return club_; }
  bool RefreshShown() const { return refreshShown_; }
  QTimer& RefreshTimer() { return refreshTimer_; }
  QPushButton* PassportButton() const { return passportButton_; }
  QPushButton* CloseButton() const { return closeButton_; }
  // What the last read gave: nothing read means "No Connect".
  bool TopRead() const { return topRead_; }
  const std::vector<TopListLine>& TopLines() const { return topLines_; }
  int Size() const { return size_; }  // -1: not read
  bool OwnRead() const { return ownRead_; }
  const std::vector<OwnEntryLine>& OwnLines() const { return ownLines_; }

  // Where the club buttons and the refresh picture lie on the picture.
  static QRect ClubButtonRect(BoardClub club);
  static QRect RefreshRect();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ReadView();
  void DrawPicture();

  BoardClient& boards_;
  ServerReadPlayer player_;
  BoardClub& club_;
  ServerReadContext context_;
  QImage picture_;
  QLabel* view_ = nullptr;
  QPushButton* passportButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QTimer refreshTimer_;
  bool refreshShown_ = true;
  bool topRead_ = false;
  std::vector<TopListLine> topLines_;
  int size_ = -1;
  bool ownRead_ = false;
  std::vector<OwnEntryLine> ownLines_;
};

}  // namespace tarnel
