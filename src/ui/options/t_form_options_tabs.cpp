// TFormOptions' tabs: each page's controls, where they sit, and what a player's change does.
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/t_form_speed.h"
#include "ui/flights/touch_burst.h"
#include "ui/options/t_form_options.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// File names of the libraries offered on the Library tab; LibraryButton binds each to a button
// that downloads it when it is missing.
constexpr const char* kRadioList = "QelRadio.rad";
constexpr const char* kRadioLibrary = "QelRadio02.dll";
constexpr const char* kCalendarLibrary = "QelCalendar01.dll";
constexpr const char* kVoiceLibraryFile = "QelCVoice3.dll";

}  // namespace

// Builds the boxes of one tab and one placement from the static table. Each tab calls this once
// per parent: General twice (group, then page), the others once. A row whose tab and placement are
// never asked for gets no box.
void TFormOptions::AddChecks(OptionsTab tab, QWidget* parent, bool inGroup) {
  using O = OptionsTab;
  using N = CheckNeeds;
  constexpr bool kGroup = true, kPage = false;
  // Static storage matters: checks_ and the toggled lambdas keep pointers and references into this
  // table for the dialog's whole life. Aggregate order after Caption is Setting, Apply, Follow,
  // Needs, HostValue, HostChosen, so the expert row spells out three nullptrs to reach its host
  // accessors.
  static constexpr CheckRow kRows[] = {
      {"CheckBox1", O::General, kGroup, 8, 20, 165, rows::kSound, &Settings::SoundOn},
      {"CheckBox2", O::General, kGroup, 8, 42, 165, rows::kMusic, &Settings::MusicOn,
       &OptionsHost::MusicSwitched},
      {"CheckBox3", O::General, kGroup, 8, 64, 165, rows::kGifAnimation, &Settings::AnimationsOn,
       &OptionsHost::AnimationsSwitched, &TFormOptions::RestartAnimation},
      {"CheckBox4", O::General, kGroup, 8, 86, 165, rows::kFlyCards, &Settings::FlyCards},
      {"CheckBoxCur", O::General, kGroup, 8, 108, 165, rows::kRedMouseCursor, &Settings::OwnCursor,
       &OptionsHost::CursorsSwitched},
      {"CheckBoxBut", O::General, kGroup, 8, 130, 165, rows::kNewButtons, &Settings::NewButtons,
       &OptionsHost::ButtonsRestyled, &TFormOptions::RestyleButtons},
      {"CheckBoxNet", O::General, kPage, 192, 88, 178, rows::kMultiplayer, &Settings::NetworkMode,
       &OptionsHost::NetworkModeSwitched},
      // The main window keeps the expert opponent in a file of its own.
      {"CheckBoxExpert", O::Game, kPage, 55, 102, 300, rows::kExpertOpponent, nullptr, nullptr,
       nullptr, N::Nothing, &OptionsHost::ExpertOpponent, &OptionsHost::ExpertOpponentChosen},
      {"CheckBoxSG1", O::SaveGames, kGroup, 10, 22, 345, rows::kSaveGamesAsGifs, &Settings::SaveGif,
       nullptr, nullptr, N::SmallWindow},
      {"CheckBoxD1", O::Design, kGroup, 8, 20, 96, rows::kSaluteButtons, &Settings::SaluteButtons,
       nullptr, nullptr, N::DesignLibrary},
      {"CheckBoxD2", O::Design, kGroup, 8, 44, 96, rows::kSaluteCards, &Settings::SaluteCards,
       nullptr, nullptr, N::DesignLibrary},
  };
  for (const CheckRow& row : kRows) {
    if (row.Tab != tab || row.InGroup != inGroup) continue;
    auto* box = new QCheckBox(parent);
    // Only the geometry comes from the row; the height is 22 for every box.
    box->setGeometry(row.Left, row.Top, row.Width, 22);
    checks_.push_back({&row, box});
    // The row is captured by reference, which holds only because kRows is static.
    connect(box, &QCheckBox::toggled, this, [this, &row](bool on) { CheckToggled(row, on); });
  }
}

