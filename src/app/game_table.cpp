/*
 * Runs the card table of a game on the main window. It makes the picture boxes, round buttons,
 * notice and chat controls, lays them out from the window scale, and serves as the presenter that
 * the game driver calls to repaint hands, fly cards, show scores and set the round buttons. Mouse
 * and button input goes to driver_, which changes state_; state_ is what every repaint, hint and
 * record reads. A game begins with StartNewGame (against the computer or a network peer) or
 * StartTournamentGame and ends through RecordGame, Leave or PeerLost, each of which cancels the
 * background searches, ends the driver and leaves the table. A rated game's result goes through
 * the account seat before the local history records it.
 */
#include "app/game_table.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <utility>

#include "app/account_seat.h"
#include "app/network_game.h"
#include "app/round_recorder_seat.h"
#include "core/cp1251.h"
#include "core/number_text.h"
#include "core/rules.h"
#include "platform/card_voice.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/fixed_text.h"
#include "records/game_recording.h"
#include "records/history_file.h"
#include "records/t_form_end_game.h"
#include "ui/button/card_button_style.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/card_flight.h"
#include "ui/flights/touch_burst.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/table_painter.h"
#include "ui/pictures/picture_loader.h"
#include "ui/scoring/t_form_count.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The host's tick interval while a round runs; each tick first collects a finished hint, then runs
// the driver's timer step.
constexpr int kRoundTickMs = 200;
// How long a refused card stays marked in red before the hand is repainted.
constexpr int kRefusedMarkMs = 400;

ExpertOptions HintOptions() {
  ExpertOptions options;
  options.Samples = 200;  // enough to mark a good card without making the player wait long
  return options;
}

}  // namespace

