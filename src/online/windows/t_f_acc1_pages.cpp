/*
 * Draws four fixed-size account pages into off-screen images and shows them. Redraw paints a paper
 * gradient over the whole image, clears the list of drawn texts, calls the subclass's Draw and
 * then schedules a repaint; paintEvent only copies the finished image. Every non-empty text that
 * passes through RowText is recorded in drawing order for DrawnTexts. Each page's Build is
 * separate from its constructor: it adds the refresh button, or, on the President page, sets up
 * mouse tracking and the timer for the note. On the President page a left click on a contact row
 * copies its text with a short note, and a click on an address row opens the address through the
 * context's OpenUrl.
 */
#include "online/windows/t_f_acc1_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "core/cp1251.h"
#include "online/account_pages.h"
#include "online/account_requests.h"
#include "online/rated_play.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/country_flags.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

constexpr const char* kFace = "Comic Sans MS";
const QColor kHeadingInk(128, 0, 0);
const QColor kLabelInk(40, 20, 10);
const QColor kValueInk(0, 0, 128);
const QColor kRowLight(255, 250, 236);
const QColor kRowDark(241, 229, 198);
const QColor kRule(190, 150, 90);
// Refresh buttons are centred from these values, so a 160-pixel button on the 640-pixel page
// starts at x = (640 - 160) / 2 = 240.
constexpr int kRefreshTop = 398;
constexpr int kRefreshWidth = 160;

// The text cut with "..." to `width` pixels in the painter's font.
QString Fitted(const QPainter& p, const QString& text, int width) {
  return p.fontMetrics().elidedText(text, Qt::ElideRight, width);
}

}  // namespace

// An empty text draws nothing and is not recorded, so DrawnTexts lists only visible texts; the
// caller's font is put back afterwards, so a font set before a run of rows still holds.
void AccountPage::RowText(QPainter& p, const QRect& row, int x, int width, const QString& text,
                          Qt::Alignment align) {
  if (text.isEmpty()) return;
  texts_ << text;
  // One face for the whole text, so that local letters do not stand out in a fallback face.
  const QFont font = p.font();
  p.setFont(WholeTextFont(font, text));
  p.drawText(QRect(x, row.top(), width, row.height()), align | Qt::AlignVCenter,
             Fitted(p, text, width));
  p.setFont(font);
}

// The image is created at the page's exact size and filled with the light row colour, so a page
// shows that plain ground until its first Redraw.
AccountPage::AccountPage(const OnlineAccount& account, const AccountWindowContext& context,
                         const AccountArt& art, QWidget* parent)
    : QWidget(parent),
      account_(account),
      context_(context),
      art_(art),
      picture_(kAccountPageWidth, kAccountPageHeight, QImage::Format_ARGB32_Premultiplied) {
  setFixedSize(kAccountPageWidth, kAccountPageHeight);
  picture_.fill(kRowLight);
}

// Repainting the full gradient erases the previous drawing. Clearing texts_ before Draw keeps only
// this drawing's texts. The painter is ended before update() so the image is finished when
// paintEvent reads it.
void AccountPage::Redraw() {
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QLinearGradient paper(0, 0, 0, kAccountPageHeight);
  paper.setColorAt(0, QColor(255, 248, 225));
  paper.setColorAt(1, QColor(236, 222, 186));
  p.fillRect(picture_.rect(), paper);
  texts_.clear();
  Draw(p);
  p.end();
  update();
}

// Nothing is drawn here, so changes in the account appear only after the owner calls Redraw.
void AccountPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

QPushButton* AccountPage::AddRefreshButton(int x, int y, int width) {
  refresh_ = DialogButton(Word(rows::kRefresh), this);
  refresh_->setGeometry(x, y, width, 30);
  return refresh_;
}

// Bold 20-pixel heading, centred in a 28-pixel band that spans x = 10 to 630.
void AccountPage::Heading(QPainter& p, int row, int y) {
  p.setFont(PixelFont(kFace, 20, true));
  p.setPen(kHeadingInk);
  RowText(p, QRect(10, y, kAccountPageWidth - 20, 28), 10, kAccountPageWidth - 20, Word(row),
          Qt::AlignHCenter);
}

void AccountPage::RowGround(QPainter& p, const QRect& row, int index) const {
  p.save();
  p.setPen(Qt::NoPen);
  // Even indices take the light ground and odd ones the dark, so row 0 is light, row 1 dark and so
  // on.
  p.setBrush(index % 2 ? kRowDark : kRowLight);
  p.drawRoundedRect(row, 4, 4);
  p.restore();
}

