/*
 * Draws each element of the game table into a picture box. Each paint first restores the
 * background piece under the box, then draws cards, plates and text, and ends with Refresh. Card
 * faces and backs are built on first use into fixed arrays at the look's device ratio, and named
 * pictures go into a list keyed by name and size. SetLook empties all of these, so it has to be
 * called whenever the scale, background or device ratio changes. Small card pictures are drawn at
 * their own size inside a one-pixel black frame, other sizes as rounded cards without a frame.
 */
#include "ui/painting/table_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

bool SmallWindow(const TableLook& look) { return look.WindowMode == kSmallWindowMode; }

void CopyUnder(PictureBox& box, const QImage& background) { box.CopyBackground(background); }


// The black frame of a small card whose picture (w x h) lies at (x + 1, y + 1): four lines that
// leave the corners open, so the card looks rounded.
// Filled as whole pixels, so a surface of device pixels gets the lines where the pixels were.
void SmallFrame(QPainter& p, int x, int y, int w, int h) {
  p.setPen(Qt::black);
  // For a picture at (x+1, y+1) of width w, the top line covers x+2 to x+w-1. The corner columns
  // x, x+1, x+w and x+w+1 stay open on that row, and the sides leave the matching rows open.
  p.fillRect(QRect(x + 2, y, w - 2, 1), Qt::black);
  p.fillRect(QRect(x + 2, y + h + 1, w - 2, 1), Qt::black);
  p.fillRect(QRect(x, y + 2, 1, h - 2), Qt::black);
  p.fillRect(QRect(x + w + 1, y + 2, 1, h - 2), Qt::black);
}

}  // namespace

ScoreNumberFonts ScorePanelNumberFonts(const WindowScale& scale, const std::string& decor) {
  ScoreNumberFonts fonts;
  fonts.Middle = PixelFont(decor, scale.Scale(20));
  // The bottom number is sized in points: 96 pixels an inch, 72 points.
  fonts.Bottom = PixelFont(decor, RoundHalfToEven(scale.Scale(14) * 96.0 / 72.0));
  // The middle number's top is Scale(54), so its baseline is that plus its ascent. The bottom
  // number's top is set so its ascent ends on the same baseline. When Scale(14) is 14, the bottom
  // size is round(14 × 96 / 72) = round(18.67) = 19.
  const int baseline = scale.Scale(54) + QFontMetrics(fonts.Middle).ascent();
  fonts.BottomTop = baseline - QFontMetrics(fonts.Bottom).ascent();
  return fonts;
}

QFont StockCounterFont(const WindowScale& scale) {
  return PixelFont("Comic Sans MS", scale.Scale(20), true);
}

TablePainter::TablePainter(const ResourceLocator& locator, const PictureLoader& pictures)
    : locator_(locator), pictures_(pictures) {}

void TablePainter::SetLook(const TableLook& look, const QImage& background) {
  look_ = look;
  background_ = background;
  // Emptying the caches makes the next LargeCard, LargeBack, Own or Stretched build its picture
  // again at the new size and ratio. The -1 makes LargeBack reset its pair on first use.
  for (QImage& card : largeCards_) card = QImage();
  for (QImage& back : largeBacks_) back = QImage();
  cachedBack_ = -1;
  pictureCache_.clear();
}

int TablePainter::NarrowShiftPixels() const {
  // The shift is found in base pixels from the window mode and the full picture width, then
  // scaled.
  return look_.Scale.Scale(NarrowShift(look_.WindowMode, pictures_.FullWidth()));
}

QImage TablePainter::Rounded(const Picture& source, int width, int height) const {
  // On a high-density screen the card is drawn from its source at the device's resolution.
  const qreal ratio = look_.DeviceRatio;
  // The image holds ratio times the pixels but reports width x height in window pixels. For
  // example, 80 x 120 at ratio 2 is 160 x 240 device pixels.
  QImage card((QSizeF(width, height) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  card.setDevicePixelRatio(ratio);
  card.fill(Qt::transparent);
  // An empty source gives a fully transparent card of the requested size.
  if (source.Empty()) return card;
  QPainter p(&card);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The corner radius is half the scaled 8, so 4 when Scale(8) is 8.
  const double corner = look_.Scale.Scale(8) / 2.0;
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, width, height), corner, corner);
  p.setClipPath(clip);
  const QImage image = PictureImage(source);
  // Only an exact-size picture at ratio 1 is copied pixel for pixel; every other case is scaled
  // smoothly into the rectangle.
  if (image.width() == width && image.height() == height && ratio == 1) p.drawImage(0, 0, image);
  else p.drawImage(QRect(0, 0, width, height), image);
  return card;
}