GameTable::GameTable(const Parts& parts)
    : QObject(&parts.Window),
      window_(parts.Window),
      host_(parts.Host),
      session_(parts.Session),
      services_(parts.Services),
      pictures_(parts.Pictures),
      locator_(parts.Locator),
      network_(parts.Network),
      random_(parts.Random),
      account_(parts.Account),
      computer_(parts.Random),
      hint_(HintSearch(HintOptions())),
      driver_(state_, *this, parts.Random) {
  painter_ = std::make_unique<TablePainter>(locator_, pictures_);
  flight_ = std::make_unique<CardFlight>(window_);
  // The recorder gets a callback that refreshes the middle box; the callback reads middle_ only
  // when it is called.
  recorder_ = new RoundRecorderSeat(window_, session_, services_, locator_, host_.Background(),
                                    [this] { middle_->Refresh(); });
  auto box = [&] {
    auto* b = new PictureBox(&window_);
    b->hide();
    return b;
  };
  upperHand_ = box();
  lowerHand_ = box();
  upperScore_ = box();
  lowerScore_ = box();
  upperPlate_ = box();
  lowerPlate_ = box();
  stock_ = box();
  middle_ = box();
  counter_ = box();
  notice_ = new QLabel(&window_);
  notice_->hide();
  notice_->setAlignment(Qt::AlignCenter);
  button7_ = new TQelCardsButton(&window_);
  button8_ = new TQelCardsButton(&window_);
  // The round buttons never take keyboard focus.
  for (QPushButton* b : {button7_, button8_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
  }
  memo_ = box();
  chatInput_ = new QLineEdit(&window_);
  // A chat line typed here is at most 15 characters.
  chatInput_->setMaxLength(15);
  chatInput_->hide();
  chatSend_ = new TQelCardsButton(&window_);
  chatSend_->setText(QStringLiteral(">"));
  chatSend_->hide();
  connect(chatInput_, &QLineEdit::returnPressed, this, &GameTable::SendChat);
  connect(chatSend_, &QPushButton::clicked, this, &GameTable::SendChat);
  // The filter passes the send button's focus changes and key presses to the network session.
  chatSend_->installEventFilter(this);
  connect(button7_, &QPushButton::clicked, this, &GameTable::Button7Click);
  connect(button8_, &QPushButton::clicked, this, &GameTable::Button8Click);

  // Mouse tracking makes Moved arrive without a button held, so the cursor can follow the playable
  // cards.
  lowerHand_->setMouseTracking(true);
  connect(lowerHand_, &PictureBox::Released, this,
          [this](int x, int, bool right) { HandMouseUp(x, right); });
  connect(lowerHand_, &PictureBox::Moved, this, [this](int x, int) { RefreshCursor(x); });
  connect(middle_, &PictureBox::Released, this, &GameTable::MiddleMouseUp);
  connect(stock_, &PictureBox::Released, this, &GameTable::StockMouseUp);
  // A right click on a card is not taken for the table's menu.
  for (PictureBox* b : {lowerHand_, middle_, stock_}) {
    connect(b, &PictureBox::Entered, this, [this] { host_.SetPopupAttached(false); });
    connect(b, &PictureBox::Left, this, [this] {
      // Leaving a card box gives the window its menu and normal cursor back.
      host_.SetPopupAttached(true);
      host_.SetProgramCursor(ProgramCursor::Arrow);
    });
  }
  connect(counter_, &PictureBox::Entered, this, [this] {
    // The hint is built again each time the mouse enters, so it shows the current game number and
    // cycle position.
    const int cycle = CyclePosition(state_.GameNo);
    QString hint = QStringLiteral("<b>%1</b><br>%2 %3<br>%4 %5 / %6")
                       .arg(Text(rows::kCurrentGame), Text(rows::kGeneralNumberOfGame))
                       .arg(state_.GameNo)
                       .arg(Text(rows::kRoundInCycle))
                       .arg(cycle)
                       .arg(kGamesPerCycle);
    // A tournament game is one game long: its number and 1 / 1.
    if (tournament_)
      hint = QStringLiteral("<b>%1</b><br>%2 %3")
                 .arg(Text(rows::kCurrentGame), Text(rows::kGeneralNumberOfGame))
                 .arg(state_.GameNo);
    // A network match is one game long, so its session line always reads 1 / 1.
    if (networkGame_ || tournament_)
      hint += QStringLiteral("<br>%1 1 / 1").arg(Text(rows::kRoundInSession));
    counter_->setToolTip(hint);
  });
  // The score panels explain the field under the mouse; the stock what its number counts.
  upperScore_->installEventFilter(this);
  lowerScore_->installEventFilter(this);
  stock_->setToolTip(Text(rows::kStockCountHint));
  // OpenScoreDialog is a replaceable function member; by default it runs the count dialog.
  OpenScoreDialog = [this](const TCount& count) { ShowCountDialog(count); };
}

GameTable::~GameTable() = default;

QString GameTable::Text(int row) const {
  return QWord(row, session_.settings.LanguageIndex);
}

QString GameTable::PlayerText() const {
  // Empty when no player is admitted; the stored name is Windows-1251 and converted for display.
  return session_.admitted ? QString::fromStdString(Cp1251ToUtf8(session_.admitted->PlayerName))
                           : QString();
}

void GameTable::SetOpenCards(bool open) {
  openCards_ = open;
  // Only the opponent's hand depends on this flag, and nothing is repainted while no game runs.
  if (driver_.GameActive()) RepaintHand(kSeatCo);
}

// --- laying out -----------------------------------------------------------------------------

void GameTable::LayOut() {
  const WindowScale& scale = host_.Scale();
  // The card back is chosen before the painter is given its look, so every hand painted afterwards
  // uses it.
  pictures_.ChooseCurrentBack();
  // On a high-density screen the table's boxes are painted at the screen's resolution.
  const qreal ratio = window_.devicePixelRatioF();
  painter_->SetLook({scale, session_.settings.WindowMode, session_.settings.Fonts, ratio},
                    host_.Background());
  for (PictureBox* b : {upperHand_, lowerHand_, upperScore_, lowerScore_, upperPlate_, lowerPlate_,
                        stock_, middle_, counter_})
    b->SetDeviceRatio(ratio);
  // The layout depends on the card height of the current card pictures as well as the scale.
  layout_ = LayOutTable(scale, pictures_.Size().CardHeight);
  upperHand_->Place(layout_.UpperHand);
  lowerHand_->Place(layout_.LowerHand);
  upperScore_->Place(layout_.UpperScore);
  lowerScore_->Place(layout_.LowerScore);
  upperPlate_->Place(layout_.UpperPlate);
  lowerPlate_->Place(layout_.LowerPlate);
  stock_->Place(layout_.Stock);
  middle_->Place(layout_.Middle);
  counter_->Place(layout_.GameCounter);
  memo_->Place(layout_.Memo);
  chatInput_->setGeometry(layout_.ChatInput.Left, layout_.ChatInput.Top, layout_.ChatInput.Width,
                          layout_.ChatInput.Height);
  chatSend_->setGeometry(layout_.ChatSend.Left, layout_.ChatSend.Top, layout_.ChatSend.Width,
                         layout_.ChatSend.Height);
  const FontChoice& fonts = session_.settings.Fonts;
  const int px = ButtonFontHeight(session_.settings.WindowMode, scale, fonts);
  // A long caption ("To sum up of game") is fitted from this height down.
  captionPx_ = px;
  for (auto [button, rect] :
       {std::pair{button7_, layout_.Button7}, std::pair{button8_, layout_.Button8}}) {
    button->setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
    // The table's buttons: red with white captions, or the purple table's card style.
    auto* b = static_cast<TQelCardsButton*>(button);
    StyleCardButton(
        *b, {TColorSB::DRed, QColor(255, 255, 255), 0, session_.settings.TableDesign == 1,
             session_.settings.NewButtons, PixelFont(fonts[UserFont::Large].Family, px, true)});
  }
  // The notice covers the opponent's hand box, where the waiting text stands before a deal.
  notice_->setGeometry(layout_.UpperHand.Left, layout_.UpperHand.Top, layout_.UpperHand.Width,
                       layout_.UpperHand.Height);
  notice_->setStyleSheet(QStringLiteral("color: #ffff60;"));
  // The notice font is 22 pixels at the base scale and grows or shrinks with the window.
  noticeFont_ = PixelFont(fonts[UserFont::Large].Family, scale.Scale(22), true);
  // Every box starts as the cloth under it: a box shown before its first paint (the client's
  // table waiting for the deal) never shows what the window held there before.
  for (PictureBox* b : {upperHand_, lowerHand_, upperScore_, lowerScore_, upperPlate_, lowerPlate_,
                        stock_, middle_, counter_}) {
    b->CopyBackground(host_.Background());
    b->Refresh();
  }
}

void GameTable::ShowTable(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{upperHand_, lowerHand_, upperScore_,
                                                    lowerScore_, upperPlate_, lowerPlate_, stock_,
                                                    middle_, counter_, button7_, button8_})
    w->setVisible(shown);
  if (!shown) notice_->hide();
  // The chat shows only in network and tournament games; hiding the table always hides it.
  ShowChat(shown && (networkGame_ || tournament_));
}

void GameTable::ShowChat(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{memo_, chatInput_, chatSend_})
    w->setVisible(shown);
}

PlayerStanding GameTable::Standing() const {
  // The account player's standing comes from the online account's current game, not from a local
  // club line.
  if (session_.account.SelectedPlayer == kAccountPlayer)
    return AccountStanding(session_.online.CurrentGame);
  PlayerStanding standing;
  const Admission& a = *session_.admitted;
  // A club member's standing is read from the member line: the trimmed count of previous games,
  // the rating and the score, with the next game one past the count; "12" games gives game 13, an
  // empty count is taken as "0" and gives game 1. Anyone else starts from a default standing.
  if (session_.account.ClubMember() && !a.MemberLine.empty()) {
    std::string games = fixed::TrimSpaces(MemberGamesText(a.MemberLine));
    standing.PrevGames = games.empty() ? std::string("0") : std::move(games);
    standing.Rating = MemberRating(a.MemberLine).value_or(0.0);
    standing.InitialScore = static_cast<int>(MemberScore(a.MemberLine).value_or(0));
    standing.GameNo = ParseInteger<int>(standing.PrevGames).value_or(0) + 1;
  }
  return standing;
}

