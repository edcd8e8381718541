/*
 * A modal Qt dialog that steps through a logged game card by card. It paints both hands, the table
 * and the stock onto a picture, describes the current card and its analysis in a side panel and
 * lists the rounds. The constructor replays the log into an AnalysisView and, when the replay has
 * no error and has steps, starts an AnalysisRun whose queued signals first move the progress bar
 * and then hand the result to the view. Buttons, keys and row clicks all move view_ and call
 * Refresh only when the step changed; Refresh sets the heading and button states and repaints the
 * board and the panel. Closing asks the analysis to stop, and destruction waits for its thread.
 */
#include "analysis/windows/t_form_analysis.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "analysis/windows/analysis_run.h"
#include "core/cp1251.h"
#include "ui/button/card_button_style.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/table_painter.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_loader.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using analysis::Verdict;

// The window is laid out on the table's 760 x 500 base plane and grows with the window mode.
constexpr int kBoardLeft = 8, kBoardTop = 26, kBoardWidth = 552;
// Room left of the card fan for the name and point lines: the fan starts 4 base pixels to the
// right of it, and those lines are elided to 4 pixels less.
constexpr int kNameColumn = 84;  // names and counts left of the cards
constexpr int kInfoLeft = 566, kInfoWidth = 186;
constexpr int kGap = 6;
constexpr int kButtonHeight = 30;
constexpr int kListWidth = 470;
// The pen width of the frame drawn around a marked card.
constexpr int kMarkWidth = 3;

const QColor kCloth(0, 100, 45);
const QColor kMoverText(255, 230, 60);

QColor VerdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Best:
      return QColor(90, 220, 90);
    case Verdict::Inaccuracy:
      return QColor(255, 170, 40);
    case Verdict::Mistake:
      return QColor(255, 70, 70);
  }
  // Reached only for a value outside the three verdicts.
  return Qt::white;
}

// The opponent's card, and the player's before the analysis judged it.
const QColor kPlainMark(255, 230, 60);
// The same green as a best verdict, so the suggested card and a play judged best look alike.
const QColor kBestMark = VerdictColour(Verdict::Best);

// Chooses the text row for a verdict; a value outside the three falls back to the best row.
int VerdictRow(Verdict verdict) {
  switch (verdict) {
    case Verdict::Best:
      return rows::kVerdictBest;
    case Verdict::Inaccuracy:
      return rows::kVerdictInaccuracy;
    case Verdict::Mistake:
      return rows::kVerdictMistake;
  }
  return rows::kVerdictBest;
}

// Always one decimal.
QString Points(double value) {
  return QString::number(value, 'f', 1);
}

// Values within 0.05 of zero, which round to 0.0, get no sign: -0.04 shows "0.0" while -0.06 shows
// "−0.1" with a true minus sign.
QString Signed(double value) {
  const QString text = Points(std::abs(value));
  return (value < -0.05  ? QStringLiteral("\u2212")
          : value > 0.05 ? QStringLiteral("+")
                         : QString()) +
         text;
}

// The cards of a seat's hand as the table shows them: by suit with trumps last, low to high.
std::vector<CardCode> ShownHand(const TTableState& state, int seat) {
  std::vector<CardCode> cards;
  // Hand positions run from 1 to kMaxHandPos; empty places are skipped.
  for (int p = 1; p <= kMaxHandPos; ++p)
    if (IsDeckCard(state.HandCard[seat][p])) cards.push_back(state.HandCard[seat][p]);
  const std::array<char, 4> order = SuitOrderFor(state.TrumpSuit);
  // The key is the suit's place in SuitOrderFor times 100 plus the rank value, so the suit decides
  // first while rank values stay under 100; a card in the second suit with rank value 7 gets 107,
  // and a suit not in the order gets place 4 and sorts last.
  auto key = [&](CardCode card) {
    const int suit =
        static_cast<int>(std::find(order.begin(), order.end(), card.Suit) - order.begin());
    return suit * 100 + RankValue(card, state.TrumpSuit);
  };
  std::sort(cards.begin(), cards.end(), [&](CardCode a, CardCode b) { return key(a) < key(b); });
  return cards;
}

}  // namespace

