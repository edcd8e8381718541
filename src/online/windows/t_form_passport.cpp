/*
 * Builds the modal Passport dialog in which the nick, country, city and sex are edited, plus
 * SettingsPassport, which reads those four values back out of the settings. The nick and city
 * edits, the two country lists and the radio pair each write their value into the settings as soon
 * as it is acceptable, then call the save callback through Store. Each edit also calls
 * RefreshLamps, which sets a lamp beside each text field and enables OK only while neither lamp is
 * red. done and closeEvent refuse to close while a field is red and move the focus to it.
 */
#include "online/windows/t_form_passport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/cp1251.h"
#include "online/countries.h"
#include "online/windows/country_pickers.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr const char* kFace = "Comic Sans MS";
// The decorated picture's size, and where its grid starts under the header it carries.
constexpr int kWidth = 420;
constexpr int kPurpleHeight = 360;
constexpr int kPurpleTop = 84;
constexpr QPoint kIconPlace(358, 12);
// The grid: labels right-aligned up to the fields, a lamp beside each typed field.
constexpr int kLabelLeft = 12;
constexpr int kLabelWidth = 112;
constexpr int kFieldLeft = 134;
constexpr int kEditWidth = 180;
constexpr int kListWidth = 270;
constexpr int kLineHeight = 26;
constexpr int kLineStep = 34;
constexpr const char* kLampSuffix[] = {"R", "Y", "G"};

// The settings keep Passport text in CP1251, and Qt widgets need Unicode.
QString Utf8(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

}  // namespace

// Any sex value other than "W", including an empty one, reads as 'M'.
Passport SettingsPassport(const Settings& settings) {
  Passport passport;
  passport.Nick = settings.PassportNick;
  passport.Country = settings.PassportCountry;
  passport.City = settings.PassportCity;
  passport.Sex = settings.PassportSex == "W" ? 'W' : 'M';
  return passport;
}

TFormPassport::TFormPassport(Settings& settings, const ResourceLocator& locator,
                             std::function<void()> saveSettings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      locator_(locator),
      saveSettings_(std::move(saveSettings)),
      look_(settings, locator, {"GFormPass", "Passport", "GIcon48Pass", rows::kPassport}) {
  const int language = settings_.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kPassport, language));
  setModal(true);

  // The purple look has a fixed header, so the grid starts at 84. Otherwise the grid starts 16
  // pixels below the bottom that PlaceHeader reports for the header it places.
  int top = kPurpleTop;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    top = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(kWidth - 10),
                            palette().button().color()) +
          16;
  }
  auto lineTop = [top](int line) { return top + kLineStep * line; };
  const QColor ink = purple ? kPurpleDialogText : QColor(40, 20, 10);
  const QString labelStyle =
      QStringLiteral("QLabel { color: %1; background: transparent; }").arg(ink.name());
  const int labelRows[4] = {rows::kPassportNick, rows::kPassportCountry, rows::kPassportCity,
                            rows::kSex};
  const int labelLines[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const QString text = QWord(labelRows[i], language) + QStringLiteral(":");
    auto* label = new QLabel(text, this);
    label->setFont(WholeTextFont(PixelFont(kFace, 16, true), text));
    label->setStyleSheet(labelStyle);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(kLabelLeft, lineTop(labelLines[i]), kLabelWidth, kLineHeight);
  }

  const QString fieldStyle =
      purple ? QStringLiteral(
                   "background: %1; color: #ffff00; border: 1px solid #c8af32;"
                   " border-radius: 3px; padding: 1px 4px;")
                   .arg(kPurpleEditBackground.name())
             : QStringLiteral(
                   "background: white; color: #000080; border: 1px solid #966420;"
                   " border-radius: 3px; padding: 1px 4px;");
  const PassportField fields[2] = {PassportField::Nick, PassportField::City};
  const int fieldLines[2] = {0, 3};
  for (int i = 0; i < 2; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setFont(PixelFont(kFace, 16));
    edit->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(fieldStyle));
    const AccountField rule = i == 0 ? AccountField::Nick : AccountField::City;
    edit->setMaxLength(MaxLength(rule));
    edit->setValidator(new TypingFilter(rule, edit));
    edit->setGeometry(kFieldLeft, lineTop(fieldLines[i]), kEditWidth, kLineHeight);
    // The settings are filled in before the textEdited connection is made. textEdited fires only
    // on user typing, so this initial text is neither stored nor saved.
    edit->setText(Utf8(i == 0 ? settings_.PassportNick : settings_.PassportCity));
    const PassportField field = fields[i];
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { Edited(field, text); });
    (i == 0 ? nick_ : city_) = edit;
    lampLabels_[i] = new QLabel(this);
    // Each lamp is a 12×12 square 8 pixels right of its edit. It is centred on the 26-pixel line,
    // (26 − 12) / 2 = 7 pixels down.
    lampLabels_[i]->setGeometry(kFieldLeft + kEditWidth + 8,
                                lineTop(fieldLines[i]) + (kLineHeight - 12) / 2, 12, 12);
  }

  pickers_ = std::make_unique<CountryPickers>(
      *this, locator_, language,
      QStringLiteral("QComboBox { %1 combobox-popup: 0; }").arg(fieldStyle), PixelFont(kFace, 15));
  pickers_->Region()->setGeometry(kFieldLeft, lineTop(1), kListWidth, kLineHeight);
  pickers_->Country()->setGeometry(kFieldLeft, lineTop(2), kListWidth, kLineHeight);
  // Both lists are filled to match the stored country before their signals are connected.
  pickers_->Show(settings_.PassportCountry);
  connect(pickers_->Region(), &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index changes made while the pickers fill themselves are skipped, so Show does not write
    // back into the settings. An index of −1 means the box was cleared.
    if (pickers_->Filling() || index < 0) return;
    // A region's number is its 0-based index plus one. The pair {region, 0} asks for the region's
    // own code. If no code comes back, nothing is stored, and the country list keeps its old
    // contents.
    if (std::optional<std::string> code = CountryCode({index + 1, 0})) {
      settings_.PassportCountry = *code;
      // Refilling the country list for the new region happens under Filling(), so the country
      // handler does not store the code a second time.
      pickers_->Show(*code);
      Store();
    }
  });
  connect(pickers_->Country(), &QComboBox::currentIndexChanged, this, [this](int index) {
    if (pickers_->Filling() || index < 0) return;
    if (std::optional<std::string> code =
            CountryCode({pickers_->Region()->currentIndex() + 1, index})) {
      settings_.PassportCountry = *code;
      Store();
    }
  });

  male_ = new QRadioButton(QWord(rows::kMale, language), this);
  female_ = new QRadioButton(QWord(rows::kFemale, language), this);
  for (QRadioButton* choice : {male_, female_}) {
    choice->setFont(WholeTextFont(PixelFont(kFace, 15), choice->text()));
    // The palette, not a style sheet: a sheet would draw the round marks as bare dots.
    QPalette colours = choice->palette();
    colours.setColor(QPalette::WindowText, ink);
    choice->setPalette(colours);
  }
  male_->setGeometry(kFieldLeft, lineTop(4), 120, kLineHeight);
  female_->setGeometry(kFieldLeft + 124, lineTop(4), 140, kLineHeight);
  (settings_.PassportSex == "W" ? female_ : male_)->setChecked(true);
  // Only male_ is connected: in an exclusive pair, every change flips male_, on or off. The
  // initial setChecked above ran before this connection, so it does not store anything.
  connect(male_, &QRadioButton::toggled, this, [this](bool on) {
    settings_.PassportSex = std::string(1, SexLetter(on ? SexChoice::Male : SexChoice::Female));
    Store();
  });

  ok_ = look_.MakeOkButton(*this, language);
  ok_->SetGrayDis(true);
  const int okTop = lineTop(5) + 14;
  ok_->setGeometry(kWidth / 2 - 75, okTop, 150, 34);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // The purple dialog is a fixed 360 pixels high. The plain one ends 16 pixels below the 34-pixel
  // OK button.
  setFixedSize(kWidth, purple ? kPurpleHeight : okTop + 34 + 16);
  look_.AnimateIcon(*this, timer48_, kIconPlace);
  // This call must come after ok_ exists, because RefreshLamps enables or disables it. It replaces
  // the initial red/red lamps with the real checks.
  RefreshLamps();
}

