// TFTour: the "WORLD ONLINE TOURNAMENT" window. The ten tables with their two seats each, the
// member's results, the server's state and welcome, "Refresh", "Top 10" and "Close". It reads the
// tables every 10 seconds and watches the seat's connection every second; the first round of a
// game closes it (GameBegins). Its rules are the TableSeats model's; the window shows them.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "platform/resource_library.h"
#include "tournament/table_seats.h"
#include "ui/options/dialog_look.h"

class QLabel;

namespace tarnel {

struct Settings;
class TQelCardsButton;
class UserMessages;

struct TourWindowContext {
  Settings* ProgramSettings = nullptr;  // the language and the dialogs' look
  ResourceLocator Locator;
  UserMessages* Messages = nullptr;
  // A named sound cue ("WWrongs", "WOpenFo"); empty: silence.
  std::function<void(const std::string& cue)> PlayCue;
  // "Top 10": the tournament top ten, modal over `parent`.
  std::function<void(QWidget* parent)> OpenTopTen;
};

class TFTour : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 10000;
  static constexpr int kErrorWatchMs = 1000;

  // Opens for `member` (nick, country, city, sex and address; the standing is read here): the
  // tables are read and both timers start.
  TFTour(tournament::TableSeats& seats, const tournament::TQelClient& member,
         TourWindowContext context, QWidget* parent = nullptr);

  void RefreshClick();
  void SeatClick(int tableNo, int seat);
  void TopTenClick();
  // The first round of the member's game arrived: the seat is in play and the window closes.
  void GameBegins();
  // The one-second watch (socket errors) and the ten-second refresh.
  void ErrorWatchTick();

  TQelCardsButton* SeatButton(int tableNo, int seat) const { return seats_[tableNo - 1][seat - 1]; }
  TQelCardsButton* TableButton(int tableNo) const { return tables_[tableNo - 1]; }
  TQelCardsButton* RefreshButton() const { return refresh_; }
  TQelCardsButton* CloseButton() const { return close_; }
  TQelCardsButton* TopTenButton() const { return topTen_; }
  QLabel* Heading() const { return heading_; }
  QLabel* ServerPicture() const { return server_; }
  // The lines of "My results", label and value.
  QLabel* ResultValue(int line) const { return resultValues_[line]; }
  QTimer& RefreshTimer() { return refreshTimer_; }
  QTimer& ErrorWatchTimer() { return errorWatch_; }
  DialogLook Look() const { return look_.Look(); }

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowTables();
  void ShowResults();
  QString Word(int row) const;

  tournament::TableSeats& model_;
  TourWindowContext context_;
  AuxiliaryLook look_;
  int language_ = 0;
  std::array<TQelCardsButton*, tournament::kTables> tables_{};
  std::array<std::array<TQelCardsButton*, 2>, tournament::kTables> seats_{};
  std::array<QLabel*, 6> resultLabels_{};
  std::array<QLabel*, 6> resultValues_{};
  QLabel* heading_ = nullptr;
  QLabel* server_ = nullptr;
  QLabel* resultsTitle_ = nullptr;
  TQelCardsButton* refresh_ = nullptr;
  TQelCardsButton* close_ = nullptr;
  TQelCardsButton* topTen_ = nullptr;
  QTimer refreshTimer_;
  QTimer errorWatch_;
  QTimer timer48_;
};

}  // namespace tarnel
