/*
 * Shows the club's top ten as a modal dialog: a 450 x 570 picture drawn once from the club lines,
 * with two small animations and OK placed on its lower part. In the gray designs the picture
 * carries a shaded rounded paper that starts under the header; in purple it stays transparent and
 * the texts take light inks. The ten places come from the ClubLines entries after kMemberSlots;
 * with no club only the headings are drawn.
 */
#include "records/t_form_top_ten.h"

#include <QLabel>
#include <QPainter>

#include "core/cp1251.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr int kWidth = 450;
constexpr int kPictureHeight = 570;
// The picture's top rows stay empty: in the gray designs the header and its red line cover them.
constexpr int kPaperTop = 58;
// Right of the header word, which the library centres on the left part of the picture.
constexpr QPoint kIconPlace(330, 22);

// A small animation of the dialog: it plays while animations are on.
QLabel* AnimationLabel(QWidget* parent, const ResourceLocator& locator, const char* name,
                       bool animations) {
  // A GIF that fails to load, or has no frames, leaves a plain empty label.
  auto* label = new QLabel(parent);
  // The animation and frame counter are shared with the timer's lambda, which keeps them alive;
  // the timer is a child of the label and goes with it.
  auto animation = std::make_shared<Animation>();
  if (!LoadGifResource(locator, name, "", *animation) || animation->Frames.empty()) return label;
  label->setPixmap(QPixmap::fromImage(PictureImage(animation->Frames[0].Image)));
  if (animations && animation->Frames.size() > 1) {
    auto* timer = new QTimer(label);
    auto frame = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, label, [label, animation, frame, timer] {
      *frame = (*frame + 1) % static_cast<int>(animation->Frames.size());
      label->setPixmap(QPixmap::fromImage(PictureImage(animation->Frames[*frame].Image)));
      timer->setInterval(std::max(20, animation->Frames[*frame].DelayMs));
    });
    timer->start(std::max(20, animation->Frames[0].DelayMs));
  }
  return label;
}

}  // namespace

TFormTopTen::TFormTopTen(const std::optional<ClubLines>& club, Settings& settings,
                         const ResourceLocator& locator, QWidget* parent)
    : QDialog(parent),
      look_(settings, locator, {"GFormTopTen", "WorldTopTen2", "GIcon48TopTen", rows::kTopTen}) {
  const int language = settings.LanguageIndex;
  setWindowTitle(QWord(rows::kTopTen, language));
  setModal(true);

  image0_ = new QLabel(this);
  panel1_ = new QWidget(this);
  const HeaderPlacement place = AuxiliaryLook::CentredHeader(kWidth - 10);
  const int panelTop = look_.PlaceHeader(*image0_, *panel1_, 5, place, palette().button().color());
  // The list's paper starts just under the red line.
  pictureTop_ = look_.Purple() ? 0 : panelTop + 2 + 6 - kPaperTop;
  setFixedSize(kWidth, pictureTop_ + kPictureHeight);

  DrawPicture(club, settings.NetworkMode, language);
  auto* view = new QLabel(this);
  view->setPixmap(QPixmap::fromImage(picture_));
  view->setGeometry(0, pictureTop_, kWidth, kPictureHeight);
  view->lower();
  // The two animations and OK sit on the paper under the list.
  QLabel* left = AnimationLabel(this, locator, "GTopTen", settings.AnimationsOn);
  left->setGeometry(25, pictureTop_ + 454, 200, 60);
  // Network mode shows the "GClubG" animation, local play "GClubF".
  QLabel* right = AnimationLabel(this, locator, settings.NetworkMode ? "GClubG" : "GClubF",
                                 settings.AnimationsOn);
  right->setGeometry(345, pictureTop_ + 450, 80, 80);

  button1_ = look_.MakeOkButton(*this, language);
  button1_->setGeometry(135, pictureTop_ + 516, 180, 34);
  connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
  look_.AnimateIcon(*this, timer48_, kIconPlace);
}

void TFormTopTen::DrawPicture(const std::optional<ClubLines>& club, bool networkMode,
                              int language) {
  const bool purple = look_.Purple();
  picture_ = QImage(kWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(Qt::transparent);
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!purple) {
    // The paper leaves 12 px of margin on the left, right and bottom.
    const QRectF paper(12, kPaperTop, 426, kPictureHeight - kPaperTop - 12);
    QLinearGradient shade(0, paper.top(), 0, paper.bottom());
    shade.setColorAt(0, QColor(255, 248, 225));
    shade.setColorAt(1, QColor(236, 222, 186));
    p.setPen(QPen(QColor(150, 100, 30), 3));
    p.setBrush(shade);
    p.drawRoundedRect(paper, 14, 14);
  }
  // On the purple picture the gray design's dark inks would vanish: the same roles in light ones.
  const QColor heading = purple ? kPurpleDialogText : QColor(40, 20, 10);
  const QColor titles = purple ? QColor(255, 255, 0) : QColor(128, 0, 0);
  const QColor podium = purple ? QColor(255, 130, 130) : QColor(255, 0, 0);
  const QColor others = purple ? QColor(210, 210, 255) : QColor(0, 0, 128);
  p.setFont(PixelFont("Comic Sans MS", 20, true));
  p.setPen(heading);
  TextCentered(p, QWord(networkMode ? rows::kBoardNetGames : rows::kBoardLocalGames, language), 0,
               kWidth, 85 - p.fontMetrics().ascent());
  p.setPen(titles);
  p.setFont(PixelFont("Comic Sans MS", 18, true));
  TextCentered(p, QWord(rows::kTopTen, language), 70, 230, 120 - p.fontMetrics().ascent());
  TextCentered(p, QWord(rows::kOrderScore, language), 250, 400, 120 - p.fontMetrics().ascent());
  p.setFont(PixelFont("Comic Sans MS", 18));
  // The loop stops at once when there is no club.
  for (int n = 1; n <= kTopTenPlaces && club; ++n) {
    // Place 1 is the entry at kMemberSlots, place 10 the one nine further on.
    const std::string& entry = (*club)[kMemberSlots + n - 1];
    // Baselines 150, 183, and so on down to 447 for place 10.
    const int y = 150 + 33 * (n - 1);
    // The first three places take the podium colour.
    p.setPen(n <= 3 ? podium : others);
    const int top = y - p.fontMetrics().ascent();
    p.drawText(70, y, QString::number(n) + ".");
    p.drawText(95, y, QString::fromStdString(Cp1251ToUtf8(TopTenName(entry))).trimmed());
    // The score's right edge is at x 380; its top comes from the same baseline as the name.
    TextRight(p, QString::fromStdString(std::string(TopTenScore(entry))).trimmed(), 380, top);
  }
}

void TFormTopTen::paintEvent(QPaintEvent* event) {
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
