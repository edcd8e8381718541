/*
 * The internet radio dialog: it builds its controls and then mirrors the state of InternetRadio.
 * Each handler calls radio_, redraws only the part that changed, and emits RadioChanged. filling_
 * keeps the station list from treating rows set by code as user choices. The constructor ends by
 * selecting the saved filter, building the entries, and drawing every part.
 */
#include "radio/windows/t_form_radio.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QWidget>

#include "core/cp1251.h"
#include "radio/internet_radio.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The purple design's picture "GFormRadio" is 420 x 360; the gray designs keep its width.
constexpr int kWidth = 420;
constexpr int kPurpleTop = 80;
constexpr QPoint kIconPlace(360, 8);
constexpr int kMargin = 16;
constexpr int kOnOffSize = 64;
constexpr int kFrameWidth = 140, kFrameHeight = 80;
constexpr int kLogoWidth = 120, kLogoHeight = 60;
constexpr int kVolumeWidth = 110, kVolumeHeight = 24;
constexpr int kStepButton = 28;
constexpr int kListHeight = 112;

// Station texts are stored in CP1251 and converted to UTF-8 for Qt.
QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// A picture box that lets the dialog's own background show through its clear pixels.
PictureBox* ClearBox(QWidget* parent, const Rect& place) {
  auto* box = new PictureBox(parent);
  box->setAttribute(Qt::WA_OpaquePaintEvent, false);
  box->Place(place);
  return box;
}

// A small key of the dialog's look with a minus or a plus as large as the key allows.
QImage StepKey(bool plus, bool purple) {
  QImage key(kStepButton, kVolumeHeight, QImage::Format_ARGB32_Premultiplied);
  key.fill(Qt::transparent);
  QPainter p(&key);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = purple ? QColor(150, 40, 220) : QColor(200, 20, 20);
  QLinearGradient body(0, 0, 0, kVolumeHeight);
  body.setColorAt(0, tone.lighter(150));
  body.setColorAt(0.5, tone);
  body.setColorAt(1, tone.darker(170));
  p.setPen(QPen(tone.darker(250), 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(0.5, 0.5, kStepButton - 1, kVolumeHeight - 1), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(purple ? kPurpleDialogText.lighter(130) : QColor(255, 255, 255));
  const QPointF c(kStepButton / 2.0, kVolumeHeight / 2.0);
  // The minus is a 14 x 3.5 bar centred on the key; the plus adds the same bar upright.
  p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 1.75, 14, 3.5), 1.5, 1.5);
  if (plus) p.drawRoundedRect(QRectF(c.x() - 1.75, c.y() - 7, 3.5, 14), 1.5, 1.5);
  return key;
}

void Show(PictureBox& box, const QImage& image) {
  QImage& surface = box.Surface();
  surface.fill(Qt::transparent);
  QPainter p(&surface);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is stretched to fill the box.
  if (!image.isNull()) p.drawImage(surface.rect(), image);
  p.end();
  box.Refresh();
}

}  // namespace