// Order matters. The host-kept value goes first, then the setting is written, so that Apply and
// Follow read the new value. For example, unticking CheckBox3 sets AnimationsOn false, the host
// runs AnimationsSwitched, and RestartAnimation then stops the timer.
void TFormOptions::CheckToggled(const CheckRow& row, bool on) {
  if (row.HostChosen) (host_.*row.HostChosen)(on);
  if (row.Setting) settings_.*row.Setting = on;
  if (row.Apply) (host_.*row.Apply)();
  if (row.Follow) (this->*row.Follow)();
}

// Registers the combo under its name, so ComboBox(name) can find it later.
QComboBox* TFormOptions::AddComboBox(const char* name, QWidget* parent, const QRect& place) {
  auto* box = new QComboBox(parent);
  box->setGeometry(place);
  combos_.emplace_back(name, box);
  return box;
}

// Keeps each group with its word row, so the group titles can be set apart from building the page.
QGroupBox* TFormOptions::AddGroup(QWidget* parent, const QRect& place, int captionRow) {
  auto* group = new QGroupBox(parent);
  group->setGeometry(place);
  groups_.emplace_back(group, captionRow);
  return group;
}

// The same file may get a button on several tabs (kCardsLibraryB sits on Cards, Decks and
// Library), so libraryButtons_ holds one entry per copy. cardButtons_ lets RestyleButtons reach
// it. The name is captured by value because the parameter reference does not outlive this call.
TQelCardsButton* TFormOptions::LibraryButton(QWidget* parent, const std::string& fileName) {
  auto* b = new TQelCardsButton(QString::fromStdString(fileName), parent);
  libraryButtons_.emplace_back(fileName, b);
  cardButtons_.push_back(b);
  connect(b, &QPushButton::clicked, this, [this, fileName] { DownloadClick(fileName); });
  return b;
}

// --- the pages -------------------------------------------------------------------------------

void TFormOptions::CreateControls() {
  image0_ = new QLabel(this);
  panel1_ = new QWidget(this);
  panel1_->setStyleSheet(QStringLiteral("background: #ff0000;"));
  imFlag_ = new QLabel(this);
  animation_ = new QLabel(this);
  pageControl1_ = new QTabWidget(this);
  pageControl1_->setUsesScrollButtons(true);
  // Pages are added in enum order, so a tab's index equals its OptionsTab value, which CurrentTab
  // and ShowTab can rely on. Each page's picture label is lowered beneath the page's own controls.
  for (int i = 0; i < kOptionsTabCount; ++i) {
    pageControl1_->addTab(TabPage(static_cast<OptionsTab>(i)), QString());
    tabPictures_[i] = new QLabel(pageControl1_->widget(i));
    tabPictures_[i]->lower();
  }
  connect(pageControl1_, &QTabWidget::currentChanged, this, [this] {
    // The GIF box follows the window mode each time its tab shows.
    if (CurrentTab() == OptionsTab::SaveGames)
      EnableChecks(CheckNeeds::SmallWindow, GifSavingEnabled(settings_.WindowMode));
  });
  // Closes with the burst. As the default button it is the one a QDialog presses on Enter.
  button1_ = new TQelCardsButton(this);
  cardButtons_.push_back(button1_);
  connect(button1_, &QPushButton::clicked, this, [this] { Close(true); });
  button1_->setDefault(true);
}

// Design and any value not listed fall through to the final return, so every path yields a page.
QWidget* TFormOptions::TabPage(OptionsTab tab) {
  switch (tab) {
    case OptionsTab::General:
      return GeneralTab();
    case OptionsTab::Cards:
      return CardsTab();
    case OptionsTab::Decks:
      return DecksTab();
    case OptionsTab::Game:
      return GameTab();
    case OptionsTab::Fonts:
      return FontsTab();
    case OptionsTab::Background:
      return BackgroundTab();
    case OptionsTab::SaveGames:
      return SaveGamesTab();
    case OptionsTab::Library:
      return LibraryTab();
    case OptionsTab::Design:
      break;
  }
  return DesignTab();
}

