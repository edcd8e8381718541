/*
 * The options dialog: it builds its controls, shows the settings in them, lays them out for the
 * current dialog design, and runs the side animation and the purple icon. The constructor's order
 * matters. CreateControls comes first, then FillFromSettings, which needs the controls and
 * silences their signals. ApplyDesign then sets the geometry and styles, and ApplyCursors covers
 * every child. The settings are shared by reference with look_, and TestDesignLibrary writes its
 * fallbacks back into them and tells the host. The open tab is restored from the host on the first
 * show and handed back to it in the destructor.
 */
#include "ui/options/t_form_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <string_view>

#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/touch_burst.h"
#include "ui/layout/window_layout.h"
#include "ui/options/options_model.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/pictures/program_cursors.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// The dialog's fixed width; the header gets this less 10 and sits at x = 5.
constexpr int kClientWidth = 500;
// The preview's cards: jack of hearts, queen of diamonds, king of clubs, ace of spades.
constexpr int kPreviewCards[4] = {20, 25, 30, 35};
// Side by side with a small gap: each card shows whole, its corner index included.
constexpr int kPreviewStep = kPreviewCardWidth + 4;

// The vertical layout of one design, picked by DialogLook value minus 1, so the rows follow the
// enum's order 1 to 4. Image0Height matches the look's HeaderHeight.
struct DesignRow {
  int ClientHeight, Image0Height, Panel1Top, PageTop, AnimationTop, Button1Top;
};
// Gray concise, gray aristocratic, gray with red ribbons, purple.
constexpr DesignRow kDesignRows[4] = {
    {360, 48, 55, 80, 170, 315},
    {375, 64, 73, 95, 185, 330},
    {410, 90, 108, 130, 220, 365},
    {400, 0, 0, 120, 210, 355},
};

}  // namespace