TFormRadio::TFormRadio(InternetRadio& radio, Settings& settings, const ResourceLocator& locator,
                       QWidget* parent)
    : QDialog(parent),
      radio_(radio),
      settings_(settings),
      look_(settings, locator, {"GFormRadio", "Radio", "GIcon48Radio", rows::kQelInternetRadio}),
      pictures_(locator) {
  const int language = settings_.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kQelInternetRadio, language));
  setModal(true);

  int top = kPurpleTop;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    // The gray designs start their content 18 pixels below the header that PlaceHeader lays out.
    // The purple design uses the fixed kPurpleTop below its painted picture.
    top = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(kWidth - 10),
                            palette().button().color()) +
          18;
  }
  const QColor ink = purple ? QColor(255, 255, 0) : QColor(0, 0, 128);
  const QColor quiet = purple ? kPurpleDialogText : QColor(70, 70, 70);

  imageOnOff_ = ClearBox(this, {kMargin, top, kOnOffSize, kOnOffSize});
  imageOnOff_->setCursor(Qt::PointingHandCursor);
  connect(imageOnOff_, &PictureBox::Clicked, this, [this](int, int) { ImageOnOffClick(); });
  // The logo frame sits 8 pixels above the on/off key.
  imageLogo_ = ClearBox(this, {kMargin + kOnOffSize + 4, top - 8, kFrameWidth, kFrameHeight});

  // The right column starts at 16 + 64 + 4 + 140 + 6 = 230 and is 420 - 230 - 16 + 4 = 178 wide.
  const int right = kMargin + kOnOffSize + 4 + kFrameWidth + 6;
  const int rightWidth = kWidth - right - kMargin + 4;
  labelStation_ = new QLabel(this);
  labelStation_->setFont(PixelFont("Comic Sans MS", 15, true));
  labelStation_->setStyleSheet(QString("color: %1; background: transparent").arg(ink.name()));
  labelStation_->setGeometry(right, top - 4, rightWidth, 22);
  labelCountry_ = new QLabel(this);
  labelCountry_->setFont(PixelFont("Comic Sans MS", 13));
  labelCountry_->setStyleSheet(QString("color: %1; background: transparent").arg(quiet.name()));
  labelCountry_->setGeometry(right, top + 18, rightWidth, 20);

  const int volumeTop = top + 44;
  buttonMinus_ = ClearBox(this, {right, volumeTop, kStepButton, kVolumeHeight});
  // The volume picture sits 1 pixel after the minus key, at 259; the plus key sits at 230 + 28 + 2
  // + 110 = 370.
  imageVolume_ = ClearBox(this, {right + kStepButton + 1, volumeTop, kVolumeWidth, kVolumeHeight});
  buttonPlus_ = ClearBox(
      this, {right + kStepButton + 2 + kVolumeWidth, volumeTop, kStepButton, kVolumeHeight});
  Show(*buttonMinus_, StepKey(false, purple));
  Show(*buttonPlus_, StepKey(true, purple));
  for (PictureBox* b : {buttonMinus_, buttonPlus_})
    b->setCursor(Qt::PointingHandCursor);
  connect(buttonMinus_, &PictureBox::Clicked, this, [this](int, int) { ButtonMinusClick(); });
  connect(buttonPlus_, &PictureBox::Clicked, this, [this](int, int) { ButtonPlusClick(); });

  const QFont listFont = PixelFont("Comic Sans MS", 14);
  const QString editStyle = look_.EditStyleSheet();
  comboBoxFilter_ = new QComboBox(this);
  comboBoxFilter_->setFont(listFont);
  // A list that drops below the box and scrolls, rather than one over the whole window.
  comboBoxFilter_->setStyleSheet(
      QStringLiteral("QComboBox { combobox-popup: 0; %1 }").arg(editStyle));
  comboBoxFilter_->setMaxVisibleItems(12);
  comboBoxFilter_->setGeometry(kMargin, top + 84, kWidth - 2 * kMargin, 26);
  // "All countries" takes index 0 and the countries take 1 to 28, so the combo index equals the
  // filter number.
  comboBoxFilter_->addItem(QWord(rows::kAllCountries, language));
  for (const RadioCountry& c : kRadioCountries)
    comboBoxFilter_->addItem(QIcon(QPixmap::fromImage(pictures_.Flag(c.Code))),
                             QString::fromLatin1(c.Name));
  // activated fires only on a user's choice, and its index is passed on directly as the filter.
  connect(comboBoxFilter_, &QComboBox::activated, this, &TFormRadio::ComboBoxFilterChange);

  listBoxStations_ = new QListWidget(this);
  listBoxStations_->setFont(listFont);
  listBoxStations_->setStyleSheet(editStyle);
  listBoxStations_->setGeometry(kMargin, top + 116, kWidth - 2 * kMargin, kListHeight);
  connect(listBoxStations_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Rows set while FillList runs are ignored; row -1 follows clear().
    if (!filling_ && row >= 0) ListBoxStationsClick(row);
  });

  button1_ = look_.MakeOkButton(*this, language);
  // okTop is top + 238: the list's top of top + 116, plus 112, plus 10.
  const int okTop = top + 116 + kListHeight + 10;
  button1_->setGeometry(kWidth / 2 - 60, okTop, 120, 32);
  connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
  // The purple height is at least 360, the picture's height. With top 80, okTop is 318 and 318 +
  // 44 = 362 wins.
  setFixedSize(kWidth, purple ? std::max(360, okTop + 44) : okTop + 32 + 14);
  look_.AnimateIcon(*this, timer48_, kIconPlace);

  filling_ = true;
  comboBoxFilter_->setCurrentIndex(radio_.State().Filter);
  filling_ = false;
  // FillStations comes before FillList, which reads radio_.Entries().
  radio_.FillStations(radio_.State().Filter);
  FillList();
  DrawOnOff();
  DrawVolume();
  DrawStation();
}

