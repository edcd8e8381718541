/*
 * The program's main window. The constructor builds the title screen, the menu widgets, the popup
 * menu, the seats for the account, statistics, chat and news, world lists and tournament, the
 * network game and the game table, and wires them by signals. The first show queues LateStartUp,
 * which checks the club files and picture library, loads settings and pictures, and emits
 * LateStartUpDone to start the seats and the calendar timer. session_.screen.Current moves from
 * the title to the menu in LeaveTitle, to a game in StartNewGame or EnterTournamentGame, and back
 * in ReturnToMenu; Timer1 drives the title, the menu lamps and the table's MainTick.
 */
#include "app/t_form1.h"

#include "app/account_seat.h"
#include "app/chat_news_seat.h"
#include "app/game_table.h"
#include "app/network_game.h"
#include "app/round_recorder_seat.h"
#include "app/statistics_panel.h"
#include "app/table_keys.h"
#include "app/tournament_seat.h"
#include "app/world_boards_panel.h"
#include "platform/clock_random.h"
#include "ui/painting/menu_medals.h"
#include "ui/painting/menu_model.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "analysis/game_log.h"
#include "analysis/windows/t_form_analysis.h"
#include "club/club_addresses.h"
#include "club/club_http.h"
#include "core/cp1251.h"
#include "net/local_addresses.h"
#include "net/t_form_password.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/fixed_text.h"
#include "records/installed_club_files.h"
#include "records/t_f_history.h"
#include "records/t_form_top_ten.h"
#include "ui/button/card_button_style.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/t_form_speed.h"
#include "ui/messages/user_messages.h"
#include "ui/options/options_model.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/title_model.h"
#include "ui/painting/title_screen.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/pictures/show_attention.h"
#include "ui/words/apply_language.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// AdvanceMenuAnimations adds this value on each call, counting every call as one tick of this
// length.
constexpr int kMenuTickMs = 20;
// A change of minute reaches the statistics and chat indicators within ten seconds.
constexpr int kTimerCalMs = 10000;
// The window's size until LeaveTitle applies the chosen window mode; the title screen is drawn at
// this size.
constexpr int kCreationWidth = 760, kCreationHeight = 500;

}  // namespace

