/*
 * Builds the title screen in two layers. DrawTitle paints the two frames, the logos and three
 * centred texts once into still_, then draws the first frame. Each DrawFrame copies still_ into
 * frame_ and paints the title letters and the four runner pictures over it for the current tick.
 * Layout computes where the texts and logos fall from the same fonts and edges DrawTitle uses, so
 * the two must change together. TitleTick only advances the count and redraws, and it relies on
 * DrawTitle having stored the title first.
 */
#include "ui/painting/title_screen.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "ui/pictures/picture_image.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/painting/title_model.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

void GradientFrame(QPainter& p, QRect r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 215, 90));
  g.setColorAt(0.5, QColor(150, 60, 0));
  g.setColorAt(1, QColor(255, 200, 60));
  p.setPen(QPen(QBrush(g), 6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 10, 10);
}

constexpr char kCreditLine[] = "Tarnel team";
// The three lines are centred between these edges, each with its top at its own height.
constexpr int kTextLeft = 230, kTextRight = 530;
constexpr int kCreditTop = 240, kDateTop = 265, kVersionTop = 315;

QString DateText(int languageIndex) {
  const std::string_view date = ReleaseDate(languageIndex);
  return QString::fromUtf8(date.data(), static_cast<int>(date.size()));
}

}  // namespace

TitleScreen::TitleScreen(const ResourceLocator& locator, int width, int height)
    : still_(width, height, QImage::Format_RGB32), frame_(width, height, QImage::Format_RGB32) {
  logo_ = LoadPngImage(locator, "Logo");
  const QImage strip = LoadPngImage(locator, "TitleList");
  if (!strip.isNull()) {
    const int side = strip.height();
    // The strip holds four square pictures side by side, each as wide as the strip is high.
    // Without the strip every runner stays null and DrawFrame skips it.
    for (int i = 0; i < 4; ++i) runners_[i] = strip.copy(i * side, 0, side, side);
  }
}

TitleLayout TitleScreen::Layout(int languageIndex) const {
  constexpr int kLogoTop = 270, kClear = 4;
  // Inside the inner frame's pen, the same distance from its two sides.
  constexpr int kFrameInside = 8;
  TitleLayout layout;
  const QSize logo = logo_.isNull() ? QSize(56, 56) : logo_.size();
  layout.Logos = {QRect(QPoint(kTextLeft + kFrameInside, kLogoTop), logo),
                  QRect(QPoint(kTextRight - kFrameInside - logo.width(), kLogoTop), logo)};
  // What a line's letters cover, drawn centred with its top at y.
  auto line = [&](const QString& text, int pixels, int y) {
    const QFont font = WholeTextFont(PixelFont("Comic Sans MS", pixels), text);
    const QFontMetrics metrics(font);
    const int left = kTextLeft + (kTextRight - kTextLeft - metrics.horizontalAdvance(text)) / 2;
    return metrics.tightBoundingRect(text).translated(left, y + metrics.ascent());
  };
  layout.Credit = line(QString::fromLatin1(kCreditLine), 24, kCreditTop);
  layout.Version = line(QString::fromLatin1(kVersionText), 24, kVersionTop);
  const QString date = DateText(languageIndex);
  // This is the gap between the logos less kClear on each side. With 56-pixel logos the left one
  // spans 238..293 and the right one starts at 466, so room is 466 - 293 - 1 - 8 = 164.
  const int room = layout.Logos[1].left() - layout.Logos[0].right() - 1 - 2 * kClear;
  // The date shrinks one pixel at a time from 24 until its letters fit the room; at 12 the loop
  // stops without checking, so 12 is used even if still too wide.
  for (layout.DatePixels = 24; layout.DatePixels > 12; --layout.DatePixels)
    if (line(date, layout.DatePixels, kDateTop).width() <= room) break;
  layout.Date = line(date, layout.DatePixels, kDateTop);
  return layout;
}

void TitleScreen::DrawTitle(int languageIndex) {
  // The title is kept for DrawFrame, which lays out its letters again on every tick.
  title_ = std::string(ProductTitle(languageIndex));
  const TitleLayout layout = Layout(languageIndex);
  still_.fill(Qt::black);
  QPainter p(&still_);
  p.setRenderHint(QPainter::Antialiasing);
  GradientFrame(p, QRect(QPoint(130, 50), QPoint(630, 450)));
  GradientFrame(p, QRect(QPoint(230, 150), QPoint(530, 350)));
  if (!logo_.isNull())
    for (const QRect& at : layout.Logos)
      p.drawImage(at.topLeft(), logo_);
  p.setFont(PixelFont("Comic Sans MS", 24));
  p.setPen(QColor(255, 0, 0));
  TextCentered(p, QString::fromLatin1(kCreditLine), kTextLeft, kTextRight, kCreditTop);
  p.setPen(QColor(0, 0, 255));
  // The date uses the size Layout chose, so what is drawn matches the rectangles Layout reports.
  p.setFont(PixelFont("Comic Sans MS", layout.DatePixels));
  TextCentered(p, DateText(languageIndex), kTextLeft, kTextRight, kDateTop);
  p.setPen(QColor(0, 100, 100));
  p.setFont(PixelFont("Comic Sans MS", 24));
  TextCentered(p, QString::fromLatin1(kVersionText), kTextLeft, kTextRight, kVersionTop);
  // Painting on still_ is finished here, before DrawFrame copies it.
  p.end();
  DrawFrame();
}

void TitleScreen::TitleTick() {
  ++ticks_;
  DrawFrame();
}

void TitleScreen::DrawFrame() {
  // Each frame starts from a fresh copy of the static picture, so no letters or runners from the
  // previous tick remain.
  frame_ = still_.copy();
  QPainter p(&frame_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(PixelFont("Arial", 44, true));
  std::vector<TitleLetter> letters = LayOutTitleLetters(title_);
  int widest = 0;
  for (const TitleLetter& l : letters)
    widest = std::max(widest, p.fontMetrics().horizontalAdvance(QString::fromUtf8(l.Utf8)));
  // If any letter is wider than 34 pixels in this font, the wide layout is used instead and given
  // the widest advance.
  if (widest > 34) letters = LayOutWideTitleLetters(title_, widest);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // A letter's colour depends on its position and the tick count, so the colours move along the
    // title as ticks_ grows.
    p.setPen(QColor::fromRgb(TitleLetterColour(static_cast<int>(i), ticks_)));
    p.drawText(letters[i].X, 175 + p.fontMetrics().ascent(), QString::fromUtf8(letters[i].Utf8));
  }
  const auto places = TitleRunners(ticks_);
  for (int i = 0; i < 4; ++i)
    if (!runners_[i].isNull())
      p.drawImage(places[i].X - runners_[i].width() / 2, places[i].Y - runners_[i].height() / 2,
                  runners_[i]);
}

}  // namespace tarnel