// look_ is built with this dialog's picture names and the Options header word, and its constructor
// loads them.
TFormOptions::TFormOptions(Settings& settings, OptionsHost& host, const ResourceLocator& locator,
                           QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      host_(host),
      locator_(locator),
      look_(settings, locator, {"GFormOpt", "Options", "GIcon48Opt", rows::kOptions}) {
  setModal(true);
  // Closing does not delete the dialog, so its owner decides its lifetime and the destructor still
  // runs.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // If this fails, gOpt_ has no frames and AnimationTick does nothing.
  LoadGifResource(locator_, "GOpt", "", gOpt_);
  CreateControls();
  FillFromSettings();
  ApplyDesign();
  ApplyCursors();
  connect(&animationTimer_, &QTimer::timeout, this, &TFormOptions::AnimationTick);
  // Repaints the icon square at (35, 22), the same point paintEvent gives PaintPurpleDialog.
  connect(&timer48_, &QTimer::timeout, this, [this] {
    look_.NextIconFrame();
    update(35, 22, 48, 48);
  });
  if (settings_.AnimationsOn) animationTimer_.start(70);
  // One tick at once, so the animation shows a frame, the still one when animations are off,
  // before the timer's first timeout.
  AnimationTick();
}

TFormOptions::~TFormOptions() {
  // Stores the open tab so the next dialog opens on it.
  host_.RememberedOptionsTab() = CurrentTab();
}

OptionsTab TFormOptions::CurrentTab() const {
  // currentIndex is -1 with no pages, which clamps to General.
  return static_cast<OptionsTab>(std::max(0, pageControl1_->currentIndex()));
}

void TFormOptions::ShowTab(OptionsTab tab) {
  pageControl1_->setCurrentIndex(static_cast<int>(tab));
}

QCheckBox* TFormOptions::CheckBox(const char* name) const {
  // Looks up by the row's Name and returns the first match, or nullptr when no row has the name.
  for (const BoundCheck& check : checks_)
    if (std::string_view(check.Row->Name) == name) return check.Box;
  return nullptr;
}

QComboBox* TFormOptions::ComboBox(const char* name) const {
  for (const auto& [n, box] : combos_)
    if (std::string_view(n) == name) return box;
  return nullptr;
}

// Several buttons may download the same file, so all matches are returned.
std::vector<TQelCardsButton*> TFormOptions::LibraryButtons(const std::string& fileName) const {
  std::vector<TQelCardsButton*> found;
  for (const auto& [n, b] : libraryButtons_)
    if (n == fileName) found.push_back(b);
  return found;
}

// --- filling ---------------------------------------------------------------------------------

void TFormOptions::FillFromSettings() {
  // The controls stay quiet while they show the settings: nothing here is a player's change.
  std::vector<QSignalBlocker> quiet;
  // The blockers live in the vector until the function returns, which keeps every button, list and
  // spin box silent for the whole fill. QFontComboBox is a QComboBox, so it is covered.
  for (QObject* control : findChildren<QAbstractButton*>())
    quiet.emplace_back(control);
  for (QObject* control : findChildren<QComboBox*>())
    quiet.emplace_back(control);
  for (QObject* control : findChildren<QSpinBox*>())
    quiet.emplace_back(control);

  for (const BoundCheck& check : checks_) {
    const CheckRow& row = *check.Row;
    // A row with a host getter reads the host; the others read their Settings member.
    check.Box->setChecked(row.HostValue ? (host_.*row.HostValue)() : settings_.*row.Setting);
  }
  // Must come before the indices below, because refilling the lists would otherwise disturb them.
  ApplyTexts();  // fills the lists too

  languages_->setCurrentIndex(settings_.LanguageIndex);
  faces_->setCurrentIndex(std::clamp(settings_.CardDesign, 0, kDesignCount - 1));
  backs_->setCurrentIndex(std::clamp(settings_.BackSet, 0, kBackSetCount - 1));
  const BackModeChoice modes = BackModesOnOpening(settings_.BackSet, settings_.AlwaysOneBack);
  ApplyBackModes(settings_.BackSet, modes.Item);

  // BackgroundIndex 0 becomes -1 (no item), and 1 to 10 become items 0 to 9.
  backgroundPictures_->setCurrentIndex(std::clamp(settings_.BackgroundIndex - 1, -1, 9));
  backgroundColours_->setCurrentIndex(std::clamp(settings_.BackgroundColour, 0, 6));
  const QRect screen = host_.ScreenArea();
  const std::vector<int> offered = OfferedModes(screen.width(), screen.height());
  // Drops the window sizes the screen cannot offer. ApplyTexts later keeps this trimmed count.
  while (sizes_->count() > static_cast<int>(offered.size()))
    sizes_->removeItem(sizes_->count() - 1);
  // A saved mode beyond what is offered falls to the last one: WindowMode 5 with 3 offered gives
  // item 2.
  sizes_->setCurrentIndex(std::clamp(settings_.WindowMode - 1, 0, sizes_->count() - 1));

  EnableChecks(CheckNeeds::SmallWindow, GifSavingEnabled(settings_.WindowMode));
  // GifSource is 1-based, so 1 and 2 become items 0 and 1.
  gifSource_->setCurrentIndex(std::clamp(settings_.GifSource - 1, 0, 1));
  spinEditSG1_->setValue(std::clamp(settings_.GifDelay, 10, 5000));

  // Only the value 1 shows as purple; any other value shows as customizable.
  menuDesign_->setCurrentIndex(settings_.MainMenuDesign == 1 ? 1 : 0);
  tableDesign_->setCurrentIndex(settings_.TableDesign == 1 ? 1 : 0);
  dialogDesign_->setCurrentIndex(DialogDesignItem(settings_));
  SetBackgroundListsEnabled();
  // Without the design library the salute shows off; the settings keep what they hold.
  const bool library = look_.LibraryPresent();
  EnableChecks(CheckNeeds::DesignLibrary, library);
  for (const BoundCheck& check : checks_)
    if (check.Row->Needs == CheckNeeds::DesignLibrary && !library) check.Box->setChecked(false);
  radioSources_[settings_.RadioFromServer ? 0 : 1]->setChecked(true);
  // 10 selects the ten-card item; every other value selects six cards three times.
  handSizes_[settings_.HandSizeOption == 10 ? 0 : 1]->setChecked(true);
  ShowFontChoice();
  RefreshLibraryButtons();
  DrawFacePreview();
}

void TFormOptions::ApplyTexts() {
  const int language = settings_.LanguageIndex;
  auto word = [language](int row) { return QWord(row, language); };
  setWindowTitle(word(rows::kOptions));
  // Tabs are labelled by index in the enum's order.
  for (int i = 0; i < kOptionsTabCount; ++i) {
    const int row = OptionsTabCaption(static_cast<OptionsTab>(i));
    pageControl1_->setTabText(i, row == rows::kNone ? QStringLiteral("DLL") : word(row));
  }
  for (const BoundCheck& check : checks_)
    check.Box->setText(word(check.Row->Caption));
  for (const auto& [group, row] : groups_)
    group->setTitle(word(row));
  const int modeRows[3] = {rows::kToChangeDecks, rows::kAlwaysOne, rows::kRandom};
  for (int i = 0; i < 3; ++i)
    backModes_[i]->setText(word(modeRows[i]));
  handSizes_[0]->setText(word(rows::kTenCardsOnce));
  handSizes_[1]->setText(word(rows::kSixCardsThrice));
  radioSources_[0]->setText(word(rows::kFromServer));
  radioSources_[1]->setText(word(rows::kFromDisk));
  button1_->setText(word(rows::kOk));
  button4_->setText(word(rows::kPassport));
  button2_->setText(word(rows::kDefault));
  label1_->setText(word(rows::kFontWarning));
  label2_->setText(word(rows::kScalePercent));
  labelSG1_->setText(word(rows::kDelayBetweenFrames));
  RenewSpeedCaption();
  for (const auto& [file, b] : libraryButtons_)
    b->setToolTip(word(rows::kDownload) + QLatin1Char(' ') + QString::fromStdString(file));

  // A list keeps its choice through the new words; the change is not the player's.
  auto refill = [](QComboBox* box, const QStringList& items) {
    // The first fill starts from -1, so a list has no choice until FillFromSettings sets one.
    const QSignalBlocker quiet(box);
    const int current = box->currentIndex();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(current);
  };
  QStringList faces, backs, pictures, colours, sizes, fonts;
  for (int i = 0; i < rows::kCardDesignCount; ++i)
    faces << word(rows::kCardDesignFirst + i);
  for (int row : rows::kBackSetRows)
    backs << word(row);
  for (int i = 0; i < rows::kBackgroundCount; ++i)
    pictures << word(rows::kBackgroundFirst + i);
  for (int row : rows::kBackgroundColourRows)
    colours << word(row);
  for (int row : rows::kWindowModeRows)
    sizes << word(row);
  const QString special = word(rows::kSpecialFont);
  fonts << word(rows::kLargeFont) << word(rows::kSmallFont) << special + QStringLiteral(" 1")
        << special + QStringLiteral(" 2");
  refill(faces_, faces);
  refill(backs_, backs);
  refill(backgroundPictures_, pictures);
  refill(backgroundColours_, colours);
  // The first fill has an empty list and offers 5 sizes; later fills keep the count
  // FillFromSettings trimmed to.
  const int offered = sizes_->count() ? sizes_->count() : 5;
  refill(sizes_, sizes.mid(0, offered));
  refill(fontList_, fonts);
  // The font list always needs a choice, because ChosenFont and ShowFontChoice read it.
  if (fontList_->currentIndex() < 0) {
    const QSignalBlocker quiet(fontList_);
    fontList_->setCurrentIndex(0);
  }
  refill(gifSource_, {word(rows::kSaveMainWindowOnly), word(rows::kSaveScreen)});
  refill(menuDesign_, {word(rows::kCustomizable), word(rows::kPurple)});
  refill(tableDesign_, {word(rows::kCustomizable), word(rows::kPurple)});
  refill(dialogDesign_, {word(rows::kGrayAristocratic), word(rows::kGrayConcise),
                         word(rows::kGrayWithRedRibbons), word(rows::kPurple)});
  const QImage flag = LoadPngImage(locator_, FlagPictureName(language));
  imFlag_->setPixmap(QPixmap::fromImage(flag));
}

void TFormOptions::RenewSpeedCaption() {
  button3_->setText(QWord(rows::kSpeed, settings_.LanguageIndex) + QStringLiteral(" = ") +
                    QString::number(settings_.FlySpeed));
}

void TFormOptions::ApplyDesign() {
  // look_.Look() is 1 to 4, so this picks the matching layout row.
  const DesignRow& r = kDesignRows[static_cast<int>(look_.Look()) - 1];
  setFixedSize(kClientWidth, r.ClientHeight);
  const bool purple = look_.Purple();
  image0_->setVisible(!purple);
  panel1_->setVisible(!purple);
  const QColor face = palette().button().color();
  // A fixed placement rather than CentredHeader: 95 and 105 match centring in 490, but the caption
  // sits at (-5, -7).
  HeaderPlacement place;
  place.Width = kClientWidth - 10;
  place.PictureLeft = 95;
  place.RibbonLeft = 105;
  place.Caption = QPoint(-5, -7);
  if (!purple) {
    image0_->setGeometry(5, 0, place.Width, r.Image0Height);
    image0_->setPixmap(QPixmap::fromImage(look_.Header(place, face)));
    panel1_->setGeometry(5, r.Panel1Top, place.Width, 2);
  }
  // The page control fills down to 6 px above the OK button: for aristocratic, 330 - 95 - 6 = 229
  // high.
  pageControl1_->setGeometry(5, r.PageTop, 380, r.Button1Top - r.PageTop - 6);
  imFlag_->setGeometry(390, r.PageTop, 105, 70);
  imFlag_->setAlignment(Qt::AlignCenter);
  animation_->setGeometry(398, r.AnimationTop, 90, 120);
  button1_->setGeometry(5, r.Button1Top, kClientWidth - 10, 38);

  const FontChoice& fonts = settings_.Fonts;
  const QFont decor =
      PixelFont(fonts[UserFont::Large].Family, FontHeight(20, FontRole::Decor, fonts), true);
  for (TQelCardsButton* b : {button1_, button3_, button4_})
    b->setFont(decor);
  const QFont regular =
      PixelFont(fonts[UserFont::Large].Family, FontHeight(14, FontRole::Decor, fonts), false);
  for (const auto& [file, b] : libraryButtons_)
    b->setFont(regular);
  button2_->setFont(
      PixelFont(fonts[UserFont::Large].Family, FontHeight(16, FontRole::Decor, fonts), true));
  pageControl1_->tabBar()->setFont(
      PixelFont(fonts[UserFont::Small].Family, FontHeight(16, FontRole::Serif, fonts)));
  for (TQelCardsButton* b : cardButtons_)
    look_.StyleButton(*b);
  for (const auto& [file, b] : libraryButtons_)
    b->SetFontColor(purple ? QColor(255, 255, 0) : QColor(Qt::white));

  // Purple: black dialog, purple edit boxes with yellow text, gradient tab pages.
  const QString text = purple ? kPurpleDialogText.name() : QString();
  // Both %1 placeholders take the same edit style. Labels and boxes get a dark text colour to
  // stand out on the light gradient pages.
  setStyleSheet(
      purple ? QStringLiteral("QDialog { background: black; }"
                              "QComboBox, QSpinBox, QFontComboBox { %1 }"
                              "QComboBox QAbstractItemView { %1 }"
                              "QCheckBox, QRadioButton, QGroupBox, QLabel { color: #301060; }")
                   .arg(look_.EditStyleSheet())
             : QString());
  for (int i = 0; i < kOptionsTabCount; ++i) {
    QLabel* picture = tabPictures_[i];
    picture->setVisible(purple);
    if (!purple) continue;
    // At least 372 x 200 even when a page has not been laid out yet.
    const QSize size = pageControl1_->widget(i)->size().expandedTo(QSize(372, 200));
    QImage gradient(size, QImage::Format_RGB32);
    QPainter p(&gradient);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(200, 180, 255));
    g.setColorAt(1, QColor(240, 220, 255));
    p.fillRect(gradient.rect(), g);
    p.end();
    picture->setGeometry(0, 0, size.width(), size.height());
    picture->setPixmap(QPixmap::fromImage(gradient));
    // Sent behind the page's controls so the gradient shows as their background.
    picture->lower();
  }
  // The 48 x 48 icon is painted only in purple, so its timer runs only there.
  if (purple)
    timer48_.start(60);
  else
    timer48_.stop();
  update();
}

