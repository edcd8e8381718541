// The online account as the main window holds it for the run: the club connection, the automatic
// log-in at start-up, the account indicator of the main menu, the account player's button and the
// two writes around a rated game (the provisional one before it, the real one after it) with the
// cycle's entry on the account board.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "app/program_services.h"
#include "app/program_session.h"
#include "online/club_connection.h"
#include "online/rated_play.h"
#include "online/statistics.h"
#include "platform/resource_library.h"
#include "ui/layout/window_layout.h"

class QImage;
class QWidget;

namespace tarnel {

class PictureBox;

class AccountSeat : public QObject {
  Q_OBJECT
 public:
  // `background` is the window's, drawn at its origin: the indicator stands on it.
  AccountSeat(QWidget& window, ProgramSession& session, const ProgramServices& services,
              const ResourceLocator& locator, const QImage& background);
  ~AccountSeat() override;

  // Late start-up: the service directory, the statistics' start report, then the log-in of the
  // user file. Without a user file no account request is made; either way nothing is shown.
  void StartUp();

  // The indicator: the account picture with the state's lamp, and its hint.
  PictureBox& Indicator() { return *indicator_; }
  void PlaceIndicator(const Rect& rect);
  void DrawIndicator();
  // A click on the indicator: the account window without rated play.
  void IndicatorClick();

  // The account player's button: the window with rated play allowed, then the provisional write.
  // True when a rated game starts (the account sits at the table as player 7).
  bool StartRatedGame();
  // A rated game ended: the real write (asking to repeat a failure), then for a completed cycle
  // its entry on the account board. The place the entry took, 0 when no cycle ended or the entry
  // was given up.
  struct Finish {
    bool Written = false;
    bool CycleCompleted = false;
    int BoardPlace = 0;
  };
  Finish FinishRatedGame(int gameScore, long long generalScore, long long cycleScore);

  // The caption of the fifth club row while the account plays there.
  QString MemberRowText(bool ratingDisplay) const;

  ClubConnection& Club() { return club_; }
  // The club's global statistics of this game, over the same connection.
  StatisticsClient& Statistics() { return statistics_; }
  // Writes the settings when the start report changed them.
  void SetSaveSettings(std::function<void()> save) { saveSettings_ = std::move(save); }
  OnlineAccount& Account() { return session_.online; }
  // The waits between the provisional write's attempts (tests shorten them).
  void SetWait(std::function<void(std::chrono::milliseconds)> wait) { wait_ = std::move(wait); }

 signals:
  // The state or the nick changed while the window was open: the menu redraws the club list.
  void PlayerListChanged();

 private:
  void RunAccountWindow();
  RatedPlayHooks Hooks();

  QWidget& window_;
  const QImage& background_;
  ProgramSession& session_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  ClubConnection club_;
  StatisticsClient statistics_;
  std::function<void()> saveSettings_;
  PictureBox* indicator_ = nullptr;
  std::function<void(std::chrono::milliseconds)> wait_;
};

}  // namespace tarnel
