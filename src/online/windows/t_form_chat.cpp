/*
 * Builds the modal chat window: one list picture of kBoardListSize message bands, a message edit
 * with Send, two option boxes, Passport and Close buttons, and a refresh button that timer1_
 * brings back. ReadList reads the chat board through BoardClient and turns the messages into
 * ChatLine entries with ChatLines; DrawList paints them into one image shown in a label. Sending
 * goes through SendMessage with the passport built from the settings and a local time stamp. After
 * a send, the edit, Send and refresh stay off until the timer's next tick. Each option box writes
 * state_.Options and saves it to the chat file at once.
 */
#include "online/windows/t_form_chat.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "core/cp1251.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

constexpr int kWidth = 700;
constexpr int kListLeft = 10;
// The decorated picture keeps its header word in the top left; the list starts below it.
constexpr int kPurpleListTop = 96;
constexpr QPoint kIconPlace(640, 14);
constexpr int kRefreshSize = 40;
constexpr int kEditHeight = 32;
constexpr int kSendWidth = 130;
constexpr int kBoxHeight = 22;
constexpr int kButtonWidth = 140;
// Inside a band: the "new" mark's column, then the message's lines.
constexpr int kMarkLeft = 6;
// Leaves the first 42 pixels of each band for the "new" mark.
constexpr int kLineLeft = 42;
constexpr int kHeadingTop = 4;
constexpr int kTextTop = 26;
constexpr int kFaceSize = 16;

QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// Colours for odd and even bands, the rule under each band, the number, the heading, the message,
// and the "no connect" text.
struct ListInk {
  QColor Odd, Even, Rule, Number, Heading, Message, Missing;
};

// The decorated ink is translucent over the picture; the plain ink is opaque.
ListInk InkFor(bool purple) {
  if (purple)
    return {QColor(255, 255, 255, 22), QColor(0, 0, 0, 90), QColor(200, 175, 50, 110),
            QColor(255, 210, 80),      kPurpleDialogText,   QColor(255, 255, 150),
            QColor(255, 120, 120)};
  return {QColor(255, 253, 244), QColor(234, 240, 252), QColor(196, 200, 214), QColor(128, 0, 0),
          QColor(0, 0, 128),     QColor(20, 20, 20),    QColor(200, 0, 0)};
}

// Two arrows chasing each other round a ring.
QPixmap RefreshIcon(const QColor& ink) {
  QPixmap icon(36, 36);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ring(7, 7, 22, 22);
  p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
  // Qt angles are in sixteenths of a degree: the arcs run 40–180 and 220–360 degrees, leaving gaps
  // where the arrowheads sit.
  p.drawArc(ring, 40 * 16, 140 * 16);
  p.drawArc(ring, 220 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const QPointF c = ring.center();
  const double r = ring.width() / 2;
  QPainterPath heads;
  // One head sits at the ring's left end, pointing down, and one at its right end, pointing up.
  heads.moveTo(c.x() - r - 5.5, c.y() - 1);
  heads.lineTo(c.x() - r + 5.5, c.y() - 1);
  heads.lineTo(c.x() - r, c.y() + 6.5);
  heads.closeSubpath();
  heads.moveTo(c.x() + r - 5.5, c.y() + 1);
  heads.lineTo(c.x() + r + 5.5, c.y() + 1);
  heads.lineTo(c.x() + r, c.y() - 6.5);
  heads.closeSubpath();
  p.drawPath(heads);
  return icon;
}

// The stamp's time and date as the wire takes them: the platform's formats may space with
// no-break spaces, which Windows-1251 holds as "?" or not at all.
std::string WireDateText(QString text) {
  text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
  return Utf8ToCp1251(text.toStdString());
}

}  // namespace

// The passport's sex is the first character of the setting, or 'M' when it is empty.
Passport PassportOf(const Settings& settings) {
  Passport passport;
  passport.Nick = settings.PassportNick;
  passport.Country = settings.PassportCountry;
  passport.City = settings.PassportCity;
  passport.Sex = settings.PassportSex.empty() ? 'M' : settings.PassportSex[0];
  return passport;
}

// A default QLocale gives the application's default locale; time and date use its short formats.
std::string ChatStampNow(int languageIndex) {
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  return ChatStamp(WireDateText(locale.toString(now.time(), QLocale::ShortFormat)),
                   WireDateText(locale.toString(now.date(), QLocale::ShortFormat)),
                   Utf8ToCp1251(ProductTitle(languageIndex)));
}