TForm1::TForm1(ProgramServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), skins_(services_.ProgramFolder) {
  // FormCreate
  locator_.ProgramFolder = services_.ProgramFolder;
  locator_.DataFolder = services_.DataFolderInUse();
  // Every card-style button on this window and its dialogs draws from this window's skins.
  skins_.ServeWindow(*this);
  // With no runner supplied, every dialog counts as rejected without being shown.
  if (!services_.RunDialog) services_.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
  setWindowTitle(QString::fromUtf8(ProductTitle(session_.settings.LanguageIndex).data()));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  move(0, 0);
  setFixedSize(kCreationWidth, kCreationHeight);

  if (!services_.RunPlayerDialog) {
    // The typed name is passed back even when the dialog is refused; only acceptance yields an
    // admission.
    services_.RunPlayerDialog = [this](
                                    const PlayerDialogInput& input,
                                    std::optional<std::string>& typed) -> std::optional<Admission> {
      TFormPassword dialog(
          input, session_.settings.LanguageIndex, *services_.Messages,
          [this](int slot) { return DecodePassword(*services_.Files, ClubFileInUse(), slot); },
          NetworkHooks(), this);
      const bool ok = services_.RunDialog(dialog) == QDialog::Accepted;
      typed = dialog.TypedName();
      if (!ok) return std::nullopt;
      return dialog.Verdict().Admitted;
    };
  }
  // The loader works from pictureChoice_, which SyncPictureChoice fills from and writes back to
  // the settings.
  pictures_ =
      std::make_unique<PictureLoader>(locator_, pictureChoice_, static_cast<PictureHost&>(*this));
  title_ = std::make_unique<TitleScreen>(locator_, kCreationWidth, kCreationHeight);
  image1_ = new PictureBox(this);
  image1_->Place({0, 0, kCreationWidth, kCreationHeight});
  connect(image1_, &PictureBox::Clicked, this, [this] { LeaveTitle(); });

  accountSeat_ = new AccountSeat(*this, session_, services_, locator_, background_);
  // The automatic log-in comes before the menu music, which the program entry connects later.
  accountSeat_->SetSaveSettings([this] { SaveProgramSettings(); });
  // Qt calls slots connected to one signal in connection order, so the account's StartUp runs
  // before the chat's.
  connect(this, &TForm1::LateStartUpDone, accountSeat_, &AccountSeat::StartUp);
  statisticsPanel_ = new StatisticsPanel(*this, session_, services_, locator_, *accountSeat_,
                                         [this] { SaveProgramSettings(); });
  // The announcement follows the directory read, so this connection comes after the account's.
  chatNews_ =
      new ChatNewsSeat(*this, session_, services_, locator_, accountSeat_->Club(), background_);
  connect(this, &TForm1::LateStartUpDone, chatNews_, &ChatNewsSeat::StartUp);
  connect(this, &TForm1::MenuReturned, chatNews_, &ChatNewsSeat::MenuReturned);
  worldBoards_ = new WorldBoardsPanel(*this, session_, services_, locator_, *accountSeat_,
                                      background_, [this] { SaveProgramSettings(); });
  // One Passport dialog for the world lists, the chat and the options.
  chatNews_->SetEditPassport([this](QWidget* parent) { worldBoards_->EditPassport(parent); });
  timerCal_.setInterval(kTimerCalMs);
  connect(&timerCal_, &QTimer::timeout, this, &TForm1::TimerCalTimer);
  // The calendar timer starts only once late start-up is done.
  connect(this, &TForm1::LateStartUpDone, &timerCal_, qOverload<>(&QTimer::start));
  // Outside the menu the list is left alone; BuildMainMenu refills it on return.
  connect(accountSeat_, &AccountSeat::PlayerListChanged, this, [this] {
    if (session_.screen.MenuShowing()) FillClubList();
  });
  CreateMenu();
  CreatePopup();
  ShowMenuElements(false);
  cursors_ = ProgramCursors(locator_);
  button9_->setToolTip(QStringLiteral("20"));  // games of a cycle
  ShowHintBeside(*button9_);

  random_ = MakeClockRandom();
  NetworkGame::Hooks netHooks;
  // The network hooks reach table_ only when called, so they need the table created below before
  // any network event arrives.
  netHooks.Lost = [this](net::NetRole peerRole, bool brokeRules) {
    table_->PeerLost(peerRole, brokeRules);
  };
  netHooks.Chat = [this](const net::ChatLine& line, bool received) {
    table_->ShowChatLine(line, received);
  };
  netHooks.ChatDisabled = [this] { table_->DisableChat(); };
  netHooks.FaceUp = [this](bool on) { table_->SetOpenCards(on); };
  netHooks.RunDialog = services_.RunDialog;
  netHooks.NewButtons = [this] { return session_.settings.NewButtons; };
  netHooks.Language = [this] { return static_cast<int>(session_.settings.LanguageIndex); };
  network_ = std::make_unique<NetworkGame>(std::move(netHooks), this);
  // The table holds the network game and random source by reference; the destructor resets table_
  // before network_ for this reason.
  table_ = std::make_unique<GameTable>(GameTable::Parts{*this, static_cast<TableHost&>(*this),
                                                        session_, services_, *pictures_, locator_,
                                                        *network_, *random_, *accountSeat_});
  // The scale is handed over as a getter, so the tournament always sees the current window mode's
  // scale.
  tournamentSeat_ = new TournamentSeat(
      {*this, session_, services_, locator_, *accountSeat_, *table_, background_,
       [this]() -> const WindowScale& { return scale_; }, [this] { EnterTournamentGame(); },
       [this] { return session_.settings.PurpleDialogs && worldBoards_->OpenTournamentBoard(); }});
  connect(this, &TForm1::NewGameRequested, table_.get(), &GameTable::StartNewGame);
  connect(this, &TForm1::MainTick, table_.get(), &GameTable::Tick);
  connect(this, &TForm1::GameLeft, table_.get(), &GameTable::Leave);
  connect(this, &TForm1::Closing, table_.get(), &GameTable::CancelSearches);
  // Closing the window finishes and writes a running recording.
  connect(this, &TForm1::Closing, &table_->Recorder(), &RoundRecorderSeat::StopRecording);
  connect(genCount_, &QAction::triggered, table_.get(), &GameTable::GenCountClick);
  connect(changeName_, &QAction::triggered, table_.get(), &GameTable::ChangeNameClick);
  connect(hint_, &QAction::triggered, table_.get(), &GameTable::HintClick);
  tableKeys_ = new TableKeys(*this, *table_, *popup_, session_, *pictures_);

  timer1_.setInterval(kMenuTickMs);
  connect(&timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // Timer1 runs from construction on, though the title only ticks once late start-up has been
  // queued.
  timer1_.start();
}

TForm1::~TForm1() {
  // The table goes first because it refers to the network game.
  table_.reset();
  network_.reset();
}

NetworkSectionHooks TForm1::NetworkHooks() {
  NetworkSectionHooks hooks;
  hooks.ServerAddress = &session_.settings.ServerAddress;
  hooks.ServerPort = &session_.settings.ServerPort;
  hooks.ListAddresses = [] { return ListLocalAddresses().Addresses; };
  // The external address is asked of the built-in club server.
  hooks.ExternalAddress = [] { return GetExternalAddress(BuiltInClubServer() + "/get_ip.php"); };
  hooks.ClubServer = BuiltInClubServer();
  hooks.OpenRouterHelp = [this] {
    if (services_.OpenUrl) services_.OpenUrl(QUrl(QString::fromStdString(RouterHelpAddress())));
  };
  hooks.Connect = [this](int role, const std::string& address, const std::string& port,
                         const std::string& playerName) {
    return network_->Connect(role, address, port, playerName);
  };
  return hooks;
}

void TForm1::RefuseStartUp() {
  // A nonzero exit status makes closeEvent accept without a question or saving; closing_ makes
  // LeaveTitle ignore further clicks.
  exitStatus_ = 1;
  closing_ = true;
  timer1_.stop();
  close();
}

void TForm1::ShowRecordsMessage(const RecordsMessage& message) {
  services_.Messages->Error(
      this, QString::fromStdString(MessageText(message, [this](int row) { return Word(row); })));
}

void TForm1::OfferCycleScore(long long score) {
  worldBoards_->OfferCycleScore(score);
}

void TForm1::ReturnToMenu() {
  session_.screen.Current = Screen::Menu;
  BuildMainMenu();
  timer1_.start();
  // Emitted after the menu is built, so listeners find it laid out.
  emit MenuReturned();
}

QString TForm1::Text(int row) const {
  return QWord(row, session_.settings.LanguageIndex);
}

std::string TForm1::Word(int row) const {
  return std::string(tarnel::Word(row, session_.settings.LanguageIndex));
}

void TForm1::PlayCue(const char* name) {
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(name);
}

QPushButton* TForm1::TopTenButton() const {
  return button9_;
}
QPushButton* TForm1::HistoryButton() const {
  return bHistory_;
}

std::filesystem::path TForm1::ClubFileInUse() const {
  return tarnel::ClubFileInUse(services_.DataFolderInUse(), session_.settings.NetworkMode);
}

void TForm1::SetTickInterval(int ms, bool running) {
  // The interval is set even when the timer is stopped, so a later start uses it.
  timer1_.setInterval(ms);
  if (running)
    timer1_.start();
  else
    timer1_.stop();
}

void TForm1::CreateMenu() {
  titleBanner_ = new PictureBox(this);
  titlePicture_ = new PictureBox(this);
  clubHeadingPicture_ = new PictureBox(this);
  // Clicking the title cycles the colour scheme of the title and the club heading.
  connect(titlePicture_, &PictureBox::Clicked, this, [this] {
    // Cycles through 1 to 7: 3 becomes 4, 7 becomes 1, and 0 becomes 1.
    session_.settings.CaptionScheme = session_.settings.CaptionScheme % 7 + 1;
    DrawMenuPictures();
  });
  for (auto& box : animations_)
    box = new PictureBox(this);
  for (auto& box : sidePanels_)
    box = new PictureBox(this);
  medals_ = std::make_unique<MenuMedals>(this, locator_);
  auto button = [this](auto handler) {
    auto* b = new TQelCardsButton(this);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  // Slots 1 to 5 map to memberButtons_[0] to [4]; each handler captures its own slot.
  for (int slot = 1; slot <= 5; ++slot)
    memberButtons_[slot - 1] = button([this, slot] { MemberButtonClick(slot); });
  clubHeading_ = new TQelCardsButton(this);
  clubHeading_->setFocusPolicy(Qt::NoFocus);
  // The heading only shows text; clicks pass through to what lies beneath.
  clubHeading_->setAttribute(Qt::WA_TransparentForMouseEvents);
  button6_ = button([this] { Button6Click(); });
  button9_ = button([this] { Button9Click(); });
  bHistory_ = button([this] { BHistoryClick(); });
  button10_ = button([this] { Button10Click(); });
  button11_ = button([this] { Button11Click(); });
  bMode_ = button([this] { BModeClick(); });
}

void TForm1::CreatePopup() {
  popup_ = new QMenu(this);
  genCount_ = popup_->addAction(QString());
  quit_ = popup_->addAction(QString());
  changeName_ = popup_->addAction(QString());
  hint_ = popup_->addAction(QString());
  popup_->addSeparator();
  mSpeed_ = popup_->addAction(QString());
  help_ = popup_->addAction(QString());
  about_ = popup_->addAction(QString());
  popup_->addSeparator();
  mRadio_ = popup_->addAction(QString());
  mChat_ = popup_->addAction(QString());
  // Beside the other windows the menu opens; the chat stays the last item.
  analyse_ = new QAction(popup_);
  // Inserted before the chat item, so the chat stays last.
  popup_->insertAction(mChat_, analyse_);
  analyse_->setEnabled(false);
  connect(analyse_, &QAction::triggered, this, &TForm1::AnalyseLastGameClick);
  // Asked each time the menu opens: a game that just ended has written its log by then.
  connect(popup_, &QMenu::aboutToShow, this, [this] {
    // The item is enabled only when a game log exists at the moment the menu opens.
    analyse_->setEnabled(analysis::LatestGameLog(services_.DataFolderInUse()).has_value());
  });
  connect(quit_, &QAction::triggered, this, &TForm1::QuitClick);
  connect(help_, &QAction::triggered, this, &TForm1::HelpClick);
  connect(about_, &QAction::triggered, this, &TForm1::AboutClick);
  // These items stay disabled until the title is left or a game starts.
  for (QAction* a : {quit_, genCount_, changeName_, hint_, mRadio_, mChat_})
    a->setEnabled(false);
  connect(mChat_, &QAction::triggered, this, [this] { chatNews_->OpenChat(); });
  connect(mSpeed_, &QAction::triggered, this, [this] {
    PlayCue("WOpenFo");
    TFormSpeed dialog(session_.settings, locator_, this);
    services_.RunDialog(dialog);
  });
}

void TForm1::SetProgramCursor(ProgramCursor cursor) {
  setCursor(cursors_.Cursor(cursor, session_.settings.OwnCursor));
}

// --- start-up ------------------------------------------------------------------------------

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The title is drawn black behind the title box, which covers the window.
  if (session_.screen.TitleShowing())
    p.fillRect(rect(), Qt::black);
  else if (!background_.isNull())
    p.drawImage(0, 0, background_);
  else
    p.fillRect(rect(), palette().window());
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The flag makes late start-up run only on the first show.
  if (StartupPending) {
    StartupPending = false;
    // Runs once the window is on the screen; its message boxes must not open inside a paint,
    // and the title box covers the whole window, so the window itself may never be painted.
    QTimer::singleShot(0, this, &TForm1::LateStartUp);
  }
}

void TForm1::LateStartUp() {
  const std::filesystem::path& data = services_.DataFolderInUse();
  // Installed club files are copied before the settings are read from the data folder.
  CopyInstalledClubFiles(*services_.Files, services_.ProgramFolder, data);
  LoadSettings(*services_.Files, data / SettingsFileName, session_.settings);
  session_.ExpertOpponentOn = ReadExpertOption(*services_.Files, ExpertOptionPath(data));
  setWindowTitle(QString::fromUtf8(ProductTitle(session_.settings.LanguageIndex).data()));

  // The title screen looks at the local club file first: a malformed one keeps the settings from
  // being written, and a Russian installation's file switches the language.
  const ClubShape shape = CheckClubShape(*services_.Files, data / kClubFileName);
  // A club file that exists but is malformed makes the club read-only and blocks writing the
  // settings.
  if (shape.Exists && !shape.WellFormed) session_.club.ClubReadOnly = true, malformedClub_ = true;
  if (shape.WellFormed && shape.RussianLabel) session_.settings.LanguageIndex = kRussian;
  title_->DrawTitle(session_.settings.LanguageIndex);
  image1_->Surface() = title_->Image().copy();
  image1_->Refresh();

  // Both the local and the network club file are checked; only the local one sets ClubReadOnly,
  // and any failure ends start-up after its message.
  for (const char* file : {kClubFileName, kNetClubFileName}) {
    ClubState checked;
    const RecordsResult result = VerifyClubFile(*services_.Files, data / file, checked);
    // The pointer is compared as text, not by address.
    if (file == std::string(kClubFileName)) session_.club.ClubReadOnly = checked.ClubReadOnly;
    if (result.Message) {
      const QString text = QString::fromStdString(
          MessageText(*result.Message, [this](int row) { return Word(row); }));
      // A message with a good result is a warning; otherwise it is an error.
      if (result.Ok)
        services_.Messages->Warn(this, text);
      else
        services_.Messages->Error(this, text);
    }
    if (!result.Ok) {
      clubCheckFailed_ = true;
      RefuseStartUp();
      return;
    }
  }

  // The built-in pictures are every picture's last fallback: without them the menu and the
  // table would be black boxes, so start-up ends with the file's name, as for the club files.
  if (!locator_.OpenLibrary(kBuiltinLibrary)) {
    // A library found but not opened is reported as an incorrect file; one not found is reported
    // as missing under the program folder.
    const std::optional<std::filesystem::path> found = locator_.FindLibrary(kBuiltinLibrary);
    const RecordsMessage message{
        found ? RecordsMessageKind::IncorrectFile : RecordsMessageKind::FileMissing,
        (found ? *found : services_.ProgramFolder / kBuiltinLibrary).string()};
    ShowRecordsMessage(message);
    RefuseStartUp();
    return;
  }

  // Graphic sources, hints and the texts of the window.
  SyncPictureChoice(false);
  // Scale 1 at creation size until the window mode is applied on leaving the title.
  pictures_->SetGeometry({1.0, true, kCreationWidth, kCreationHeight});
  pictures_->LoadCardFaces();
  pictures_->LoadBackground(session_.settings.MainMenuDesign == 1);
  SyncPictureChoice(true);
  SetWindowColour();
  // The tooltip colours are set for the whole application.
  QPalette hint = QToolTip::palette();
  hint.setColor(QPalette::ToolTipBase, QColor(255, 0, 0));
  hint.setColor(QPalette::ToolTipText, Qt::white);
  QToolTip::setPalette(hint);
  ApplyLanguage();

  // Later start-up steps live with their subsystems: the radio list, the service directory and
  // the start report, the automatic log-in and the menu music.
  emit LateStartUpDone();
}

// --- the main tick ---------------------------------------------------------------------------

void TForm1::Timer1Timer() {
  // While start-up is still pending the title does not animate.
  if (session_.screen.TitleShowing() && !StartupPending) {
    title_->TitleTick();
    image1_->Surface() = title_->Image().copy();
    image1_->Refresh();
  }
  if (session_.screen.MenuShowing()) MenuTick();
  // MainTick goes out on every tick whatever the screen; the table decides what to do with it.
  emit MainTick();
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
  // Any key leaves the title; in a game, releasing H asks for a hint.
  if (session_.screen.TitleShowing())
    LeaveTitle();
  else if (session_.screen.GameActive() && event->key() == Qt::Key_H)
    table_->HintClick();
  QWidget::keyReleaseEvent(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  if (session_.screen.TitleShowing()) LeaveTitle();
  QWidget::mouseReleaseEvent(event);
}

void TForm1::LeaveTitle() {
  // Does nothing outside the title or once closing has begun.
  if (!session_.screen.TitleShowing() || closing_) return;
  timer1_.stop();
  session_.screen.Current = Screen::Menu;
  image1_->hide();
  ApplyWindowMode();
  // The radio item is enabled before TitleLeft is emitted, and the chat after it.
  mRadio_->setEnabled(true);
  emit TitleLeft();
  mChat_->setEnabled(true);
  BuildMainMenu();
  timer1_.start();
}

// --- window modes and the main menu --------------------------------------------------------

QRect TForm1::ScreenArea() const {
  // A screen area given in the services takes precedence over the primary screen; 1024×768 is the
  // last resort.
  if (!services_.Screen.isEmpty()) return services_.Screen;
  if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
  return QRect(0, 0, 1024, 768);
}

void TForm1::ApplyWindowMode() {
  const QRect area = ScreenArea();
  // A saved window mode that this screen does not offer falls back to the small window.
  const std::vector<int> offered = OfferedModes(area.width(), area.height());
  if (std::find(offered.begin(), offered.end(), session_.settings.WindowMode) == offered.end())
    session_.settings.WindowMode = kSmallWindowMode;
  scale_ = WindowScale::ForMode(session_.settings.WindowMode, area.width(), area.height());
  SyncPictureChoice(false);
  pictures_->SetGeometry({scale_.K, session_.settings.WindowMode == kSmallWindowMode,
                          scale_.WindowWidth, scale_.WindowHeight});
  pictures_->LoadBackground(session_.settings.MainMenuDesign == 1);
  pictures_->LoadCardFaces();
  SyncPictureChoice(true);
  // Converted once: every element copies its piece of it on each repaint.
  background_ = PictureImage(pictures_->Pictures().Background)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // GIF saving only works in the small window and is switched off in any other mode.
  if (session_.settings.WindowMode != kSmallWindowMode) session_.settings.SaveGif = false;
  PlaceWindow();
  update();
}

void TForm1::PlaceWindow() {
  const QRect area = ScreenArea();
  // Changing the frame hides a shown window.
  const bool wasVisible = isVisible();
  if (session_.settings.WindowMode == kFullScreenMode) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(scale_.WindowWidth, scale_.WindowHeight);
    move(area.topLeft());
  } else {
    setWindowFlag(Qt::FramelessWindowHint, false);
    setFixedSize(scale_.WindowWidth, scale_.WindowHeight);
    // Centred with ties rounded to even: a 761-pixel window on a 1024-pixel area gives 131.5,
    // placed at 132.
    move(area.left() + RoundHalfToEven((area.width() - scale_.WindowWidth) / 2.0),
         area.top() + RoundHalfToEven((area.height() - scale_.WindowHeight) / 2.0));
  }
  // Shown again only if changing the frame hid it.
  if (wasVisible && !isVisible()) show();
}

void TForm1::BuildMainMenu() {
  PlaceWindow();
  // Restores the menu's tick, which a game may have changed through SetTickInterval.
  timer1_.setInterval(kMenuTickMs);
  // The in-game popup items are disabled in the menu.
  for (QAction* a : {quit_, genCount_, changeName_, hint_})
    a->setEnabled(false);
  menu_ = LayOutMainMenu(scale_, session_.settings.WindowMode, false);
  PlaceMainMenu();
  DrawMenuPictures();
  FillClubList();
  ShowMenuElements(true);
  update();
}

void TForm1::PlaceMainMenu() {
  const FontChoice& fonts = session_.settings.Fonts;
  const int buttonPx = ButtonFontHeight(session_.settings.WindowMode, scale_, fonts);
  const bool purple = session_.settings.MainMenuDesign == 1;
  auto place = [](QWidget* w, const Rect& r) { w->setGeometry(r.Left, r.Top, r.Width, r.Height); };
  auto look = [&](TQelCardsButton* b, TColorSB style, const QColor& text, const QFont& font,
                  int lightening = 0) {
    StyleCardButton(*b, {style, text, lightening, purple, session_.settings.NewButtons, font});
  };
  const QFont buttonFont = PixelFont(fonts[UserFont::Large].Family, buttonPx, true);

  const ClubListFont listFont = ClubListFontFor(session_.settings.WindowMode, scale_, fonts);
  const QFont rowFont = PixelFont(FontFamily(listFont.Role, fonts), listFont.Height, listFont.Bold);
  for (int i = 0; i < 5; ++i) {
    place(memberButtons_[i], menu_.MemberRows[i]);
    look(memberButtons_[i], TColorSB::DNavy, QColor(255, 255, 0), rowFont);
    memberButtons_[i]->SetMargin(4);  // the rows are columns: left-aligned
  }
  place(clubHeading_, menu_.ClubListHeading);
  // The heading is lightened by 50 in the purple design.
  look(clubHeading_, TColorSB::DBlue, QColor(255, 255, 255), rowFont, purple ? 50 : 0);
  clubHeading_->SetMargin(4);
  place(button6_, menu_.NewPlayer);
  look(button6_, TColorSB::DNavy, QColor(255, 255, 0), buttonFont);
  FitButtonCaption(*button6_, buttonPx, menu_.NewPlayer.Width);
  const std::pair<TQelCardsButton*, Rect> others[] = {{button9_, menu_.TopTen},
                                                      {bHistory_, menu_.History},
                                                      {button10_, menu_.Options},
                                                      {bMode_, menu_.Mode},
                                                      {button11_, menu_.Exit}};
  for (const auto& [b, r] : others) {
    place(b, r);
    // Disabled buttons are drawn lightened by 50.
    look(b, TColorSB::DRed, QColor(255, 255, 255), buttonFont, b->isEnabled() ? 0 : 50);
    FitButtonCaption(*b, buttonPx, r.Width);
  }
  titleBanner_->Place(menu_.TitleBanner);
  titlePicture_->Place(menu_.TitlePicture);
  clubHeadingPicture_->Place(menu_.ClubHeading);
  animations_[0]->Place(menu_.LeftAnimation);
  animations_[1]->Place(menu_.RightAnimation);
  sidePanels_[0]->Place(menu_.LeftPanel);
  sidePanels_[1]->Place(menu_.RightPanel);
  medals_->Place(menu_);
  // The account indicator sits right of "New Player", level with it and "Exit".
  const int side = static_cast<int>(std::lround(48 * std::max(1.0, scale_.K)));
  const Rect& np = menu_.NewPlayer;
  // Centred on the span from New Player's top to Exit's bottom: tops 300 and 400 with Exit 40 high
  // give 370, so the top is 370 − 38 = 332 for side 77.
  accountSeat_->PlaceIndicator({np.Left + np.Width + side / 2,
                                (np.Top + menu_.Exit.Top + menu_.Exit.Height) / 2 - side / 2, side,
                                side});
  // The statistics indicator mirrors it, left of "New Player".
  statisticsPanel_->Place(
      np.Left - side / 2 - statisticsPanel_->Width(),
      (np.Top + menu_.Exit.Top + menu_.Exit.Height) / 2 - statisticsPanel_->Height() / 2, scale_.K);
  chatNews_->Place(menu_, scale_);
  // The world lists' globe stands between the left panel and the title banner.
  const int globe = static_cast<int>(std::lround(56 * scale_.K));
  const Rect& banner = menu_.TitleBanner;
  worldBoards_->Place({(menu_.LeftPanel.Left + menu_.LeftPanel.Width + banner.Left) / 2 - globe / 2,
                       banner.Top + banner.Height / 2 - globe / 2, globe, globe});
  // The tournament's badge mirrors the globe, between the title banner and the right panel.
  if (tournamentSeat_)
    tournamentSeat_->PlacePicture(
        {(banner.Left + banner.Width + menu_.RightPanel.Left) / 2 - globe / 2,
         banner.Top + banner.Height / 2 - globe / 2, globe, globe});
  // Emitted last, after every element has its place.
  emit MenuPlaced();
}

void TForm1::DrawMenuPictures() {
  // The pictures are loaded on the first draw; if GTitle fails to load, all four are tried again
  // on the next draw.
  if (titleBannerPicture_.isNull()) {
    titleBannerPicture_ = LoadPngImage(locator_, "GTitle");
    lampStrip_ = LoadPngImage(locator_, "MenuLamps");
    sidePanelPictures_[0] = LoadPngImage(locator_, "PngMenu1");
    sidePanelPictures_[1] = LoadPngImage(locator_, "PngMenu2");
    for (int i = 0; i < 2; ++i) {
      Animation a;
      if (LoadGifResource(locator_, i == 0 ? "GifMenu1" : "GifMenu2", "", a))
        menuAnimations_[i].Frames = std::move(a);
    }
  }
  titleBanner_->CopyBackground(background_);
  {
    QPainter p(&titleBanner_->Surface());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!titleBannerPicture_.isNull())
      p.drawImage(titleBanner_->Surface().rect(), titleBannerPicture_);
  }
  titleBanner_->Refresh();

  // The title and the club heading in the language's pictures, recoloured by the scheme.
  const std::string suffix(LanguageSuffix(session_.settings.LanguageIndex));
  auto recoloured = [&](PictureBox* box, const std::string& name) {
    Picture picture;
    box->CopyBackground(background_);
    if (LoadPngResource(locator_, name, "", picture)) {
      RecolourPng(picture, session_.settings.CaptionScheme);
      QPainter p(&box->Surface());
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(box->Surface().rect(), PictureImage(picture));
    }
    box->Refresh();
  };
  recoloured(titlePicture_, "Cap" + suffix);
  // The club heading's picture depends on whether network mode is on.
  recoloured(clubHeadingPicture_, (session_.settings.NetworkMode ? "Net__" : "Elite") + suffix);
  for (int i = 0; i < 2; ++i) {
    sidePanels_[i]->CopyBackground(background_);
    QPainter p(&sidePanels_[i]->Surface());
    if (!sidePanelPictures_[i].isNull()) p.drawImage(0, 0, sidePanelPictures_[i]);
  }
  medals_->Draw(background_, MenuMedalsShown(session_.settings.NewButtons, scale_.K));
  accountSeat_->DrawIndicator();
  chatNews_->DrawIndicators();
  worldBoards_->Draw();
  if (tournamentSeat_) tournamentSeat_->DrawPicture();
  AdvanceMenuAnimations();
  // Draws the lamps at once instead of waiting for the next tick.
  MenuTick();
}