void GameTable::StartNewGame() {
  // With no admitted player nothing starts.
  if (!session_.admitted) return;
  // Searches over the previous position are cancelled before the table and the state are reset.
  CancelSearches();
  LayOut();
  // One name per seat index; the opponent's "PC" is replaced by the peer's name in a network game.
  names_ = {QString(), QStringLiteral("PC"), PlayerText()};
  ShowTable(true);
  middle_->CopyBackground(host_.Background());
  middle_->Refresh();
  button8_->setText(Text(rows::kExitToMenu));
  // The caption is shrunk from captionPx_ until it fits the button's width.
  FitButtonCaption(*button8_, captionPx_, layout_.Button8.Width);
  GameConfig config;
  config.HandSize = session_.settings.HandSizeOption;
  config.Count = RatedCountContext(session_.online);
  net::PeerSession* session = session_.settings.NetworkMode ? network_.Session() : nullptr;
  // A network game needs network mode and a peer link that has reached at least the greeted state;
  // otherwise the game is against the computer, even in network mode.
  networkGame_ = session && session->State() >= net::LinkState::Greeted;
  chatBox_.Clear();
  chatInput_->clear();
  // The face-up keys start every game switched off.
  openCards_ = false;
  const bool rated = session_.online.AccountState == kRatedPlay;
  if (networkGame_) names_[kSeatCo] = QString::fromStdString(Cp1251ToUtf8(session->PeerName()));
  // The log's kind is chosen with rated play first, so a rated game is never logged as a network
  // game.
  gameLog_.StartGame(rated          ? "rated"
                     : networkGame_ ? "network"
                                    : "computer",
                     Utf8ToCp1251(names_[kSeatCo].toStdString()),
                     Utf8ToCp1251(names_[kSeatMe].toStdString()));
  if (networkGame_) {
    ShowChat(true);
    PaintChatBox();
    // The client's controls wait for its first round.
    const bool client = session->Role() == net::NetRole::Client;
    chatInput_->setEnabled(!client);
    chatSend_->setEnabled(!client);
    // In a network game the peer session starts the game itself on the driver and the state.
    session->StartGame(driver_, state_, config, Standing());
  } else {
    // The expert option takes effect with the next game against the computer.
    SeatLink& seat = session_.ExpertOpponentOn ? static_cast<SeatLink&>(expert_) : computer_;
    driver_.StartGame(seat, config, Standing());
  }
  // A short counter hint until the mouse first enters the counter, which builds the full one.
  counter_->setToolTip(
      QStringLiteral("%1: %2 / %3").arg(Text(rows::kGame)).arg(state_.GameNo).arg(kGamesPerCycle));
  // The recorder settles on the new game's first state.
  recorder_->Settle();
}

void GameTable::StartTournamentGame(TournamentTableHost& host, const QString& ownName,
                                    const QString& opponentName) {
  CancelSearches();
  // A tournament game is never counted as a network game here; tournament_ alone marks it for the
  // chat, the emblem and the recording.
  networkGame_ = false;
  tournament_ = &host;
  LayOut();
  names_ = {QString(), opponentName, ownName};
  gameLog_.StartGame("tournament", Utf8ToCp1251(opponentName.toStdString()),
                     Utf8ToCp1251(ownName.toStdString()));
  ShowTable(true);
  middle_->CopyBackground(host_.Background());
  middle_->Refresh();
  button8_->setText(Text(rows::kExitToMenu));
  FitButtonCaption(*button8_, captionPx_, layout_.Button8.Width);
  chatBox_.Clear();
  chatInput_->clear();
  chatInput_->setEnabled(true);
  chatSend_->setEnabled(true);
  openCards_ = false;
  // Painted after ShowTable, which has just shown the chat for a tournament game.
  PaintChatBox();
}

void GameTable::RepaintAll() {
  // Outside a game there is nothing to repaint; the layout is redone because the scale or the
  // screen may have changed.
  if (!driver_.GameActive()) return;
  LayOut();
  PaintEverything();
}

void GameTable::PaintEverything() {
  RepaintHand(kSeatCo);
  RepaintHand(kSeatMe);
  middle_->CopyBackground(host_.Background());
  // Only seats with a card on the table are painted over the cleared middle.
  for (int seat : {kSeatCo, kSeatMe})
    if (state_.TableCard[seat] != EmptyCard) painter_->PaintTableCard(*middle_, state_, seat);
  middle_->Refresh();
  RedrawStock();
  RedrawNamePlate(kSeatCo);
  RedrawNamePlate(kSeatMe);
  ShowRoundNumber(state_.RoundNo);
  // The panels go back to game totals with the round's leader marked.
  RedrawScorePanels(ScorePanelView::GameTotals, state_.Leader());
  if (networkGame_ || tournament_) PaintChatBox();
}

void GameTable::Leave() {
  // Recording stops and the searches are cancelled before the driver ends the game.
  recorder_->StopRecording();
  CancelSearches();
  driver_.EndGame();
  if (networkGame_) network_.GameEnded();
  networkGame_ = false;
  // tournament_ is cleared before GameLeft, so anything the tournament host calls back here no
  // longer sees a tournament.
  if (TournamentTableHost* tournament = std::exchange(tournament_, nullptr)) tournament->GameLeft();
  // A score dialog still waiting to open is dropped.
  pendingCount_.reset();
  ShowTable(false);
}

// --- input ----------------------------------------------------------------------------------

void GameTable::Button7Click() {
  driver_.Button7Click();
  recorder_->Settle();
  if (pendingCount_) {
    // The score dialog opens once the core's step has returned.
    const TCount count = *pendingCount_;
    pendingCount_.reset();
    // A zero-delay single shot runs on the next turn of the event loop; the count is copied into
    // the lambda because pendingCount_ is already reset.
    QTimer::singleShot(0, this, [this, count] { OpenScoreDialog(count); });
  }
}

void GameTable::CancelSearches() {
  expert_.Cancel();
  hint_.Cancel();
}