QRect TFormChat::BandRect(int band) {
  // Bands count from 1: band 1 starts at y 0, and band 3 at 2 * kBandHeight.
  return QRect(0, (band - 1) * kBandHeight, kListWidth, kBandHeight);
}

TFormChat::TFormChat(ChatNewsState& state, const ChatNewsContext& chat, int seenBefore,
                     Settings& settings, const ResourceLocator& locator, ChatWindowHooks hooks,
                     QWidget* parent)
    : QDialog(parent),
      state_(state),
      chat_(chat),
      seenBefore_(seenBefore),
      settings_(settings),
      locator_(locator),
      hooks_(std::move(hooks)),
      look_(settings, locator, {"GFormChat", "QelGamesChat", "GIcon48Chat", rows::kQelGamesChat}) {
  const int language = settings_.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kQelGamesChat, language));
  setModal(true);
  faceMan_ = LoadPngImage(locator_, "AccFaceM");
  faceWoman_ = LoadPngImage(locator_, "AccFaceW");
  newMark_ = LoadPngImage(locator_, "GNew");

  // The plain look puts the list 10 pixels below the header that PlaceHeader reports.
  int listTop = kPurpleListTop;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    listTop = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(kWidth - 10),
                                palette().button().color()) +
              10;
  }
  view_ = new QLabel(this);
  view_->setGeometry(kListLeft, listTop, kListWidth, kListHeight);

  refresh_ = new QToolButton(this);
  refresh_->setAutoRaise(true);
  refresh_->setIcon(RefreshIcon(purple ? QColor(255, 210, 80) : QColor(20, 120, 40)));
  refresh_->setIconSize(QSize(36, 36));
  refresh_->setToolTip(QWord(rows::kRefresh, language));
  refresh_->setCursor(Qt::PointingHandCursor);
  refresh_->setFocusPolicy(Qt::NoFocus);
  // Decorated, it stands left of the animated icon; plain, it stands in the top right corner.
  refresh_->setGeometry(purple ? kIconPlace.x() - kRefreshSize - 14 : kWidth - kRefreshSize - 14,
                        purple ? kIconPlace.y() + 4 : 8, kRefreshSize, kRefreshSize);
  connect(refresh_, &QToolButton::clicked, this, &TFormChat::RefreshClick);

  const FontChoice& fonts = settings_.Fonts;
  const QFont buttonFont =
      PixelFont(fonts[UserFont::Large].Family, FontHeight(18, FontRole::Decor, fonts), true);
  auto button = [&](int row) {
    auto* b = new TQelCardsButton(QWord(row, language), this);
    b->setFont(buttonFont);
    // Enter belongs to the message edit: no button takes it.
    b->setAutoDefault(false);
    b->setDefault(false);
    look_.StyleButton(*b);
    return b;
  };

  int y = listTop + kListHeight + 8;
  edit_ = new QLineEdit(this);
  edit_->setMaxLength(kChatMessageMaxLength);
  edit_->setFont(PixelFont("Comic Sans MS", 15));
  edit_->setStyleSheet(look_.EditStyleSheet());
  edit_->setGeometry(kListLeft, y, kListWidth - kSendWidth - 10, kEditHeight);
  // Enter in the edit sends, which is why no button is default.
  connect(edit_, &QLineEdit::returnPressed, this, &TFormChat::SendClick);
  sendButton_ = button(rows::kSend);
  sendButton_->setGeometry(kListLeft + kListWidth - kSendWidth, y, kSendWidth, kEditHeight);
  connect(sendButton_, &QPushButton::clicked, this, &TFormChat::SendClick);

  y += kEditHeight + 8;
  // On the purple picture the boxes take the edits' colours, ticked in yellow.
  const QString boxStyle = purple ? QStringLiteral(
                                        "QCheckBox { color: %1; background: transparent; }"
                                        "QCheckBox::indicator { width: 12px; height: 12px;"
                                        " border: 1px solid %1; background: %2; }"
                                        "QCheckBox::indicator:checked { background: #ffff00; }"
                                        "QCheckBox::indicator:disabled { border-color: #806a20; }")
                                        .arg(kPurpleDialogText.name(), kPurpleEditBackground.name())
                                  : QString();
  auto box = [&](int row, bool checked, int top) {
    auto* b = new QCheckBox(QWord(row, language), this);
    b->setFont(PixelFont("Comic Sans MS", 14));
    b->setStyleSheet(boxStyle);
    b->setChecked(checked);
    b->setGeometry(kListLeft, top, 390, kBoxHeight);
    return b;
  };
  // The boxes start from the stored options.
  bottomBox_ = box(rows::kLastMessageAtBottom, state_.Options.NewestAtBottom, y);
  openBox_ = box(rows::kOpenOnNewMessage, state_.Options.OpenOnNew, y + kBoxHeight);
  connect(bottomBox_, &QCheckBox::clicked, this, &TFormChat::BottomBoxClick);
  connect(openBox_, &QCheckBox::clicked, this, &TFormChat::OpenBoxClick);
  passportButton_ = button(rows::kPassport);
  closeButton_ = button(rows::kClose);
  // With kBoxHeight 22 this is y + 6, so the 32-pixel buttons fit inside the 44 pixels of the two
  // boxes.
  const int buttonTop = y + kBoxHeight - 16;
  closeButton_->setGeometry(kListLeft + kListWidth - kButtonWidth, buttonTop, kButtonWidth, 32);
  passportButton_->setGeometry(closeButton_->x() - 10 - kButtonWidth, buttonTop, kButtonWidth, 32);
  connect(passportButton_, &QPushButton::clicked, this, &TFormChat::PassportClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(kWidth, y + 2 * kBoxHeight + 12);

  timer1_.setInterval(kRefreshSeconds * 1000);
  connect(&timer1_, &QTimer::timeout, this, &TFormChat::Timer1Timer);
  // The timer stops once the dialog finishes, whichever way it closes.
  connect(this, &QDialog::finished, &timer1_, &QTimer::stop);
  timer1_.start();
  look_.AnimateIcon(*this, timer48_, kIconPlace);

  // The passport check runs before the first read, and focus goes to the edit last.
  CheckEdit();
  ReadList();
  edit_->setFocus();
}