// Only the address of pictures is kept, so the loader must outlive every window built from this
// context. PurpleTable is true only for table design 1.
AnalysisWindowContext AnalysisContextFor(const Settings& settings, const WindowScale& scale,
                                         const PictureLoader& pictures,
                                         const ResourceLocator& locator, const QImage& background) {
  AnalysisWindowContext context;
  context.LanguageIndex = settings.LanguageIndex;
  context.WindowMode = settings.WindowMode;
  context.Scale = scale;
  context.Fonts = settings.Fonts;
  context.NewButtons = settings.NewButtons;
  context.PurpleTable = settings.TableDesign == 1;
  context.Pictures = &pictures;
  context.Locator = locator;
  context.Background = background;
  return context;
}

TFormAnalysis::TFormAnalysis(analysis::GameLog log, const AnalysisWindowContext& context,
                             QWidget* parent)
    : QDialog(parent), context_(context), log_(std::move(log)), view_(analysis::ReplayGame(log_)) {
  setWindowTitle(Text(rows::kAnalysisTitle));
  setModal(true);
  setFocusPolicy(Qt::StrongFocus);
  // Without pictures there is no painter_, and PaintBoard then shows only the cloth.
  if (context_.Pictures)
    painter_ = std::make_unique<TablePainter>(context_.Locator, *context_.Pictures);

  heading_ = new QLabel(this);
  board_ = new PictureBox(this);
  info_ = new QLabel(this);
  info_->setTextFormat(Qt::RichText);
  info_->setWordWrap(true);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const int captions[kButtons] = {rows::kStepPreviousRound, rows::kStepBack,
                                  rows::kStepRoundStart,    rows::kStepForward,
                                  rows::kStepNextRound,     rows::kClose};
  // These are tooltips only; keyPressEvent handles the same keys, and Escape reaches QDialog's own
  // handling.
  const char* keys[kButtons] = {"PgUp", "\u2190", "Home", "\u2192", "PgDn", "Esc"};
  for (int i = 0; i < kButtons; ++i) {
    buttons_[i] = new TQelCardsButton(Text(captions[i]), this);
    // The buttons never take focus, so the arrow and page keys keep reaching the dialog.
    buttons_[i]->setFocusPolicy(Qt::NoFocus);
    buttons_[i]->setAutoDefault(false);
    buttons_[i]->setToolTip(QString::fromUtf8(keys[i]));
  }
  // Each button calls the matching view_ move and redraws only when the step changed.
  connect(buttons_[kPreviousRound], &QPushButton::clicked, this,
          [this] { Navigate(view_.PreviousRound()); });
  connect(buttons_[kBack], &QPushButton::clicked, this, [this] { Navigate(view_.Back()); });
  connect(buttons_[kRoundStart], &QPushButton::clicked, this,
          [this] { Navigate(view_.ToRoundStart()); });
  connect(buttons_[kForward], &QPushButton::clicked, this, [this] { Navigate(view_.Forward()); });
  connect(buttons_[kNextRound], &QPushButton::clicked, this,
          [this] { Navigate(view_.NextRound()); });
  // reject ends in done, which asks the analysis to stop.
  connect(buttons_[kClose], &QPushButton::clicked, this, &QDialog::reject);

  rounds_ = new QTableWidget(0, 5, this);
  rounds_->setFocusPolicy(Qt::NoFocus);
  rounds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rounds_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rounds_->setSelectionMode(QAbstractItemView::SingleSelection);
  rounds_->verticalHeader()->hide();
  rounds_->setHorizontalHeaderLabels({Text(rows::kAnalysisRound), Text(rows::kRoundScoreColumn),
                                      Text(rows::kPointsLost), Text(rows::kInaccuracies),
                                      Text(rows::kMistakes)});
  rounds_->horizontalHeader()->setStretchLastSection(true);
  // Rows follow the order of view_.Rounds(), which FillRounds used to build them, so a row index
  // gives its round number.
  connect(rounds_, &QTableWidget::cellClicked, this, [this](int row, int) {
    const std::vector<analysis::RoundRow> list = view_.Rounds();
    if (row >= 0 && row < static_cast<int>(list.size()))
      Navigate(view_.JumpToRound(list[row].Round));
  });
  progress_ = new QProgressBar(this);
  progress_->setFormat(Text(rows::kAnalysing) + QStringLiteral("  %p%"));
  // A 0..0 range shows a busy bar until the first progress arrives.
  progress_->setRange(0, 0);
  summary_ = new QLabel(this);
  summary_->setTextFormat(Qt::RichText);
  summary_->setWordWrap(true);
  summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // LayOut must come before the first Refresh: it builds cloth_ and gives the painter its look.
  LayOut();
  FillRounds();

  // A log that breaks the rules, or one with no cards, gets no analysis run.
  if (!view_.Replay().Error.empty() || view_.Empty()) {
    // A log whose cards break the rules shows what it can and is not analysed.
    progress_->hide();
    summary_->setText(QStringLiteral("<span style='color:#ff8080'>%1</span>")
                          .arg(Text(rows::kGameBreaksRules).toHtmlEscaped()));
  } else {
    summary_->hide();  // until there is something to sum up
    // The run takes its own copy of log_ and starts in its constructor.
    run_ = std::make_unique<AnalysisRun>(log_, context_.Options);
    // Queued, so the slots run on the dialog's thread between its events.
    connect(run_.get(), &AnalysisRun::Progressed, this, &TFormAnalysis::AnalysisProgressed,
            Qt::QueuedConnection);
    connect(run_.get(), &AnalysisRun::Finished, this, &TFormAnalysis::AnalysisFinished,
            Qt::QueuedConnection);
  }
  Refresh();
}