void GameTable::Tick() {
  if (!GameActive() || !driver_.GameActive()) return;
  // A hint for a position the game has left is dropped.
  if (const std::optional<int> p = hint_.Take(state_)) ShowHint(*p);
  // While the computer is to move, its name plate is redrawn each tick so it keeps the thinking
  // colour.
  if (state_.TurnState == kTurnSeat1 && state_.RoundPhase == kPhasePlaying &&
      driver_.Kind() == GameKind::Computer)
    RedrawNamePlate(kSeatCo);
  // The driver's own timer step comes last, after the hint and the name plate.
  driver_.Timer1Timer();
}

int GameTable::HandPosAt(int seat, int x) const {
  const int n = state_.CardCount[seat];
  const int width = pictures_.Size().CardWidth;
  // Positions are 1-based, 0 meaning no card; with positions 0, 20, 40 and cards 71 wide, x 45
  // gives 3 and x 10 gives 1, because the later cards lie on top.
  const std::vector<int> xs = HandPositions(HandBox(seat)->width(), n, width);
  // Later cards lie over earlier ones.
  for (int i = n - 1; i >= 0; --i)
    if (x >= xs[i] && x < xs[i] + width) return i + 1;
  return 0;
}

HandClickResult GameTable::HandMouseUp(int x, bool rightButton) {
  if (!GameActive()) return HandClickResult::Ignored;
  // The right button becomes the speak flag: it gets no burst, and the driver decides what a
  // spoken click does.
  const HandClickResult result = HandCardChosen(HandPosAt(kSeatMe, x), rightButton);
  // The cursor is worked out again because the click may have changed the hand.
  RefreshCursor(x);
  return result;
}

HandClickResult GameTable::HandCardChosen(int p, bool speak) {
  if (!GameActive()) return HandClickResult::Ignored;
  // The burst marks a card that is really played, before it flies.
  if (!speak && p != 0 && session_.settings.SaluteCards && driver_.CanPlayAt(p))
    TouchBurst(window_, locator_);
  const HandClickResult result = driver_.HandClick(p, speak);
  // The refusal is seen as well as heard: the card flashes red.
  if (result == HandClickResult::Refused) MarkHandCard(p, QColor(230, 0, 0), kRefusedMarkMs);
  return result;
}

void GameTable::RefreshCursor(int x) {
  // Over the hand the window's popup menu stays detached.
  host_.SetPopupAttached(false);
  const int p = HandPosAt(kSeatMe, x);
  const bool playable = GameActive() && p != 0 && driver_.CanPlayAt(p);
  host_.SetProgramCursor(playable ? ProgramCursor::Hand : ProgramCursor::Arrow);
}

void GameTable::MiddleMouseUp(int x, int y, bool rightButton) {
  // Only a right click on a card lying on the table counts; it names that card.
  if (!rightButton || !GameActive()) return;
  const CardSize size = pictures_.Size();
  for (int seat : {kSeatCo, kSeatMe}) {
    const QPoint at = painter_->TableCardPlace(seat);
    if (QRect(at, QSize(size.CardWidth, size.CardHeight)).contains(x, y) &&
        state_.TableCard[seat] != EmptyCard)
      SpeakCard(state_.TableCard[seat]);
  }
}

void GameTable::StockMouseUp(int x, int y, bool rightButton) {
  // 37 - NextStock cards remain in the stock, so past 36 none is left, the trump card at
  // DeckCard[36] included, and there is nothing to name.
  if (!rightButton || !GameActive() || state_.NextStock > 36) return;
  if (painter_->TrumpCardRect().contains(x, y)) SpeakCard(state_.DeckCard[36]);
}

// --- the presenter --------------------------------------------------------------------------

void GameTable::PlayCue(std::string_view name, bool wait) {
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(name, wait);
  // A card's name follows its cue, which would otherwise cut it short.
  if (const CardCode card = std::exchange(arrived_, EmptyCard);
      card != EmptyCard && session_.settings.SoundOn) {
    if (services_.SpeakCard)
      services_.SpeakCard(card, session_.settings.LanguageIndex);
    else if (services_.Voice)
      services_.Voice->SpeakCard(card, session_.settings.LanguageIndex, true);
  }
}

void GameTable::RepaintHand(int seat) {
  // Only the two seats have hands.
  if (seat != kSeatCo && seat != kSeatMe) return;
  // The opponent's faces show only while openCards_ is on.
  painter_->PaintHand(*HandBox(seat), state_, seat, seat == kSeatCo && openCards_);
  if (seat == kSeatCo) {
    // Painting the opponent's hand ends the wait for the server's deal, so its notice goes.
    notice_->hide();
    // A client's chat opens with its first round.
    if (networkGame_) {
      chatInput_->setEnabled(true);
      chatSend_->setEnabled(true);
    }
    RedrawNamePlate(kSeatCo);
  }
}

bool GameTable::Flying() const {
  // Cards fly only when flights are switched on and the window is visible; otherwise they just
  // appear.
  return session_.settings.FlyCards && window_.isVisible();
}

int GameTable::HandCentreX(int seat) const {
  const Rect& box = seat == kSeatCo ? layout_.UpperHand : layout_.LowerHand;
  // The left edge of a card centred in the hand: a box with Left 100 and Width 400 and a card 71
  // wide gives 264.5, rounded half to even to 264.
  return RoundHalfToEven(box.Left + box.Width / 2.0 - pictures_.Size().CardWidth / 2.0);
}

