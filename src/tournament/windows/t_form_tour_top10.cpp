/*
 * Shows the tournament's top ten as a picture drawn into a QImage and set on a label, above an OK
 * button, with a radio group that picks the order. The order lives in the caller's variable,
 * reached by reference: OrderClick writes the new choice there and reads the list again, so the
 * choice outlasts the dialog. ReadList asks the client for the list and for the member's place in
 * that order, then DrawPicture redraws everything. A list that could not be read leaves no lines,
 * and the picture then says "No Connect".
 */
#include "tournament/windows/t_form_tour_top10.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include "core/cp1251.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The decorated look's picture is 560 x 440.
constexpr int kWidth = 560;
constexpr int kPurpleHeight = 440;
constexpr int kPurpleTop = 74;
constexpr QPoint kIconPlace(496, 12);
constexpr int kFaceSize = 16;
// The own place's line under the list, and its medal beside it.
constexpr int kPlaceY = 256;
constexpr int kMedalLeft = 400, kMedalTop = 216, kMedalWidth = 40, kMedalHeight = 52;

QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// Picks the member's own figure for the chosen order, which ReadPlace ranks; Score is also the
// fall-through.
long long OwnValue(const tournament::TQelClient& member, tournament::TourOrder order) {
  switch (order) {
    case tournament::TourOrder::Rating:
      return member.Rating;
    case tournament::TourOrder::Games:
      return member.Kon;
    case tournament::TourOrder::Score:
      break;
  }
  return member.Score;
}

}  // namespace

// client_ and order_ are references the caller must keep alive; member_ is a copy.
TFormTourTop10::TFormTourTop10(tournament::TourClient& client, const tournament::TQelClient& member,
                               tournament::TourOrder& order, Settings& settings,
                               const ResourceLocator& locator, QWidget* parent)
    : QDialog(parent),
      client_(client),
      member_(member),
      order_(order),
      locator_(locator),
      look_(settings, locator, {"GFormTour", "OnlineTopTen", "GIcon48Tour", rows::kTop10}) {
  language_ = settings.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kTop10, language_));
  setModal(true);
  int top = kPurpleTop;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    top = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(kWidth - 10),
                            palette().button().color()) +
          8;
  }
  // The order: the radio group across the top.
  auto* group = new QButtonGroup(this);
  // A radio's id i is cast to TourOrder and orders_ is indexed by an order's int value, so this
  // list must follow the enum's order.
  const int orderRows[3] = {rows::kOrderScore, rows::kOrderRating, rows::kOrderGames};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QWord(orderRows[i], language_), this);
    radio->setFont(PixelFont("Comic Sans MS", 14, true));
    radio->setStyleSheet(QString("color: %1; background: transparent")
                             .arg((purple ? kPurpleDialogText : QColor(0, 0, 0)).name()));
    // The radios start 160 apart at x 50, 210 and 370.
    radio->setGeometry(50 + i * 160, top, 150, 24);
    group->addButton(radio, i);
    orders_[i] = radio;
  }
  // The caller's current order is checked at opening.
  orders_[static_cast<int>(order_)]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this,
          [this](int id) { OrderClick(static_cast<tournament::TourOrder>(id)); });
  top += 28;
  view_ = new QLabel(this);
  // The 540-wide picture is centred: (560 - 540) / 2 = 10.
  view_->setGeometry((kWidth - kPictureWidth) / 2, top, kPictureWidth, kPictureHeight);
  top += kPictureHeight + 6;
  ok_ = look_.MakeOkButton(*this, language_);
  ok_->setGeometry(kWidth / 2 - 80, top, 160, 32);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // In the purple look the height is at least 440; otherwise it is the OK button's bottom plus 12.
  setFixedSize(kWidth, purple ? std::max(kPurpleHeight, top + 32 + 8) : top + 32 + 12);
  look_.AnimateIcon(*this, timer48_, kIconPlace);
  ReadList();
}

void TFormTourTop10::OrderClick(tournament::TourOrder order) {
  order_ = order;
  // Checking the radio again keeps it in step when OrderClick is called directly rather than from
  // a click.
  orders_[static_cast<int>(order)]->setChecked(true);
  ReadList();
}