void TForm1::FillClubList() {
  const std::optional<ClubLines> lines = ReadClubFile(*services_.Files, ClubFileInUse());
  // The width limit is measured in special font 1 at height 11 in every mode.
  const QFontMetrics metrics(PixelFont(session_.settings.Fonts[UserFont::Special1].Family, 11));
  const TextWidth width = [&metrics](std::string_view utf8) {
    return metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
  };
  // ClubDisplay 2 chooses display 2; any other value chooses 1.
  const auto display = static_cast<ClubDisplay>(session_.settings.ClubDisplay == 2 ? 2 : 1);
  for (int slot = 1; slot <= 5; ++slot) {
    // Without a readable club file every row shows the empty-member text.
    const std::string line = lines ? (*lines)[slot - 1] : std::string(kEmptyMember);
    memberButtons_[slot - 1]->setText(QString::fromStdString(MemberCaption(line, display, width)));
  }
  // In account play the fifth row is the online account's.
  if (AccountPlays())
    memberButtons_[4]->setText(accountSeat_->MemberRowText(display == ClubDisplay::Rating));
  // The heading's text row is kMode + 1 or kMode + 2, following the display.
  clubHeading_->setText(Text(rows::kMode + (session_.settings.ClubDisplay == 2 ? 2 : 1)));
}