void TFormChat::CheckEdit() {
  // Both the edit and Send follow PassportUsable for the passport the settings give now.
  const bool usable = PassportUsable(PassportOf(settings_));
  edit_->setEnabled(usable);
  sendButton_->setEnabled(usable);
}

// Returns the save's result, which the callers do not check.
bool TFormChat::SaveOptions() {
  return SaveChatFile(chat_.Files, ChatFilePath(chat_.DataFolder), state_.Options);
}

void TFormChat::ReadList() {
  // messages_ is kept so that BottomBoxClick can reorder without reading again; a failed read
  // clears lines_.
  listRead_ = BoardClient(chat_.Transport, chat_.Addresses).ReadBoard(kChatBoard, messages_);
  lines_ = listRead_ ? ChatLines(messages_, state_.Options.NewestAtBottom, seenBefore_)
                     : std::vector<ChatLine>{};
  DrawList();
}

void TFormChat::DrawList() {
  const bool purple = look_.Purple();
  const ListInk ink = InkFor(purple);
  // The whole image is redrawn from nothing on each call.
  picture_ = QImage(kListWidth, kListHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(Qt::transparent);
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int band = 1; band <= kBoardListSize; ++band) {
    const QRect r = BandRect(band);
    // Odd bands get Odd ink and even bands Even ink, each with a rule along its bottom edge.
    p.fillRect(r, band % 2 ? ink.Odd : ink.Even);
    p.setPen(QPen(ink.Rule, 1));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  }
  // Only the plain look gets a border around the list.
  if (!purple) {
    p.setPen(QPen(QColor(140, 140, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(picture_.rect().adjusted(0, 0, -1, -1));
  }

  const QFont headingFont = PixelFont("Comic Sans MS", 13);
  const QFont numberFont = PixelFont("Comic Sans MS", 13, true);
  const QFont textFont = PixelFont("Comic Sans MS", 15, true);
  if (!listRead_) {
    p.setFont(PixelFont("Comic Sans MS", 17, true));
    p.setPen(ink.Missing);
    // With no read, the bands stay empty under the "no connect" text.
    TextCentered(p, QWord(rows::kNoConnect, settings_.LanguageIndex), 0, kListWidth, 14);
  }
  for (const ChatLine& line : lines_) {
    const int top = BandRect(line.Band).top();
    // A new message is marked on both its heading and text lines.
    if (line.New && !newMark_.isNull()) {
      p.drawImage(kMarkLeft, top + kHeadingTop + 3, newMark_);
      p.drawImage(kMarkLeft, top + kTextTop + 3, newMark_);
    }
    int x = kLineLeft;
    p.setFont(numberFont);
    p.setPen(ink.Number);
    const QString number = Text(line.Number);
    p.drawText(x, top + kHeadingTop + p.fontMetrics().ascent(), number);
    // x moves right past the number, then the flag, then the face, each with a small gap.
    x += p.fontMetrics().horizontalAdvance(number) + 6;
    p.drawImage(x, top + kHeadingTop + 4, CountryFlag(locator_, line.Country));
    x += kFlagWidth + 5;
    const QImage& face = line.Woman ? faceWoman_ : faceMan_;
    if (!face.isNull()) p.drawImage(QRect(x, top + kHeadingTop + 2, kFaceSize, kFaceSize), face);
    x += kFaceSize + 6;
    // Each line in one face, so a line of Cyrillic is not set in two.
    const QString heading = Text(line.Heading);
    p.setFont(WholeTextFont(headingFont, heading));
    p.setPen(ink.Heading);
    p.drawText(x, top + kHeadingTop + p.fontMetrics().ascent(),
               p.fontMetrics().elidedText(heading, Qt::ElideRight, kListWidth - x - 6));
    const QString message = Text(line.Text);
    p.setFont(WholeTextFont(textFont, message));
    p.setPen(ink.Message);
    p.drawText(kLineLeft, top + kTextTop + p.fontMetrics().ascent(),
               p.fontMetrics().elidedText(message, Qt::ElideRight, kListWidth - kLineLeft - 6));
  }
  p.end();
  view_->setPixmap(QPixmap::fromImage(picture_));
}

void TFormChat::SendClick() {
  // Guards the Enter path as well, which stays connected while the edit is disabled.
  if (!edit_->isEnabled()) return;
  const QString typed = edit_->text();
  // Nothing but spaces is no message.
  if (typed.trimmed().isEmpty()) return;
  const ChatSendResult sent =
      SendMessage(state_, chat_, PassportOf(settings_), Utf8ToCp1251(typed.toStdString()),
                  ChatStampNow(settings_.LanguageIndex));
  // On failure the typed text stays in the edit, and an error shows only when the hooks carry
  // Messages.
  if (!sent.Sent) {
    if (hooks_.Messages)
      hooks_.Messages->Error(this, QWord(rows::kCantSendMessage, settings_.LanguageIndex));
    return;
  }
  // One message per turn of the timer: the edit and the refresh come back with its next tick.
  edit_->clear();
  edit_->setEnabled(false);
  sendButton_->setEnabled(false);
  // The refresh button is hidden, since the list is read again right here.
  refreshShown_ = false;
  refresh_->hide();
  ReadList();
}

void TFormChat::RefreshClick() {
  // Works only after a timer tick has shown the button.
  if (!refreshShown_) return;
  refreshShown_ = false;
  refresh_->hide();
  ReadList();
}

void TFormChat::PassportClick() {
  if (hooks_.EditPassport) hooks_.EditPassport(this);
  // The passport may have changed in the hook, so the edit's state is checked again.
  CheckEdit();
}

void TFormChat::Timer1Timer() {
  // Each tick brings back the refresh, the edit if the passport allows it, and the order box.
  refreshShown_ = true;
  refresh_->show();
  CheckEdit();
  bottomBox_->setEnabled(true);
}

void TFormChat::BottomBoxClick() {
  state_.Options.NewestAtBottom = bottomBox_->isChecked();
  SaveOptions();
  // Reorders the stored messages without reading again; with no read, the list keeps its "no
  // connect" picture.
  if (listRead_) lines_ = ChatLines(messages_, state_.Options.NewestAtBottom, seenBefore_);
  DrawList();
  // The order box stays off until the next tick.
  bottomBox_->setEnabled(false);
}

void TFormChat::OpenBoxClick() {
  state_.Options.OpenOnNew = openBox_->isChecked();
  SaveOptions();
}

void TFormChat::paintEvent(QPaintEvent* event) {
  // Falls back to the default paint when PaintPurpleDialog reports it did not paint.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
