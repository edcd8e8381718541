// The game table of TForm1: it lays out the table, implements what the core asks of the window
// (the presenter), turns mouse and buttons into the turn driver's handlers, and records a
// finished game before the menu returns.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "analysis/game_log.h"
#include "app/program_services.h"
#include "app/program_session.h"
#include "app/table_host.h"
#include "core/async_expert.h"
#include "core/computer_seat.h"
#include "core/presenter.h"
#include "core/random_source.h"
#include "core/scoring.h"
#include "core/table_state.h"
#include "core/turn_driver.h"
#include "net/peer_session.h"
#include "ui/layout/window_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarnel {

class AccountSeat;
class RoundRecorderSeat;

class CardFlight;
class NetworkGame;
class PictureBox;
class PictureLoader;
struct ResourceLocator;
class TablePainter;
struct Verdict;

// A tournament game on the table: its seat's session plays seat 1 and carries the chat; the
// game is recorded and left through it.
class TournamentTableHost {
 public:
  virtual ~TournamentTableHost() = default;
  virtual bool SendChat(const std::string& line) = 0;
  // "Exit to menu": the result read back from the tournament server goes into the history.
  // The history line written ("" when none was).
  virtual std::string RecordGame() = 0;
  // The game was left for the menu before its end.
  virtual void GameLeft() = 0;
};

class GameTable : public QObject, public TablePresenter {
  Q_OBJECT
 public:
  // What the table lies on and works with. `random` deals and drives the computer; the
  // window's own is seeded from the clock.
  struct Parts {
    QWidget& Window;
    TableHost& Host;
    ProgramSession& Session;
    const ProgramServices& Services;
    PictureLoader& Pictures;
    const ResourceLocator& Locator;
    NetworkGame& Network;
    RandomSource& Random;
    AccountSeat& Account;
  };
  explicit GameTable(const Parts& parts);
  ~GameTable() override;

  // The player dialog admitted a player: the first round is dealt.
  void StartNewGame();
  // A tournament game's first round arrived: the table is laid out with both names and the chat;
  // the seat's session starts the driver's game next.
  void StartTournamentGame(TournamentTableHost& host, const QString& ownName,
                           const QString& opponentName);
  bool TournamentGame() const { return tournament_ != nullptr; }
  void Button7Click();
  // "Exit to menu" once the game is summed up: the game is recorded and the menu returns.
  void Button8Click();
  // Every tick of Timer1.
  void Tick();
  // The player left the game: the table clears itself.
  void Leave();
  // The expert's and the hint's searches stop; what they would have found is dropped.
  void CancelSearches();
  void GenCountClick();
  // The card the expert would play for the user now, marked in the hand for a moment and said
  // when sound is on; the game does not change. It is searched off the UI thread and shown by
  // the tick that finds it ready, unless the game has moved on. False when it is not the user's
  // turn.
  bool HintClick();
  // The position the last hint marked (0 for none).
  int LastHint() const { return lastHint_; }
  void ChangeNameClick();
  // Mouse released over seat 2's hand at x (right button speaks the card).
  HandClickResult HandMouseUp(int x, bool rightButton);
  // Card p of seat 2's hand played (or, `speak`, said) as a click on it would: the same
  // refusal, mark and sound. The keyboard's way in.
  HandClickResult HandCardChosen(int p, bool speak);
  // Every card that arrives on the table is said after its sound (with sound on), so the game
  // can be followed without seeing it.
  void SetSpeakArrivingCards(bool on) { speakArriving_ = on; }
  bool SpeakArrivingCards() const { return speakArriving_; }
  // The hand position under x of a seat's hand box, 0 for none.
  int HandPosAt(int seat, int x) const;
  // Repaints everything of the table (a new window size, or a full refresh).
  void RepaintAll();
  // Network games: a chat line for the chat box, the chat controls going dead, the peer gone or
  // refused for breaking the rules.
  void ShowChatLine(const net::ChatLine& line, bool received);
  void DisableChat();
  void PeerLost(net::NetRole peerRole, bool brokeRules);
  QLineEdit* ChatInput() const { return chatInput_; }
  QPushButton* ChatSend() const { return chatSend_; }
  PictureBox* ChatBox() const { return memo_; }
  const std::vector<net::ChatLine>& ChatLines() const { return chatBox_.Lines(); }
  // The hint of the score panel field at `pos` (the panel's own pixels), in the current
  // language: what the field counts in the view the panels show now.
  QString ScorePanelHintAt(QPoint pos) const;
  // Every element of the table painted again as it stands (no new layout).
  void PaintEverything();

  // Open cards: seat 1's hand face up after every repaint.
  void SetOpenCards(bool open);
  bool OpenCards() const { return openCards_; }

  // Round recording: TimerGIF and the frames of the running round.
  RoundRecorderSeat& Recorder() { return *recorder_; }