void TForm1::ShowMenuElements(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           titleBanner_, titlePicture_, clubHeadingPicture_, clubHeading_, button6_, button9_,
           button10_, button11_, bHistory_, bMode_, animations_[0], animations_[1], sidePanels_[0],
           sidePanels_[1]})
    w->setVisible(shown);
  for (QPushButton* b : memberButtons_)
    b->setVisible(shown);
  medals_->SetVisible(shown);
  accountSeat_->Indicator().setVisible(shown);
  if (tournamentSeat_) tournamentSeat_->Picture().setVisible(shown);
  statisticsPanel_->SetVisible(shown);
  chatNews_->SetVisible(shown);
  worldBoards_->SetVisible(shown);
  // Emitted after every element has been shown or hidden.
  emit MenuShown(shown);
}

void TForm1::AdvanceMenuAnimations() {
  for (int i = 0; i < 2; ++i) {
    MenuAnimation& a = menuAnimations_[i];
    // An animation whose GIF failed to load has no frames and is skipped.
    if (a.Frames.Frames.empty()) continue;
    if (session_.settings.AnimationsOn) {
      a.ElapsedMs += kMenuTickMs;
      // A frame lasts at least 20 ms: a delay of 100 ms advances after five 20 ms ticks, while a
      // delay of 0 advances every tick.
      const int delay = std::max(20, a.Frames.Frames[a.Frame].DelayMs);
      if (a.ElapsedMs >= delay) {
        a.ElapsedMs = 0;
        // Wraps to the first frame after the last.
        a.Frame = (a.Frame + 1) % static_cast<int>(a.Frames.Frames.size());
      }
    }
    // With animations off the current frame is still redrawn over the background.
    PictureBox* box = animations_[i];
    box->CopyBackground(background_);
    QPainter p(&box->Surface());
    p.drawImage(0, 0, PictureImage(a.Frames.Frames[a.Frame].Image));
    p.end();
    box->Refresh();
  }
}