void TFormTourTop10::ReadList() {
  BoardList list;
  // When the read fails, read_ is false and lines_ is emptied, so nothing of an older list is
  // drawn.
  read_ = client_.ReadTopTen(order_, list);
  // Nick, city and country code as the desktop board shows them, values right at x 530.
  lines_ = read_ ? TopListLines(list, BoardClub::Desktop) : std::vector<TopListLine>{};
  // The place is read even when the list failed, so it can still show.
  place_ = client_.ReadPlace(order_, OwnValue(member_, order_));
  DrawPicture();
}

void TFormTourTop10::DrawPicture() {
  const bool purple = look_.Purple();
  // The image is rebuilt on each draw; in the purple look it is transparent so the dialog's
  // picture shows through.
  picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(purple ? QColor(0, 0, 0, 0) : QColor(250, 244, 226));
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!purple) {
    p.setPen(QPen(QColor(160, 120, 70), 2));
    p.drawRoundedRect(QRectF(1, 1, kPictureWidth - 2, kPictureHeight - 2), 10, 10);
  }
  const QColor ink = purple ? QColor(255, 255, 0) : QColor(60, 30, 10);
  p.setFont(PixelFont("Comic Sans MS", 15));
  p.setPen(ink);
  // The board's lines start at y 50 for position 0; here the list starts near the top.
  const int shift = -40;
  if (!read_) TextCentered(p, QWord(rows::kNoConnect, language_), 0, kPictureWidth, 120);
  for (const TopListLine& line : lines_) {
    // A board line at Y 50 is drawn at y 10 here; the x positions are likewise moved 40 to the
    // left.
    const int y = line.Y + shift;
    // y is the line's top, so adding the ascent gives the text's baseline.
    p.drawText(kTopPlaceX - 40, y + p.fontMetrics().ascent(), Text(line.Place));
    if (!line.Country.empty())
      p.drawImage(kTopFlagX - 40, y + 3, CountryFlag(locator_, line.Country));
    const QImage face = LoadPngImage(locator_, line.Woman ? "AccFaceW" : "AccFaceM");
    // A face picture that fails to load is skipped rather than drawn empty.
    if (!face.isNull()) p.drawImage(QRect(kTopFaceX - 40, y + 1, kFaceSize, kFaceSize), face);
    p.drawText(kTopNickX - 40, y + p.fontMetrics().ascent(), Text(line.Nick));
    p.drawText(kTopWhereX - 40, y + p.fontMetrics().ascent(), Text(line.Where));
    // The score is right-aligned at kTopScoreRight, the one column not moved left by 40.
    TextRight(p, Text(line.Score), kTopScoreRight, y);
  }
  // The member's own place in the chosen order.
  p.setPen(purple ? QColor(255, 255, 255) : QColor(0, 0, 160));
  p.setFont(PixelFont("Comic Sans MS", 16, true));
  const QString place = place_ > 0 ? QString::number(place_) : QWord(rows::kNoConnect, language_);
  p.drawText(60, kPlaceY, QWord(rows::kYourPlace, language_) + QStringLiteral(": ") + place);
  // The medal appears only for places 1 to 10.
  if (place_ >= 1 && place_ <= 10) {
    const QRect medal(kMedalLeft, kMedalTop, kMedalWidth, kMedalHeight);
    p.drawImage(medal, LoadPngImage(locator_, "GMedal"));
    char name[16];
    // For place 3 the number picture is "GPlace03"; two digits fit well inside the 16-byte buffer.
    std::snprintf(name, sizeof name, "GPlace%02d", place_);
    // The number picture sits 4 pixels right of the medal, at x 444.
    p.drawImage(medal.translated(kMedalWidth + 4, 0), LoadPngImage(locator_, name));
  }
  // The painter must end before the finished image is turned into the label's pixmap.
  p.end();
  view_->setPixmap(QPixmap::fromImage(picture_));
}

void TFormTourTop10::paintEvent(QPaintEvent* event) {
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
