#include "online/windows/t_form_server_read.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "core/cp1251.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr int kButtonStripHeight = 50;
constexpr int kFaceSize = 16;
const QColor kInk(60, 30, 10);
const QColor kOwnInk(0, 0, 160);

QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// The parchment: a sheet between two rolls.
void DrawScroll(QPainter& p) {
  const int w = TFormServerRead::kPictureWidth, h = TFormServerRead::kPictureHeight;
  p.fillRect(0, 0, w, h, QColor(70, 45, 25));
  QLinearGradient sheet(0, 0, w, 0);
  sheet.setColorAt(0, QColor(226, 204, 160));
  sheet.setColorAt(0.5, QColor(250, 238, 206));
  sheet.setColorAt(1, QColor(226, 204, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(sheet);
  p.drawRect(40, 18, w - 80, h - 36);
  for (int top : {4, h - 32}) {
    QLinearGradient roll(0, top, 0, top + 28);
    roll.setColorAt(0, QColor(170, 130, 80));
    roll.setColorAt(0.45, QColor(245, 225, 180));
    roll.setColorAt(1, QColor(140, 100, 55));
    p.setBrush(roll);
    p.setPen(QPen(QColor(110, 75, 40), 1.5));
    p.drawRoundedRect(QRectF(28, top, w - 56, 28), 12, 12);
  }
}

// A club button's picture: the two editions' pictures and the account's.
QImage ClubPicture(const ResourceLocator& locator, BoardClub club) {
  static const char* const kNames[] = {"Windows", "Android", "AccUser48"};
  return LoadPngImage(locator, kNames[static_cast<int>(club) - 1]);
}

// A picture the resources lack is a plain box in its place.
void DrawImageOrBox(QPainter& p, const QRect& place, const QImage& image) {
  if (image.isNull()) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(place.adjusted(0, 0, -1, -1));
    return;
  }
  p.drawImage(place, image);
}

void DrawRefresh(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 120, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF ring = QRectF(r).adjusted(6, 6, -6, -6);
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 120, 40));
  const QPointF c = ring.center();
  const double rx = ring.width() / 2;
  QPainterPath heads;
  heads.moveTo(c.x() - rx - 5, c.y() - 1);
  heads.lineTo(c.x() - rx + 5, c.y() - 1);
  heads.lineTo(c.x() - rx, c.y() + 6);
  heads.closeSubpath();
  heads.moveTo(c.x() + rx - 5, c.y() + 1);
  heads.lineTo(c.x() + rx + 5, c.y() + 1);
  heads.lineTo(c.x() + rx, c.y() - 6);
  heads.closeSubpath();
  p.drawPath(heads);
}

}  // namespace

QRect TFormServerRead::ClubButtonRect(BoardClub club) {
  return QRect(105, 300 + 50 * (static_cast<int>(club) - 1), 48, 48);
}

QRect TFormServerRead::RefreshRect() {
  return QRect(552, 40, 36, 36);
}

TFormServerRead::TFormServerRead(BoardClient& boards, ServerReadPlayer player, BoardClub& club,
                                 ServerReadContext context, QWidget* parent)
    : QDialog(parent),
      boards_(boards),
      player_(std::move(player)),
      club_(club),
      context_(std::move(context)) {
  const int language = context_.LanguageIndex;
  setWindowTitle(QWord(rows::kWorldTopTen, language));
  setModal(true);
  setFixedSize(kPictureWidth, kPictureHeight + kButtonStripHeight);
  view_ = new QLabel(this);
  view_->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  passportButton_ = new QPushButton(QWord(rows::kPassport, language), this);
  passportButton_->setGeometry(170, kPictureHeight + 10, 140, 30);
  connect(passportButton_, &QPushButton::clicked, this, &TFormServerRead::PassportClick);
  closeButton_ = new QPushButton(QWord(rows::kClose, language), this);
  closeButton_->setGeometry(330, kPictureHeight + 10, 140, 30);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshSeconds * 1000);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] {
    refreshShown_ = true;
    DrawPicture();
  });
  ReadView();
}