QWidget* TFormOptions::GeneralTab() {
  auto* page = new QWidget;
  // The multimedia group holds the six General checks marked kGroup; CheckBoxNet is added to the
  // page further down.
  QGroupBox* multimedia = AddGroup(page, QRect(6, 4, 178, 166), rows::kMultimedia);
  AddChecks(OptionsTab::General, multimedia, true);
  button3_ = new TQelCardsButton(page);
  button3_->setGeometry(192, 10, 178, 32);
  cardButtons_.push_back(button3_);
  connect(button3_, &QPushButton::clicked, this, &TFormOptions::SpeedClick);
  button4_ = new TQelCardsButton(page);
  button4_->setGeometry(192, 48, 178, 32);
  cardButtons_.push_back(button4_);
  // Stays disabled unless the host offers the online services, since the base PassportAvailable
  // returns false.
  button4_->setEnabled(host_.PassportAvailable());
  button4_->SetGrayDis(true);
  connect(button4_, &QPushButton::clicked, this, &TFormOptions::PassportClick);
  AddChecks(OptionsTab::General, page, false);
  sizes_ = AddComboBox("ComboBoxWSize", page, QRect(192, 116, 178, 24));
  // currentIndexChanged gives -1 when the list is emptied; that must not reach the settings.
  connect(sizes_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    // WindowMode counts from 1, so item 0 stores mode 1.
    settings_.WindowMode = item + 1;
    // Opening the dialog only shows the mode; a choice made afterwards applies at once.
    if (opened_) host_.WindowModeChosen();
  });
  languages_ = AddComboBox("ComboBoxLan", page, QRect(192, 146, 178, 24));
  // Each language wears its country's flag from the country lists, at the lists' size.
  languages_->setIconSize(QSize(kFlagWidth, kFlagHeight));
  // The item index is the language index, which LanguageChanged stores unchanged.
  for (int i = 0; i < kLanguageCount; ++i) {
    const FlagPlace flag = LanguageFlag(i);
    // The name is converted with an explicit length, so it need not end in a null character.
    languages_->addItem(QIcon(QPixmap::fromImage(CountryFlag(locator_, flag.Region, flag.Index))),
                        QString::fromUtf8(LanguageName(i).data(), LanguageName(i).size()));
  }
  connect(languages_, &QComboBox::currentIndexChanged, this, &TFormOptions::LanguageChanged);
  return page;
}

QWidget* TFormOptions::CardsTab() {
  auto* page = new QWidget;
  faces_ = AddComboBox("ComboBox1", page, QRect(6, 6, 364, 24));
  faces_->setMaxVisibleItems(16);
  connect(faces_, &QComboBox::currentIndexChanged, this, &TFormOptions::FaceChanged);
  image1_ = new QLabel(page);
  // The preview is 4 * 71 + 3 * 4 = 296 pixels wide and 96 high, four cards with 4-pixel gaps.
  image1_->setGeometry(6, 36, kFacePreviewWidth, kPreviewCardHeight);
  // The library buttons in a row under the preview, which takes the tab's width.
  const char* libraries[3] = {kCardsLibraryA, kCardsLibraryB, kCardsLibraryC};
  for (int i = 0; i < 3; ++i)
    LibraryButton(page, libraries[i])->setGeometry(6 + 122 * i, 140, 116, 30);
  return page;
}

QWidget* TFormOptions::DecksTab() {
  auto* page = new QWidget;
  backs_ = AddComboBox("ComboBox2", page, QRect(6, 6, 364, 24));
  connect(backs_, &QComboBox::currentIndexChanged, this, &TFormOptions::BackSetChanged);
  QGroupBox* modes = AddGroup(page, QRect(6, 38, 250, 100), rows::kModification);
  for (int i = 0; i < 3; ++i) {
    backModes_[i] = new QRadioButton(modes);
    backModes_[i]->setGeometry(10, 20 + 25 * i, 235, 22);
    // Only the button turning on acts. Of the three modes, only item 1 sets AlwaysOneBack; after
    // that the host reloads the backs.
    connect(backModes_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      settings_.AlwaysOneBack = i == 1;
      host_.BacksChosen();
    });
  }
  // A second copy of this library's button; DownloadClick refreshes every copy.
  LibraryButton(page, kCardsLibraryB)->setGeometry(264, 46, 106, 30);
  return page;
}