TFormAnalysis::~TFormAnalysis() {
  // Stops the analysis and waits for its thread before anything it could signal goes.
  run_.reset();
}

QString TFormAnalysis::Text(int row) const {
  // Looks the row up in the language chosen in the context.
  return QWord(row, context_.LanguageIndex);
}

QString TFormAnalysis::CardText(CardCode card) const {
  // Anything that is not a deck card shows a dash.
  if (!IsDeckCard(card)) return QStringLiteral("\u2014");
  const QString courts = Text(rows::kCourtLetters);
  QString rank;
  switch (card.Rank) {
    // Rank '1' stands for ten; the court letters come from one language row, read in the order
    // jack, queen, king, ace.
    case '1':
      rank = QStringLiteral("10");
      break;
    case cp::kJack:
      rank = courts.mid(0, 1);
      break;
    case cp::kQueen:
      rank = courts.mid(1, 1);
      break;
    case cp::kKing:
      rank = courts.mid(2, 1);
      break;
    case cp::kAce:
      rank = courts.mid(3, 1);
      break;
    default:
      rank = QChar::fromLatin1(card.Rank);
  }
  // Suits 0 and 1 show in red. A negative index takes the first symbol and the red colour.
  const int suit = SuitIndex(card.Suit);
  const char16_t symbols[4] = {u'\u2665', u'\u2666', u'\u2663', u'\u2660'};
  // Red suits in red; black ones stay light on the dark panels.
  const QString colour = suit <= 1 ? QStringLiteral("#ff7070") : QStringLiteral("#ffffff");
  return QStringLiteral("<b>%1<span style='color:%2'>%3</span></b>")
      .arg(rank, colour, QString(QChar(symbols[std::max(suit, 0)])));
}

QString TFormAnalysis::SeatName(int seat) const {
  // Seat 1 takes Player1 and any other seat Player2; the names are converted from Windows-1251,
  // and a blank one shows as "?".
  const std::string& name = seat == kSeatCo ? log_.Player1 : log_.Player2;
  const QString text = QString::fromStdString(Cp1251ToUtf8(name)).trimmed();
  return text.isEmpty() ? QStringLiteral("?") : text;
}

