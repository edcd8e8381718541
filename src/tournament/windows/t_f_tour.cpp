/*
 * Builds and drives the modal tournament window over a TableSeats model. The constructor lays out
 * the table rows, each with a table button and two seat buttons. It then builds a right column
 * with the server picture, six "My results" lines and the Refresh, Top 10 and Close buttons, opens
 * the model for the member and starts two timers. ShowTables redraws seat captions, enabled
 * states, the welcome and the server picture from the model. Clicks and timer ticks go to the
 * model first and then redraw. Closing is held back while the model's MayClose says no, unless
 * GameBegins has accepted the dialog.
 */
#include "tournament/windows/t_f_tour.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "core/cp1251.h"
#include "ui/button/card_button_style.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using tournament::SeatLook;

// The purple picture's size and where the content starts under its header.
constexpr int kWidth = 560;
constexpr int kPurpleHeight = 440;
constexpr int kPurpleTop = 74;
constexpr QPoint kIconPlace(496, 12);
// The tables: one under the other, the table's button and its two seats.
constexpr int kTableStep = 27;
constexpr int kTableLeft = 10, kTableWidth = 78;
constexpr int kSeat1Left = 92, kSeat2Left = 242, kSeatWidth = 146;
constexpr int kButtonHeight = 25;
// The right column: the server, "My results" and the window's buttons.
constexpr int kColumnLeft = 396, kColumnWidth = 156;
constexpr int kResultLabelWidth = 90;
constexpr int kServerSide = 40;

// Nicks, cities and the welcome come from the model as CP1251 bytes; they go through UTF-8 to
// reach a QString.
QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text));
}

}  // namespace