  TTableState& State() { return state_; }
  const TTableState& State() const { return state_; }
  TurnDriver& Driver() { return driver_; }
  QPushButton* Button7() const { return button7_; }
  QPushButton* Button8() const { return button8_; }
  PictureBox* HandBox(int seat) const { return seat == kSeatCo ? upperHand_ : lowerHand_; }
  PictureBox* ScoreBox(int seat) const { return seat == kSeatCo ? upperScore_ : lowerScore_; }
  PictureBox* PlateBox(int seat) const { return seat == kSeatCo ? upperPlate_ : lowerPlate_; }
  PictureBox* MiddleBox() const { return middle_; }
  PictureBox* StockBox() const { return stock_; }
  PictureBox* CounterBox() const { return counter_; }
  const TableLayout& Layout() const { return layout_; }
  // Where the cards lie inside the boxes.
  const TablePainter& Painter() const;
  const CardFlight& Flight() const { return *flight_; }
  CardFlight& Flight() { return *flight_; }
  int HelpContext() const { return helpContext_; }
  // The score dialog waiting to open once the core's step has returned.
  bool ScoreDialogPending() const { return pendingCount_.has_value(); }
  // Opens a score dialog: the window's own, or the test's.
  std::function<void(const TCount&)> OpenScoreDialog;

  // --- TablePresenter ------------------------------------------------------------------------
  void PlayCue(std::string_view name, bool wait) override;
  void RepaintHand(int seat) override;
  void ShowTableCard(int seat, int fromPos, CardCode card) override;
  void FlyTrickToWinner(int winnerSeat, CardCode card1, CardCode card2) override;
  void DrawFromStock(int seat, int pos, CardCode card) override;
  void RedrawStock() override;
  void RedrawScorePanels(ScorePanelView view, int markedSeat) override;
  void RedrawNamePlate(int seat) override;
  void SetButton7(Button7Caption caption, bool enabled) override;
  void EnableButton7(bool enabled) override;
  void EnableButton8(bool enabled) override;
  void ShowRoundNumber(int roundNo) override;
  void ShowAwaitingDeal() override;
  void SetRoundTimer(bool running) override;
  void ShowScoreDialog(const TCount& count) override;
  void SetHelpContext(int context) override;
  void SpeakCard(CardCode card) override;

 private:
  void LayOut();
  void ShowTable(bool shown);
  void RefreshCursor(int x);
  void ShowCountDialog(const TCount& count);
  void StockMouseUp(int x, int y, bool rightButton);
  void MiddleMouseUp(int x, int y, bool rightButton);
  QString Text(int row) const;
  QString PlayerText() const;
  PlayerStanding Standing() const;
  void RecordGame();
  void RecordTournamentGame();
  void ShowHint(int p);
  // A frame over card p of the user's hand for a moment.
  void MarkHandCard(int p, QColor colour, int milliseconds);
  void ShowVerdict(const Verdict& verdict);
  // The finished game to the club's global statistics, after the rated write and the history.
  void ReportToStatistics();
  bool GameActive() const { return session_.screen.GameActive(); }
  void ShowChat(bool shown);
  // The notice's text, all of it in one face.
  void SetNotice(const QString& text);
  void PaintChatBox();
  void SendChat();
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Flying() const;
  int HandCentreX(int seat) const;
  void Fly(QPoint from, QPoint to, const QImage& picture);

  QWidget& window_;
  TableHost& host_;
  ProgramSession& session_;
  const ProgramServices& services_;
  PictureLoader& pictures_;
  const ResourceLocator& locator_;
  NetworkGame& network_;
  RandomSource& random_;
  AccountSeat& account_;
  TTableState state_;
  ComputerSeat computer_;
  AsyncExpertSeat expert_;
  AsyncSearch hint_;
  TurnDriver driver_;
  std::unique_ptr<TablePainter> painter_;
  std::unique_ptr<CardFlight> flight_;
  RoundRecorderSeat* recorder_ = nullptr;  // a child of the window
  analysis::GameLogRecorder gameLog_;      // the deals and cards, kept once the game is recorded
  TableLayout layout_;
  bool openCards_ = false;
  bool speakArriving_ = false;
  CardCode arrived_ = EmptyCard;  // said once its cue has played
  int captionPx_ = 0;  // the round buttons' caption height before fitting
  int helpContext_ = 1;
  int lastHint_ = 0;
  Button7Caption caption_ = Button7Caption::ToBeginOfRound;
  ScorePanelView panelView_ = ScorePanelView::GameTotals;
  std::optional<TCount> pendingCount_;
  std::array<QString, 3> names_;

  PictureBox* upperHand_ = nullptr;
  PictureBox* lowerHand_ = nullptr;
  PictureBox* upperScore_ = nullptr;
  PictureBox* lowerScore_ = nullptr;
  PictureBox* upperPlate_ = nullptr;
  PictureBox* lowerPlate_ = nullptr;
  PictureBox* stock_ = nullptr;
  PictureBox* middle_ = nullptr;
  PictureBox* counter_ = nullptr;
  QLabel* notice_ = nullptr;
  QFont noticeFont_;
  QPushButton* button7_ = nullptr;
  QPushButton* button8_ = nullptr;
  PictureBox* memo_ = nullptr;
  QLineEdit* chatInput_ = nullptr;
  QPushButton* chatSend_ = nullptr;
  net::ChatBox chatBox_;
  bool networkGame_ = false;
  TournamentTableHost* tournament_ = nullptr;
};

}  // namespace tarnel