QWidget* TFormOptions::GameTab() {
  auto* page = new QWidget;
  QGroupBox* sizes = AddGroup(page, QRect(55, 10, 260, 80), rows::kGameRuleGroup);
  for (int i = 0; i < 2; ++i) {
    handSizes_[i] = new QRadioButton(sizes);
    handSizes_[i]->setGeometry(10, 22 + 26 * i, 245, 22);
    connect(handSizes_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Item 0 means 10 cards and item 1 means 6. No host call follows, so nothing is applied
      // here.
      if (on) settings_.HandSizeOption = i == 0 ? 10 : 6;
    });
  }
  AddChecks(OptionsTab::Game, page, false);
  return page;
}

QWidget* TFormOptions::FontsTab() {
  auto* page = new QWidget;
  fontList_ = AddComboBox("ComboBoxFont", page, QRect(6, 6, 200, 24));
  // The list picks which font entry the name box and the scale edit change; ShowFontChoice shows
  // that entry's values.
  connect(fontList_, &QComboBox::currentIndexChanged, this, [this] { ShowFontChoice(); });
  fontComboBox1_ = new QFontComboBox(page);
  fontComboBox1_->setGeometry(6, 38, 200, 24);
  connect(fontComboBox1_, &QFontComboBox::currentFontChanged, this, &TFormOptions::FontNameChanged);
  label2_ = new QLabel(page);
  label2_->setGeometry(214, 6, 80, 24);
  spinEdit1_ = new QSpinBox(page);
  // The same 50 to 150 bounds that FontScaleChanged checks.
  spinEdit1_->setRange(50, 150);
  spinEdit1_->setGeometry(296, 6, 74, 24);
  connect(spinEdit1_, &QSpinBox::valueChanged, this, &TFormOptions::FontScaleChanged);
  button2_ = new TQelCardsButton(page);
  button2_->setGeometry(214, 36, 156, 30);
  cardButtons_.push_back(button2_);
  connect(button2_, &QPushButton::clicked, this, &TFormOptions::FontDefaults);
  label1_ = new QLabel(page);
  label1_->setGeometry(6, 74, 364, 60);
  label1_->setWordWrap(true);
  return page;
}

QWidget* TFormOptions::BackgroundTab() {
  auto* page = new QWidget;
  QGroupBox* group = AddGroup(page, QRect(6, 4, 250, 90), rows::kBackground);
  // Both lists go to BackgroundChanged, and the flag tells which one changed, so that only its
  // setting is written.
  backgroundPictures_ = AddComboBox("ComboBoxBG1", group, QRect(10, 22, 230, 24));
  backgroundColours_ = AddComboBox("ComboBoxBG2", group, QRect(10, 54, 230, 24));
  connect(backgroundPictures_, &QComboBox::currentIndexChanged, this,
          [this] { BackgroundChanged(false); });
  connect(backgroundColours_, &QComboBox::currentIndexChanged, this,
          [this] { BackgroundChanged(true); });
  LibraryButton(page, kBackgroundLibrary)->setGeometry(264, 26, 106, 30);
  return page;
}

QWidget* TFormOptions::SaveGamesTab() {
  auto* page = new QWidget;
  QGroupBox* group = AddGroup(page, QRect(6, 4, 364, 130), rows::kSaveGames);
  AddChecks(OptionsTab::SaveGames, group, true);
  gifSource_ = AddComboBox("ComboBoxSG1", group, QRect(10, 50, 345, 24));
  connect(gifSource_, &QComboBox::currentIndexChanged, this, [this](int item) {
    // GifSource counts from 1; -1 from an emptied list is ignored.
    if (item >= 0) settings_.GifSource = item + 1;
  });
  labelSG1_ = new QLabel(group);
  labelSG1_->setGeometry(10, 82, 260, 40);
  labelSG1_->setWordWrap(true);
  spinEditSG1_ = new QSpinBox(group);
  // The delay is stored exactly as entered, from 10 to 5000.
  spinEditSG1_->setRange(10, 5000);
  spinEditSG1_->setGeometry(278, 88, 77, 24);
  connect(spinEditSG1_, &QSpinBox::valueChanged, this, [this](int v) { settings_.GifDelay = v; });
  return page;
}