void GameTable::Fly(QPoint from, QPoint to, const QImage& picture) {
  // A flight moves window pixels: a card kept at a high-density screen's resolution flies at
  // its window size.
  QImage face = picture;
  // A 142 by 196 image at ratio 2 becomes 71 by 98 at ratio 1.
  if (face.devicePixelRatio() != 1) {
    face = picture.scaled(picture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
    face.setDevicePixelRatio(1);
  }
  flight_->FlyCard(from.x(), from.y(), to.x(), to.y(), face, painter_->SmallCards(),
                   session_.settings.FlySpeed, true);
}

void GameTable::ShowTableCard(int seat, int fromPos, CardCode card) {
  // Spoken only when speakArriving_ is set; PlayCue then names the card after the next cue.
  if (speakArriving_) arrived_ = card;
  // Every played card is logged, whether or not it flies.
  gameLog_.CardPlayed(seat, card);
  if (Flying()) {
    // Seat 2's card starts where it lay in the hand before it left; seat 1's from the middle.
    const Rect& hand = seat == kSeatCo ? layout_.UpperHand : layout_.LowerHand;
    int x = HandCentreX(seat);
    if (seat == kSeatMe) {
      // The hand has already lost the card, so positions are worked out for one card more: with 5
      // cards left, position 3 of 6 is where it lay. A position outside that range starts from the
      // hand's centre.
      const int before = state_.CardCount[kSeatMe] + 1;
      const std::vector<int> xs = HandPositions(hand.Width, before, pictures_.Size().CardWidth);
      if (fromPos >= 1 && fromPos <= before) x = hand.Left + xs[fromPos - 1];
    }
    const QPoint place = painter_->TableCardPlace(seat);
    Fly({x, hand.Top}, {layout_.Middle.Left + place.x(), layout_.Middle.Top + place.y()},
        painter_->CardPicture(card));
  }
  // The card is painted on the table once its flight has ended.
  painter_->PaintTableCard(*middle_, state_, seat);
}

void GameTable::FlyTrickToWinner(int winnerSeat, CardCode card1, CardCode card2) {
  if (!Flying()) {
    // Without flights the trick leaves the table at once.
    painter_->ClearTable(*middle_, 0);
    return;
  }
  // The winner's side: off the top for seat 1, off the bottom for seat 2.
  const QPoint away = winnerSeat == kSeatCo
                          ? QPoint(HandCentreX(kSeatCo), -pictures_.Size().CardHeight)
                          : QPoint(HandCentreX(kSeatMe), window_.height());
  // The winner's own card flies first, then the other seat's.
  const int order[2] = {winnerSeat, winnerSeat == kSeatCo ? kSeatMe : kSeatCo};
  for (int seat : order) {
    // Each card is taken off the table before it flies, so it is not seen twice.
    painter_->ClearTable(*middle_, seat);
    const QPoint place = painter_->TableCardPlace(seat);
    Fly({layout_.Middle.Left + place.x(), layout_.Middle.Top + place.y()}, away,
        painter_->CardPicture(seat == kSeatCo ? card1 : card2));
  }
  painter_->ClearTable(*middle_, 0);
}

void GameTable::DrawFromStock(int seat, int, CardCode) {
  // Without flights nothing is drawn here.
  if (!Flying()) return;
  RedrawStock();
  const Rect& hand = seat == kSeatCo ? layout_.UpperHand : layout_.LowerHand;
  // The back flies from 12 scaled pixels inside the stock's left edge to the centre of the
  // receiving hand.
  Fly({layout_.Stock.Left + host_.Scale().Scale(12), layout_.Stock.Top},
      {HandCentreX(seat), hand.Top}, painter_->BackPicture());
  // The hand is repainted once the card has landed.
  RepaintHand(seat);
}

void GameTable::RedrawStock() {
  // The count left is 37 - NextStock: NextStock 13 leaves 24 cards.
  painter_->PaintStock(*stock_, 37 - state_.NextStock, state_.DeckCard[36], state_.TrumpSuit);
}

void GameTable::RedrawScorePanels(ScorePanelView view, int markedSeat) {
  // Kept so that the hints under the mouse explain what the panels now show.
  panelView_ = view;
  for (int seat : {kSeatCo, kSeatMe}) {
    PictureBox& box = seat == kSeatCo ? *upperScore_ : *lowerScore_;
    const bool marked = seat == markedSeat;
    switch (view) {
      case ScorePanelView::GameTotals:
        // Game totals fill only the top field; the others are erased.
        painter_->PaintScorePanel(box, seat, marked, true, kEraseField, kEraseField, kEraseField,
                                  state_.GameTotal[seat]);
        break;
      case ScorePanelView::TrickCounts:
        // The trick counts fill the two lower fields and leave the upper ones as they were
        // painted.
        painter_->PaintScorePanel(box, seat, marked, false, state_.CardsTaken[seat],
                                  state_.TrickPoints[seat], kKeepField, kKeepField);
        break;
      case ScorePanelView::RoundResult:
        // The total before the round and what the round added.
        painter_->PaintScorePanel(box, seat, marked, true, state_.CardsTaken[seat],
                                  state_.TrickPoints[seat], state_.RoundScore[seat],
                                  state_.GameTotal[seat] - state_.RoundScore[seat]);
        break;
      case ScorePanelView::GameResult:
        // The result replaces the totals on top; the totals stay readable below it.
        painter_->PaintScorePanel(box, seat, marked, true, kEraseField, state_.GameTotal[seat],
                                  kEraseField,
                                  seat == kSeatCo ? -state_.GameScore : state_.GameScore, true);
        break;
    }
  }
}

void GameTable::RedrawNamePlate(int seat) {
  if (seat != kSeatCo && seat != kSeatMe) return;
  // Yellow while the computer is to move.
  const bool thinking = seat == kSeatCo && state_.RoundPhase == kPhasePlaying &&
                        state_.TurnState == kTurnSeat1 && driver_.Kind() == GameKind::Computer;
  // The plate's colour code: yellow while the computer thinks, otherwise 'b' for the opponent and
  // 'g' for the player.
  const char colour = thinking ? 'y' : seat == kSeatCo ? 'b' : 'g';
  painter_->PaintNamePlate(seat == kSeatCo ? *upperPlate_ : *lowerPlate_, names_[seat], colour);
}

void GameTable::SetButton7(Button7Caption caption, bool enabled) {
  caption_ = caption;
  // Any caption other than the three named here gets the sum-up row.
  const int row = caption == Button7Caption::ToBeginOfRound ? rows::kToBeginOfRound
                  : caption == Button7Caption::Ok           ? rows::kRoundOk
                  : caption == Button7Caption::NextRound    ? rows::kNextRound
                                                            : rows::kToSumUpOfGame;
  button7_->setText(Text(row));
  button7_->setEnabled(enabled);
  // A round begins with its deal and ends with its score.
  if (caption == Button7Caption::ToBeginOfRound)
    recorder_->RoundDealt();
  else if (caption != Button7Caption::Ok)
    recorder_->RoundScored();
  // A new round shows both buttons (a client waiting for its first deal has none).
  if (caption == Button7Caption::ToBeginOfRound) {
    button7_->show();
    button8_->show();
  }
  // Fitted on each change, as the captions differ in length.
  FitButtonCaption(*button7_, captionPx_, layout_.Button7.Width);
}

void GameTable::EnableButton7(bool enabled) {
  button7_->setEnabled(enabled);
}
void GameTable::EnableButton8(bool enabled) {
  button8_->setEnabled(enabled);
}

void GameTable::ShowRoundNumber(int roundNo) {
  // A round just dealt; the repaints of a round show its number again.
  if (gameLog_.Recording() && roundNo == static_cast<int>(gameLog_.Log().Rounds.size()) + 1)
    gameLog_.RoundDealt(state_);
  painter_->PaintGameCounter(*counter_, Text(rows::kRound), roundNo);
}

// --- network games ---------------------------------------------------------------------------

void GameTable::ShowChatLine(const net::ChatLine& line, bool received) {
  if (received) PlayCue("WToMenK", false);
  const QFontMetrics metrics(painter_->MemoFont());
  const int room = painter_->MemoTextRoom();
  net::ChatLine shown = line;
  // The line is cut down until its width in the memo's font fits the memo's text room; the test
  // gets the Windows-1251 text and measures it after conversion.
  shown.Text = net::ShortenChatLine(line.Text, [&](std::string_view text) {
    return metrics.horizontalAdvance(QString::fromStdString(Cp1251ToUtf8(std::string(text)))) >
           room;
  });
  chatBox_.Add(std::move(shown));
  PaintChatBox();
}

void GameTable::PaintChatBox() {
  // Nothing is painted before the memo has been laid out and has a surface.
  if (memo_->Surface().isNull()) return;
  std::vector<MemoLine> lines;
  for (const net::ChatLine& line : chatBox_.Lines())
    lines.push_back({QString::fromStdString(Cp1251ToUtf8(line.Text)), line.Colour});
  painter_->PaintMemo(*memo_, lines);
}

void GameTable::SendChat() {
  // A tournament line goes through the tournament host; the input is cleared only when the line
  // was sent.
  if (tournament_) {
    if (tournament_->SendChat(Utf8ToCp1251(chatInput_->text().toStdString()))) chatInput_->clear();
    return;
  }
  net::PeerSession* session = network_.Session();
  // Outside a running network game a line typed here is not sent.
  if (!networkGame_ || !session) return;
  if (session->SendChat(Utf8ToCp1251(chatInput_->text().toStdString()))) chatInput_->clear();
}

void GameTable::DisableChat() {
  chatInput_->setEnabled(false);
  chatSend_->setEnabled(false);
}

QString GameTable::ScorePanelHintAt(QPoint pos) const {
  const double k = host_.Scale().K;
  // The position is divided by the scale factor back into unscaled panel coordinates: with K 1.5,
  // x 60 becomes 40.
  const ScorePanelField field = ScorePanelFieldAt(pos.x() / k, pos.y() / k);
  int row = rows::kNone;
  switch (field) {
    case ScorePanelField::Top:
      row = panelView_ == ScorePanelView::RoundResult  ? rows::kRoundAddsHint
            : panelView_ == ScorePanelView::GameResult ? rows::kGameResultHint
                                                       : rows::kGamePointsHint;
      break;
    case ScorePanelField::Marker:
      row = rows::kLeaderMarkHint;
      break;
    case ScorePanelField::Middle:
      // A finished game keeps its totals readable in the middle field.
      row =
          panelView_ == ScorePanelView::GameResult ? rows::kGamePointsHint : rows::kTrumpPointsHint;
      break;
    case ScorePanelField::Bottom:
      row = rows::kCardsTakenHint;
      break;
  }
  return Text(row);
}

bool GameTable::eventFilter(QObject* watched, QEvent* event) {
  // The score panels' tooltips are handled here; returning true stops the default tooltip.
  if ((watched == upperScore_ || watched == lowerScore_) && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), ScorePanelHintAt(help->pos()),
                       static_cast<QWidget*>(watched));
    return true;
  }
  net::PeerSession* session = network_.Session();
  if (watched == chatSend_ && session && networkGame_) {
    // Both focus in and focus out of the send button are reported to the session.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      session->ChatButtonFocus();
    } else if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      // Only single ASCII characters are passed on as keys.
      if (typed.size() == 1 && typed[0].unicode() < 128) session->ChatKey(typed[0].toLatin1());
    }
  }
  return QObject::eventFilter(watched, event);
}

