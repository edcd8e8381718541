/*
 * Loads the pictures of one dialog's design from the graphics library, chooses the design from the
 * settings, and draws or styles the parts of an auxiliary window in it. Reload turns the settings
 * into the cached images and look_. Header, PlaceHeader, StyleButton, PaintPurple and PaintIcon
 * all work from that state, so a new design shows only after Reload has run. A missing purple
 * background also rewrites the shared settings to the gray aristocratic design before look_ is
 * chosen. The icon frame is shared: NextIconFrame advances it from a timer, and PaintIcon cuts
 * that frame out of the strip.
 */
#include "ui/options/dialog_look.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// Gives a null image when the JPEG cannot be loaded. copy() makes a deep copy, so the result does
// not depend on the local Picture, which goes out of scope on return.
QImage LibraryJpeg(const ResourceLocator& locator, const std::string& name) {
  Picture picture;
  if (!LoadJpegResource(locator, name, kGraphicsLibrary, picture)) return {};
  return PictureImage(picture).copy();
}

}  // namespace

// Example with Width 490, PictureLeft 95 and barWidth 300: middle is 245 and inside is 42. The
// left side gives 245 - 137 = 108 and the right side gives 395 - 42 - 245 = 108, so the room is
// 216.
int HeaderWordRoom(const HeaderPlacement& place, int barWidth) {
  const int middle = place.Width / 2;
  const int inside = kCaptionOrnamentReach + kHeaderWordClearance;
  // The word is centred on the box, not on the bar, so only the nearer ornament limits it:
  // doubling the smaller side keeps both ends clear.
  const int half = std::min(middle - (place.PictureLeft + inside),
                            place.PictureLeft + barWidth - inside - middle);
  // A bar too narrow or too far off-centre makes half negative, and the room is then 0 rather than
  // negative.
  return std::max(0, 2 * half);
}

// PurpleDialogs wins over DialogDesign. Every DialogDesign other than 1 or 3, including 2 and
// values outside the list, reads as gray aristocratic.
DialogLook DialogLookOf(const Settings& settings) {
  if (settings.PurpleDialogs) return DialogLook::Purple;
  if (settings.DialogDesign == 1) return DialogLook::GrayConcise;
  if (settings.DialogDesign == 3) return DialogLook::GrayRibbons;
  return DialogLook::GrayAristocratic;
}

// Reload runs here, so the images and look_ are ready before any drawing call.
AuxiliaryLook::AuxiliaryLook(Settings& settings, ResourceLocator locator, DialogPictures pictures)
    : settings_(settings), locator_(std::move(locator)), pictures_(std::move(pictures)) {
  Reload();
}

void AuxiliaryLook::Reload() {
  // The suffix goes only on the caption and strip, which carry words. The background and the icon
  // strip are shared by all languages.
  const std::string suffix(LanguageSuffix(settings_.LanguageIndex));
  background_ = LibraryJpeg(locator_, pictures_.PictureName);
  // The purple background doubles as the library probe. When it fails, the fallback is written
  // into the shared settings before look_ is chosen below, so look_ becomes gray aristocratic too.
  if (background_.isNull()) {
    settings_.PurpleDialogs = false;
    settings_.DialogDesign = 2;
  }
  caption_ = LoadPngImage(locator_, pictures_.PictureName + suffix, kGraphicsLibrary);
  strip_ = LoadPngImage(locator_, pictures_.StripName + suffix, kGraphicsLibrary);
  icons_ = LoadPngImage(locator_, pictures_.IconStrip, kGraphicsLibrary);
  look_ = DialogLookOf(settings_);
}

// Loads the icon strip only to learn whether it loads, then drops the picture.
bool AuxiliaryLook::LibraryPresent() const {
  Picture picture;
  return LoadPngResource(locator_, pictures_.IconStrip, kGraphicsLibrary, picture);
}

int AuxiliaryLook::HeaderHeight() const {
  switch (look_) {
    case DialogLook::GrayConcise:
      return 48;
    case DialogLook::GrayAristocratic:
      return 64;
    case DialogLook::GrayRibbons:
      return 90;
    case DialogLook::Purple:
      break;
  }
  // Purple falls through to 0: it has no header picture.
  return 0;
}

// Fills with `face` first, so the transparent parts of the pictures show the dialog's own colour.
// The pictures named here are loaded on each call with no language suffix.
QImage AuxiliaryLook::Header(const HeaderPlacement& place, const QColor& face) const {
  if (Purple()) return {};
  QImage header(place.Width, HeaderHeight(), QImage::Format_ARGB32_Premultiplied);
  header.fill(face);
  QPainter p(&header);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (look_ == DialogLook::GrayConcise) {
    if (!strip_.isNull()) p.drawImage(place.PictureLeft, 0, strip_);
  } else if (look_ == DialogLook::GrayAristocratic) {
    const QImage cap = LoadPngImage(locator_, "GCap300", "");
    if (!cap.isNull()) p.drawImage(place.PictureLeft, 0, cap);
    const FontChoice& fonts = settings_.Fonts;
    const QString word = QWord(pictures_.HeaderRow, settings_.LanguageIndex).toUpper();
    // Also serves as the full size from which a shrunken word is re-centred below.
    const int height = FontHeight(40, FontRole::Serif, fonts);
    QFont font = PixelFont(fonts[UserFont::Small].Family, height, true);
    // A long word ("ДЕСЯТКА ЛУЧШИХ") steps down rather than crowd the bar's end ornaments. The
    // word is centred across the box, which need not be the bar's middle.
    const int room = HeaderWordRoom(place, cap.isNull() ? place.Width : cap.width());
    // The shadow adds a pixel.
    while (font.pixelSize() > 12 &&
           QFontMetrics(WholeTextFont(font, word)).horizontalAdvance(word) + 1 > room)
      font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    // Lowers the word by half the pixels it lost, so it stays centred on the line of the full-size
    // word. For example, a height of 40 shrunk to 30 gives y = 10 + 5 = 15. 'c' centres it across
    // 0 to Width.
    TextShadowed(p, word, 0, place.Width, 'c', QColor(255, 255, 0),
                 10 + (height - font.pixelSize()) / 2);
  } else {
    // Any gray look other than concise and aristocratic, that is the ribbons; purple has already
    // returned.
    const QImage ribbon = LoadPngImage(locator_, "GLenta280x090", "");
    if (!ribbon.isNull()) p.drawImage(place.RibbonLeft, 0, ribbon);
    if (!caption_.isNull()) p.drawImage(place.Caption, caption_);
  }
  return header;
}