QWidget* TFormOptions::LibraryTab() {
  auto* page = new QWidget;
  const char* files[9] = {kCardsLibraryA,    kCardsLibraryB, kBackgroundLibrary,
                          kCalendarLibrary,  kRadioList,     kRadioLibrary,
                          kVoiceLibraryFile, kCardsLibraryC, kGraphicsLibrary};
  for (int i = 0; i < 9; ++i)
    LibraryButton(page, files[i])->setGeometry(6 + 122 * (i % 3), 6 + 32 * (i / 3), 118, 28);
  QGroupBox* radio = AddGroup(page, QRect(6, 106, 364, 72), rows::kRadioListSource);
  for (int i = 0; i < 2; ++i) {
    radioSources_[i] = new QRadioButton(radio);
    radioSources_[i]->setGeometry(10, 20 + 24 * i, 345, 22);
    connect(radioSources_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // The main window reads the station list again from the new source once the dialog closes.
      if (on) settings_.RadioFromServer = i == 0;
    });
  }
  return page;
}

QWidget* TFormOptions::DesignTab() {
  auto* page = new QWidget;
  // Each design list gets its own 50-pixel group at the given height (2, 54, 106) and routes its
  // index to the member handler.
  auto list = [&](int captionRow, const char* name, int y, void (TFormOptions::*changed)(int)) {
    QGroupBox* group = AddGroup(page, QRect(6, y, 250, 50), captionRow);
    QComboBox* combo = AddComboBox(name, group, QRect(10, 20, 230, 24));
    connect(combo, &QComboBox::currentIndexChanged, this, changed);
    return combo;
  };
  menuDesign_ = list(rows::kMainMenuDesign, "ComboBoxD1", 2, &TFormOptions::MainMenuDesignChanged);
  tableDesign_ = list(rows::kGameTableDesign, "ComboBoxD2", 54, &TFormOptions::TableDesignChanged);
  dialogDesign_ =
      list(rows::kAuxiliaryWindowDesign, "ComboBoxD3", 106, &TFormOptions::DialogDesignChanged);
  QGroupBox* salute = AddGroup(page, QRect(262, 2, 108, 72), rows::kSalute);
  AddChecks(OptionsTab::Design, salute, true);
  LibraryButton(page, kGraphicsLibrary)->setGeometry(262, 112, 108, 30);
  return page;
}

// --- what a change does ----------------------------------------------------------------------

void TFormOptions::SpeedClick() {
  // The speed dialog's result is ignored. The caption is renewed after it closes because that
  // dialog may have changed the speeds in the settings.
  if (settings_.SaluteButtons) TouchBurst(*this, locator_);
  TFormSpeed speed(settings_, locator_, this);
  host_.RunDialog(speed);
  RenewSpeedCaption();
}

void TFormOptions::PassportClick() {
  if (settings_.SaluteButtons) TouchBurst(*this, locator_);
  host_.EditPassport(this);
}

void TFormOptions::RestartAnimation() {
  // Restarts from frame 0 and draws it at once, whether the 70 ms timer was just started or
  // stopped.
  gOptFrame_ = 0;
  if (settings_.AnimationsOn)
    animationTimer_.start(70);
  else
    animationTimer_.stop();
  AnimationTick();
}

void TFormOptions::RestyleButtons() {
  // Reaches every button put in cardButtons_, including each library button copy.
  for (TQelCardsButton* b : cardButtons_)
    b->SetNata(settings_.NewButtons);
}

void TFormOptions::LanguageChanged(int item) {
  if (item < 0) return;
  // The host applies the language first. The dialog then reloads its look and sets its own texts
  // and design from the new setting.
  settings_.LanguageIndex = static_cast<std::uint8_t>(item);
  host_.LanguageChosen();
  look_.Reload();
  ApplyTexts();
  ApplyDesign();
}

void TFormOptions::DownloadClick(const std::string& fileName) {
  // A library already present makes the click do nothing. The download blocks with a wait cursor,
  // and the cue plays only while sound is on.
  if (locator_.LibraryPresent(fileName)) return;
  setCursor(Qt::WaitCursor);
  const bool ok = host_.DownloadLibrary(fileName);
  if (settings_.SoundOn) host_.PlayCue(ok ? "WToMenK" : "WWrongs");
  unsetCursor();
  // Updates all copies of every library button, not just the one pressed.
  RefreshLibraryButtons();
  // The salute and the designs need this library; they become available at once.
  if (ok && fileName == kGraphicsLibrary) EnableChecks(CheckNeeds::DesignLibrary, true);
}

