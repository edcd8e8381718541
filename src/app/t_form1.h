// TForm1: the program's one window. It owns what lives for the whole run (settings, club state,
// pictures, timers) and shows, in turn, the title screen, the main menu and the game table.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/program_services.h"
#include "app/program_session.h"
#include "app/table_host.h"
#include "core/cards.h"
#include "core/random_source.h"
#include "net/player_dialog.h"
#include "platform/resource_library.h"
#include "records/club_file.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/layout/window_layout.h"
#include "ui/options/t_form_options.h"
#include "ui/pictures/picture_loader.h"
#include "ui/pictures/program_cursors.h"
#include "ui/settings/settings.h"

class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QUrl;

namespace tarnel {

class AccountSeat;
class ChatNewsSeat;
class StatisticsPanel;
class WorldBoardsPanel;
class TournamentSeat;
class GameTable;
class TableKeys;
class MenuMedals;
class PictureBox;
class FileSystem;
class SoundCues;
class NetworkGame;
struct NetworkSectionHooks;
class CardVoice;
class TitleScreen;
class UserMessages;

class TForm1 : public QWidget, private PictureHost, private OptionsHost, private TableHost {
  Q_OBJECT
 public:
  explicit TForm1(ProgramServices services, QWidget* parent = nullptr);
  ~TForm1() override;

  // --- event handlers --------------------------------------------------------------------------
  void LateStartUp();
  void Timer1Timer();
  void LeaveTitle();
  void MemberButtonClick(int slot);  // Button1..Button5
  void Button6Click();               // New Player
  void Button11Click();              // Exit
  void Button9Click();               // Top Ten
  void BHistoryClick();
  // The table's menu: the analysis of the newest logged game.
  void AnalyseLastGameClick();
  void BModeClick();
  void Button10Click();  // Options
  void QuitClick();
  void HelpClick();
  void AboutClick();
  // The language changes: every caption of the window is written again.
  void ApplyLanguage();
  // The window mode changes (options dialog, or leaving the title).
  void ApplyWindowMode();
  void BuildMainMenu();
  void MenuTick();

  // --- state ---------------------------------------------------------------------------------
  // Settings, club, the admitted player, the account and the screen shown, for this window.
  ProgramSession& Session() { return session_; }
  const ProgramSession& Session() const { return session_; }
  // The title's first paint and late start-up are still to come.
  bool StartupPending = true;

  // 0 while running; 1 when start-up refused to go on.
  int ExitStatus() const { return exitStatus_; }
  const WindowScale& Scale() const override { return scale_; }
  const MainMenuLayout& MenuLayout() const { return menu_; }
  std::filesystem::path ClubFileInUse() const;
  QPushButton* MemberButton(int slot) const { return memberButtons_[slot - 1]; }
  QPushButton* ClubHeadingButton() const { return clubHeading_; }
  QPushButton* NewPlayerButton() const { return button6_; }
  QPushButton* TopTenButton() const;
  QPushButton* HistoryButton() const;
  QMenu* Popup() const { return popup_; }
  // The popup menu's "Analyse the last game": enabled when the menu opens and a game log exists.
  QAction* AnalyseItem() const { return analyse_; }
  // The popup menu's "Radio" item.
  QAction* RadioItem() const { return mRadio_; }
  QTimer& Timer1() { return timer1_; }
  // Attached whenever the mouse is away from the hand, the table and the stock.
  void SetPopupAttached(bool attached) override { popupAttached_ = attached; }
  void SetProgramCursor(ProgramCursor cursor) override;
  void SetTickInterval(int ms, bool running) override;
  const PictureLoader& Pictures() const { return *pictures_; }
  const ResourceLocator& Locator() const { return locator_; }
  const QImage& Background() const override { return background_; }
  const ProgramServices& Services() const { return services_; }
  const MenuMedals& Medals() const { return *medals_; }
  // The window's own colour from the background settings, seen where no background is drawn.
  void SetWindowColour();
  GameTable& Table() { return *table_; }
  // Keyboard play on the table and the main menu.
  TableKeys& Keys() { return *tableKeys_; }
  AccountSeat& Account() { return *accountSeat_; }
  StatisticsPanel& Statistics() { return *statisticsPanel_; }
  ChatNewsSeat& ChatNews() { return *chatNews_; }
  WorldBoardsPanel& WorldBoards() { return *worldBoards_; }
  // The online tournament: the menu's picture, the tables window, the seat's game.
  TournamentSeat& Tournament() { return *tournamentSeat_; }
  // The player dialog's network section reaches the settings, the sockets and the club server.
  NetworkSectionHooks NetworkHooks();
  // The network game being set up or played (network mode).
  NetworkGame& Network() { return *network_; }
  // Writes the settings file; a failed write shows its message. Also during the run (a like, the
  // first start's report); only closing takes the menu music's file away.
  void SaveProgramSettings(bool closing = false);
  // A records operation's message in the current language.
  void ShowRecordsMessage(const RecordsMessage& message) override;
  // The game is over or left: the main menu returns.
  void ReturnToMenu() override;
  void OfferCycleScore(long long score) override;
  // The menu music's file in the temporary folder, deleted when the settings are saved.
  std::filesystem::path TemporaryMusicFile;