void TFormOptions::ApplyCursors() {
  const bool own = settings_.OwnCursor;
  // The program's own cursors are loaded only when the option is on; otherwise the default set is
  // passed the same flag.
  const ProgramCursors cursors = own ? ProgramCursors(locator_) : ProgramCursors();
  setCursor(cursors.Cursor(ProgramCursor::Arrow, own));
  const QCursor hand = cursors.Cursor(ProgramCursor::Hand, own);
  // Every clickable child gets the hand: buttons, lists and tab bars.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QTabBar*>(w))
      w->setCursor(hand);
  }
  const QCursor edit = cursors.Cursor(ProgramCursor::Edit, own);
  spinEdit1_->setCursor(edit);
  spinEditSG1_->setCursor(edit);
}

void TFormOptions::RefreshLibraryButtons() {
  for (const auto& [file, b] : libraryButtons_) {
    // The loader's own answer: in the program's folder or the one above, in any capitals.
    const bool missing = !locator_.LibraryPresent(file);
    // Only a missing library can be downloaded; a present one leaves its button disabled.
    b->setEnabled(missing);
    b->SetGrayDis(true);  // a present library's button is dimmed
  }
}

void TFormOptions::EnableChecks(CheckNeeds needs, bool enabled) {
  for (const BoundCheck& check : checks_)
    if (check.Row->Needs == needs) check.Box->setEnabled(enabled);
}

