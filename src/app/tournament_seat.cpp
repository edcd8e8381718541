/*
 * Runs the player's seat in online tournament games on the main window: the menu picture that
 * opens the tournament tables window, the two seat clocks, the players' pictures and plate hints,
 * and the recording of a finished game. The constructor attaches the session to the socket and to
 * the table's driver and state, and builds the tournament client and TableSeats through UseClub.
 * From the menu, PictureClick leads to OpenTables, which runs the TFTour dialog once PrepareGame
 * has saved the member's standing into before_. GameBegins puts the program into tournament mode
 * and starts the table's game, ShowClock repaints the clock boxes, and RecordGame or GameLeft ends
 * the game, hides the clocks and leaves tournament mode.
 */
#include "app/tournament_seat.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QWidget>

#include "app/account_seat.h"
#include "club/club_http.h"
#include "core/cp1251.h"
#include "online/statistics.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/fixed_text.h"
#include "records/game_recording.h"
#include "records/local_time.h"
#include "tournament/tour_record.h"
#include "tournament/windows/t_f_tour.h"
#include "tournament/windows/t_form_tour_top10.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// One second per tick; each tick calls session_.ClockTick while ClockRunning(true) holds.
constexpr int kClockTickMs = 1000;
// The clock box turns red with fewer seconds than this.
constexpr int kRedBelow = 8;

}  // namespace

TournamentSeat::TournamentSeat(const Parts& parts)
    : QObject(&parts.Window),
      window_(parts.Window),
      program_(parts.Session),
      services_(parts.Services),
      locator_(parts.Locator),
      account_(parts.Account),
      table_(parts.Table),
      background_(parts.Background),
      scale_(parts.Scale),
      enterGame_(parts.EnterGame),
      openTournamentBoard_(parts.OpenTournamentBoard),
      session_(socket_, *this) {
  // Called only after session_ exists, because TableSeats is built on it.
  UseClub(parts.Account.Club().Transport(), parts.Account.Club().Addresses());
  // The socket keeps a pointer to the session; the destructor clears it again.
  socket_.SetSession(&session_);
  session_.Attach(table_.Driver(), table_.State());
  timerTimer_.setInterval(kClockTickMs);
  connect(&timerTimer_, &QTimer::timeout, this, [this] { session_.ClockTick(); });
  picture_ = new PictureBox(&window_);
  picture_->setCursor(Qt::PointingHandCursor);
  picture_->hide();
  connect(picture_, &PictureBox::Clicked, this, [this](int, int) { PictureClick(); });
  for (PictureBox** box : {&clock1_, &clock2_}) {
    *box = new PictureBox(&window_);
    (*box)->hide();
  }
  // The badge is the first frame of the GIF, copied so it outlives the animation; if loading fails
  // it stays null and DrawPicture draws the background alone.
  Animation badge;
  if (LoadGifResource(locator_, "GClubA", "", badge) && !badge.Frames.empty())
    badge_ = PictureImage(badge.Frames[0].Image).copy();
}

void TournamentSeat::UseClub(ClubTransport& transport, const ClubAddresses& addresses) {
  // seats_ goes first because it was built on the old *client_.
  seats_.reset();
  client_ = std::make_unique<tournament::TourClient>(transport, addresses);
  seats_ = std::make_unique<tournament::TableSeats>(*client_, session_);
}

TournamentSeat::~TournamentSeat() {
  socket_.SetSession(nullptr);
}

QString TournamentSeat::Text(int row) const {
  return QWord(row, program_.settings.LanguageIndex);
}

// --- the main menu's picture -----------------------------------------------------------------

void TournamentSeat::PlacePicture(const Rect& rect) {
  picture_->Place(rect);
}

void TournamentSeat::DrawPicture() {
  QImage& surface = picture_->Surface();
  // A null surface means the picture has not been placed, so there is nothing to draw.
  if (surface.isNull()) return;
  picture_->CopyBackground(background_);
  if (!badge_.isNull()) {
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(surface.rect(), badge_);
  }
  picture_->setToolTip(Text(rows::kWorldOnlineTournament));
  picture_->Refresh();
}

void TournamentSeat::PictureClick() {
  if (!program_.screen.MenuShowing()) return;
  PlayCue("WOpenFo");
  // The cue sounds even when the player is then told to log in first.
  if (program_.online.AccountState <= kNotLoggedIn) {
    services_.Messages->Warn(&window_, Text(rows::kLogInToYourAccount));
    return;
  }
  OpenTables();
}

