/*
 * Draws the clock-panel statistics widget. Refresh computes which figure belongs to the minute,
 * asks the Reader for its data and turns that into an IndicatorView. Draw paints the view into the
 * cached surface_ image and sets the tooltip hint; paintEvent only copies surface_ onto the
 * widget. minute_ starts at -1, so the first ShowMinute always draws, and SetLanguage redraws only
 * after some figure has been shown.
 */
#include "online/windows/stat_indicator.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/cp1251.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr int kDigitWidth = 16;
constexpr int kDigitHeight = 26;

constexpr int kIconSize = 16;

// The platform pictures and the account picture, drawn at 48 pixels.
const char* IconName(IndicatorIcon icon) {
  // Every case returns a name, except Account and any value outside the enum; both fall through to
  // the account picture.
  switch (icon) {
    case IndicatorIcon::Windows:
      return "Windows";
    case IndicatorIcon::Android:
      return "Android";
    case IndicatorIcon::Account:
      break;
  }
  return "Account48";
}

}  // namespace

TStatIndicator::TStatIndicator(ResourceLocator locator, int languageIndex, Reader read,
                               QWidget* parent)
    : QWidget(parent),
      locator_(std::move(locator)),
      language_(languageIndex),
      read_(std::move(read)) {
  QImage panel = LoadPngImage(locator_, "GClockBG");
  // The widget takes the panel picture's size; if that picture is missing it uses a 115 x 64
  // fallback.
  setFixedSize(panel.isNull() ? QSize(115, 64) : panel.size());
  setCursor(Qt::PointingHandCursor);
}

void TStatIndicator::ShowMinute(int minute) {
  // The comparison is against the minute last drawn, not against its figure. A different minute
  // that gives the same figure is still read and drawn again.
  if (minute == minute_) return;
  Refresh(minute);
}

void TStatIndicator::Refresh(int minute) {
  minute_ = minute;
  const int figure = IndicatorFigure(minute);
  // Without a Reader, the figure is shown from empty IndicatorReads.
  view_ = ShowIndicatorFigure(figure, read_ ? read_(figure) : IndicatorReads{});
  Draw();
}

void TStatIndicator::SetLanguage(int languageIndex) {
  language_ = languageIndex;
  // Before the first Refresh, view_ holds nothing to show, so only language_ is stored.
  if (minute_ >= 0) Draw();
}

void TStatIndicator::Draw() {
  QString hint = QWord(view_.HintRow, language_);
  hint += view_.HintTailIsEmptyBoard ? QWord(rows::kBoardEmpty, language_)
                                     : QString::fromStdString(Cp1251ToUtf8(view_.HintTail));
  setToolTip(hint);

  // A new surface is made on every draw, so it always matches the widget's current size.
  surface_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  surface_.fill(Qt::transparent);
  QPainter p(&surface_);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawImage(0, 0, LoadPngImage(locator_, "GClockBG"));
  const QImage icon = LoadPngImage(locator_, IconName(view_.Icon));
  if (!icon.isNull())
    p.drawImage(8, 8,
                icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The number stands centred in the panel's lower part, the multiplier letter beside it.
  const int count = static_cast<int>(view_.Number.size());
  const int letterWidth = view_.Letter ? 14 : 0;
  // The digits and the letter are centred together. With the 115-pixel fallback, three digits and
  // a letter give x = (115 - 48 - 14) / 2 = 26, and y = 64 - 26 - 10 = 28.
  int x = (width() - count * kDigitWidth - letterWidth) / 2;
  const int y = height() - kDigitHeight - 10;
  for (char c : view_.Number) {
    // A minus sign in the number is drawn with the digit set's "M" picture; every other character
    // uses the picture named after itself.
    const std::string part = c == '-' ? "M" : std::string(1, c);
    p.drawImage(x, y, LoadPngImage(locator_, view_.DigitSet + part));
    x += kDigitWidth;
  }
  p.setPen(QColor(230, 230, 230));
  if (view_.Letter) {
    p.setFont(PixelFont("Arial", 16, true));
    p.drawText(QRect(x + 1, y, letterWidth, kDigitHeight), Qt::AlignLeft | Qt::AlignBottom,
               QString(QChar(view_.Letter)));
  }
  // The best desktop player's country, in the corner the small texts leave free.
  if (!view_.Flag.empty())
    p.drawImage(width() - 8 - kFlagWidth, 8, CountryFlag(locator_, view_.Flag));
  if (!view_.Small.empty()) {
    p.setFont(PixelFont("Arial", 11, true));
    p.drawText(QRect(0, 6, width() - 8, 14), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(view_.Small));
  }
  p.end();
  // Draw paints off-screen only; update() schedules the paintEvent that puts the new surface on
  // screen.
  update();
}

void TStatIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void TStatIndicator::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked();
}

}  // namespace tarnel