void TFormOptions::ApplyBackModes(int backSet, int item) {
  const BackModeChoice choice = BackModesAfterChange(backSet, item);
  {
    // Silent while changing, so the checks do not run the radios' handlers; the blockers end at
    // the closing brace.
    const QSignalBlocker quiet0(backModes_[0]), quiet1(backModes_[1]), quiet2(backModes_[2]);
    for (int i = 0; i < 3; ++i)
      backModes_[i]->setEnabled(choice.Enabled[i]);
    backModes_[choice.Item]->setChecked(true);
  }
  // A random-only set forces item 2 but leaves AlwaysOneBack as saved. For example, set 9 keeps
  // whatever was stored.
  if (!BackSetIsRandomOnly(backSet)) settings_.AlwaysOneBack = choice.Item == 1;
}

void TFormOptions::SetBackgroundListsEnabled() {
  const bool enabled = BackgroundListsEnabled(settings_);
  backgroundPictures_->setEnabled(enabled);
  // The colour list also needs BackgroundIndex other than 0.
  backgroundColours_->setEnabled(enabled && settings_.BackgroundIndex != 0);
}

void TFormOptions::DrawFacePreview() {
  QImage preview(kFacePreviewWidth, kPreviewCardHeight, QImage::Format_ARGB32_Premultiplied);
  // Transparent, so a face that fails to load leaves a gap rather than a box.
  preview.fill(Qt::transparent);
  QPainter p(&preview);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < 4; ++i) {
    const QImage face = host_.SmallFace(kPreviewCards[i]);
    if (!face.isNull())
      p.drawImage(QRect(i * kPreviewStep, 0, kPreviewCardWidth, kPreviewCardHeight), face);
  }
  p.end();
  image1_->setPixmap(QPixmap::fromImage(preview));
}