tournament::TQelClient TournamentSeat::MemberRecord() const {
  const TQelUser& user = program_.online.CurrentUser;
  tournament::TQelClient me;
  me.Nick = user.Nick;
  me.Country = user.Country1;
  me.City = user.City;
  me.Sex = user.Sex;
  // The address comes from the club server's get_ip.php; with no server, or an empty answer,
  // kNobody stands in for it.
  me.IP = services_.ClubServer.empty() ? std::string()
                                       : GetExternalAddress(services_.ClubServer + "/get_ip.php");
  if (me.IP.empty()) me.IP = std::string(tournament::kNobody);
  return me;
}

void TournamentSeat::PrepareGame() {
  const tournament::TQelClient& me = seats_->Member();
  // before_ keeps score, games and rating as they stood, so RecordGame can compare them
  // afterwards.
  before_ = {me.Score, me.Kon, me.Rating};
  GameConfig config;
  config.Count.Tournament = true;
  config.Count.TournamentScore = me.Score;
  config.Count.TournamentRating = me.Rating;
  // The tournament player's standing is the tournament server's.
  PlayerStanding standing;
  // For example, Kon 12 gives game number 13 and "12" previous games.
  standing.GameNo = me.Kon + 1;
  standing.PrevGames = std::to_string(me.Kon);
  standing.InitialScore = me.Score;
  standing.Rating = me.Rating;
  session_.Prepare(config, standing);
}

void TournamentSeat::OpenTables() {
  // Refuses to open twice, or anywhere but the menu.
  if (tables_ || !program_.screen.MenuShowing()) return;
  TourWindowContext context;
  context.ProgramSettings = &program_.settings;
  context.Locator = locator_;
  context.Messages = services_.Messages;
  context.PlayCue = [this](const std::string& cue) { PlayCue(cue); };
  context.OpenTopTen = [this](QWidget* parent) {
    // The board callback is tried first; the local top-ten dialog opens only when it is absent or
    // returns false.
    if (openTournamentBoard_ && openTournamentBoard_()) return;
    TFormTourTop10 top(*client_, seats_->Member(), topTenOrder_, program_.settings, locator_,
                       parent);
    services_.RunDialog(top);
  };
  TFTour dialog(*seats_, MemberRecord(), std::move(context), &window_);
  PrepareGame();
  // tables_ points at this dialog on the stack only while it runs, and is cleared afterwards.
  tables_ = &dialog;
  if (RunTablesWindow)
    RunTablesWindow(dialog);
  else
    services_.RunDialog(dialog);
  tables_ = nullptr;
}

// --- the session's events --------------------------------------------------------------------

void TournamentSeat::GameBegins() {
  // An open tables window is told; otherwise seats_ hears of the game directly.
  if (tables_)
    tables_->GameBegins();
  else
    seats_->GameBegan();
  program_.account.SelectedPlayer = tournament::kTournamentPlayer;
  program_.account.TournamentMode = true;
  Admission player;
  player.PlayerName = fixed::Left(program_.online.CurrentUser.Nick, kNameLength);
  program_.admitted = player;
  // The opponent as the table script has him now.
  opponent_ = tournament::TQelClient{};
  // The opponent stays "?" unless the server's seat read, or else the cached table, gives a
  // player; StorePictures skips "?".
  opponent_.Nick.assign(1, '?');
  tournament::TQelClient read;
  // Seat 1 gives 2, and seat 2 gives 1.
  const int otherSeat = 3 - session_.SeatNo();
  if (client_->ReadSeat(session_.TableNo(), otherSeat, read) && !read.Empty())
    opponent_ = read;
  else if (!seats_->Table(session_.TableNo()).Player(otherSeat).Empty())
    opponent_ = seats_->Table(session_.TableNo()).Player(otherSeat);
  // Pictures are stored before SetPlateHints, which links only files that exist.
  StorePictures();
  if (enterGame_) enterGame_();
  table_.StartTournamentGame(*this,
                             QString::fromStdString(Cp1251ToUtf8(program_.online.CurrentUser.Nick)),
                             QString::fromStdString(Cp1251ToUtf8(opponent_.Nick)));
  SetPlateHints(true);
  PlaceClocks();
}

