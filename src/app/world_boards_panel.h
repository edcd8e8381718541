// The world lists on the main window: the globe of the main menu that opens the "World Top Ten"
// window, the decorated look's way in from "Top Ten" (the local club's board), the Passport, and
// the offer of a completed cycle's score to the desktop board. Keeps the window's choices for the
// run and whether the write window has been shown once.
#pragma once

#include <QObject>
#include <functional>

#include "app/program_services.h"
#include "app/program_session.h"
#include "online/board_client.h"
#include "online/world_boards.h"
#include "platform/resource_library.h"
#include "ui/layout/window_layout.h"

class QImage;
class QWidget;

namespace tarnel {

class AccountSeat;
class PictureBox;
struct WorldTopTenContext;

class WorldBoardsPanel : public QObject {
  Q_OBJECT
 public:
  // `background` is the window's, drawn at its origin: the globe stands on it. `saveSettings`
  // writes the settings after each change the Passport stores.
  WorldBoardsPanel(QWidget& window, ProgramSession& session, const ProgramServices& services,
                   const ResourceLocator& locator, AccountSeat& account, const QImage& background,
                   std::function<void()> saveSettings);
  ~WorldBoardsPanel() override;

  // The globe: its place beside the menu, its picture and hint, shown with the menu.
  PictureBox& Globe() { return *globe_; }
  void Place(const Rect& rect);
  void Draw();
  void SetVisible(bool shown);

  // A click on the globe: the window in the look the settings choose.
  void OpenWorldTopTen();
  // "Top Ten" in the decorated look: board 6, or 7 while network play is chosen. False when the
  // decorated look cannot be drawn (the caller shows the local top ten then).
  bool OpenLocalBoard();
  // The tournament's top-ten button: board 5 in the decorated look; false as above.
  bool OpenTournamentBoard();
  // The Passport dialog over `parent`.
  void EditPassport(QWidget* parent);
  // A local game against the computer completed a cycle: its score offered to the desktop board.
  void OfferCycleScore(long long score);

  WorldSelection& Selection() { return selection_; }
  BoardClient& Boards() { return boards_; }

 private:
  WorldTopTenContext Context();
  void PlayCue(const std::string& cue) const;

  QWidget& window_;
  ProgramSession& session_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  AccountSeat& account_;
  const QImage& background_;
  std::function<void()> saveSettings_;
  BoardClient boards_;
  WorldSelection selection_;
  bool writeShownBefore_ = false;
  PictureBox* globe_ = nullptr;
};

}  // namespace tarnel
