/*
 * Builds the modal dialog in which the flight speed is chosen. A slider writes each new value
 * straight into the settings' FlySpeed, six number labels stand under its steps, and the OK button
 * accepts, after a touch burst when salute buttons are on. The constructor creates the widgets and
 * their fonts, then LayOutFor places them from a table row per dialog look and shrinks the
 * prompt's font until it fits. A repeating timer reads FlySpeed on each tick to set its own next
 * interval and, in the purple look, steps the icon that paintEvent draws at (55, 138); finishing
 * the dialog stops it.
 */
#include "ui/flights/t_form_speed.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/flight_path.h"
#include "ui/flights/touch_burst.h"
#include "ui/layout/window_layout.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

// The dialog's own picture: a card rushing past, drawn for the dialog.
QPixmap SpeedPicture() {
  // 128 x 128 matches the box LayOutFor gives image1_; the transparent fill leaves only the
  // streaks and the card visible.
  QPixmap pixmap(128, 128);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Five motion streaks, each 6 px further right and 12 px lower than the one before, with alpha
  // rising from 60 to 60 + 35 * 4 = 200.
  for (int i = 0; i < 5; ++i) {
    p.setPen(QPen(QColor(200, 30, 30, 60 + 35 * i), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8 + 6 * i, 40 + 12 * i), QPointF(48 + 6 * i, 40 + 12 * i));
  }
  // After this transform, (0, 0) is the card's centre and the card leans 12 degrees, so the 56 x
  // 80 card and the heart are drawn about the origin.
  p.translate(78, 64);
  p.rotate(12);
  p.setPen(QPen(QColor(60, 20, 20), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(-28, -40, 56, 80), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 20, 30));
  // The heart is mirrored about x = 0: it runs from its bottom point (0, 14) through one cubic
  // lobe on each side.
  QPainterPath heart;
  heart.moveTo(0, 14);
  heart.cubicTo(-26, -4, -12, -26, 0, -10);
  heart.cubicTo(12, -26, 26, -4, 0, 14);
  p.drawPath(heart);
  return pixmap;
}

// A label's box is this wide and starts half of it left of its tick's centre.
constexpr int kStepLabelWidth = 20;

}  // namespace

