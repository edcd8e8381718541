/*
 * Links the main window to the club account. It builds a clickable indicator on the window,
 * reports the program's start to the statistics server, logs in automatically and reads the
 * member's results, and opens the account window. Rated games go through StartRatedGame and
 * FinishRatedGame, which wrap the club client with error sounds, repeat prompts and a pause that
 * keeps the window painting. All methods share the session's settings and online account with the
 * rest of the program. IndicatorClick and StartRatedGame redraw the indicator and signal a
 * player-list change when the account may have changed.
 */
#include "app/account_seat.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "core/cp1251.h"
#include "core/game_number.h"
#include "online/online_account.h"
#include "online/windows/account_pictures.h"
#include "online/windows/account_window_context.h"
#include "online/windows/t_f_acc1.h"
#include "online/windows/t_f_acc2.h"
#include "platform/sound_cues.h"
#include "records/local_time.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {

AccountSeat::AccountSeat(QWidget& window, ProgramSession& session, const ProgramServices& services,
                         const ResourceLocator& locator, const QImage& background)
    : QObject(&window),
      window_(window),
      background_(background),
      session_(session),
      services_(services),
      locator_(locator),
      club_(services.ClubServer),
      statistics_(club_.Transport(), club_.Addresses(), kGameNumber) {
  // The indicator is a child of the window, so it is destroyed with it, and it stays hidden until
  // something shows it.
  indicator_ = new PictureBox(&window);
  indicator_->setCursor(Qt::PointingHandCursor);
  indicator_->hide();
  connect(indicator_, &PictureBox::Clicked, this, [this](int, int) { IndicatorClick(); });
  // The pauses between write attempts keep the window painting but take no input.
  wait_ = [](std::chrono::milliseconds pause) {
    // The loop quits when the single-shot timer fires after `pause`. Hooks passes this same
    // function to the rated-play calls as their Wait.
    QEventLoop loop;
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  };
}

AccountSeat::~AccountSeat() = default;

void AccountSeat::StartUp() {
  // The directory is read first, since the start-up report and the automatic log-in below both go
  // through club_.
  club_.ReadDirectory();
  // The unique start is counted once, by the first report the server confirms.
  bool save = false;
  // ReportStartUp gets the stored flag and returns its new value. The settings are written only
  // when it sets `save` and a save callback has been supplied.
  session_.settings.UniqueStartReported =
      ReportStartUp(statistics_, session_.settings.UniqueStartReported, save);
  if (save && saveSettings_) saveSettings_();
  // The member's standing shows in the club list from the start.
  if (AutomaticLogIn(Account(), club_.Client(), *services_.Files, services_.DataFolderInUse()))
    ReadResults(Account(), club_.Client());
  DrawIndicator();
}

void AccountSeat::PlaceIndicator(const Rect& rect) {
  indicator_->Place(rect);
}

void AccountSeat::DrawIndicator() {
  QImage& surface = indicator_->Surface();
  // With no surface there is nothing to paint, and the tooltip is left as it was.
  if (surface.isNull()) return;
  // The cloth goes down first, so the transparent parts of the state picture show the table behind
  // it.
  indicator_->CopyBackground(background_);
  {
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(surface.rect(), AccountIndicatorPicture(locator_, Account().AccountState));
  }
  indicator_->setToolTip(
      QWord(AccountHintRow(Account().AccountState), session_.settings.LanguageIndex));
  indicator_->Refresh();
}

void AccountSeat::RunAccountWindow() {
  // When the services provide their own account window, it replaces the built-in one and no
  // context is built.
  if (services_.RunAccountWindow) {
    services_.RunAccountWindow(Account(), club_.Client());
    return;
  }
  AccountWindowContext context;
  context.LanguageIndex = session_.settings.LanguageIndex;
  context.Locator = locator_;
  context.Files = services_.Files;
  context.ProgramFolder = services_.ProgramFolder;
  context.DataFolder = services_.DataFolderInUse();
  context.Messages = services_.Messages;
  context.RunDialog = services_.RunDialog;
  // Sound-on is checked at each cue, so changing the setting while the window is open takes effect
  // at once.
  context.PlayCue = [this](const std::string& cue) {
    if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(cue);
  };
  context.OpenUrl = services_.OpenUrl;
  context.Today = [this] { return session_.formats.Date(LocalNow()); };
  tarnel::RunAccountWindow(Account(), club_.Client(), context, &window_,
                           [this, &context](QWidget* parent) {
                             TFAcc2 editor(Account(), club_.Client(), context, parent);
                             context.RunDialog(editor);
                           });
}