void TForm1::MenuTick() {
  ++menuPhase_;
  network_->MenuTick();
  AdvanceMenuAnimations();
  if (lampStrip_.isNull()) return;
  // The strip's images are two thirds as wide as they are high: a 30-pixel strip gives 20-pixel
  // images.
  const int side = lampStrip_.height() * 2 / 3;  // 20 x 30 images
  for (PictureBox* panel : sidePanels_) {
    QPainter p(&panel->Surface());
    for (int lamp = 0; lamp < 3; ++lamp) {
      const Point at = kMenuLampPlaces[lamp];
      const int image = MenuLampImage(lamp, menuPhase_);
      // Source mode first restores the background under the lamp, so the next image does not pile
      // onto the last phase's lamp.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(at.X, at.Y, background_, panel->x() + at.X, panel->y() + at.Y, side,
                  lampStrip_.height());
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawImage(at.X, at.Y, lampStrip_, image * side, 0, side, lampStrip_.height());
    }
    p.end();
    panel->Refresh();
  }
}

void TForm1::SyncPictureChoice(bool intoSettings) {
  if (intoSettings) {
    session_.settings.CardDesign = pictureChoice_.CardDesign;
    session_.settings.BackSet = pictureChoice_.BackSet;
    session_.settings.BackgroundIndex = pictureChoice_.BackgroundIndex;
    session_.settings.BackgroundColour = pictureChoice_.BackgroundColour;
  } else {
    pictureChoice_ = {session_.settings.CardDesign, session_.settings.BackSet,
                      session_.settings.BackgroundIndex, session_.settings.BackgroundColour,
                      session_.settings.AlwaysOneBack};
  }
}