TFormSpeed::TFormSpeed(Settings& settings, const ResourceLocator& locator, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      locator_(locator),
      look_(settings, locator, {"GFormSpeed", "Speed", "GIcon48Speed", rows::kSpeed}) {
  const int language = settings_.LanguageIndex;

  setWindowTitle(QWord(rows::kChoiceOfSpeed, language));
  setModal(true);
  image0_ = new QLabel(this);
  image1_ = new QLabel(this);
  image1_->setPixmap(SpeedPicture());
  panel1_ = new QWidget(this);
  panel1_->setStyleSheet(QStringLiteral("background: #ff0000;"));
  label0_ = new QLabel(QWord(rows::kSelectFlightSpeed, language), this);
  label0_->setWordWrap(true);
  trackBar1_ = new QSlider(Qt::Horizontal, this);
  trackBar1_->setRange(kSlowestSpeed, kFastestSpeed);
  trackBar1_->setPageStep(1);
  trackBar1_->setTickPosition(QSlider::TicksBelow);
  // A stored speed outside 1..6 is pulled into range for display only. The value is set before
  // valueChanged is connected, so opening the dialog does not write the clamped value back.
  trackBar1_->setValue(std::clamp(settings_.FlySpeed, 1, 6));
  // There is no cancel path that restores the old speed: every slider move is already stored.
  connect(trackBar1_, &QSlider::valueChanged, this, [this](int v) { settings_.FlySpeed = v; });
  for (int n = 0; n < 6; ++n)
    labels_[n] = new QLabel(QString::number(n + 1), this);
  button1_ = new TQelCardsButton(QWord(rows::kOk, language), this);
  button1_->setDefault(true);
  connect(button1_, &QPushButton::clicked, this, [this] {
    // The burst plays on the still-open dialog before accept() closes it; TouchBurst's result is
    // not checked.
    if (settings_.SaluteButtons) TouchBurst(*this, locator_);
    accept();
  });
  connect(&timer48_, &QTimer::timeout, this, &TFormSpeed::Timer48Timer);
  // Stops the timer once the dialog is finished, so no icon step or update reaches a closed
  // dialog.
  connect(this, &QDialog::finished, &timer48_, &QTimer::stop);

  const FontChoice& fonts = settings_.Fonts;
  // FontHeight scales the base 20 px by the role's font percent, so a Large scale of 120 gives a
  // 24 px button font.
  button1_->setFont(
      PixelFont(fonts[UserFont::Large].Family, FontHeight(20, FontRole::Decor, fonts), true));
  const QFont labelFont =
      PixelFont(fonts[UserFont::Large].Family, FontHeight(20, FontRole::Serif, fonts), true);
  // The prompt in one face: "полёта карт:" would take its colon from another.
  label0_->setFont(WholeTextFont(labelFont, label0_->text()));
  for (QLabel* l : labels_)
    l->setFont(labelFont);

  // The header of the gray designs.
  image0_->setPixmap(QPixmap::fromImage(look_.Header({}, palette().button().color())));
  // Comes after the fonts are set, because LayOutFor's fitting loop starts from label0_'s current
  // font and text.
  LayOutFor(look_.Look());
  // 65 ms is only the first interval; the first tick replaces it with the one for the current
  // speed.
  timer48_.start(65);
}

void TFormSpeed::LayOutFor(DialogLook look) {
  struct Row {
    int Width, Height, Image0Height, Panel1Top, Image1Left, Image1Top, Label0Left, Label0Top,
        TrackLeft, TrackTop, LabelsTop, ButtonLeft, ButtonTop, ButtonWidth;
  };
  static constexpr Row kRows[] = {
      {310, 260, 48, 55, 10, 70, 140, 80, 140, 120, 160, 5, 205, 300},    // concise
      {310, 275, 64, 70, 10, 85, 140, 95, 140, 135, 175, 5, 220, 300},    // aristocratic
      {310, 295, 90, 95, 10, 105, 140, 115, 140, 155, 195, 5, 240, 300},  // ribbons
      {340, 280, 0, 0, 0, 0, 159, 120, 158, 164, 195, 10, 225, 320},      // purple
  };
  // DialogLook values start at 1, so the first look takes row 0 and Purple takes row 3.
  const Row& r = kRows[static_cast<int>(look) - 1];
  setFixedSize(r.Width, r.Height);
  // The purple rows hold zeros for the header, the red rule and the picture because all three are
  // hidden in that look.
  const bool purple = look == DialogLook::Purple;
  image0_->setVisible(!purple);
  panel1_->setVisible(!purple);
  image1_->setVisible(!purple);
  image0_->setGeometry(5, 0, 300, r.Image0Height);
  panel1_->setGeometry(5, r.Panel1Top, 300, 2);
  image1_->setGeometry(r.Image1Left, r.Image1Top, 128, 128);
  // The prompt runs from its left edge to 8 px short of the dialog's right edge: 310 - 140 - 8 =
  // 162 px in the concise look.
  label0_->setGeometry(r.Label0Left, r.Label0Top, r.Width - r.Label0Left - 8, 40);
  // A long translation takes a smaller font rather than losing its end.
  QFont font = label0_->font();
  // Shrinks the font one pixel at a time, stopping at 9 px, until the word-wrapped text is no
  // taller than the label's 40 px.
  while (font.pixelSize() > 9 && QFontMetrics(font)
                                         .boundingRect(QRect(0, 0, label0_->width(), 1000),
                                                       Qt::TextWordWrap, label0_->text())
                                         .height() > label0_->height()) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  label0_->setFont(font);
  trackBar1_->setGeometry(r.TrackLeft, r.TrackTop, 150, 30);
  // Each number stands centred under its step's tick, wherever the style draws the ticks.
  QStyleOptionSlider option;
  option.initFrom(trackBar1_);
  option.orientation = Qt::Horizontal;
  option.minimum = trackBar1_->minimum();
  option.maximum = trackBar1_->maximum();
  option.tickPosition = trackBar1_->tickPosition();
  option.tickInterval = trackBar1_->tickInterval();
  option.pageStep = trackBar1_->pageStep();
  option.singleStep = trackBar1_->singleStep();
  for (int n = 0; n < 6; ++n) {
    // Moves the handle to each step in turn; the handle rect's centre is in slider coordinates, so
    // adding the slider's x gives the dialog x of that step.
    option.sliderPosition = option.sliderValue = option.minimum + n;
    const QRect handle = trackBar1_->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, trackBar1_);
    const int centre = trackBar1_->x() + handle.center().x();
    // For a handle centre of 150 the label spans x = 140 to 160.
    labels_[n]->setGeometry(centre - kStepLabelWidth / 2, r.LabelsTop, kStepLabelWidth, 24);
    labels_[n]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  button1_->setGeometry(r.ButtonLeft, r.ButtonTop, r.ButtonWidth, 34);
  const QColor text = purple ? kPurpleDialogText : QColor(Qt::black);
  for (QLabel* l : labels_)
    l->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
  label0_->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
  // Lets the look style the button last, after its geometry is set.
  look_.StyleButton(*button1_);
}

void TFormSpeed::paintEvent(QPaintEvent* event) {
  // In the purple look the look object paints the whole dialog, with its icon at (55, 138);
  // otherwise the default painting runs.
  if (!look_.PaintPurpleDialog(*this, QPoint(55, 138))) QDialog::paintEvent(event);
}

void TFormSpeed::Timer48Timer() {
  static constexpr int kIntervals[6] = {110, 95, 80, 65, 40, 25};
  // Faster speeds tick more often: speed 1 waits 110 ms and speed 6 waits 25 ms. A slider change
  // takes effect from the next tick on.
  timer48_.setInterval(kIntervals[std::clamp(settings_.FlySpeed, 1, 6) - 1]);
  if (look_.Purple()) {
    look_.NextIconFrame();
    // Repaints only the 48 x 48 icon square at the point paintEvent draws it.
    update(55, 138, 48, 48);
  }
}

}  // namespace tarnel