 signals:
  // The player dialog admitted a player: the table starts a new game.
  void NewGameRequested();
  // The late start-up has run through: later start-up steps (radio list, service directory,
  // start report, automatic log-in, menu music) follow from here.
  void LateStartUpDone();
  // Every tick of Timer1, after the title and the menu had theirs: the game's turn comes here.
  void MainTick();
  // The player left the running game for the menu: the table clears itself.
  void GameLeft();
  // The menu is back after a game, finished or left.
  void MenuReturned();
  // The window is about to close (the user agreed): the settings are saved next.
  void Closing();
  // The options switched MusicOn.
  void MusicOptionSwitched();
  // The title screen gave way to the menu: the radio may start its saved station.
  void TitleLeft();
  // The main menu was laid out anew (leaving the title, a window mode, a language).
  void MenuPlaced();
  // The main menu's elements were shown or hidden.
  void MenuShown(bool shown);
  // The options dialog closed.
  void OptionsClosed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // PictureHost
  void ShowAttention(const std::string& line1, const std::string& line2,
                     const std::string& link) override;
  // The "Attention" window; a missing library's message gets a link that downloads it.
  void AttentionWindow(const QString& line1, const QString& line2, QString link);
  // Fetches a library from the club server into the shared folder, with the hourglass and cue.
  bool DownloadMissingLibrary(const std::string& fileName);
  void SwitchOffPurpleDesigns() override;
  std::string Word(int row) const override;

  // OptionsHost (t_form1_options.cpp)
  void MusicSwitched() override;
  void AnimationsSwitched() override;
  void CursorsSwitched() override;
  void ButtonsRestyled() override;
  void NetworkModeSwitched() override;
  void WindowModeChosen() override;
  void LanguageChosen() override;
  void FacesChosen() override;
  void BacksChosen() override;
  void BackgroundChosen(bool colourChanged) override;
  void MainMenuDesignChosen() override;
  void TableDesignChosen() override;
  void FontsChosen() override;
  void ExpertOpponentChosen(bool on) override;
  bool ExpertOpponent() const override { return session_.ExpertOpponentOn; }
  QImage SmallFace(int cardIndex) const override;
  QRect ScreenArea() const override;
  void PlayCue(const char* name) override;
  bool DownloadLibrary(const std::string& fileName) override;
  void Attention(const QString& line1, const QString& line2) override;
  int RunDialog(QDialog& dialog) override { return services_.RunDialog(dialog); }
  bool PassportAvailable() const override { return true; }
  void EditPassport(QWidget* parent) override;
  OptionsTab& RememberedOptionsTab() override { return optionsTab_; }
  void RepaintMenu();