QImage TablePainter::AtDeviceRatio(const QImage& picture) const {
  const qreal ratio = look_.DeviceRatio;
  // The format is converted even when no scaling is needed, so callers always get the surfaces'
  // format.
  if (ratio == 1 || picture.isNull())
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // For example, a 69 x 94 picture at ratio 2 becomes 138 x 188 device pixels and still covers 69
  // x 94 window pixels.
  QImage scaled = picture
                      .scaled((QSizeF(picture.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

// Cards are kept in the surfaces' own pixel format, so a repaint only copies them.
const QImage& TablePainter::LargeCard(int cardIndex) {
  // cardIndex must lie in 0 to 35. The returned reference refers to the array slot, so SetLook's
  // reset replaces what it shows.
  QImage& cached = largeCards_[cardIndex];
  if (cached.isNull()) {
    const CardSize size = pictures_.Size();
    // Small pictures keep their own size and get their frame from DrawCard; other size classes are
    // clipped into rounded cards of the card size.
    if (size.CardSizeClass == kSmallPictures)
      cached = AtDeviceRatio(PictureImage(pictures_.Face(cardIndex)));
    else
      cached = Rounded(pictures_.Face(cardIndex), size.CardWidth, size.CardHeight);
  }
  return cached;
}

const QImage& TablePainter::CardPicture(CardCode code) {
  static const QImage kNone;
  const int n = NumberOfCard(code);
  // NumberOfCard counts from 1; any result below 1 returns an empty image that lives for the whole
  // run.
  return n >= 1 ? LargeCard(n - 1) : kNone;
}

const QImage& TablePainter::LargeBack(bool sideways) {
  // When the current back changes, both cached orientations are dropped before either is used.
  if (cachedBack_ != pictures_.CurrentBack()) {
    largeBacks_ = {};
    cachedBack_ = pictures_.CurrentBack();
  }
  // Slot 1 holds the sideways back, built with width and height swapped.
  QImage& cached = largeBacks_[sideways ? 1 : 0];
  if (cached.isNull()) {
    const CardSize size = pictures_.Size();
    if (size.CardSizeClass == kSmallPictures)
      cached = AtDeviceRatio(PictureImage(pictures_.Back(sideways)));
    else
      cached = sideways ? Rounded(pictures_.Back(true), size.CardHeight, size.CardWidth)
                        : Rounded(pictures_.Back(false), size.CardWidth, size.CardHeight);
  }
  return cached;
}

void TablePainter::DrawCard(QImage& surface, int x, int y, CardCode code) {
  // An empty place draws nothing, not even a frame.
  if (code == EmptyCard) return;
  const bool small = pictures_.Size().CardSizeClass == kSmallPictures;
  // A code of rank 'N' and suit 'o' draws only a frame and no face.
  const bool frame = code.Rank == 'N' && code.Suit == 'o';
  QPainter p(&surface);
  if (small) {
    SmallFrame(p, x, y, kSmallFaceWidth, kSmallFaceHeight);
    if (frame) {
      // Fills single pixels at the corners of a 69 x 94 picture placed at (x+1, y+1), in place of
      // a face.
      for (QPoint corner : {QPoint(x + 1, y + 1), QPoint(x + 69, y + 1), QPoint(x + 1, y + 94),
                            QPoint(x + 69, y + 94)})
        p.fillRect(QRect(corner, QSize(1, 1)), Qt::black);
      return;
    }
    const int n = NumberOfCard(code);
    // The face goes one pixel in, inside its frame.
    if (n >= 1) p.drawImage(x + 1, y + 1, LargeCard(n - 1));
    return;
  }
  const int n = NumberOfCard(code);
  // Cards that are not small have no frame and are drawn at the given corner.
  if (n >= 1) p.drawImage(x, y, LargeCard(n - 1));
}

void TablePainter::DrawBack(QImage& surface, int x, int y) {
  QPainter p(&surface);
  if (pictures_.Size().CardSizeClass == kSmallPictures) {
    SmallFrame(p, x, y, kSmallFaceWidth, kSmallFaceHeight);
    p.drawImage(x + 1, y + 1, LargeBack(false));
    return;
  }
  p.drawImage(x, y, LargeBack(false));
}

void TablePainter::DrawBackSideways(QImage& surface, int x, int y) {
  QPainter p(&surface);
  if (pictures_.Size().CardSizeClass == kSmallPictures) {
    // Sideways, the frame takes the face height as its width and the face width as its height.
    SmallFrame(p, x, y, kSmallFaceHeight, kSmallFaceWidth);
    p.drawImage(x + 1, y + 1, LargeBack(true));
    return;
  }
  p.drawImage(x, y, LargeBack(true));
}

void TablePainter::PaintHand(PictureBox& box, TTableState& state, int seat, bool reveal) {
  CopyUnder(box, background_);
  // Sorting changes the state, which is why the state is taken by non-const reference.
  SortHand(state, seat);
  const int n = state.CardCount[seat];
  const std::vector<int> xs = HandPositions(box.width(), n, pictures_.Size().CardWidth);
  for (int i = 0; i < n; ++i) {
    // HandCard slots start at 1, so card i of the hand is slot i + 1.
    const CardCode card = state.HandCard[seat][i + 1];
    // Faces show for kSeatMe or when revealed; otherwise empty slots are skipped and the rest show
    // backs at the positions HandPositions spreads for all n cards.
    if (seat == kSeatMe || reveal) DrawCard(box.Surface(), xs[i], 0, card);
    else if (card != EmptyCard) DrawBack(box.Surface(), xs[i], 0);
  }
  box.Refresh();
}

QPoint TablePainter::TableCardPlace(int seat) const {
  const int shift = NarrowShiftPixels();
  // kSeatCo's card lies at the top of the middle box and every other seat's card 100 base pixels
  // lower, both moved right by the narrow shift.
  return seat == kSeatCo ? QPoint(shift, 0) : QPoint(shift, look_.Scale.Scale(100));
}

void TablePainter::PaintTableCard(PictureBox& box, const TTableState& state, int seat) {
  // Clearing first removes only that seat's previous card.
  ClearTable(box, seat);
  const QPoint at = TableCardPlace(seat);
  DrawCard(box.Surface(), at.x(), at.y(), state.TableCard[seat]);
  box.Refresh();
}

void TablePainter::ClearTable(PictureBox& box, int seat) {
  if (seat == 0) {
    CopyUnder(box, background_);
  } else {
    const QPoint at = TableCardPlace(seat);
    const CardSize size = pictures_.Size();
    QPainter p(&box.Surface());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The rectangle is two pixels wider and taller than the card, so a small card's frame is
    // cleared too. It is copied from the background at the box's window position.
    const QRect place(at.x(), at.y(), size.CardWidth + 2, size.CardHeight + 2);
    p.drawImage(place, background_, place.translated(box.pos()));
  }
  box.Refresh();
}

QFont TablePainter::MemoFont() const {
  return PixelFont(FontFamily(FontRole::Serif, look_.Fonts),
                   FontHeight(look_.Scale.Scale(14), FontRole::Serif, look_.Fonts));
}

void TablePainter::PaintMemo(PictureBox& box, const std::vector<MemoLine>& lines) {
  CopyUnder(box, background_);
  const WindowScale& s = look_.Scale;
  QPainter p(&box.Surface());
  p.setRenderHint(QPainter::TextAntialiasing);
  // The small window draws the frame at its own size; larger windows stretch the large frame to
  // the box.
  if (SmallWindow(look_)) p.drawImage(0, 0, Own("RamkaERSm"));
  else p.drawImage(0, 0, Stretched("RamkaERBg", box.width(), box.height()));
  p.setFont(MemoFont());
  static const QColor kColours[] = {{128, 0, 0}, {0, 0, 128}, {0, 128, 0}, {128, 128, 0}};
  // Adding the ascent turns each line's top into the baseline that drawText expects. The first
  // line's top is Scale(17).
  const int ascent = p.fontMetrics().ascent();
  // Lines past the fourth are ignored.
  for (std::size_t j = 0; j < lines.size() && j < 4; ++j) {
    // Out-of-range colour numbers are clamped, so 0 draws maroon and 7 olive.
    const int colour = std::clamp(lines[j].Colour, 1, 4);
    p.setPen(kColours[colour - 1]);
    // Line j (from 1) has its top at 14 j + 3.
    p.drawText(s.Scale(20), s.Scale(14 * static_cast<int>(j + 1) + 3) + ascent, lines[j].Text);
  }
  p.end();
  box.Refresh();
}

QImage TablePainter::Own(const std::string& name) {
  // Entries with width 0 hold unscaled pictures. A failed load is cached as a null image and not
  // tried again until SetLook.
  for (const Cached& c : pictureCache_)
    if (c.Name == name && c.Width == 0) return c.Image;
  const QImage image =
      LoadPngImage(locator_, name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pictureCache_.push_back({name, 0, 0, image});
  return image;
}

QImage TablePainter::Stretched(const std::string& name, int width, int height) {
  // Stretched entries are keyed by name and exact size, so each box size gets its own copy.
  for (const Cached& c : pictureCache_)
    if (c.Name == name && c.Width == width && c.Height == height) return c.Image;
  QImage source = Own(name);
  // A null source stays null instead of being scaled.
  QImage image = source.isNull() ? source
                                 : source.scaled(width, height, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pictureCache_.push_back({name, width, height, image});
  return image;
}

QRect TablePainter::TrumpCardRect() const {
  const CardSize size = pictures_.Size();
  return QRect(look_.Scale.Scale(12) + NarrowShiftPixels(), look_.Scale.Scale(70),
               size.CardWidth, size.CardHeight);
}

void TablePainter::PaintStock(PictureBox& box, int remaining, CardCode trumpCard,
                              char trumpSuit) {
  CopyUnder(box, background_);
  const WindowScale& s = look_.Scale;
  const bool small = SmallWindow(look_);
  // Maps the count to a number of sideways backs. 26 or more gives 6, 20 gives 4, 2 to 5 gives 1,
  // and 0 or 1 gives none.
  const int layers = remaining >= 26   ? 6
                     : remaining >= 21 ? 5
                     : remaining >= 16 ? 4
                     : remaining >= 11 ? 3
                     : remaining >= 6  ? 2
                     : remaining >= 2  ? 1
                                       : 0;
  // Each later layer lies 3 base pixels higher, so the pile grows upwards and the topmost back is
  // drawn last.
  static constexpr int kLayerTops[6] = {45, 42, 39, 36, 33, 30};
  for (int i = 0; i < layers; ++i) DrawBackSideways(box.Surface(), 0, s.Scale(kLayerTops[i]));
  QPainter p(&box.Surface());
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (remaining > 0) {
    // The counter plate appears only while cards remain. The small window uses fixed coordinates
    // and the picture's own size.
    if (small) p.drawImage(20, 1, Own("GKolodaSmall"));
    else p.drawImage(s.Scale(20), s.Scale(1), Stretched("GKolodaSmallB", s.Scale(58), s.Scale(25)));
    // DrawCard opens its own painter on the same surface, and a paint device allows only one
    // active painter at a time, so this one is ended and begun again afterwards.
    p.end();
    const QRect trump = TrumpCardRect();
    DrawCard(box.Surface(), trump.x(), trump.y(), trumpCard);
    p.begin(&box.Surface());
    // begin() resets the painter's settings, so the hints, font and pen are set again.
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(StockCounterFont(s));
    p.setPen(QColor(255, 0, 0));
    // In larger windows the count is centred vertically in the 25-pixel plate that starts 1 pixel
    // down; the small window uses a fixed top.
    const int y = small ? s.Scale(4) : s.Scale(1) + RoundHalfToEven((s.Scale(25) - TextHeight(p)) / 2.0);
    TextCentered(p, QString::number(remaining), s.Scale(20), s.Scale(79), y);
  } else {
    // Once the stock is empty, a larger plate shows the trump suit's symbol. A suit that SuitIndex
    // maps below 0 leaves the plate bare.
    const int suit = SuitIndex(trumpSuit);
    if (small) {
      p.drawImage(20, 54, Own("GKolodaLarge"));
      if (suit >= 0) p.drawImage(40, 74, PictureImage(pictures_.Pictures().SmallSuits[suit]));
    } else {
      const QRect plate(s.Scale(20), s.Scale(54), s.Scale(60), s.Scale(60));
      p.drawImage(plate.topLeft(), Stretched("GKolodaLargeB", plate.width(), plate.height()));
      if (suit >= 0) {
        const QImage symbol = PictureImage(pictures_.Pictures().LargeSuits[suit]);
        // The symbol is centred on the plate and moved one pixel right and one down.
        p.drawImage(plate.center().x() - symbol.width() / 2 + 1,
                    plate.center().y() - symbol.height() / 2 + 1, symbol);
      }
    }
  }
  p.end();
  box.Refresh();
}

void TablePainter::PaintScorePanel(PictureBox& box, int seat, bool marked, bool full, int bottom,
                                   int middle, int topRight, int top, bool finished) {
  const WindowScale& s = look_.Scale;
  const bool small = SmallWindow(look_);
  // The panel picture is fetched first because the full repaint and every erase copy pieces of it.
  const QImage panel = small ? Own("TabloSm") : Stretched("TabloBg", box.width(), box.height());
  QPainter p(&box.Surface());
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A full repaint lays down the background and the whole panel. Otherwise the earlier surface
  // content stays and only the fields below are renewed.
  if (full) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, background_, box.x(), box.y(), box.width(), box.height());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, panel);
  }
  // Erasing a field draws its piece of the panel back.
  auto erase = [&](int x, int y, int w, int h = 31) {
    const QRect field(s.Scale(x), s.Scale(y), s.Scale(w), s.Scale(h));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The field, given in base pixels, first gets the background back and then the same rectangle
    // of the panel blended over it, so it looks like untouched panel.
    p.drawImage(field, background_, field.translated(box.pos()));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(field, panel, field);
  };
  // The marker field is erased from one row above its piece: seat 1's hand starts there.
  erase(15, 49, 35, 32);
  if (marked) {
    if (small) {
      const QImage list = Own("HandList");
      const int image = seat == kSeatCo ? 1 : 0;
      // HandList is a strip of 20 x 30 pictures. kSeatCo takes the second one and sits one pixel
      // higher; other seats take the first.
      p.drawImage(22, seat == kSeatCo ? 49 : 50, list, image * 20, 0, 20, 30);
    } else {
      p.drawImage(QRect(s.Scale(23), s.Scale(49), s.Scale(20), s.Scale(30)),
                  Own(seat == kSeatCo ? "Hand_Up" : "Hand_Down"));
    }
  }
  const std::string& decor = FontFamily(FontRole::Decor, look_.Fonts);
  // kKeepField leaves a field as painted, kEraseField clears it without a number, and any other
  // value is drawn.
  if (top != kKeepField) {
    erase(15, 15, 125);
    if (top != kEraseField) {
      QString text = QString::number(top);
      // For example, top 12 with topRight 3 gives "+12+3" when finished and "12+3" otherwise. A
      // top of zero or below never gets the leading "+".
      if (finished && top > 0) text = "+" + text;
      if (topRight != kKeepField && topRight != kEraseField) text += "+" + QString::number(topRight);
      p.setFont(PixelFont(decor, FontHeight(s.Scale(30), FontRole::Decor, look_.Fonts)));
      // Finished scores are red, running scores magenta.
      p.setPen(finished ? QColor(255, 0, 0) : QColor(255, 0, 255));
      TextCentered(p, text, 0, s.Scale(155), s.Scale(14));
    }
  }
  // The middle and bottom numbers stand side by side: one face, one baseline (the middle's).
  const ScoreNumberFonts numbers = ScorePanelNumberFonts(s, decor);
  if (middle != kKeepField) {
    erase(55, 50, 45);
    if (middle != kEraseField) {
      p.setFont(numbers.Middle);
      p.setPen(QColor(0, 0, 255));
      TextCentered(p, QString::number(middle), 0, s.Scale(155), s.Scale(54));
    }
  }
  if (bottom != kKeepField) {
    erase(105, 50, 35);
    if (bottom != kEraseField) {
      p.setFont(numbers.Bottom);
      p.setPen(QColor(0, 0, 128));
      TextCentered(p, QString::number(bottom), s.Scale(105), s.Scale(140), numbers.BottomTop);
    }
  }
  p.end();
  box.Refresh();
}

void TablePainter::PaintNamePlate(PictureBox& box, const QString& name, char colour) {
  CopyUnder(box, background_);
  // Trailing spaces are removed; a name that is empty or only spaces leaves just the background.
  const QString shown = QString(name).remove(QRegularExpression(" +$"));
  if (shown.isEmpty()) {
    box.Refresh();
    return;
  }
  // Any letter other than g, r, y or o gives the blue plate. Larger windows use the same name with
  // "B" appended, stretched to the box.
  const char* plate = colour == 'g'   ? "SPGreen"
                      : colour == 'r' ? "SPRed"
                      : colour == 'y' ? "SPYellow"
                      : colour == 'o' ? "SPFiolet"
                                      : "SPBlue";
  QPainter p(&box.Surface());
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::Antialiasing);
  if (SmallWindow(look_)) p.drawImage(0, 0, Own(plate));
  else p.drawImage(0, 0, Stretched(std::string(plate) + "B", box.width(), box.height()));
  const WindowScale& s = look_.Scale;
  const std::string& serif = FontFamily(FontRole::Serif, look_.Fonts);
  // Too long a name steps down twice and may then overflow the plate.
  for (int size : {18, 16, 14}) {
    p.setFont(PixelFont(serif, FontHeight(s.Scale(size), FontRole::Serif, look_.Fonts), true));
    // Widths are measured at 18, 16 and 14 base pixels in turn, and the first size that fits in
    // 150 scaled pixels is kept.
    if (MeasureText(p, shown) <= s.Scale(150)) break;
  }
  p.setPen(Qt::white);
  // The name is centred across the box, with its top set so its text height sits in the middle.
  TextCentered(p, shown, 0, box.width(), (box.height() - TextHeight(p)) / 2);
  p.end();
  box.Refresh();
}

void TablePainter::PaintGameCounter(PictureBox& box, const QString& roundCaption, int roundNo) {
  CopyUnder(box, background_);
  const WindowScale& s = look_.Scale;
  QPainter p(&box.Surface());
  p.setRenderHint(QPainter::TextAntialiasing);
  if (SmallWindow(look_)) p.drawImage(0, 0, Own("RamkaFBSm"));
  else p.drawImage(0, 0, Stretched("RamkaFBBg", box.width(), box.height()));
  p.setFont(PixelFont(FontFamily(FontRole::Decor, look_.Fonts),
                      FontHeight(s.Scale(28), FontRole::Decor, look_.Fonts)));
  p.setPen(QColor(0, 0, 255));
  // The caption and the number are joined by a space.
  if (roundNo >= 1)
    TextCentered(p, roundCaption + " " + QString::number(roundNo), 0, box.width(), s.Scale(15));
  p.end();
  box.Refresh();
}

ScorePanelField ScorePanelFieldAt(double x, double y) {
  // Each field reaches halfway into the gap to its neighbour, so no point falls between fields.
  if (y < 48) return ScorePanelField::Top;
  if (x < 52) return ScorePanelField::Marker;
  return x < 102 ? ScorePanelField::Middle : ScorePanelField::Bottom;
}

}  // namespace tarnel