UserFont TFormOptions::ChosenFont() const {
  // Clamped so an empty or out-of-range choice still names a valid font slot.
  return static_cast<UserFont>(std::clamp(fontList_->currentIndex(), 0, kUserFontCount - 1));
}

void TFormOptions::ShowFontChoice() {
  const FontSlot& slot = settings_.Fonts[ChosenFont()];
  const QString family = QString::fromStdString(slot.Family);
  // Blocked, so showing the slot does not write back into it.
  const QSignalBlocker quietFamily(fontComboBox1_);
  const QSignalBlocker quietScale(spinEdit1_);
  fontComboBox1_->setCurrentFont(QFont(family));
  fontComboBox1_->setEditText(family);
  spinEdit1_->setValue(slot.Scale);
}

bool TFormOptions::TestDesignLibrary() {
  // When the library is missing, the settings fall back to gray aristocratic, and all three lists
  // quietly show their first item.
  if (look_.LibraryPresent()) return true;
  settings_.PurpleDialogs = false;
  settings_.DialogDesign = 2;
  for (QComboBox* list : {menuDesign_, tableDesign_, dialogDesign_}) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(0);
  }
  // The lists show the first items: the menu and the table follow them.
  if (settings_.TableDesign != 0) {
    settings_.TableDesign = 0;
    host_.TableDesignChosen();
  }
  if (settings_.MainMenuDesign != 0) {
    settings_.MainMenuDesign = 0;
    host_.MainMenuDesignChosen();
  }
  host_.Attention(QWord(rows::kCantFindFile, settings_.LanguageIndex) + QLatin1Char(' ') +
                      QString::fromLatin1(kGraphicsLibrary),
                  QString());
  return false;
}