void TFormAnalysis::LayOut() {
  const WindowScale& s = context_.Scale;
  // Without pictures the card height falls back to 96 scaled. The board holds three rows (top
  // hand, middle, bottom hand), each a card with a gap above and below: a 96-pixel card and
  // 6-pixel gaps give a pitch of 108 and a board of 324.
  const int cardHeight = context_.Pictures ? context_.Pictures->Size().CardHeight : s.Scale(96);
  const int pitch = cardHeight + s.Scale(2 * kGap);
  const int boardHeight = 3 * pitch;
  const int buttonTop = s.Scale(kBoardTop) + boardHeight + s.Scale(kGap);
  const int listTop = buttonTop + s.Scale(kButtonHeight + kGap);
  const int width = s.Scale(kBaseWidth);
  // The window keeps its base height unless the list needs more room: at least 110 base pixels
  // below the buttons.
  const int height = std::max(s.Scale(kBaseHeight), listTop + s.Scale(110));
  setFixedSize(width, height);

  const QFont text = PixelFont(context_.Fonts[UserFont::Small].Family, s.Scale(13));
  heading_->setGeometry(s.Scale(kBoardLeft), s.Scale(3), width - s.Scale(2 * kBoardLeft),
                        s.Scale(kBoardTop - 5));
  QFont bold = PixelFont(context_.Fonts[UserFont::Large].Family, s.Scale(16), true);
  heading_->setFont(bold);
  heading_->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
  board_->Place({s.Scale(kBoardLeft), s.Scale(kBoardTop), s.Scale(kBoardWidth), boardHeight});
  info_->setGeometry(s.Scale(kInfoLeft), s.Scale(kBoardTop), s.Scale(kInfoWidth), boardHeight);
  info_->setFont(text);
  info_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 120); padding: %1px; "
                     "border-radius: %1px; }")
          .arg(s.Scale(6)));

  // The six buttons share one row: the width less both margins and five gaps, divided by six. A
  // 760-pixel width at scale 1 gives (760 - 16 - 30) / 6 = 119.
  const int buttonWidth =
      (width - s.Scale(2 * kBoardLeft) - (kButtons - 1) * s.Scale(kGap)) / kButtons;
  const int px = s.Scale(16);
  for (int i = 0; i < kButtons; ++i) {
    TQelCardsButton& b = *buttons_[i];
    b.setGeometry(s.Scale(kBoardLeft) + i * (buttonWidth + s.Scale(kGap)), buttonTop, buttonWidth,
                  s.Scale(kButtonHeight));
    StyleCardButton(
        b, {TColorSB::DRed, QColor(255, 255, 255), 0, context_.PurpleTable, context_.NewButtons,
            PixelFont(context_.Fonts[UserFont::Large].Family, px, true)});
    FitButtonCaption(b, px, buttonWidth);
  }

  const int listHeight = height - listTop - s.Scale(kGap);
  rounds_->setGeometry(s.Scale(kBoardLeft), listTop, s.Scale(kListWidth), listHeight);
  QFont small = text;
  small.setPixelSize(s.Scale(12));
  rounds_->setFont(small);
  rounds_->verticalHeader()->setDefaultSectionSize(s.Scale(20));
  rounds_->horizontalHeader()->setFont(small);
  // Only the first four columns get fixed widths; the last stretches.
  const int columns[4] = {60, 80, 110, 110};
  for (int c = 0; c < 4; ++c)
    rounds_->setColumnWidth(c, s.Scale(columns[c]));
  // The progress bar and the summary stand right of the list, at its top.
  const int right = s.Scale(kBoardLeft + kListWidth + kGap);
  progress_->setGeometry(right, listTop, width - right - s.Scale(kBoardLeft), s.Scale(22));
  progress_->setFont(small);
  // The progress bar stands where the summary comes once the analysis is done.
  summary_->setGeometry(right, listTop, width - right - s.Scale(kBoardLeft), listHeight);
  summary_->setFont(text);
  summary_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 120); padding: %1px; "
                     "border-radius: %1px; }")
          .arg(s.Scale(6)));

  // One image for the whole window: the cloth colour, covered by the background stretched to fit
  // when there is one. paintEvent draws it, and the board copies it as its background.
  cloth_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  cloth_.fill(kCloth);
  if (!context_.Background.isNull()) {
    QPainter p(&cloth_);
    p.drawImage(cloth_.rect(), context_.Background);
  }
  if (painter_) painter_->SetLook({context_.Scale, context_.WindowMode, context_.Fonts}, cloth_);
}

// Redraws only when the view reports a change.
void TFormAnalysis::ShowStep(int step) {
  Navigate(view_.JumpTo(step));
}

void TFormAnalysis::Navigate(bool changed) {
  if (changed) Refresh();
}