// The host may keep a different design than the one asked for. If a load fails, CardDesign falls
// back to 0, and the list is then moved to 0 with its signals blocked, so this handler is not
// entered again. The preview shows what was kept.
void TFormOptions::FaceChanged(int item) {
  if (item < 0) return;
  settings_.CardDesign = item;
  host_.FacesChosen();
  if (settings_.CardDesign != item) {
    const QSignalBlocker quiet(faces_);
    faces_->setCurrentIndex(settings_.CardDesign);
  }
  DrawFacePreview();
}

void TFormOptions::BackSetChanged(int item) {
  if (item < 0) return;
  settings_.BackSet = item;
  // Mode 1 stays chosen if it was, otherwise 0, and it is reapplied for the new set before the
  // host reloads.
  const int current = backModes_[1]->isChecked() ? 1 : 0;
  ApplyBackModes(item, current);
  host_.BacksChosen();
  // If the host kept another set, the list and the modes are set again to match it, again without
  // raising signals.
  if (settings_.BackSet != item) {
    {
      const QSignalBlocker quiet(backs_);
      backs_->setCurrentIndex(settings_.BackSet);
    }
    ApplyBackModes(settings_.BackSet, current);
  }
}

void TFormOptions::BackgroundChanged(bool colour) {
  // An emptied colour list stores 0. Pictures count from 1, so an emptied picture list stores 0.
  if (colour)
    settings_.BackgroundColour = std::max(0, backgroundColours_->currentIndex());
  else
    settings_.BackgroundIndex = backgroundPictures_->currentIndex() + 1;
  host_.BackgroundChosen(colour);
  {
    const QSignalBlocker quietPictures(backgroundPictures_);
    const QSignalBlocker quietColours(backgroundColours_);
    // Both lists are put back to whatever the host kept, whichever list changed, with signals
    // blocked so neither handler runs again.
    backgroundPictures_->setCurrentIndex(settings_.BackgroundIndex - 1);
    backgroundColours_->setCurrentIndex(settings_.BackgroundColour);
  }
  SetBackgroundListsEnabled();
}

void TFormOptions::MainMenuDesignChanged(int item) {
  if (item < 0) return;
  settings_.MainMenuDesign = item;
  host_.MainMenuDesignChosen();
  {
    // The list is set to the stored design even when the host kept the choice; the blocker stops
    // this from re-entering.
    const QSignalBlocker quiet(menuDesign_);
    menuDesign_->setCurrentIndex(settings_.MainMenuDesign);
  }
  SetBackgroundListsEnabled();
}

void TFormOptions::TableDesignChanged(int item) {
  if (item < 0) return;
  settings_.TableDesign = item;
  // The setting is written either way; the host is told only when TestDesignLibrary returns true.
  if (TestDesignLibrary()) host_.TableDesignChosen();
  SetBackgroundListsEnabled();
}

void TFormOptions::DialogDesignChanged(int item) {
  if (item < 0) return;
  // Only items that need the library call TestDesignLibrary, and its result is not used here. The
  // look is reloaded before ApplyDesign and ApplyTexts read it.
  SetDialogDesignItem(settings_, item);
  if (DialogDesignItemNeedsLibrary(item)) TestDesignLibrary();
  look_.Reload();
  ApplyDesign();
  ApplyTexts();
  SetBackgroundListsEnabled();
}

void TFormOptions::FontNameChanged() {
  // Writes only the family of the entry picked in fontList_.
  settings_.Fonts[ChosenFont()].Family = fontComboBox1_->currentFont().family().toStdString();
  host_.FontsChosen();
}

void TFormOptions::FontScaleChanged(int value) {
  // The same bounds as the spin edit's range, kept here as well.
  if (value < 50 || value > 150) return;
  settings_.Fonts[ChosenFont()].Scale = value;
  host_.FontsChosen();
}

void TFormOptions::FontDefaults() {
  if (settings_.SaluteButtons) TouchBurst(*this, locator_);
  // Resets every font entry to the default FontChoice, then shows the chosen entry's defaults in
  // the controls.
  settings_.Fonts = FontChoice{};
  host_.FontsChosen();
  ShowFontChoice();
}

}  // namespace tarnel