// The red line is 2 px high and starts 7 px under the header: aristocratic gives 64 + 7 = 71, the
// value returned for laying out what follows.
int AuxiliaryLook::PlaceHeader(QLabel& image0, QWidget& panel1, int left,
                               const HeaderPlacement& place, const QColor& face) const {
  image0.setVisible(!Purple());
  panel1.setVisible(!Purple());
  if (Purple()) return 0;
  image0.setGeometry(left, 0, place.Width, HeaderHeight());
  image0.setPixmap(QPixmap::fromImage(Header(place, face)));
  const int panelTop = HeaderHeight() + 7;
  panel1.setGeometry(left, panelTop, place.Width, 2);
  panel1.setStyleSheet(QStringLiteral("background: #ff0000;"));
  return panelTop;
}

// Both connections are made in every design, but the timer starts only in purple. The lambda holds
// `this`, so this object must outlive the timer's ticks. Stopping on finished means the timer
// never repaints a closed dialog.
void AuxiliaryLook::AnimateIcon(QDialog& dialog, QTimer& timer, QPoint place) {
  QObject::connect(&timer, &QTimer::timeout, &dialog, [this, &dialog, place] {
    NextIconFrame();
    // Repaints only the icon's 48 x 48 square.
    dialog.update(QRect(place, QSize(48, 48)));
  });
  QObject::connect(&dialog, &QDialog::finished, &timer, &QTimer::stop);
  if (Purple()) timer.start(60);
}

// The dialog becomes the button's Qt parent and owns it. Making it the default lets Enter press
// it.
TQelCardsButton* AuxiliaryLook::MakeOkButton(QWidget& dialog, int language) const {
  auto* ok = new TQelCardsButton(QWord(rows::kOk, language), &dialog);
  ok->setDefault(true);
  const FontChoice& fonts = settings_.Fonts;
  ok->setFont(
      PixelFont(fonts[UserFont::Large].Family, FontHeight(20, FontRole::Decor, fonts), true));
  StyleButton(*ok);
  return ok;
}

void AuxiliaryLook::StyleButton(TQelCardsButton& button) const {
  button.SetColorSB(Purple() ? TColorSB::DCards : TColorSB::DRed);
  button.SetFontColor(TextColour());
  button.SetColorMouse(QColor(255, 255, 0));
  button.SetLightFont(true);
  button.SetNata(settings_.NewButtons);
}

QColor AuxiliaryLook::TextColour() const {
  return Purple() ? kPurpleDialogText : QColor(Qt::white);
}

// Empty in gray, which leaves the system's own edit style.
QString AuxiliaryLook::EditStyleSheet() const {
  if (!Purple()) return {};
  return QStringLiteral("background: %1; color: #ffff00;").arg(kPurpleEditBackground.name());
}

// Example: width 490 gives PictureLeft 95, RibbonLeft 105 and Caption (85, -7). Widths under 300
// or 280 give negative lefts.
HeaderPlacement AuxiliaryLook::CentredHeader(int width) {
  HeaderPlacement place;
  place.Width = width;
  place.PictureLeft = (width - 300) / 2;
  place.RibbonLeft = (width - 280) / 2;
  place.Caption = QPoint(place.RibbonLeft - 20, -7);
  return place;
}

// Paints nothing in gray, so the caller's false branch can run the default painting.
bool AuxiliaryLook::PaintPurpleDialog(QWidget& dialog, QPoint iconAt) const {
  if (!Purple()) return false;
  QPainter p(&dialog);
  PaintPurple(p, dialog.rect());
  PaintIcon(p, iconAt);
  return true;
}

void AuxiliaryLook::PaintPurple(QPainter& p, const QRect& client) const {
  // Black first, so any part of the client area the background picture does not cover stays black.
  p.fillRect(client, Qt::black);
  if (!background_.isNull()) p.drawImage(0, 0, background_);
  if (!caption_.isNull()) p.drawImage(0, 0, caption_);
}

void AuxiliaryLook::PaintIcon(QPainter& p, QPoint at) const {
  // iconFrame_ stays within 1 to 10 through NextIconFrame (10 % 10 + 1 = 1), so the source x runs
  // from 0 to 432.
  if (!icons_.isNull()) p.drawImage(at, icons_, QRect(48 * (iconFrame_ - 1), 0, 48, 48));
}

}  // namespace tarnel