void TFormAnalysis::Refresh() {
  const bool any = !view_.Empty();
  const int rounds = view_.RoundCount();
  if (any) {
    const analysis::ReplayStep& step = view_.Step();
    // The local player is named first. The round count is the log's, falling back to the rounds
    // that have cards, and the step number is shown 1-based.
    heading_->setText(QStringLiteral("%1 \u2013 %2     %3 %4/%5     %6 %7     %8/%9")
                          .arg(SeatName(kSeatMe), SeatName(kSeatCo), Text(rows::kAnalysisRound))
                          .arg(step.Round)
                          .arg(log_.Rounds.empty() ? rounds : static_cast<int>(log_.Rounds.size()))
                          .arg(Text(rows::kAnalysisTrick))
                          .arg(step.Trick)
                          .arg(view_.Current() + 1)
                          .arg(view_.StepCount()));
  } else {
    heading_->setText(QStringLiteral("%1 \u2013 %2").arg(SeatName(kSeatMe), SeatName(kSeatCo)));
  }
  // From a later step of the first round, PreviousRound still moves, back to step 0.
  buttons_[kPreviousRound]->setEnabled(any && view_.Current() > 0);
  buttons_[kBack]->setEnabled(any && view_.Current() > 0);
  buttons_[kRoundStart]->setEnabled(any);
  buttons_[kForward]->setEnabled(any && view_.Current() + 1 < view_.StepCount());
  // Off only in the last round that has cards, where NextRound would not move.
  buttons_[kNextRound]->setEnabled(any && view_.Round() != view_.Rounds().back().Round);
  // The current round's row is selected without leading anywhere.
  const std::vector<analysis::RoundRow> list = view_.Rounds();
  for (int r = 0; r < static_cast<int>(list.size()); ++r) {
    if (list[r].Round != view_.Round()) continue;
    // The blocker lasts for one loop pass, so the selection change emits no table signals.
    const QSignalBlocker block(rounds_);
    rounds_->selectRow(r);
    rounds_->scrollToItem(rounds_->item(r, 0));
  }
  PaintBoard();
  WriteInfo();
}

// Needs painter_, which PaintBoard checks first. It paints from the step's Before state, so the
// card played here is still in its hand.
void TFormAnalysis::PaintHand(const TTableState& state, int seat, int top,
                              const analysis::StepMarks& marks) {
  const WindowScale& s = context_.Scale;
  QImage& surface = board_->Surface();
  const CardSize size = painter_->Size();
  const int left = s.Scale(kNameColumn + 4);
  const std::vector<CardCode> cards = ShownHand(state, seat);
  const std::vector<int> xs = HandPositions(surface.width() - left - s.Scale(4),
                                            static_cast<int>(cards.size()), size.CardWidth);
  struct Mark {
    int X;
    CardCode Card;
    QColor Colour;
  };
  std::vector<Mark> marked;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    painter_->DrawCard(surface, left + xs[i], top, cards[i]);
    // The played card is marked in its seat's hand in the verdict colour, or in plain yellow until
    // it is judged; the best card is looked for only in seat 2's hand.
    if (seat == marks.PlayedSeat && cards[i] == marks.Played)
      marked.push_back(
          {left + xs[i], cards[i], marks.Judged ? VerdictColour(*marks.Judged) : kPlainMark});
    if (seat == kSeatMe && cards[i] == marks.Best)
      marked.push_back({left + xs[i], cards[i], kBestMark});
  }
  // Marked cards come to the top of the fan, framed in their colour.
  for (const Mark& m : marked)
    painter_->DrawCard(surface, m.X, top, m.Card);
  QPainter p(&surface);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = s.Scale(kMarkWidth);
  p.setBrush(Qt::NoBrush);
  for (const Mark& m : marked) {
    p.setPen(QPen(m.Colour, w));
    // The frame is centred on the card's edge, half the pen width outside it.
    p.drawRoundedRect(QRectF(m.X - w / 2.0, top - w / 2.0, size.CardWidth + w, size.CardHeight + w),
                      s.Scale(5), s.Scale(5));
  }
}