  QString Text(int row) const;
  void CreateMenu();
  void CreatePopup();
  void FillClubList();
  void PlaceMainMenu();
  void ShowMenuElements(bool shown);
  void DrawMenuPictures();
  void AdvanceMenuAnimations();
  bool FormCloseQuery();
  void TimerCalTimer();
  // Start-up cannot go on: the window closes without a question and writes nothing.
  void RefuseStartUp();
  void RemoveSelectedMember();
  // The online account plays in the fifth club row (logged in, not in network mode).
  bool AccountPlays() const;
  void StartNewGame(const Admission& admission);
  // A tournament game's first round arrived: the menu gives way to the table.
  void EnterTournamentGame();
  void RunPlayerDialogFor(int slot, const std::string& memberLine);
  void SyncPictureChoice(bool intoSettings);
  void PlaceWindow();
  // The analysis window over the game of `logFile`, laid out like the table.
  void OpenAnalysisWindow(const std::filesystem::path& logFile, QWidget* parent);

  ProgramServices services_;
  ProgramSession session_;
  ButtonSkinCache skins_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<GameTable> table_;
  std::unique_ptr<NetworkGame> network_;
  AccountSeat* accountSeat_ = nullptr;          // a child of the window
  StatisticsPanel* statisticsPanel_ = nullptr;  // a child of the window
  ChatNewsSeat* chatNews_ = nullptr;            // a child of the window
  WorldBoardsPanel* worldBoards_ = nullptr;     // a child of the window
  TournamentSeat* tournamentSeat_ = nullptr;    // a child of the window
  TableKeys* tableKeys_ = nullptr;              // a child of the table
  int exitStatus_ = 0;
  bool closing_ = false;
  bool popupAttached_ = true;
  int historySelected_ = 0;       // the history file chosen last during this run
  bool clubCheckFailed_ = false;  // a club file failed its start-up check: nothing is saved
  bool malformedClub_ = false;
  QTimer timer1_;
  QTimer timerCal_;  // the calendar timer: every 10 s
  WindowScale scale_;
  MainMenuLayout menu_;
  ResourceLocator locator_;
  PictureChoice pictureChoice_;
  std::unique_ptr<PictureLoader> pictures_;
  std::unique_ptr<TitleScreen> title_;
  QImage background_;
  long long menuPhase_ = 0;
  OptionsTab optionsTab_ = OptionsTab::General;  // where this window's options dialog opens

  PictureBox* image1_ = nullptr;  // the title screen
  PictureBox* titleBanner_ = nullptr;
  PictureBox* titlePicture_ = nullptr;
  PictureBox* clubHeadingPicture_ = nullptr;
  std::array<PictureBox*, 2> animations_{};
  std::array<PictureBox*, 2> sidePanels_{};
  std::unique_ptr<MenuMedals> medals_;
  std::array<TQelCardsButton*, 5> memberButtons_{};
  TQelCardsButton* clubHeading_ = nullptr;
  TQelCardsButton* button6_ = nullptr;
  TQelCardsButton* button9_ = nullptr;
  TQelCardsButton* button10_ = nullptr;
  TQelCardsButton* button11_ = nullptr;
  TQelCardsButton* bHistory_ = nullptr;
  TQelCardsButton* bMode_ = nullptr;

  struct MenuAnimation {
    Animation Frames;
    int Frame = 0;
    int ElapsedMs = 0;
  };
  std::array<MenuAnimation, 2> menuAnimations_;
  QImage titleBannerPicture_, sidePanelPictures_[2], lampStrip_;

  QMenu* popup_ = nullptr;
  QAction* genCount_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* changeName_ = nullptr;
  QAction* mSpeed_ = nullptr;
  QAction* help_ = nullptr;
  QAction* about_ = nullptr;
  QAction* mRadio_ = nullptr;
  QAction* mChat_ = nullptr;
  QAction* hint_ = nullptr;
  QAction* analyse_ = nullptr;
  ProgramCursors cursors_;
};

}  // namespace tarnel
