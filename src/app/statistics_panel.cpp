/*
 * Keeps the club's statistics indicator on the main window. The TStatIndicator is created hidden;
 * it shows only when the menu has asked for it (shown_) and the last scale given to Place is at
 * least kStatIndicatorScale. Place moves it and reads the current minute's figure, and the
 * calendar timer then shows each new minute's figure. A click opens the TFStat dialog through the
 * services' dialog runner.
 */
#include "app/statistics_panel.h"

#include <QTime>
#include <QWidget>

#include "app/account_seat.h"
#include "online/windows/stat_indicator.h"
#include "online/windows/t_f_stat.h"
#include "platform/sound_cues.h"

namespace tarnel {
namespace {

int MinuteNow() {
  return QTime::currentTime().minute();
}

}  // namespace

StatisticsPanel::StatisticsPanel(QWidget& window, ProgramSession& session,
                                 const ProgramServices& services, const ResourceLocator& locator,
                                 AccountSeat& account, std::function<void()> saveSettings)
    : QObject(&window),
      session_(session),
      services_(services),
      locator_(locator),
      account_(account),
      saveSettings_(std::move(saveSettings)) {
  indicator_ = new TStatIndicator(
      locator_, session_.settings.LanguageIndex,
      [this](int figure) {
        // The member count is asked of the club client only when a figure needs it.
        return ReadIndicatorFigure(account_.Statistics(), figure,
                                   [this] { return account_.Club().Client().CountMembers(); });
      },
      &window);
  indicator_->hide();
  connect(indicator_, &TStatIndicator::Clicked, this, &StatisticsPanel::OpenStatistics);
}

int StatisticsPanel::Width() const {
  return indicator_->width();
}

int StatisticsPanel::Height() const {
  return indicator_->height();
}

void StatisticsPanel::Place(int left, int top, double scaleFactor) {
  scale_ = scaleFactor;
  indicator_->move(left, top);
  indicator_->SetLanguage(session_.settings.LanguageIndex);
  if (Large()) indicator_->Refresh(MinuteNow());
  // Visibility is applied again, so a scale change alone shows or hides it: at scale 1.5 it stays
  // hidden even with the menu shown.
  SetVisible(shown_);
}

void StatisticsPanel::SetVisible(bool shown) {
  shown_ = shown;
  indicator_->setVisible(shown && Large());
}

void StatisticsPanel::TimerCalTimer() {
  // Nothing is read while it is hidden or the window is too small.
  if (shown_ && Large()) indicator_->ShowMinute(MinuteNow());
}

void StatisticsPanel::OpenStatistics() {
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue("WOpenFo");
  TFStat dialog(account_.Statistics(), session_.settings, locator_, saveSettings_,
                indicator_->window());
  services_.RunDialog(dialog);
}

}  // namespace tarnel