// The model is held by reference, so the caller's TableSeats must outlive the window; the context
// is moved in and kept whole.
TFTour::TFTour(tournament::TableSeats& seats, const tournament::TQelClient& member,
               TourWindowContext context, QWidget* parent)
    : QDialog(parent),
      model_(seats),
      context_(std::move(context)),
      look_(*context_.ProgramSettings, context_.Locator,
            {"GFormTour", "WorldOnlineTournament", "GIcon48Tour", rows::kWorldOnlineTournament}) {
  language_ = context_.ProgramSettings->LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(Word(rows::kWorldOnlineTournament));
  setModal(true);

  // In the purple look the content starts at the fixed kPurpleTop; otherwise the header is placed
  // on an extra picture and panel, and the content starts 8 pixels below the bottom that
  // PlaceHeader returns.
  int top = kPurpleTop;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    top = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(kWidth - 10),
                            palette().button().color()) +
          8;
  }
  const QColor ink = purple ? kPurpleDialogText : QColor(0, 0, 0);
  const QColor valueInk = purple ? QColor(255, 255, 0) : QColor(0, 0, 128);
  // A transparent background lets a label show whatever the dialog paints behind it; only the text
  // colour differs between looks.
  auto inked = [](QLabel* label, const QColor& colour) {
    label->setStyleSheet(QString("color: %1; background: transparent").arg(colour.name()));
  };

  heading_ = new QLabel(this);
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setGeometry(8, top, kWidth - 16, 40);
  inked(heading_, purple ? QColor(255, 255, 0) : QColor(128, 0, 0));
  // The heading is 40 high, so stepping 44 leaves a 4-pixel gap before the first table row.
  top += 44;

  const QFont buttonFont = PixelFont("Comic Sans MS", 13, true);
  auto button = [&](const QString& text, QRect place) {
    auto* b = new TQelCardsButton(text, this);
    b->setFont(buttonFont);
    look_.StyleButton(*b);
    // A place the member may not take is seen to be dead.
    b->SetGrayDis(true);
    b->setGeometry(place);
    return b;
  };
  for (int t = 1; t <= tournament::kTables; ++t) {
    // Rows are 27 apart and buttons 25 high, so for table 3, y is top + 54.
    const int y = top + (t - 1) * kTableStep;
    // Tables 1 to 5 deal 10 cards a hand once, tables 6 to 10 six cards three times.
    const QString rule = Word(t <= 5 ? rows::kTenCardsOnce : rows::kSixCardsThrice);
    // The caption reads like "Table 3": the localised word, a space and the 1-based number.
    TQelCardsButton* table = button(Word(rows::kTable) + QStringLiteral(" %1").arg(t),
                                    QRect(kTableLeft, y, kTableWidth, kButtonHeight));
    table->setToolTip(rule);
    tables_[t - 1] = table;
    for (int s = 1; s <= 2; ++s) {
      TQelCardsButton* seat =
          button(QString(), QRect(s == 1 ? kSeat1Left : kSeat2Left, y, kSeatWidth, kButtonHeight));
      seat->setToolTip(rule);
      // t and s are captured by value, so each seat reports its own 1-based table and seat to
      // SeatClick.
      connect(seat, &QPushButton::clicked, this, [this, t, s] { SeatClick(t, s); });
      // The arrays are 0-based; SeatButton and TableButton subtract one from the 1-based numbers.
      seats_[t - 1][s - 1] = seat;
    }
  }

  server_ = new QLabel(this);
  // The 40-pixel server picture is centred in the 156-wide column: x = 396 + (156 - 40) / 2 = 454.
  server_->setGeometry(kColumnLeft + (kColumnWidth - kServerSide) / 2, top, kServerSide,
                       kServerSide);
  server_->setScaledContents(true);
  int y = top + kServerSide + 4;
  resultsTitle_ = new QLabel(Word(rows::kMyResults), this);
  resultsTitle_->setFont(PixelFont("Comic Sans MS", 15, true));
  resultsTitle_->setAlignment(Qt::AlignCenter);
  resultsTitle_->setGeometry(kColumnLeft, y, kColumnWidth, 22);
  inked(resultsTitle_, purple ? QColor(255, 255, 0) : QColor(128, 0, 0));
  y += 24;
  // This order must match the values array built in ShowResults, since both are indexed by the
  // same i.
  const int resultRows[6] = {rows::kNick,   rows::kYourScore, rows::kYourPlace,
                             rows::kRating, rows::kGame,      rows::kCity};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(Word(resultRows[i]) + ":", this);
    auto* value = new QLabel(this);
    label->setFont(PixelFont("Comic Sans MS", 12, false));
    value->setFont(PixelFont("Comic Sans MS", 12, true));
    inked(label, ink);
    inked(value, valueInk);
    label->setGeometry(kColumnLeft, y, kResultLabelWidth, 18);
    value->setGeometry(kColumnLeft + kResultLabelWidth, y, kColumnWidth - kResultLabelWidth, 18);
    resultLabels_[i] = label;
    resultValues_[i] = value;
    y += 19;
  }
  // bottom is the lower edge of the last table row; with ten tables it is top + 270.
  const int bottom = top + tournament::kTables * kTableStep;
  // The three window buttons stack upward from bottom in 29-pixel slots (25 high plus 4 apart):
  // Close's top is at bottom - 31, Top 10's at bottom - 60 and Refresh's at bottom - 89.
  refresh_ = button(Word(rows::kRefresh), QRect(kColumnLeft, bottom - 3 * (kButtonHeight + 4) - 2,
                                                kColumnWidth, kButtonHeight));
  // Every tournament game is one game long.
  refresh_->setToolTip(Word(rows::kNumberGames) + QStringLiteral(" 1"));
  topTen_ = button(Word(rows::kTop10), QRect(kColumnLeft, bottom - 2 * (kButtonHeight + 4) - 2,
                                             kColumnWidth, kButtonHeight));
  close_ = button(Word(rows::kClose), QRect(kColumnLeft, bottom - (kButtonHeight + 4) - 2,
                                            kColumnWidth, kButtonHeight));
  connect(refresh_, &QPushButton::clicked, this, &TFTour::RefreshClick);
  connect(topTen_, &QPushButton::clicked, this, &TFTour::TopTenClick);
  // Close goes through the overridden reject, so its MayClose check applies.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // As default button, Close also takes Enter, which likewise goes through reject.
  close_->setDefault(true);
  for (QWidget* w : std::initializer_list<QWidget*>{refresh_, topTen_, close_})
    ShowHintBeside(*w);
  // The purple look never shrinks below its 440-high picture; the other look fits the content with
  // a 12-pixel margin.
  setFixedSize(kWidth, purple ? std::max(kPurpleHeight, bottom + 12) : bottom + 12);
  // timer48_ is a member, so the icon animation it drives lives exactly as long as the window.
  look_.AnimateIcon(*this, timer48_, kIconPlace);

  // Opening: the member's standing, the tables, then both timers.
  model_.Open(member);
  model_.Refresh();
  ShowTables();
  // ShowResults runs only here, so "My results" keeps the values read at opening; later refreshes
  // redraw only the tables.
  ShowResults();
  refreshTimer_.setInterval(kRefreshMs);
  // Each timer tick reuses RefreshClick, so a timed refresh behaves exactly like the button.
  connect(&refreshTimer_, &QTimer::timeout, this, &TFTour::RefreshClick);
  refreshTimer_.start();
  errorWatch_.setInterval(kErrorWatchMs);
  connect(&errorWatch_, &QTimer::timeout, this, &TFTour::ErrorWatchTick);
  errorWatch_.start();
}

// Rows are looked up in the language index read once in the constructor.
QString TFTour::Word(int row) const {
  return QWord(row, language_);
}