// Account strings are stored as CP1251 bytes, so they are converted to UTF-8 before becoming a
// QString.
QString AccountPage::Text(const std::string& cp1251) const {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

QString AccountPage::Word(int row) const {
  return QWord(row, context_.LanguageIndex);
}

// "My results": nine rows of labels and values, the two editions' pictures and a refresh.

namespace {
QString TitleIn(int language) {
  const std::string_view title = ProductTitle(language);
  // The explicit size is needed because a string_view's data need not end in a null.
  return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}
}  // namespace

void ResultsPage::Build() {
  AddRefreshButton((kAccountPageWidth - kRefreshWidth) / 2, kRefreshTop, kRefreshWidth);
}

// Nine labels but eight values: row 0 shows the product title in the current language, and row i
// (1..8) shows values[i - 1]. The rows run from y = 48 to 298 (row 8 at 48 + 28 * 8 = 272, 26
// high), above the edition frames at 316.
void ResultsPage::Draw(QPainter& p) {
  Heading(p, rows::kInformationAboutYourGames, 10);
  const int labels[9] = {rows::kResultsGame,  rows::kResultsPlayer, rows::kRating,
                         rows::kPlace,        rows::kPlayedGames,   rows::kMyBestScore,
                         rows::kPlayedCycles, rows::kCurrentDeal,   rows::kResultsCurrentScore};
  const std::array<std::string, 8> values = MyResultsValues(account_);
  const QFont labelFont = PixelFont(kFace, 16, true);
  const QFont valueFont = PixelFont(kFace, 16);
  for (int i = 0; i < 9; ++i) {
    const QRect row(40, 48 + 28 * i, kAccountPageWidth - 80, 26);
    RowGround(p, row, i);
    p.setFont(labelFont);
    p.setPen(kLabelInk);
    RowText(p, row, row.left() + 14, 300, Word(labels[i]) + ":");
    p.setFont(valueFont);
    p.setPen(kValueInk);
    // A value equal to kNoConnectText is shown as the localized "no connection" word instead of
    // the raw text.
    const QString value = i == 0                            ? TitleIn(context_.LanguageIndex)
                          : values[i - 1] == kNoConnectText ? Word(rows::kNoConnect)
                                                            : Text(values[i - 1]);
    RowText(p, row, row.right() - 250, 236, value, Qt::AlignRight);
  }
  // The desktop and the phone editions, each in its rounded frame.
  const QImage* editions[2] = {&art_.windows, &art_.android};
  for (int i = 0; i < 2; ++i) {
    // Two 64-pixel frames 24 pixels apart, at x = 244 and 332, so together they span 244..396
    // around the page centre at 320.
    const QRect box(kAccountPageWidth / 2 - 76 + 88 * i, 316, 64, 64);
    p.setPen(QPen(kRule, 2));
    p.setBrush(QColor(255, 253, 245));
    p.drawRoundedRect(box, 12, 12);
    // A missing picture leaves its frame empty.
    if (!editions[i]->isNull())
      p.drawImage(QRect(box.topLeft() + QPoint(8, 8), QSize(48, 48)), *editions[i]);
  }
}

// "Top 10": the rating top ten with flags and faces.

namespace {
constexpr int kTopListTop = 70;
constexpr int kTopLineStep = 31;
// Columns: place, nick, flag, face, city, rating (right-aligned to the row's end).
constexpr int kColPlace = 28, kColNick = 66, kColFlag = 212, kColFace = 250, kColCity = 290;
}  // namespace

// Rows are 29 high on a 31-pixel step, so there is a 2-pixel gap; row 9 starts at 70 + 31 * 9 =
// 349 and ends above the refresh button at 402.
QRect TopTenPage::RowRect(int i) {
  return QRect(16, kTopListTop + kTopLineStep * i, kAccountPageWidth - 32, 29);
}

void TopTenPage::Build() {
  AddRefreshButton((kAccountPageWidth - kRefreshWidth) / 2, kRefreshTop + 4, kRefreshWidth);
}

void TopTenPage::Draw(QPainter& p) {
  Heading(p, rows::kTopTenRated, 6);
  const QRect titles(16, 40, kAccountPageWidth - 32, 26);
  p.setFont(PixelFont(kFace, 15, true));
  p.setPen(kHeadingInk);
  RowText(p, titles, kColPlace, 36, QStringLiteral("№"));
  RowText(p, titles, kColNick, 140, Word(rows::kNick));
  RowText(p, titles, kColFlag, 30, QStringLiteral("C"));
  RowText(p, titles, kColFace - 8, 44, Word(rows::kSex));
  RowText(p, titles, kColCity, 170, Word(rows::kCity));
  RowText(p, titles, titles.right() - 126, 116, Word(rows::kRating), Qt::AlignRight);
  p.setPen(QPen(kRule, 1.5));
  p.drawLine(titles.left(), titles.bottom() + 1, titles.right(), titles.bottom() + 1);

  const auto rowsShown = TopTenRows(account_);
  const QFont font = PixelFont(kFace, 15);
  for (int i = 0; i < kTopTenSize; ++i) {
    const QRect row = RowRect(i);
    const TopTenRow& r = rowsShown[i];
    RowGround(p, row, i);
    p.setFont(font);
    // A no-connection row shows only the centred message; a blank row keeps just its ground.
    if (r.NoConnect) {
      p.setPen(QColor(160, 0, 0));
      RowText(p, row, row.left(), row.width(), Word(rows::kNoConnect), Qt::AlignHCenter);
      continue;
    }
    if (r.Blank) continue;
    // The first three places are drawn in red, the rest in the value ink.
    p.setPen(i < 3 ? QColor(200, 0, 0) : kValueInk);
    RowText(p, row, kColPlace, 36, QString::fromStdString(r.Place));
    RowText(p, row, kColNick, 140, Text(r.Nick));
    // The flag is centred vertically on the row, one pixel lower than exact centring.
    p.drawImage(kColFlag, row.center().y() - kFlagHeight / 2 + 1,
                CountryFlag(context_.Locator, r.Country));
    const QImage& face = art_.SmallFace(r.Woman);
    if (!face.isNull()) p.drawImage(kColFace, row.center().y() - 7, face);
    RowText(p, row, kColCity, 170, Text(r.City));
    RowText(p, row, row.right() - 126, 116, QString::fromStdString(r.Rating), Qt::AlignRight);
  }
}

// "About me": the own photo and the own profile's fourteen texts.

namespace {
constexpr int kProfileLeft = 248;
constexpr int kProfileRight = kAccountPageWidth - 14;
}  // namespace

QRect AboutMePage::RowRect(int i) {
  // Rows step 26 and are 24 high, between x = 248 and 626.
  return QRect(kProfileLeft, 14 + 26 * i, kProfileRight - kProfileLeft, 24);
}

void AboutMePage::Build() {
  // The button is centred under the photo frame at y = 398 - 96 = 302.
  AddRefreshButton(16 + (kPhotoFrameWidth - kRefreshWidth) / 2, kRefreshTop - 96, kRefreshWidth);
}

void AboutMePage::Draw(QPainter& p) {
  // When logged out, the frame is drawn without a photo and the rows keep their icons but show no
  // text.
  const bool loggedIn = account_.AccountState != kNotLoggedIn;
  DrawFramedPhoto(p, QPoint(16, 14), loggedIn ? PhotoImage(account_.OwnPhoto) : QImage(), art_,
                  account_.CurrentUser.Sex == 'W');
  p.setFont(PixelFont(kFace, 15));
  for (int i = 0; i < static_cast<int>(kProfileTexts.size()); ++i) {
    const QRect row = RowRect(i);
    RowGround(p, row, i);
    if (!art_.info[i].isNull()) p.drawImage(row.left() + 4, row.top() + 2, art_.info[i]);
    if (!loggedIn) continue;
    p.setPen(kValueInk);
    // Each kProfileTexts entry holds a pointer to a member, which selects the string field of the
    // user's profile for row i.
    RowText(p, row, row.left() + 32, row.width() - 38,
            Text(account_.CurrentUser.Info.*kProfileTexts[i].Text));
  }
}

// "President": the top member's photo, names and the twelve texts, contacts copied and
// addresses opened by a click.

namespace {
constexpr int kPresidentListTop = 134;
constexpr int kFirstPresidentText = 2;  // About
}  // namespace

// The rows are shifted so that profile index 2 takes the first row at y = 134; index 13 then sits
// at 134 + 25 * 11 = 409 and ends at 431, inside the 440-pixel page.
QRect PresidentPage::RowRect(int profileIndex) {
  return QRect(kProfileLeft, kPresidentListTop + 25 * (profileIndex - kFirstPresidentText),
               kProfileRight - kProfileLeft, 23);
}

void PresidentPage::Build() {
  // Mouse tracking delivers moves with no button pressed, so the cursor can change over clickable
  // rows.
  setMouseTracking(true);
  noteTimer_.setSingleShot(true);
  noteTimer_.setInterval(3000);
  // One shot, three seconds after the last copy: the note is cleared and the page redrawn without
  // it.
  connect(&noteTimer_, &QTimer::timeout, this, [this] {
    note_.clear();
    Redraw();
  });
}

void PresidentPage::Draw(QPainter& p) {
  Heading(p, rows::kPresidentOfTheOrder, 4);
  const TQelTop10& top = account_.TopTen[0];
  const TInfo14& info = account_.PresidentInfo;
  // The nick line, flag and city need the top ten to have been read and its first entry to have a
  // nick; the photo is drawn either way, and any sex other than 'M', including an empty entry,
  // passes true.
  const bool known = account_.TopTenRead && !top.Nick.empty();
  DrawFramedPhoto(p, QPoint(16, 40), PhotoImage(account_.PresidentPhoto), art_, top.Sex != 'M');
  // The names, the nick and the city with the country's flag.
  const int width = kProfileRight - kProfileLeft;
  p.setPen(kLabelInk);
  p.setFont(PixelFont(kFace, 18, true));
  RowText(p, QRect(kProfileLeft, 40, width, 28), kProfileLeft, width,
          (Text(info.Name1) + QLatin1Char(' ') + Text(info.Name2)).trimmed());
  p.setPen(kHeadingInk);
  RowText(p, QRect(kProfileLeft, 70, width, 26), kProfileLeft, width,
          known ? Text(top.Nick) : Word(rows::kNoConnect));
  if (known) {
    p.setFont(PixelFont(kFace, 16));
    p.setPen(kValueInk);
    p.drawImage(kProfileLeft, 104, CountryFlag(context_.Locator, top.Country));
    RowText(p, QRect(kProfileLeft, 98, width, 24), kProfileLeft + 22, width - 22, Text(top.City));
  }
  p.setFont(PixelFont(kFace, 15));
  for (int i = kFirstPresidentText; i < static_cast<int>(kProfileTexts.size()); ++i) {
    const QRect row = RowRect(i);
    RowGround(p, row, i);
    if (!art_.info[i].isNull()) p.drawImage(row.left() + 4, row.top() + 2, art_.info[i]);
    const QString text = Text(info.*kProfileTexts[i].Text);
    // Addresses look like links; contacts like the other values.
    const bool link = PresidentRowClick(i) == ProfileClick::Open;
    QFont font = PixelFont(kFace, 15);
    // An empty address row is not underlined, matching ClickableAt, which refuses empty texts.
    font.setUnderline(link && !text.isEmpty());
    p.setFont(font);
    p.setPen(link ? QColor(0, 80, 200) : kValueInk);
    RowText(p, row, row.left() + 32, row.width() - 38, text);
  }
  if (!note_.isEmpty()) {
    p.setFont(PixelFont(kFace, 15, true));
    p.setPen(QColor(0, 120, 0));
    // The note is drawn with drawText, not RowText, so it is added to texts_ here; it is
    // word-wrapped under the photo frame.
    texts_ << note_;
    p.drawText(QRect(8, 40 + kPhotoFrameHeight + 8, kPhotoFrameWidth + 16, 48),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, note_);
  }
}

// The first row containing pos decides. A row whose click kind is None, or whose text is empty,
// gives -1, so the hand cursor and the click always agree.
int PresidentPage::ClickableAt(QPoint pos) const {
  for (int i = kFirstPresidentText; i < static_cast<int>(kProfileTexts.size()); ++i) {
    if (!RowRect(i).contains(pos)) continue;
    if (PresidentRowClick(i) == ProfileClick::None) return -1;
    return (account_.PresidentInfo.*kProfileTexts[i].Text).empty() ? -1 : i;
  }
  return -1;
}

void PresidentPage::mouseMoveEvent(QMouseEvent* event) {
  setCursor(ClickableAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                          : Qt::ArrowCursor);
}

void PresidentPage::mousePressEvent(QMouseEvent* event) {
  const int i = ClickableAt(event->position().toPoint());
  // Only a left click on a clickable row acts.
  if (i < 0 || event->button() != Qt::LeftButton) return;
  const std::string& text = account_.PresidentInfo.*kProfileTexts[i].Text;
  if (PresidentRowClick(i) == ProfileClick::Copy) {
    QApplication::clipboard()->setText(Text(text));
    note_ = Word(rows::kCopiedToClipboard);
    // Starting the timer while it runs restarts it, so the note stays three seconds after the
    // latest copy.
    noteTimer_.start();
    Redraw();
    return;
  }
  const std::optional<std::string> address = WebAddress(text);
  // Nothing happens when the text yields no web address or the context has no OpenUrl set;
  // tolerant parsing accepts loosely written addresses.
  if (address && context_.OpenUrl) context_.OpenUrl(QUrl(Text(*address), QUrl::TolerantMode));
}

}  // namespace tarnel