void TFormAnalysis::PaintBoard() {
  board_->CopyBackground(cloth_);
  if (view_.Empty() || !painter_) {
    board_->Refresh();
    return;
  }
  const WindowScale& s = context_.Scale;
  const analysis::ReplayStep& step = view_.Step();
  const TTableState& state = step.Before;
  const analysis::StepMarks marks = view_.Marks();
  const CardSize size = painter_->Size();
  const int pitch = size.CardHeight + s.Scale(2 * kGap);
  // The tops of the three rows: seat 1's hand, the middle, seat 2's hand.
  const int tops[3] = {s.Scale(kGap), pitch + s.Scale(kGap), 2 * pitch + s.Scale(kGap)};
  QImage& surface = board_->Surface();

  PaintHand(state, kSeatCo, tops[0], marks);
  PaintHand(state, kSeatMe, tops[2], marks);

  // The middle: the card already on the table, then the stock with the trump under it.
  const int left = s.Scale(kNameColumn + 4);
  int x = left + s.Scale(20);
  // The cards on the table in trick order, leader first and then the other seat (3 minus the
  // leader); empty places are skipped, so the cards pack to the left.
  for (int seat : {state.Leader(), 3 - state.Leader()}) {
    if (!IsDeckCard(state.TableCard[seat])) continue;
    painter_->DrawCard(surface, x, tops[1], state.TableCard[seat]);
    x += size.CardWidth + s.Scale(kGap);
  }
  const int stock = analysis::StockLeft(state);
  const int stockRight = surface.width() - s.Scale(4);
  const int trumpX = stockRight - size.CardWidth;
  const int backX = trumpX - size.CardWidth / 2;
  // The count includes the trump: one card left shows only the trump, and from two a back is drawn
  // half a card to its left.
  if (stock >= 1) painter_->DrawCard(surface, trumpX, tops[1], state.DeckCard[36]);
  if (stock >= 2) painter_->DrawBack(surface, backX, tops[1]);

  QPainter p(&surface);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont plain = PixelFont(context_.Fonts[UserFont::Small].Family, s.Scale(13));
  QFont bold = plain;
  bold.setBold(true);
  const int lineHeight = s.Scale(17);
  // Each line is shadowed and elided to fit the name column; only the first line of a group may be
  // bold.
  auto lines = [&](int top, const std::vector<std::pair<QString, QColor>>& texts, bool boldFirst) {
    int y = top;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      p.setFont(i == 0 && boldFirst ? bold : plain);
      const QString shown = QFontMetrics(p.font()).elidedText(texts[i].first, Qt::ElideRight,
                                                              s.Scale(kNameColumn - 4));
      TextShadowed(p, shown, s.Scale(2), s.Scale(kNameColumn), 'l', texts[i].second, y);
      y += lineHeight;
    }
  };
  for (int seat : {kSeatCo, kSeatMe}) {
    // The seat that plays the card at this step is named in yellow.
    const QColor nameColour = step.Played.Seat == seat ? kMoverText : QColor(Qt::white);
    lines(
        tops[seat == kSeatCo ? 0 : 2] + s.Scale(4),
        {{SeatName(seat), nameColour},
         {Text(rows::kRoundPoints) + QStringLiteral(": %1").arg(state.TrickPoints[seat]),
          Qt::white},
         {Text(rows::kGamePoints) + QStringLiteral(": %1").arg(state.GameTotal[seat]), Qt::white}},
        true);
  }
  const int suit = SuitIndex(state.TrumpSuit);
  const char16_t symbols[4] = {u'\u2665', u'\u2666', u'\u2663', u'\u2660'};
  // Hearts and diamonds show in red; an unknown trump suit shows a dash.
  lines(tops[1] + s.Scale(4),
        {{Text(rows::kTrumpSuit) + QStringLiteral(": ") +
              (suit >= 0 ? QString(QChar(symbols[suit])) : QStringLiteral("\u2014")),
          suit == 0 || suit == 1 ? QColor(255, 120, 120) : QColor(Qt::white)},
         {Text(rows::kStockLeft) + QStringLiteral(": %1").arg(stock), Qt::white}},
        false);
  if (stock >= 2) {
    // The count on a plate over the back, as on the table.
    p.setFont(StockCounterFont(s));
    const QString count = QString::number(stock);
    // The plate covers the part of the back left of the trump card, centred on the card's height.
    const QRect plate(backX + s.Scale(6), tops[1] + size.CardHeight / 2 - s.Scale(14),
                      size.CardWidth / 2 - s.Scale(4), s.Scale(28));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawRoundedRect(plate, s.Scale(5), s.Scale(5));
    p.setPen(Qt::white);
    p.drawText(plate, Qt::AlignCenter, count);
  }
  // Painting must end before the board is shown again.
  p.end();
  board_->Refresh();
}