void GameTable::PeerLost(net::NetRole peerRole, bool brokeRules) {
  // Only a running network game reacts to the peer being lost.
  if (!networkGame_ || !GameActive()) return;
  recorder_->StopRecording();
  PlayCue(cue::kWrongCard, false);
  const int roleWord = peerRole == net::NetRole::Client ? rows::kRoleClient : rows::kRoleServer;
  const int what = brokeRules ? rows::kBrokeRules : rows::kHasInterruptedGame;
  // The message names the peer's role, then what it did, then how to get back to the menu.
  services_.Messages->Error(&window_, Text(roleWord) + QStringLiteral(" ") + Text(what) +
                                          QStringLiteral("\n") + Text(rows::kPressOkForMenu));
  // Not recorded, the club file untouched.
  CancelSearches();
  driver_.EndGame();
  pendingCount_.reset();
  networkGame_ = false;
  ShowTable(false);
  // The menu returns without any recording, unlike RecordGame.
  host_.ReturnToMenu();
}

void GameTable::SetNotice(const QString& text) {
  // The font is chosen so that the whole text fits.
  notice_->setFont(WholeTextFont(noticeFont_, text));
  notice_->setText(text);
}

void GameTable::ShowAwaitingDeal() {
  // The table as it stands before a round: empty boxes, the empty score boards and both names;
  // the round buttons come with the deal.
  button7_->hide();
  button8_->hide();
  for (int seat : {kSeatCo, kSeatMe}) {
    painter_->PaintScorePanel(seat == kSeatCo ? *upperScore_ : *lowerScore_, seat, false, true,
                              kEraseField, kEraseField, kEraseField, kEraseField);
    RedrawNamePlate(seat);
  }
  // The counter is painted blank with round 0 until the first deal.
  painter_->PaintGameCounter(*counter_, QString(), 0);
  SetNotice(Text(rows::kExpectationOfServer));
  notice_->show();
  // Raised because the notice lies over the opponent's hand box.
  notice_->raise();
}