TFormPassport::~TFormPassport() = default;

QComboBox* TFormPassport::RegionBox() const {
  return pickers_->Region();
}

QComboBox* TFormPassport::CountryBox() const {
  return pickers_->Country();
}

void TFormPassport::Edited(PassportField field, const QString& text) {
  const std::string bytes = Utf8ToCp1251(text.toStdString());
  // A red value is left in the edit but not stored, so the settings keep the last acceptable text.
  // Accepted text is cut to the field's maximum length in bytes.
  if (CheckPassportField(bytes, field) != Lamp::Red) {
    if (field == PassportField::Nick)
      settings_.PassportNick = bytes.substr(0, kNickMaxLength);
    else
      settings_.PassportCity = bytes.substr(0, kCityMaxLength);
    Store();
  }
  // The lamps follow the edit's text even when nothing was stored.
  RefreshLamps();
}

void TFormPassport::Store() {
  if (saveSettings_) saveSettings_();
}

void TFormPassport::RefreshLamps() {
  QLineEdit* edits[2] = {nick_, city_};
  const PassportField fields[2] = {PassportField::Nick, PassportField::City};
  for (int i = 0; i < 2; ++i) {
    // The lamps judge what the edits show, not what the settings hold.
    lamps_[i] = CheckPassportField(Utf8ToCp1251(edits[i]->text().toStdString()), fields[i]);
    const QImage lamp = LoadPngImage(
        locator_, std::string("AccLamp") + kLampSuffix[static_cast<int>(lamps_[i]) - 1]);
    // A missing lamp picture leaves the label empty.
    lampLabels_[i]->setPixmap(lamp.isNull() ? QPixmap() : QPixmap::fromImage(lamp));
  }
  ok_->setEnabled(lamps_[0] != Lamp::Red && lamps_[1] != Lamp::Red);
}

QLineEdit* TFormPassport::FirstRed() const {
  // The nick is checked before the city, so with both red the focus goes to the nick.
  if (lamps_[0] == Lamp::Red) return nick_;
  if (lamps_[1] == Lamp::Red) return city_;
  return nullptr;
}

void TFormPassport::done(int result) {
  // accept and reject both end here, so OK and Escape are held back alike while a field is red.
  if (QLineEdit* red = FirstRed()) {
    red->setFocus();
    return;
  }
  QDialog::done(result);
}

void TFormPassport::closeEvent(QCloseEvent* event) {
  // The window's own close button is refused the same way as done.
  if (QLineEdit* red = FirstRed()) {
    red->setFocus();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormPassport::paintEvent(QPaintEvent* event) {
  // PaintPurpleDialog returns false when it drew nothing, and then the default painting runs.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