void AccountSeat::IndicatorClick() {
  // Clicks are ignored unless the menu screen is showing.
  if (!session_.screen.MenuShowing()) return;
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue("WOpenFo");
  OnlineAccount& a = Account();
  // The state and nick are kept so that, after the window closes, a change in either triggers a
  // player-list redraw.
  const int stateBefore = a.AccountState;
  const std::string nickBefore = a.CurrentUser.Nick;
  a.RatedPlayAllowed = false;
  RunAccountWindow();
  DrawIndicator();
  if (a.AccountState != stateBefore || a.CurrentUser.Nick != nickBefore) emit PlayerListChanged();
}

RatedPlayHooks AccountSeat::Hooks() {
  RatedPlayHooks hooks;
  hooks.ErrorSound = [this] {
    if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue("WWrongs");
  };
  hooks.Wait = wait_;
  return hooks;
}

bool AccountSeat::StartRatedGame() {
  const RatedStart start = tarnel::StartRatedGame(Account(), club_.Client(), Hooks(),
                                                  [this](OnlineAccount&) { RunAccountWindow(); });
  DrawIndicator();
  // The connection error is shown after the indicator is redrawn. On success, the account player
  // becomes the selected player.
  if (start.CouldNotConnect)
    services_.Messages->Error(&window_,
                              QWord(rows::kCouldNotConnect, session_.settings.LanguageIndex));
  if (start.Redraw) emit PlayerListChanged();
  if (!start.Started) return false;
  session_.account.SelectedPlayer = kAccountPlayer;
  return true;
}

AccountSeat::Finish AccountSeat::FinishRatedGame(int gameScore, long long generalScore,
                                                 long long cycleScore) {
  Finish finish;
  OnlineAccount& a = Account();
  // Outside rated play, nothing is sent and the Finish is returned unchanged.
  if (a.AccountState != kRatedPlay) return finish;
  const int language = session_.settings.LanguageIndex;
  const QString repeat = QWord(rows::kRepeat, language);
  const RatedFinish rated =
      tarnel::FinishRatedGame(a, club_.Client(), gameScore, generalScore, [&] {
        return services_.Messages->Confirm(&window_,
                                           QWord(rows::kCouldNotConnect, language) + "\n" + repeat);
      });
  finish.Written = rated.Written;
  finish.CycleCompleted = rated.CycleCompleted;
  if (!rated.CycleCompleted) return finish;
  // The completed cycle goes on the account board; its place is the verdict's.
  const TQelUser& u = a.CurrentUser;
  for (;;) {
    // A negative place means the write failed. The player is asked to repeat, and declining leaves
    // BoardPlace unset.
    const int place =
        club_.Client().WriteBoard(kAccountBoard, u.Nick, u.City, u.Country1, cycleScore, u.Sex);
    if (place >= 0) {
      finish.BoardPlace = place;
      break;
    }
    if (!services_.Messages->Confirm(&window_,
                                     QWord(rows::kCantWriteResult, language) + " " + repeat))
      break;
  }
  return finish;
}

QString AccountSeat::MemberRowText(bool ratingDisplay) const {
  const OnlineAccount& a = session_.online;
  const TQelGame& g = a.CurrentGame;
  QString nick = QString::fromStdString(Cp1251ToUtf8(a.CurrentUser.Nick));
  // The third argument truncates, so every nick takes exactly 20 columns. A 25-character nick
  // loses its last 5, and a 6-character one gets 14 spaces.
  nick = nick.leftJustified(20, QLatin1Char(' '), true);
  if (!a.GameRecordRead) return nick;
  // The rating view shows Kon in 7 columns and then the formatted rating. The other view shows
  // KonL in 3 columns and Score in 6.
  if (ratingDisplay)
    return nick + QStringLiteral("  ") + QString::number(g.Kon).rightJustified(7) +
           QStringLiteral("  ") + QString::fromStdString(FormatRatingDisplay(g.Rating));
  return nick + QStringLiteral("    ") + QString::number(g.KonL).rightJustified(3) +
         QStringLiteral("    ") + QString::number(g.Score).rightJustified(6);
}

}  // namespace tarnel