void GameTable::SetRoundTimer(bool running) {
  host_.SetTickInterval(kRoundTickMs, running);
}

void GameTable::ShowScoreDialog(const TCount& count) {
  // The dialog is not opened here; Button7Click opens it once the driver's step has returned.
  pendingCount_ = count;
}

void GameTable::SetHelpContext(int context) {
  helpContext_ = context;
}

void GameTable::SpeakCard(CardCode card) {
  const ProgramServices& services = services_;
  // A SpeakCard service takes precedence over the voice.
  if (services.SpeakCard)
    services.SpeakCard(card, session_.settings.LanguageIndex);
  else if (services.Voice)
    services.Voice->SpeakCard(card, session_.settings.LanguageIndex);
}

void GameTable::ShowCountDialog(const TCount& count) {
  // The emblem is chosen with rated play first, then tournament, network and local.
  TFormCount dialog(count, PlayerText(), session_.settings.LanguageIndex,
                    session_.online.AccountState,
                    session_.online.AccountState == kRatedPlay ? CountEmblem::Rated
                    : tournament_                              ? CountEmblem::Tournament
                    : networkGame_                             ? CountEmblem::Network
                                                               : CountEmblem::Local,
                    session_.settings.AnimationsOn, locator_, &window_);
  services_.RunDialog(dialog);
}

bool GameTable::HintClick() {
  // A hint is asked for only on the player's turn while a round is being played; otherwise nothing
  // starts and false is returned.
  if (!GameActive() || state_.TurnState != kTurnSeat2 || state_.RoundPhase != kPhasePlaying)
    return false;
  // Ask starts a search, and Tick picks up the answer.
  hint_.Ask(state_);
  return true;
}

void GameTable::MarkHandCard(int p, QColor colour, int milliseconds) {
  const std::vector<int> xs =
      HandPositions(lowerHand_->width(), state_.CardCount[kSeatMe], pictures_.Size().CardWidth);
  {
    QPainter mark(&lowerHand_->Surface());
    mark.setRenderHint(QPainter::Antialiasing);
    mark.setPen(QPen(colour, 3));
    colour.setAlpha(60);
    mark.setBrush(colour);
    const CardSize size = pictures_.Size();
    // A card covered by the next one is marked only over its visible strip and the last card over
    // its full width: with positions 0, 20, 40 and cards 71 wide, card 1 gets a 20-pixel mark and
    // card 3 a 71-pixel one.
    const int width = p < state_.CardCount[kSeatMe] ? std::min(size.CardWidth, xs[p] - xs[p - 1])
                                                    : size.CardWidth;
    // Inset by 1.5 pixels so the 3-pixel pen stays inside the card.
    mark.drawRoundedRect(QRectF(xs[p - 1] + 1.5, 1.5, width - 3, size.CardHeight - 3), 6, 6);
  }
  lowerHand_->Refresh();
  // The mark goes after a moment, unless the hand has changed meanwhile.
  const CardCode marked = state_.HandCard[kSeatMe][p];
  QTimer::singleShot(milliseconds, this, [this, p, marked] {
    // The hand is repainted only if the same card still lies at the same position.
    if (driver_.GameActive() && state_.HandCard[kSeatMe][p] == marked) RepaintHand(kSeatMe);
  });
}

void GameTable::ShowHint(int p) {
  // An answer outside the current hand is ignored.
  if (p < 1 || p > state_.CardCount[kSeatMe]) return;
  lastHint_ = p;
  // A hint is marked in yellow for 1.5 s.
  MarkHandCard(p, QColor(255, 230, 0), 1500);
  if (session_.settings.SoundOn) SpeakCard(state_.HandCard[kSeatMe][p]);
}

void GameTable::GenCountClick() {
  if (!GameActive()) return;
  // The dialog shows the counts of the position as it stands.
  OpenScoreDialog(FillCount(state_, driver_.Count()));
}

// --- renaming and the end of a game ---------------------------------------------------------

void GameTable::ChangeNameClick() {
  if (!GameActive() || !session_.admitted) return;
  PlayerDialogInput input;
  // The player dialog opens in renaming mode on the new-player slot.
  input.SelectedPlayer = kNewPlayerSlot;
  input.Renaming = true;
  input.NetworkMode = session_.settings.NetworkMode;
  input.PlayerName = session_.admitted->PlayerName;
  input.LastTypedName = session_.settings.LastTypedName;
  std::optional<std::string> typed;
  // Kept so that the games count survives the rename and is restored afterwards.
  const std::string gamesText = session_.admitted->GamesText;
  std::optional<Admission> renamed = services_.RunPlayerDialog(input, typed);
  // The typed name is remembered even when the dialog is cancelled.
  if (typed) session_.settings.LastTypedName = *typed;
  if (!renamed) return;
  Admission& a = *session_.admitted;
  if (session_.account.ClubMember()) {
    // A club member's line is renamed in the club file first; if that fails the admission keeps
    // its old name.
    const RecordsResult result = RenameMember(
        *services_.Files, ClubFileInUse(services_.DataFolderInUse(), session_.settings.NetworkMode),
        session_.account.SelectedPlayer, a.MemberLine, renamed->PlayerName,
        renamed->EncodedPassword, session_.club);
    if (result.Message) host_.ShowRecordsMessage(*result.Message);
    if (!result.Ok) return;
    // The line as the club file now stores it.
    a.MemberLine = RenamedMemberLine(a.MemberLine, renamed->PlayerName, renamed->EncodedPassword);
  }
  a.PlayerName = renamed->PlayerName;
  a.EncodedPassword = renamed->EncodedPassword;
  a.GamesText = gamesText;
  names_[kSeatMe] = PlayerText();
  RedrawNamePlate(kSeatMe);
  // The confirmation shows the new name without its surrounding spaces.
  services_.Messages->Inform(&window_, Text(rows::kNameChanged) + PlayerText().trimmed());
}