void TFormRadio::FillList() {
  filling_ = true;
  listBoxStations_->clear();
  for (const StationEntry& e : radio_.Entries())
    listBoxStations_->addItem(
        new QListWidgetItem(QIcon(QPixmap::fromImage(pictures_.Flag(e.Code))), Text(e.Name)));
  // With no selected station (a negative index), no row is selected.
  if (radio_.Selected() >= 0) listBoxStations_->setCurrentRow(radio_.Selected());
  filling_ = false;
}

void TFormRadio::DrawOnOff() {
  Show(*imageOnOff_, pictures_.OnOff(radio_.State().On));
}

void TFormRadio::DrawVolume() {
  Show(*imageVolume_, pictures_.Volume(radio_.State().Volume));
  imageVolume_->setToolTip(QString::number(radio_.State().Volume) + QStringLiteral(" %"));
}

void TFormRadio::DrawStation() {
  QImage& surface = imageLogo_->Surface();
  surface.fill(Qt::transparent);
  QPainter p(&surface);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage logo = pictures_.Logo(radio_.State().Logo);
  if (!logo.isNull())
    p.drawImage(QRect((kFrameWidth - kLogoWidth) / 2, (kFrameHeight - kLogoHeight) / 2, kLogoWidth,
                      kLogoHeight),
                logo);
  const QImage frame = pictures_.Frame();
  if (!frame.isNull()) p.drawImage(surface.rect(), frame);
  p.end();
  imageLogo_->Refresh();
  labelStation_->setText(Text(radio_.State().Name));
  labelCountry_->setText(Text(radio_.State().Country));
}

void TFormRadio::ImageOnOffClick() {
  radio_.Toggle();
  DrawOnOff();
  emit RadioChanged();
}

void TFormRadio::ComboBoxFilterChange(int filter) {
  // The box is set quietly only when its index differs from the filter passed in.
  if (comboBoxFilter_->currentIndex() != filter) {
    filling_ = true;
    comboBoxFilter_->setCurrentIndex(filter);
    filling_ = false;
  }
  radio_.ChooseFilter(filter);
  FillList();
  DrawStation();
  emit RadioChanged();
}

void TFormRadio::ListBoxStationsClick(int entry) {
  radio_.PlayStation(entry);
  DrawStation();
  emit RadioChanged();
}

void TFormRadio::ButtonPlusClick() {
  radio_.VolumeUp();
  DrawVolume();
  emit RadioChanged();
}

void TFormRadio::ButtonMinusClick() {
  radio_.VolumeDown();
  DrawVolume();
  emit RadioChanged();
}

void TFormRadio::paintEvent(QPaintEvent* event) {
  // The purple design paints its own background; the other designs use the default painting.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