void TournamentSeat::PlaceClocks() {
  const WindowScale& scale = scale_();
  // Each clock is a square as tall as its plate, 10 scaled pixels to its right, raised above the
  // table.
  for (int seat : {1, 2}) {
    const QRect plate = table_.PlateBox(seat)->geometry();
    const int side = plate.height();
    PictureBox* box = ClockBox(seat);
    box->Place({plate.right() + 1 + scale.Scale(10), plate.top(), side, side});
    box->show();
    box->raise();
  }
}

void TournamentSeat::HideClocks() {
  clock1_->hide();
  clock2_->hide();
}

void TournamentSeat::ShowClock(int seat, int seconds) {
  PictureBox* box = ClockBox(seat);
  if (!box || box->Surface().isNull()) return;
  box->CopyBackground(background_);
  // Negative seconds leave only the background, a blank clock.
  if (seconds >= 0) {
    QImage& surface = box->Surface();
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // With 7 seconds left: red picture, yellow digits; with 8: yellow picture, red digits.
    const bool red = seconds < kRedBelow;
    p.drawImage(surface.rect(), LoadPngImage(locator_, red ? "GTimerR" : "GTimerY"));
    const FontChoice& fonts = program_.settings.Fonts;
    p.setFont(PixelFont(FontFamily(FontRole::Serif, fonts),
                        FontHeight(scale_().Scale(18), FontRole::Serif, fonts), true));
    p.setPen(red ? QColor(255, 255, 0) : QColor(255, 0, 0));
    p.drawText(surface.rect(), Qt::AlignCenter, QString::number(seconds));
  }
  box->Refresh();
}

void TournamentSeat::ClockRunning(bool running) {
  if (running)
    timerTimer_.start();
  else
    timerTimer_.stop();
}