void TForm1::ShowAttention(const std::string& line1, const std::string& line2,
                           const std::string& link) {
  AttentionWindow(QString::fromStdString(line1), QString::fromStdString(line2),
                  QString::fromStdString(link));
}

void TForm1::AttentionWindow(const QString& line1, const QString& line2, QString link) {
  // "Can`t find the file X" for a library the club offers gets a link that fetches it.
  AttentionLinkAction action;
  const QString lead = Text(rows::kCantFindFile) + QLatin1Char(' ');
  // Only a single-line "can't find the file" message without its own link qualifies.
  if (link.isEmpty() && line2.isEmpty() && line1.startsWith(lead)) {
    const std::string file = line1.mid(lead.size()).toStdString();
    // A file in kDownloadableLibraries gets a download link and an action that fetches it.
    for (const char* library : kDownloadableLibraries) {
      if (file != library) continue;
      link = Text(rows::kDownload) + QLatin1Char(' ') + QString::fromStdString(file);
      action = [this, file] { return DownloadMissingLibrary(file); };
    }
  }
  // A replacement attention window in the services gets the link text but not the download action.
  if (services_.Attention)
    services_.Attention(line1, line2, link);
  else
    tarnel::ShowAttention(line1, line2, link, this, action, services_.RunDialog);
}