void TFTour::ShowResults() {
  const tournament::TQelClient& me = model_.Member();
  // A place of 0 or below shows "No Connect", as does a score whose standing was not read.
  const int place = model_.ReadOwnPlace();
  const QString values[6] = {
      FromCp1251(me.Nick),
      model_.StandingRead() ? QString::number(me.Score) : Word(rows::kNoConnect),
      place > 0 ? QString::number(place) : Word(rows::kNoConnect),
      QString::number(me.Rating),
      QString::number(me.Kon),
      FromCp1251(me.City)};
  for (int i = 0; i < 6; ++i)
    resultValues_[i]->setText(values[i]);
}

void TFTour::ShowTables() {
  const bool on = model_.ServerOn();
  server_->setPixmap(
      QPixmap::fromImage(LoadPngImage(context_.Locator, on ? "GTourOn" : "GTourOff")));
  server_->setToolTip(Word(on ? rows::kServerOn : rows::kServerOff));
  // The welcome, its size by its length.
  const QString welcome =
      model_.State() ? FromCp1251(model_.State()->Welcome) : Word(rows::kNoConnect);
  QFont font("Comic Sans MS");
  font.setBold(true);
  // The starting size depends on length: 30 characters start at 28 points, 45 at 24, 60 at 20.
  font.setPointSize(welcome.size() > 54 ? 20 : welcome.size() > 39 ? 24 : 28);
  // A long welcome is made smaller until it fits the label, not cut.
  while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(welcome) > heading_->width())
    font.setPointSize(font.pointSize() - 1);
  // At 8 points the shrinking stops even if the text is still wider than the label.
  heading_->setFont(font);
  heading_->setText(welcome);

  for (int t = 1; t <= tournament::kTables; ++t) {
    for (int s = 1; s <= 2; ++s) {
      const tournament::SeatButton b = model_.Button(t, s);
      QString caption;
      switch (b.Look) {
        case SeatLook::LogOff:
          caption = Word(rows::kLogOff);
          break;
        case SeatLook::Occupied:
          // An occupied seat reads like "Nick : 12", the occupant's nick and score.
          caption = FromCp1251(b.Nick) + QStringLiteral(" : ") + QString::number(b.Score);
          break;
        case SeatLook::TakePlace:
          caption = Word(rows::kTakeThePlace);
          break;
        case SeatLook::Free:
          caption = Word(rows::kFreeSeat);
          break;
        case SeatLook::ServerOff:
          caption = Word(rows::kServerOff);
          break;
      }
      TQelCardsButton* button = SeatButton(t, s);
      button->setText(caption);
      // A disabled seat is drawn grey, since every button here was given SetGrayDis.
      button->setEnabled(b.Enabled);
    }
  }
  // All three window buttons follow one model flag together.
  const bool free = model_.WindowButtonsEnabled();
  for (TQelCardsButton* b : {refresh_, close_, topTen_})
    b->setEnabled(free);
}

// Called both by the button and by the 10-second timer.
void TFTour::RefreshClick() {
  model_.Refresh();
  ShowTables();
}

// The model decides the outcome: Refused plays the "WWrongs" cue, SameAddress shows a warning, and
// other results only redraw. Context callbacks that are empty are skipped.
void TFTour::SeatClick(int tableNo, int seat) {
  const tournament::SeatClickResult result = model_.SeatClick(tableNo, seat);
  switch (result) {
    case tournament::SeatClickResult::Refused:
      if (context_.PlayCue) context_.PlayCue("WWrongs");
      break;
    case tournament::SeatClickResult::SameAddress:
      if (context_.Messages) context_.Messages->Warn(this, Word(rows::kTableOccupiedByYourIp));
      break;
    default:
      break;
  }
  ShowTables();
}

void TFTour::TopTenClick() {
  // The same flag that disables the button is checked again here, so a direct call while it is off
  // does nothing.
  if (!model_.WindowButtonsEnabled()) return;
  if (context_.PlayCue) context_.PlayCue("WOpenFo");
  if (context_.OpenTopTen) context_.OpenTopTen(this);
}

void TFTour::ErrorWatchTick() {
  // Reports only when the model's watch returns true; otherwise the tick changes nothing on
  // screen.
  if (!model_.ErrorWatch()) return;
  if (context_.Messages) context_.Messages->Error(this, Word(rows::kServerConnectionError));
  ShowTables();
}

// The model hears first, the timers stop so no tick reaches the model afterward, and the Accepted
// result lets closeEvent pass despite the held seat.
void TFTour::GameBegins() {
  model_.GameBegan();
  refreshTimer_.stop();
  errorWatch_.stop();
  done(QDialog::Accepted);
}

void TFTour::reject() {
  // A member holding a seat stays with it: give it up first.
  if (!model_.MayClose()) return;
  refreshTimer_.stop();
  errorWatch_.stop();
  QDialog::reject();
}

void TFTour::closeEvent(QCloseEvent* event) {
  // An accepted result passes even while MayClose says no, as after GameBegins.
  if (!model_.MayClose() && result() != QDialog::Accepted) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFTour::paintEvent(QPaintEvent* event) {
  // When look_ paints nothing and returns false, Qt's default painting runs.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
