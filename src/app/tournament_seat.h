// The online tournament as the main window holds it for the run: the tournament picture of the
// main menu that opens the tables window, the seat's connection and session, the one-second move
// clock (TimerTimer) with the two clock boxes beside the name plates, the players' pictures in
// "History", and the recording of a finished tournament game before the tables window opens
// again.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/game_table.h"
#include "app/program_services.h"
#include "app/program_session.h"
#include "platform/resource_library.h"
#include "tournament/table_seats.h"
#include "tournament/tour_client.h"
#include "tournament/tour_session.h"
#include "tournament/tour_socket.h"
#include "ui/layout/window_layout.h"

class QWidget;

namespace tarnel {

class AccountSeat;
class PictureBox;
class TFTour;

class TournamentSeat : public QObject,
                       public tournament::TourSessionEvents,
                       public TournamentTableHost {
  Q_OBJECT
 public:
  struct Parts {
    QWidget& Window;
    ProgramSession& Session;
    const ProgramServices& Services;
    const ResourceLocator& Locator;
    AccountSeat& Account;
    GameTable& Table;
    // The window's background (drawn at its origin) and scale, read at every paint.
    const QImage& Background;
    std::function<const WindowScale&()> Scale;
    // The first round arrived: the menu is left for the game's table.
    std::function<void()> EnterGame;
    // "Top 10" in the decorated look: the world list's tournament board; false when that look
    // is not shown (the tournament's own top ten opens then).
    std::function<bool()> OpenTournamentBoard;
  };
  explicit TournamentSeat(const Parts& parts);
  ~TournamentSeat() override;

  // The main menu's tournament picture.
  PictureBox& Picture() { return *picture_; }
  void PlacePicture(const Rect& rect);
  void DrawPicture();
  // A click on the picture: the tables window for a logged-in member, else "Log in to your
  // account!".
  void PictureClick();
  // Opens the tables window (modal); returns when it closes.
  void OpenTables();

  tournament::TourSession& Session() { return session_; }
  tournament::TableSeats& Seats() { return *seats_; }
  // The table script through another wire than the account's connection (tools and tests that
  // have no club server).
  void UseClub(ClubTransport& transport, const ClubAddresses& addresses);
  tournament::TourSocket& Socket() { return socket_; }
  // The tables window while it is open.
  TFTour* TablesWindow() const { return tables_; }
  QTimer& TimerTimer() { return timerTimer_; }
  PictureBox* ClockBox(int seat) const { return seat == 1 ? clock1_ : clock2_; }
  // The opponent of the game on the table (Windows-1251).
  const std::string& OpponentNick() const { return opponent_.Nick; }
  // Where a player's picture is kept ("History/" + nick + ".bmp"); empty for none.
  std::string PicturePath(const std::string& nick) const;
  // Tables window openings skipped by tests that drive it themselves.
  std::function<void(TFTour&)> RunTablesWindow;

  // TourSessionEvents
  void GameBegins() override;
  void ShowClock(int seat, int seconds) override;
  void ClockRunning(bool running) override;
  void PlayCue(std::string_view name) override;
  void ChatLineShown(const net::ChatLine& line, bool received) override;
  void ChatDisabled() override;
  void EndedEarly(tournament::EarlyEnd why) override;
  void ConnectionFailed() override {}

  // TournamentTableHost
  bool SendChat(const std::string& line) override;
  std::string RecordGame() override;
  void GameLeft() override;

 private:
  QString Text(int row) const;
  tournament::TQelClient MemberRecord() const;
  void PrepareGame();
  void PlaceClocks();
  void HideClocks();
  void StorePictures();
  // The name plates show the players' pictures while the game runs.
  void SetPlateHints(bool on);
  void TellEarlyEnd(tournament::EarlyEnd why);

  QWidget& window_;
  ProgramSession& program_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  AccountSeat& account_;
  GameTable& table_;
  const QImage& background_;
  std::function<const WindowScale&()> scale_;
  std::function<void()> enterGame_;
  std::function<bool()> openTournamentBoard_;

  tournament::TourSocket socket_;
  tournament::TourSession session_;
  std::unique_ptr<tournament::TourClient> client_;
  std::unique_ptr<tournament::TableSeats> seats_;
  tournament::TourOrder topTenOrder_ = tournament::TourOrder::Score;
  tournament::Standing before_;
  tournament::TQelClient opponent_;
  TFTour* tables_ = nullptr;  // while OpenTables runs it
  QTimer timerTimer_;
  PictureBox* picture_ = nullptr;
  PictureBox* clock1_ = nullptr;
  PictureBox* clock2_ = nullptr;
  QImage badge_;
};

}  // namespace tarnel