bool TForm1::DownloadMissingLibrary(const std::string& fileName) {
  // The download blocks, so a wait cursor is shown around it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = DownloadLibrary(fileName);
  QApplication::restoreOverrideCursor();
  if (session_.settings.SoundOn) PlayCue(ok ? "WToMenK" : "WWrongs");
  return ok;
}

void TForm1::SwitchOffPurpleDesigns() {
  session_.settings.MainMenuDesign = 0;
  session_.settings.TableDesign = 0;
  session_.settings.PurpleDialogs = false;
}

void TForm1::ApplyLanguage() {
  ApplyLanguageInput input;
  input.LanguageIndex = session_.settings.LanguageIndex;
  input.ClubDisplay = session_.settings.ClubDisplay;
  input.FlySpeed = session_.settings.FlySpeed;
  // Only the main window's texts are asked for.
  input.MainOnly = true;
  const LanguageTexts texts = tarnel::ApplyLanguage(input);
  auto caption = [&](const char* control) {
    const std::string* text = texts.Find(control);
    // A control with no text gets an empty caption.
    return text ? QString::fromStdString(WithLineBreaks(*text)) : QString();
  };
  setWindowTitle(caption("TForm1"));
  button6_->setText(caption("Button6"));
  button9_->setText(caption("Button9"));
  button10_->setText(caption("Button10"));
  button11_->setText(caption("Button11"));
  bHistory_->setText(caption("BHistory"));
  bMode_->setText(caption("BMode"));
  const std::pair<QAction*, const char*> items[] = {
      {genCount_, "GenCount"}, {quit_, "Quit"},   {changeName_, "ChangeName"}, {mSpeed_, "MSpeed"},
      {help_, "Help"},         {about_, "About"}, {mRadio_, "MRadio"},         {mChat_, "MChat"}};
  for (const auto& [action, name] : items)
    action->setText(caption(name));
  // The tab puts the H shortcut in the menu's shortcut column.
  hint_->setText(Text(rows::kHint) + QStringLiteral("\tH"));
  analyse_->setText(Text(rows::kAnalyseLastGame));
  // On the title the menu has not been built yet, so it is not laid out or drawn.
  if (!session_.screen.TitleShowing()) {
    PlaceMainMenu();
    FillClubList();
    DrawMenuPictures();
  }
}

// --- menu buttons --------------------------------------------------------------------------

bool TForm1::AccountPlays() const {
  // Account play needs a logged-in account and network mode off.
  return session_.online.AccountState > kNotLoggedIn && !session_.settings.NetworkMode;
}

void TForm1::MemberButtonClick(int slot) {
  if (!session_.screen.MenuShowing()) return;
  // In account play the fifth row starts a rated game instead of the player dialog; if
  // StartRatedGame fails nothing happens.
  if (slot == 5 && AccountPlays()) {
    PlayCue("WOpenFo");
    if (!accountSeat_->StartRatedGame()) return;
    Admission account;
    // The nick is cut to kNameLength characters.
    account.PlayerName = fixed::Left(session_.online.CurrentUser.Nick, kNameLength);
    StartNewGame(account);
    return;
  }
  const std::optional<std::string> line = ReadMember(*services_.Files, ClubFileInUse(), slot);
  // An unreadable or empty slot opens nothing.
  if (!line || IsEmptySlot(*line)) return;
  RunPlayerDialogFor(slot, *line);
}

// The player dialog for a member's slot or a new player (6); its success starts a new game.
void TForm1::RunPlayerDialogFor(int slot, const std::string& memberLine) {
  PlayCue("WOpenFo");
  // The selected slot is kept in the session; RemoveSelectedMember later removes that slot.
  session_.account.SelectedPlayer = slot;
  PlayerDialogInput input;
  input.SelectedPlayer = slot;
  input.NetworkMode = session_.settings.NetworkMode;
  input.MemberLine = memberLine;
  input.LastTypedName = session_.settings.LastTypedName;
  // The dialog takes the Mr X text in CP1251.
  input.MrX = Utf8ToCp1251(Word(rows::kMrX));
  std::optional<std::string> typed;
  std::optional<Admission> admission = services_.RunPlayerDialog(input, typed);
  // The last typed name is kept even when the dialog was refused.
  if (typed) session_.settings.LastTypedName = *typed;
  if (admission) StartNewGame(*admission);
}

void TForm1::Button6Click() {
  if (!session_.screen.MenuShowing()) return;
  RunPlayerDialogFor(kNewPlayerSlot, std::string());
}

void TForm1::Button11Click() {
  close();
}

void TForm1::EditPassport(QWidget* parent) {
  worldBoards_->EditPassport(parent);
}

void TForm1::Button9Click() {
  if (!session_.screen.MenuShowing()) return;
  // The decorated look shows the local club's board in the world window.
  if (session_.settings.PurpleDialogs && worldBoards_->OpenLocalBoard()) return;
  PlayCue("WOpenFo");
  TFormTopTen dialog(ReadClubFile(*services_.Files, ClubFileInUse()), session_.settings, locator_,
                     this);
  services_.RunDialog(dialog);
}

void TForm1::BHistoryClick() {
  if (!session_.screen.MenuShowing()) return;
  PlayCue("WOpenFo");
  TFHistory dialog(*services_.Files, services_.DataFolderInUse(), session_.settings,
                   historySelected_, locator_, this, session_.formats.ShortDate);
  dialog.SetAnalysisOpener(
      [this, &dialog](const std::filesystem::path& log) { OpenAnalysisWindow(log, &dialog); });
  services_.RunDialog(dialog);
}