void TFormAnalysis::WriteInfo() {
  if (view_.Empty()) {
    info_->setText(QString());
    return;
  }
  const analysis::ReplayStep& step = view_.Step();
  QString html = QStringLiteral("<p><b>%1</b><br>%2 %3</p>")
                     .arg(SeatName(step.Played.Seat).toHtmlEscaped(), Text(rows::kCardPlayed),
                          CardText(step.Played.Card));
  const analysis::DecisionAnalysis* decision = view_.DecisionAt(view_.Current());
  // As in Marks, a verdict is shown only for seat 2's card and only when the decision names the
  // card played, so an analysis that does not match this replay shows nothing.
  if (step.Played.Seat == kSeatMe && decision && decision->Played == step.Played.Card) {
    const QColor colour = VerdictColour(decision->Verdict);
    html += QStringLiteral("<p><span style='color:%1; font-size:large'><b>%2</b></span>")
                .arg(colour.name(), Text(VerdictRow(decision->Verdict)));
    if (decision->Verdict != Verdict::Best) {
      html += QStringLiteral("<br>%1 %2<br>%3: %4")
                  .arg(Text(rows::kBestCard), CardText(decision->Best), Text(rows::kPointsLost),
                       Points(decision->Loss));
    }
    html += QStringLiteral("<br><i>%1</i></p>")
                .arg(Text(decision->Exact ? rows::kSolvedExactly : rows::kEstimatedOverDeals));
    // A copy sorted by value, highest first; the stable sort keeps the analysis order among equal
    // values.
    std::vector<analysis::CardValue> values = decision->Values;
    std::stable_sort(values.begin(), values.end(),
                     [](const analysis::CardValue& a, const analysis::CardValue& b) {
                       return a.Value > b.Value;
                     });
    html += QStringLiteral("<p>%1:</p><table cellspacing='0' cellpadding='1'>")
                .arg(Text(rows::kCardValues));
    for (const analysis::CardValue& value : values) {
      const bool played = value.Card == decision->Played;
      const bool best = value.Card == decision->Best;
      const QString mark = played ? QStringLiteral(" \u25c0") : QString();
      // The best card is shown in green and the played card, marked with an arrow, in its verdict
      // colour.
      const QColor shade = best     ? VerdictColour(Verdict::Best)
                           : played ? colour
                                    : QColor(Qt::white);
      html += QStringLiteral(
                  "<tr><td>%1</td><td align='right' style='color:%2'>&nbsp;&nbsp;%3</td>"
                  "<td style='color:%2'>%4</td></tr>")
                  .arg(CardText(value.Card), shade.name(), Signed(value.Value), mark);
    }
    html += QStringLiteral("</table>");
  } else if (step.Played.Seat == kSeatMe && !view_.Analysis()) {
    html += QStringLiteral("<p><i>%1</i></p>").arg(Text(rows::kNotAnalysedYet));
  }
  info_->setText(html);
}

void TFormAnalysis::FillRounds() {
  const std::vector<analysis::RoundRow> list = view_.Rounds();
  rounds_->setRowCount(static_cast<int>(list.size()));
  for (int r = 0; r < static_cast<int>(list.size()); ++r) {
    const analysis::RoundRow& row = list[r];
    const QString dash = QStringLiteral("\u2014");
    // The score column puts seat 2 first, as the heading does.
    const QString cells[5] = {QString::number(row.Round),
                              QStringLiteral("%1 : %2").arg(row.Score2).arg(row.Score1),
                              row.Analysed ? Points(row.PointsLost) : dash,
                              row.Analysed ? QString::number(row.Inaccuracies) : dash,
                              row.Analysed ? QString::number(row.Mistakes) : dash};
    // The worst result sets the colour: mistakes red, then inaccuracies orange, else green, and
    // black until analysed; only the three analysis columns are coloured.
    const QColor colour = !row.Analysed          ? QColor(Qt::black)
                          : row.Mistakes > 0     ? QColor(200, 0, 0)
                          : row.Inaccuracies > 0 ? QColor(190, 110, 0)
                                                 : QColor(0, 130, 0);
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignCenter);
      if (c >= 2) item->setForeground(colour);
      rounds_->setItem(r, c, item);
    }
  }
}