void TFormServerRead::ClubClick(BoardClub club) {
  if (club == club_) return;
  if (context_.PlayCue) context_.PlayCue("WOpenFo");
  club_ = club;
  ReadView();
}

void TFormServerRead::RefreshClick() {
  if (!refreshShown_) return;
  refreshShown_ = false;
  refreshTimer_.start();
  ReadView();
}

void TFormServerRead::PassportClick() {
  if (context_.EditPassport) context_.EditPassport(this);
  ReadView();
}

void TFormServerRead::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  for (BoardClub club : {BoardClub::Desktop, BoardClub::Android, BoardClub::Account})
    if (ClubButtonRect(club).contains(at)) return ClubClick(club);
  if (RefreshRect().contains(at)) return RefreshClick();
  QDialog::mousePressEvent(event);
}

void TFormServerRead::ReadView() {
  const int board = BoardOfClub(club_);
  BoardList list;
  topRead_ = boards_.ReadBoard(board, list);
  topLines_ = topRead_ ? TopListLines(list, club_) : std::vector<TopListLine>{};
  size_ = boards_.BoardSize(board);
  const bool account = club_ == BoardClub::Account;
  const Passport none;
  const Passport& passport = player_.PassportNow ? *player_.PassportNow : none;
  ownRead_ = boards_.ReadAround(board, account ? player_.AccountNick : passport.Nick,
                                account ? player_.AccountCity : passport.City, list);
  ownLines_ = ownRead_ ? OwnEntryLines(list) : std::vector<OwnEntryLine>{};
  DrawPicture();
}

void TFormServerRead::DrawPicture() {
  const int language = context_.LanguageIndex;
  picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawScroll(p);

  p.setFont(PixelFont("Comic Sans MS", 15));
  p.setPen(kInk);
  const QString noConnect = QWord(rows::kNoConnect, language);
  if (!topRead_) TextCentered(p, noConnect, 0, kPictureWidth, kTopNoConnectY);
  for (const TopListLine& line : topLines_) {
    p.drawText(kTopPlaceX, line.Y + p.fontMetrics().ascent(), Text(line.Place));
    if (!line.Country.empty())
      p.drawImage(kTopFlagX, line.Y + 3, CountryFlag(context_.Locator, line.Country));
    DrawImageOrBox(p, QRect(kTopFaceX, line.Y + 1, kFaceSize, kFaceSize),
                   LoadPngImage(context_.Locator, line.Woman ? "AccFaceW" : "AccFaceM"));
    p.drawText(kTopNickX, line.Y + p.fontMetrics().ascent(), Text(line.Nick));
    p.drawText(kTopWhereX, line.Y + p.fontMetrics().ascent(), Text(line.Where));
    TextRight(p, Text(line.Score), kTopScoreRight, line.Y);
  }
  if (size_ >= 0)
    TextCentered(p, QWord(rows::kNumberOfGames, language) + ": " + QString::number(size_), 0,
                 kPictureWidth, kBoardSizeY);

  p.setPen(kOwnInk);
  if (!ownRead_) TextCentered(p, noConnect, 0, kPictureWidth, kOwnNoConnectY);
  for (const OwnEntryLine& line : ownLines_) {
    p.drawText(kOwnPlaceX, line.Y + p.fontMetrics().ascent(), Text(line.Place));
    p.drawText(kOwnNickX, line.Y + p.fontMetrics().ascent(), Text(line.Nick));
    TextRight(p, Text(line.Score), kOwnScoreRight, line.Y);
  }

  for (BoardClub club : {BoardClub::Desktop, BoardClub::Android, BoardClub::Account}) {
    const QRect r = ClubButtonRect(club);
    DrawImageOrBox(p, r, ClubPicture(context_.Locator, club));
    if (club == club_) {
      p.setPen(QPen(Qt::red, 3));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(r).adjusted(-4, -4, 4, 4), 8, 8);
    }
  }
  if (refreshShown_) DrawRefresh(p, RefreshRect());
  p.end();
  view_->setPixmap(QPixmap::fromImage(picture_));
}

}  // namespace tarnel
