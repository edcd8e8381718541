// The club's global statistics on the main window: the indicator of the main menu on the larger
// window sizes, which changes its figure with the minute, and the "Statistics" window it opens.
#pragma once

#include <QObject>
#include <functional>

#include "app/program_services.h"
#include "app/program_session.h"
#include "platform/resource_library.h"
#include "ui/layout/window_layout.h"

class QWidget;

namespace tarnel {

class AccountSeat;
class TStatIndicator;

// The indicator shows only from this scale factor on.
inline constexpr double kStatIndicatorScale = 1.6;

class StatisticsPanel : public QObject {
  Q_OBJECT
 public:
  // `saveSettings` writes the settings after a like.
  StatisticsPanel(QWidget& window, ProgramSession& session, const ProgramServices& services,
                  const ResourceLocator& locator, AccountSeat& account,
                  std::function<void()> saveSettings);

  // The main menu was laid out: the indicator's place (its top left corner) and whether the
  // window is large enough for it; it reads and shows the figure of the current minute.
  void Place(int left, int top, double scaleFactor);
  // The menu is shown or hidden.
  void SetVisible(bool shown);
  // The calendar timer's tick: a new minute brings the next figure.
  void TimerCalTimer();
  // A click on the indicator: the "Statistics" window.
  void OpenStatistics();

  TStatIndicator& Indicator() { return *indicator_; }
  int Width() const;
  int Height() const;

 private:
  bool Large() const { return scale_ >= kStatIndicatorScale; }

  ProgramSession& session_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  AccountSeat& account_;
  std::function<void()> saveSettings_;
  TStatIndicator* indicator_ = nullptr;
  double scale_ = 1.0;
  bool shown_ = false;
};

}  // namespace tarnel