void TFormAnalysis::AnalysisProgressed(int done, int total) {
  // After AnalysisFinished run_ is null, so a late signal changes nothing.
  if (!run_) return;
  // At least 1 so that a total of 0 does not give the 0..0 busy range again.
  progress_->setRange(0, std::max(total, 1));
  progress_->setValue(std::clamp(done, 0, std::max(total, 1)));
}

void TFormAnalysis::AnalysisFinished(const analysis::GameAnalysis& result) {
  if (!run_) return;
  // Its thread has said its last word: it ends on its own; the object goes with the next turn of
  // the event loop rather than inside its own signal.
  run_.release()->deleteLater();
  progress_->hide();
  // A stopped run reports the error text "stopped"; its result is dropped, while a failed run
  // still hands its decisions to the view, with the error shown above the summary.
  const bool stopped = result.Error == "stopped";
  if (!stopped) view_.SetAnalysis(result);
  QString html;
  if (stopped) {
    html = Text(rows::kAnalysisStopped).toHtmlEscaped();
  } else {
    if (!result.Error.empty())
      html = QStringLiteral("<span style='color:#ff8080'>%1<br>%2</span><br>")
                 .arg(Text(rows::kAnalysisFailed).toHtmlEscaped(),
                      QString::fromStdString(result.Error).toHtmlEscaped());
    int inaccuracies = 0, mistakes = 0;
    for (const analysis::DecisionAnalysis& d : result.Decisions) {
      // Each true comparison adds 1.
      inaccuracies += d.Verdict == Verdict::Inaccuracy;
      mistakes += d.Verdict == Verdict::Mistake;
    }
    // Accuracy is rounded to a whole percent, and the game points show seat 2 first.
    html += QStringLiteral(
                "<b>%1: %2%</b><br>%3: %4<br>%5: <span style='color:%6'>%7</span><br>"
                "%8: <span style='color:%9'>%10</span><br>%11: %12 : %13")
                .arg(Text(rows::kAccuracy), QString::number(std::lround(result.Accuracy)),
                     Text(rows::kPointsLost), Points(result.PointsLost), Text(rows::kInaccuracies),
                     VerdictColour(Verdict::Inaccuracy).name(), QString::number(inaccuracies),
                     Text(rows::kMistakes), VerdictColour(Verdict::Mistake).name())
                .arg(mistakes)
                .arg(Text(rows::kGamePoints))
                .arg(log_.Totals[kSeatMe])
                .arg(log_.Totals[kSeatCo]);
  }
  summary_->setText(html);
  summary_->show();
  // Filled again so the analysed columns show their numbers.
  FillRounds();
  Refresh();
}

void TFormAnalysis::StopAnalysis() {
  // Only asks; Finished still arrives later through the queued connection.
  if (run_) run_->RequestStop();
}

// The same moves as the buttons; other keys, Escape among them, go to QDialog.
void TFormAnalysis::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      Navigate(view_.Back());
      break;
    case Qt::Key_Right:
      Navigate(view_.Forward());
      break;
    case Qt::Key_Home:
      Navigate(view_.ToRoundStart());
      break;
    case Qt::Key_PageUp:
      Navigate(view_.PreviousRound());
      break;
    case Qt::Key_PageDown:
      Navigate(view_.NextRound());
      break;
    default:
      QDialog::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TFormAnalysis::done(int result) {
  // Closing (the button, Escape, the frame) never waits for the analysis: it is asked to stop.
  StopAnalysis();
  QDialog::done(result);
}

// Only the cloth is drawn here; the child widgets paint over it.
void TFormAnalysis::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, cloth_);
}

void OpenAnalysis(const std::filesystem::path& logFile, const AnalysisWindowContext& context,
                  QWidget* parent, const std::function<int(QDialog&)>& runDialog,
                  UserMessages& messages) {
  // An unreadable log is reported with its reason, and no dialog opens.
  analysis::GameLogRead read = analysis::ReadGameLog(logFile);
  if (!read.Log) {
    messages.Error(parent, QWord(rows::kCantReadGameLog, context.LanguageIndex) + "\n" +
                               QString::fromStdString(read.Error));
    return;
  }
  TFormAnalysis dialog(std::move(*read.Log), context, parent);
  // The caller decides how the dialog runs; when this returns, the dialog is destroyed, and its
  // destructor waits for the analysis thread.
  runDialog(dialog);
}

}  // namespace tarnel