void TFormOptions::Close(bool burst) {
  // The burst plays only on request and with salute buttons on. Both timers stop before accept().
  if (burst && settings_.SaluteButtons) TouchBurst(*this, locator_);
  animationTimer_.stop();
  timer48_.stop();
  accept();
}

void TFormOptions::AnimationTick() {
  if (gOpt_.Frames.empty()) return;
  // Stopped, the animation rests on its still frame.
  const int still = std::min<int>(35, static_cast<int>(gOpt_.Frames.size()) - 1);
  const int frame = settings_.AnimationsOn ? gOptFrame_ : still;
  animation_->setPixmap(QPixmap::fromImage(PictureImage(gOpt_.Frames[frame].Image).copy()));
  // Advances and wraps to frame 0 only while animations are on.
  if (settings_.AnimationsOn) gOptFrame_ = (gOptFrame_ + 1) % static_cast<int>(gOpt_.Frames.size());
}

// --- events ----------------------------------------------------------------------------------

void TFormOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The remembered tab is shown only the first time; later shows keep the player's tab.
  if (opened_) return;
  ShowTab(host_.RememberedOptionsTab());
  opened_ = true;
}

void TFormOptions::paintEvent(QPaintEvent* event) {
  // In gray, PaintPurpleDialog draws nothing and the default painting runs.
  if (!look_.PaintPurpleDialog(*this, QPoint(35, 22))) QDialog::paintEvent(event);
}

void TFormOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape closes through Close(false): no burst, timers stopped, and accept() rather than the
    // default reject.
    Close(false);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormOptions::mouseReleaseEvent(QMouseEvent* event) {
  // The dialog's cursors follow the option once the button is released.
  ApplyCursors();
  QDialog::mouseReleaseEvent(event);
}

}  // namespace tarnel
