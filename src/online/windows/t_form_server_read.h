// TFormServerRead: the "World Top Ten" window. Its plain look is a scroll with the chosen club's
// score board (desktop, Android or account players), the board's size and the player's own
// entries, and three club buttons. Its decorated look, drawn from the design library, has seven
// board buttons (the chosen one animates): the rating top ten, the three score boards with their
// size and own entries in a side panel, the online tournament in three orders, and the two local
// club files' top tens. Both have a refresh picture usable once every 10 seconds and the Passport.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "online/board_lines.h"
#include "online/passport.h"
#include "online/world_boards.h"
#include "platform/resource_library.h"

class QPushButton;

namespace tarnel {

struct ServerReadContext {
  int LanguageIndex = 0;
  ResourceLocator Locator;  // flags, faces and, in the decorated look, the design library
  // A named sound cue ("WOpenFo"); empty: silence.
  std::function<void(const std::string& cue)> PlayCue;
  // The Passport dialog, modal; the window reads its view again when it returns.
  std::function<void(QWidget* parent)> EditPassport;
  // The design library's look; the caller has checked that the library answers.
  bool Decorated = false;
  // The chosen board's button moves only while animations are on.
  bool AnimationsOn = true;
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
  static constexpr int kDecoratedWidth = 1000;
  static constexpr int kDecoratedHeight = 550;
  static constexpr int kRefreshSeconds = 10;
  static constexpr int kAnimationMs = 90;

  // `selection` is the run's, kept by the caller: the plain look shows its club, the decorated
  // one its board (and on board 5 its order). Reads the chosen view at once.
  TFormServerRead(WorldBoardReads reads, ServerReadPlayer player, WorldSelection& selection,
                  ServerReadContext context, QWidget* parent = nullptr);

  // Clicks: a club button (plain), a board button and an order item (decorated), the refresh
  // picture, the Passport button.
  void ClubClick(BoardClub club);
  void BoardClick(int board);
  void OrderClick(TournamentOrder order);
  void RefreshClick();
  void PassportClick();

  bool Decorated() const { return context_.Decorated; }
  // The window's drawing area as last drawn.
  const QImage& Picture() const { return picture_; }
  BoardClub Club() const { return selection_.Club; }
  int Board() const { return selection_.Board; }
  TournamentOrder Order() const { return selection_.Order; }
  bool RefreshShown() const { return refreshShown_; }
  QTimer& RefreshTimer() { return refreshTimer_; }
  QTimer& AnimationTimer() { return animationTimer_; }
  int AnimationFrame() const { return frame_; }
  QPushButton* PassportButton() const { return passportButton_; }
  QPushButton* CloseButton() const { return closeButton_; }
  // What the last plain read gave: nothing read means "No Connect".
  bool TopRead() const { return topRead_; }
  const std::vector<TopListLine>& TopLines() const { return topLines_; }
  int Size() const { return size_; }  // -1: not read
  bool OwnRead() const { return ownRead_; }
  const std::vector<OwnEntryLine>& OwnLines() const { return ownLines_; }
  // What the last decorated read gave.
  const WorldBoardView& View() const { return view_; }

  // Where the clickable pictures lie on the drawing area.
  static QRect ClubButtonRect(BoardClub club);
  static QRect RefreshRect();  // plain
  static QRect DecoratedRefreshRect();
  static QRect BoardButtonRect(int board);
  static QRect OrderRect(TournamentOrder order);
  static QRect ListRect();  // the decorated list's panel
  static QRect SideRect();  // the decorated side panel
  QRect RefreshPlace() const { return Decorated() ? DecoratedRefreshRect() : RefreshRect(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ReadView();
  void DrawPicture();
  void DrawPlain();
  void DrawDecorated();
  void DrawBoardButton(QPainter& p, int board) const;
  void DrawList(QPainter& p) const;
  void DrawSide(QPainter& p) const;
  void AnimationTick();

  WorldBoardReads reads_;
  ServerReadPlayer player_;
  WorldSelection& selection_;
  ServerReadContext context_;
  QImage picture_;
  QImage background_, buttons_, listPanel_, sidePanel_, refresh_, tabs_;
  QPushButton* passportButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QTimer refreshTimer_;
  QTimer animationTimer_;
  int frame_ = 1;
  bool refreshShown_ = true;
  bool topRead_ = false;
  std::vector<TopListLine> topLines_;
  int size_ = -1;
  bool ownRead_ = false;
  std::vector<OwnEntryLine> ownLines_;
  WorldBoardView view_;
};

}  // namespace tarnel