void GameTable::Button8Click() {
  // Button 8 records only a finished game.
  if (!GameActive() || !state_.GameOver) return;
  RecordGame();
}

void GameTable::RecordTournamentGame() {
  ShowTable(false);
  // The notice is stretched over the whole window while the game is recorded.
  notice_->setGeometry(0, 0, window_.width(), window_.height());
  SetNotice(Text(rows::kPleaseWait));
  notice_->show();
  // The repaint puts the wait notice on the screen before the recording starts.
  notice_->repaint();
  // tournament_ is cleared before the tournament host records, and the history line it returns
  // closes the game's log.
  TournamentTableHost* tournament = std::exchange(tournament_, nullptr);
  const std::string historyLine = tournament->RecordGame();
  if (gameLog_.Recording())
    analysis::SaveGameLog(*services_.Files, services_.DataFolderInUse(),
                          gameLog_.Finish(state_, historyLine));
  notice_->hide();
  CancelSearches();
  driver_.EndGame();
  host_.ReturnToMenu();
}

void GameTable::RecordGame() {
  if (tournament_) {
    RecordTournamentGame();
    return;
  }
  ShowTable(false);
  notice_->setGeometry(0, 0, window_.width(), window_.height());
  SetNotice(Text(rows::kPleaseWait));
  notice_->show();
  notice_->repaint();

  // A rated game's result goes to the club server first: the history keeps the rating it made.
  const bool rated = session_.online.AccountState == kRatedPlay;
  AccountSeat::Finish finish;
  if (rated)
    finish = account_.FinishRatedGame(state_.GameScore, state_.GeneralScore, state_.GeneralScore);

  FinishedGame game;
  // The history's kind is chosen with rated play first, as for the log.
  game.Kind = rated          ? HistoryKind::Account
              : networkGame_ ? HistoryKind::Network
                             : HistoryKind::Local;
  if (session_.admitted) {
    game.PlayerName = session_.admitted->PlayerName;
    game.EncodedPassword = session_.admitted->EncodedPassword;
  }
  if (networkGame_ && network_.Session()) game.OpponentName = network_.Session()->PeerName();
  game.SelectedPlayer = session_.account.SelectedPlayer;
  game.AccountState = session_.online.AccountState;
  game.NetworkMode = session_.settings.NetworkMode;
  game.PrevGames = state_.PrevGames;
  game.GameNo = state_.GameNo;
  game.GameScore = state_.GameScore;
  game.GeneralScore = state_.GeneralScore;
  // A rated game records the account's current rating; any other game records the rating from the
  // state.
  game.Rating = rated ? session_.online.CurrentGame.Rating : state_.Rating;
  const RecordPlaces places{
      services_.DataFolderInUse(),
      ClubFileInUse(services_.DataFolderInUse(), session_.settings.NetworkMode), LocalNow(),
      session_.formats.ShortDate};
  // The record carries the history line, any messages, a cue and, when a cycle ended, its verdict.
  const GameRecord record = RecordFinishedGame(*services_.Files, places, game, session_.club);
  // The game's log lies beside the history; a log that cannot be written costs only its analysis.
  if (gameLog_.Recording())
    analysis::SaveGameLog(*services_.Files, places.DataFolder,
                          gameLog_.Finish(state_, record.HistoryLine));
  if (record.HistoryMessage) host_.ShowRecordsMessage(*record.HistoryMessage);
  ReportToStatistics();
  if (!record.Cue.empty()) PlayCue(record.Cue, false);
  if (record.ClubMessage) host_.ShowRecordsMessage(*record.ClubMessage);

  notice_->hide();
  CancelSearches();
  driver_.EndGame();
  // The network layer hears of the end before the network flag is cleared.
  if (networkGame_) network_.GameEnded();
  networkGame_ = false;
  // The local cycle's verdict comes before the desktop board is offered it.
  if (record.CycleVerdict) ShowVerdict(*record.CycleVerdict);
  // A cycle against the computer is then offered to the world's desktop board.
  if (record.CycleVerdict && game.Kind == HistoryKind::Local && !game.NetworkMode &&
      !session_.account.TournamentMode)
    host_.OfferCycleScore(session_.club.CycleResult);
  // A rated cycle's verdict follows its place on the account board; a given-up entry has none.
  if (rated && finish.CycleCompleted && finish.BoardPlace > 0)
    ShowVerdict(MakeVerdict(finish.BoardPlace, state_.GeneralScore, VerdictPlay::Rated));
  // Every rated game starts again through the account player's button.
  if (rated) EndRatedGame(session_.online);
  host_.ReturnToMenu();
}

void GameTable::ReportToStatistics() {
  // Games that are neither tournament nor network keep FinishedStatGame's default kind.
  FinishedStatGame played;
  played.GameNo = state_.GameNo;
  played.GameScore = state_.GameScore;
  if (session_.account.TournamentMode) {
    played.Kind = StatGameKind::Tournament;
  } else if (networkGame_) {
    // Only the hosting side counts a network game, so each is counted once.
    const net::PeerSession* peer = network_.Session();
    // With no session, the game counts as a guest's.
    played.Kind = peer && peer->Role() == net::NetRole::Server ? StatGameKind::NetworkHost
                                                               : StatGameKind::NetworkGuest;
  }
  // A report that fails is not repeated and changes nothing here.
  account_.Statistics().ReportGame(GameReportCounters(played));
}

void GameTable::ShowVerdict(const Verdict& verdict) {
  // The verdict's sound plays before its dialog opens.
  PlayCue(verdict.Sound, false);
  TFormEndGame dialog(verdict, session_.settings, locator_, &window_);
  services_.RunDialog(dialog);
}

const TablePainter& GameTable::Painter() const {
  return *painter_;
}

}  // namespace tarnel