void TForm1::AnalyseLastGameClick() {
  const std::optional<std::filesystem::path> log =
      analysis::LatestGameLog(services_.DataFolderInUse());
  if (!log) return;
  PlayCue("WOpenFo");
  OpenAnalysisWindow(*log, this);
}

void TForm1::OpenAnalysisWindow(const std::filesystem::path& logFile, QWidget* parent) {
  OpenAnalysis(logFile,
               AnalysisContextFor(session_.settings, scale_, *pictures_, locator_, background_),
               parent, services_.RunDialog, *services_.Messages);
}

void TForm1::BModeClick() {
  // Toggles between 2 and 1; any other value becomes 2.
  session_.settings.ClubDisplay = session_.settings.ClubDisplay == 2 ? 1 : 2;
  FillClubList();
}

void TForm1::StartNewGame(const Admission& admission) {
  session_.admitted = admission;
  session_.screen.Current = Screen::Game;
  ShowMenuElements(false);
  for (QAction* a : {quit_, genCount_, changeName_, hint_})
    a->setEnabled(true);
  // A rated game is played under the account's nick.
  if (session_.online.AccountState == kRatedPlay) changeName_->setEnabled(false);
  emit NewGameRequested();
}

void TForm1::EnterTournamentGame() {
  session_.screen.Current = Screen::Game;
  ShowMenuElements(false);
  for (QAction* a : {quit_, genCount_})
    a->setEnabled(true);
  // The tournament plays under the account's nick, and nobody's expert helps at a table of two
  // people.
  changeName_->setEnabled(false);
  hint_->setEnabled(false);
}

// --- leaving a game and closing ------------------------------------------------------------

void TForm1::RemoveSelectedMember() {
  // In tournament mode nobody is removed from the club.
  if (session_.account.TournamentMode) return;
  const RecordsResult result = RemoveMember(*services_.Files, ClubFileInUse(),
                                            session_.account.SelectedPlayer, session_.club);
  if (result.Message) ShowRecordsMessage(*result.Message);
}

void TForm1::QuitClick() {
  PlayCue("WOpenFo");
  // The cue plays even when no game is running.
  if (!session_.screen.GameActive()) return;
  if (!services_.Messages->Confirm(
          this, Text(rows::kLeaveToMenuQuestion) + "\n" + Text(rows::kDataWillBeLost)))
    return;
  RemoveSelectedMember();
  // An abandoned rated game sends nothing more: the server keeps its provisional record.
  EndRatedGame(session_.online);
  // GameLeft reaches the table before the menu is rebuilt.
  emit GameLeft();
  ReturnToMenu();
}

bool TForm1::FormCloseQuery() {
  if (session_.screen.GameActive()) {
    PlayCue("WOpenFo");
    if (!services_.Messages->Confirm(
            this, Text(rows::kLeaveGameQuestion) + " " + Text(rows::kDataWillBeLost)))
      return false;
  }
  // Closing goes out before the settings are saved, so the table's searches stop and a running
  // recording is written first.
  emit Closing();
  SaveProgramSettings(true);
  // A game still running loses its member after the settings are written.
  if (session_.screen.GameActive()) RemoveSelectedMember();
  return true;
}

void TForm1::SaveProgramSettings(bool closing) {
  SaveSettingsContext context;
  // The menu music plays from its file until the program closes.
  if (closing) context.TemporaryMusicFile = TemporaryMusicFile;
  // Asked when the settings are saved: a failed or malformed club file is reported to the save.
  context.ClubFileCheckFailed = [this] { return clubCheckFailed_ || malformedClub_; };
  const SaveSettingsResult saved = SaveSettings(
      *services_.Files, services_.DataFolderInUse() / SettingsFileName, session_.settings, context);
  // A failure is reported only when it comes with a text row.
  if (saved.Outcome == SaveSettingsOutcome::kFailed && saved.ErrorRow > 0)
    services_.Messages->Error(this, Text(saved.ErrorRow));
}

void TForm1::TimerCalTimer() {
  statisticsPanel_->TimerCalTimer();
  chatNews_->TimerCalTimer();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A refused start-up ends without a question and writes nothing.
  if (exitStatus_ != 0) {
    timer1_.stop();
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // closing_ keeps a late click from leaving the title.
  closing_ = true;
  timer1_.stop();
  event->accept();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  // The popup opens only once popupAttached_ is set.
  if (popupAttached_) popup_->popup(event->globalPos());
}

// --- help and about ------------------------------------------------------------------------

void TForm1::HelpClick() {
  const std::filesystem::path folder = services_.ProgramFolder / "Help";
  const std::string own =
      "Tarnel_" + std::string(LanguageSuffix(session_.settings.LanguageIndex)) + ".html";
  std::filesystem::path page = folder / own;
  std::error_code error;
  // The error_code form keeps a missing folder from throwing; a missing translation falls back to
  // the English page after a message.
  if (!std::filesystem::is_regular_file(page, error)) {
    services_.Messages->Inform(this, Text(rows::kExcuse) + "\n" + Text(rows::kHelpNotTranslated));
    page = folder / "Tarnel_Eng.html";
  }
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
  // A URL opener in the services takes precedence over the desktop's.
  if (services_.OpenUrl)
    services_.OpenUrl(url);
  else
    QDesktopServices::openUrl(url);
}

void TForm1::AboutClick() {
  PlayCue("WOpenFo");
  const int language = session_.settings.LanguageIndex;
  QMessageBox about(
      QMessageBox::NoIcon, Text(rows::kAbout),
      QStringLiteral("<h2>%1</h2><p>%2 &nbsp; %3</p><p>%4</p>")
          .arg(QString::fromUtf8(ProductTitle(language).data()), QString::fromLatin1(kVersionText),
               QString::fromUtf8(ReleaseDate(language).data()), Text(rows::kLicenceNote)),
      QMessageBox::Ok, this);
  // The OK button's caption follows the program's language.
  about.button(QMessageBox::Ok)->setText(Text(rows::kRoundOk));
  about.setIconPixmap(windowIcon().pixmap(64, 64));
  services_.RunDialog(about);
}

}  // namespace tarnel