void TournamentSeat::PlayCue(std::string_view name) {
  // Plays only with sound on and a cue player present.
  if (program_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(name);
}

void TournamentSeat::ChatLineShown(const net::ChatLine& line, bool) {
  // The session played the chat's sound already.
  table_.ShowChatLine(line, false);
}

void TournamentSeat::ChatDisabled() {
  table_.DisableChat();
}

void TournamentSeat::EndedEarly(tournament::EarlyEnd why) {
  // The message box runs its own loop: not inside the socket's or the timer's handler.
  QTimer::singleShot(0, this, [this, why] { TellEarlyEnd(why); });
}

void TournamentSeat::TellEarlyEnd(tournament::EarlyEnd why) {
  // The opponent's nick, converted from CP1251, starts each message that is about them.
  const QString player = Text(rows::kResultsPlayer) + QStringLiteral(" ") +
                         QString::fromStdString(Cp1251ToUtf8(opponent_.Nick)) + QStringLiteral(" ");
  UserMessages& messages = *services_.Messages;
  switch (why) {
    case tournament::EarlyEnd::OwnTimeUp:
      messages.Error(&window_, Text(rows::kYourTimeIsUp) + "\n" + Text(rows::kYouLose));
      break;
    case tournament::EarlyEnd::OpponentLeft:
      messages.Inform(&window_,
                      player + Text(rows::kInterruptedTheGame) + "\n" + Text(rows::kYouWon));
      break;
    case tournament::EarlyEnd::OpponentTimeUp:
      messages.Inform(&window_, player + Text(rows::kTimeIsUp) + "\n" + Text(rows::kYouWon));
      break;
    case tournament::EarlyEnd::ConnectionLost:
      messages.Error(&window_, Text(rows::kLostConnection));
      break;
    case tournament::EarlyEnd::OpponentBrokeRules:
      messages.Error(&window_, player + Text(rows::kBrokeRules));
      break;
  }
}

// --- the players' pictures -------------------------------------------------------------------

std::string TournamentSeat::PicturePath(const std::string& nick) const {
  const std::optional<std::filesystem::path> path =
      tournament::PlayerPicturePath(services_.DataFolderInUse(), nick);
  // An empty string when no picture path exists for the nick.
  return path ? path->string() : std::string();
}

void TournamentSeat::StorePictures() {
  // Nothing is stored without a file system.
  if (!services_.Files) return;
  const TQelUser& user = program_.online.CurrentUser;
  const std::pair<std::string, char> players[] = {{user.Nick, user.Sex},
                                                  {opponent_.Nick, opponent_.Sex}};
  for (const auto& [nick, sex] : players) {
    const std::optional<std::filesystem::path> path =
        tournament::PlayerPicturePath(services_.DataFolderInUse(), nick);
    // Nicks without a path, and the unknown "?", are skipped.
    if (!path || nick == "?") continue;
    // The member's photo from the club, else the silhouette by sex.
    QImage picture;
    if (std::optional<std::string> jpeg = account_.Club().Client().FetchPhoto(nick))
      picture.loadFromData(reinterpret_cast<const uchar*>(jpeg->data()),
                           static_cast<int>(jpeg->size()), "JPG");
    // Sex 'M' picks one silhouette and any other value the other; a player still without a picture
    // is skipped.
    if (picture.isNull()) picture = LoadPngImage(locator_, sex == 'M' ? "GAcNoM" : "GAcNoF");
    if (picture.isNull()) continue;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // Stored as a 32-bit BMP; a failed encoding skips that player.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) continue;
    services_.Files->MakeFolder(path->parent_path());
    services_.Files->ReplaceFile(*path, std::string_view(bmp.constData(), bmp.size()));
  }
}

void TournamentSeat::SetPlateHints(bool on) {
  // Indexed by seat: seat 1 is the opponent and seat 2 the current user.
  const std::string nicks[3] = {std::string(), opponent_.Nick, program_.online.CurrentUser.Nick};
  for (int seat : {1, 2}) {
    QString hint;
    const std::string path = on ? PicturePath(nicks[seat]) : std::string();
    if (!path.empty() && std::filesystem::exists(path))
      hint = QStringLiteral("<img src=\"%1\">").arg(QString::fromStdString(path).toHtmlEscaped());
    table_.PlateBox(seat)->setToolTip(hint);
  }
}

// --- the table's host ------------------------------------------------------------------------

bool TournamentSeat::SendChat(const std::string& line) {
  // The session's result is returned as is.
  return session_.SendChat(line);
}

std::string TournamentSeat::RecordGame() {
  // The tournament server has the game: its standing now gives the history's values.
  // The server records the game's end a moment after telling the seats: a few reads, with the
  // window painting in between.
  const std::optional<tournament::Standing> after = tournament::ReadStandingAfterGame(
      *client_, program_.online.CurrentUser.Nick, before_, 20, [] {
        // Each pause lasts 100 ms and lets the window paint while user input is held back.
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
      });
  // The history record is built from before_ and whatever standing came back, which may be none.
  const FinishedGame record = tournament::TournamentHistoryRecord(
      fixed::Left(program_.online.CurrentUser.Nick, kNameLength), opponent_.Nick, before_, after);
  const RecordPlaces places{services_.DataFolderInUse(),
                            ClubFileInUse(services_.DataFolderInUse(), false), LocalNow(),
                            kDefaultShortDateFormat};
  const GameRecord written = RecordFinishedGame(*services_.Files, places, record, program_.club);
  // A history message is shown as an error, its words taken in the current language.
  if (written.HistoryMessage) {
    const int language = program_.settings.LanguageIndex;
    services_.Messages->Error(
        &window_, QString::fromStdString(MessageText(*written.HistoryMessage, [language](int row) {
          return std::string(Word(row, language));
        })));
  }
  // A report that fails is not repeated and changes nothing here.
  account_.Statistics().ReportGame(GameReportCounters(
      tournament::TournamentStatGame(session_.SeatNo(), record.GameNo, table_.State().GameScore)));
  if (!written.Cue.empty()) PlayCue(written.Cue);
  // The session is told first, then the clocks, hints and tournament mode are cleared.
  session_.GameRecorded();
  HideClocks();
  SetPlateHints(false);
  program_.account.TournamentMode = false;
  // The tables window opens again once the menu is back.
  QTimer::singleShot(0, this, [this] { OpenTables(); });
  // The history line is the caller's to show.
  return written.HistoryLine;
}

void TournamentSeat::GameLeft() {
  // The same cleanup as after a record, but nothing is written and the tables window does not
  // reopen.
  session_.GameLeft();
  HideClocks();
  SetPlateHints(false);
  program_.account.TournamentMode = false;
}

}  // namespace tarnel
