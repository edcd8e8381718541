/*
 * Builds the window that offers a completed cycle's score to the desktop board under the Passport
 * stored in the settings. The constructor lays out four labelled lines and three buttons, placing
 * them either below a fixed top (purple look) or below a header that the look places itself.
 * ShowPassport reads the Passport from the settings again and sets the Send button through
 * ScoreSendEnabled. It uses two flags that PassportClick and SendClick keep: editedHere_ and
 * sent_. The first show event defers FormShow, which may open the Passport by itself; a successful
 * send reveals the place the score took.
 */
#include "online/windows/t_form_server_write.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include "core/cp1251.h"
#include "online/passport.h"
#include "online/windows/t_form_passport.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr const char* kFace = "Comic Sans MS";
constexpr int kWidth = 420;
constexpr int kPurpleHeight = 320;
constexpr int kPurpleTop = 84;
constexpr QPoint kIconPlace(358, 12);
// The lines: labels right-aligned up to the pictures, the values after them.
constexpr int kLabelLeft = 10;
constexpr int kLabelWidth = 150;
constexpr int kPictureLeft = 168;
constexpr int kValueLeft = 190;
constexpr int kLineHeight = 26;
constexpr int kLineStep = 34;
constexpr int kButtonWidth = 126;

// Passport fields are held as CP1251 bytes, so each one is converted to UTF-8 before a label shows
// it.
QString Utf8(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

}  // namespace

TFormServerWrite::TFormServerWrite(BoardClient& boards, Settings& settings,
                                   const ResourceLocator& locator, long long score,
                                   ServerWriteContext context, QWidget* parent)
    : QDialog(parent),
      boards_(boards),
      settings_(settings),
      locator_(locator),
      score_(score),
      context_(std::move(context)),
      look_(settings, locator,
            {"GFormServerW", "WorldTopTen1", "GIcon48ServerW", rows::kWorldTopTen}) {
  const int language = settings_.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kWorldTopTen, language));
  setModal(true);

  // In the purple look the lines start at the fixed kPurpleTop. Otherwise they start 16 px below
  // the point that PlaceHeader returns once it has laid out its header.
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
  const QColor valueInk = purple ? QColor(255, 255, 0) : QColor(0, 0, 128);
  auto label = [&](const QString& text, int line) {
    auto* l = new QLabel(text, this);
    l->setFont(WholeTextFont(PixelFont(kFace, 16, true), text));
    l->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(ink.name()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(kLabelLeft, lineTop(line), kLabelWidth, kLineHeight);
    return l;
  };
  auto value = [&](int line, int left) {
    auto* v = new QLabel(this);
    v->setFont(PixelFont(kFace, 17, true));
    v->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(valueInk.name()));
    // A value stretches to 10 px short of the right edge; from kValueLeft 190 it is 420 − 190 − 10
    // = 220 px wide.
    v->setGeometry(left, lineTop(line), kWidth - left - 10, kLineHeight);
    return v;
  };
  const QString colon = QStringLiteral(":");
  label(QWord(rows::kPassportNick, language) + colon, 0);
  label(QWord(rows::kPassportCountry, language) + QStringLiteral(" & ") +
            QWord(rows::kPassportCity, language) + colon,
        1);
  label(QWord(rows::kYourScore, language) + colon, 2);
  placeLabel_ = label(QWord(rows::kYourPlace, language) + colon, 3);
  face_ = new QLabel(this);
  // The 16-px face is centred in the 26-px line, (26 − 16) / 2 = 5 px below the line's top; the
  // flag is centred the same way by its own height.
  face_->setGeometry(kPictureLeft, lineTop(0) + (kLineHeight - 16) / 2, 16, 16);
  flag_ = new QLabel(this);
  flag_->setGeometry(kPictureLeft + 1, lineTop(1) + (kLineHeight - kFlagHeight) / 2, kFlagWidth,
                     kFlagHeight);
  nick_ = value(0, kValueLeft);
  city_ = value(1, kValueLeft);
  // The score and place lines have no picture, so their values start where the pictures stand on
  // the lines above.
  scoreValue_ = value(2, kPictureLeft);
  scoreValue_->setText(QString::number(score_));
  placeValue_ = value(3, kPictureLeft);
  // The place is known only after a successful send, so both of its labels stay hidden until
  // SendClick shows them.
  placeLabel_->hide();
  placeValue_->hide();

  const int buttonsTop = lineTop(4) + 14;
  const int captions[3] = {rows::kSend, rows::kPassport, rows::kClose};
  // Pointers to the fields let the loop store each new button in its own member.
  TQelCardsButton** buttons[3] = {&send_, &passport_, &close_};
  // Three buttons with four equal gaps across the width: (420 − 3 × 126) / 4 = 10, so the buttons
  // start at x 10, 146 and 282.
  const int gap = (kWidth - 3 * kButtonWidth) / 4;
  for (int i = 0; i < 3; ++i) {
    auto* b = new TQelCardsButton(QWord(captions[i], language), this);
    b->setFont(WholeTextFont(PixelFont(kFace, 16, true), b->text()));
    look_.StyleButton(*b);
    b->SetGrayDis(true);
    b->setGeometry(gap + i * (kButtonWidth + gap), buttonsTop, kButtonWidth, 34);
    *buttons[i] = b;
  }
  connect(send_, &QPushButton::clicked, this, &TFormServerWrite::SendClick);
  connect(passport_, &QPushButton::clicked, this, &TFormServerWrite::PassportClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Enter closes; a score is sent only by its own button.
  close_->setDefault(true);
  // The purple look uses a fixed height of 320; otherwise the window ends 16 px below the 34-px
  // buttons.
  setFixedSize(kWidth, purple ? kPurpleHeight : buttonsTop + 34 + 16);
  look_.AnimateIcon(*this, timer48_, kIconPlace);
  // Fills the Passport lines and the Send button's state before the window first appears.
  ShowPassport();
}

void TFormServerWrite::ShowPassport() {
  // The Passport is read from the settings on every call, so an edit made in the Passport dialog
  // shows here.
  const Passport passport = SettingsPassport(settings_);
  // Sex 'W' picks the woman's face and any other value the man's; a face that fails to load leaves
  // the label empty.
  const QImage face = LoadPngImage(locator_, passport.Sex == 'W' ? "AccFaceW" : "AccFaceM");
  face_->setPixmap(face.isNull() ? QPixmap() : QPixmap::fromImage(face.scaled(16, 16)));
  flag_->setPixmap(QPixmap::fromImage(CountryFlag(locator_, passport.Country)));
  nick_->setText(Utf8(passport.Nick));
  city_->setText(Utf8(passport.City));
  send_->setEnabled(ScoreSendEnabled(passport, editedHere_, sent_));
}

void TFormServerWrite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // formShown_ lets only the first show event schedule FormShow; later show events do nothing
  // more.
  if (formShown_) return;
  formShown_ = true;
  // Once the window is up, so that the Passport opens over it.
  QTimer::singleShot(0, this, &TFormServerWrite::FormShow);
}

void TFormServerWrite::FormShow() {
  // Counts as the first showing when the caller kept no flag or its flag is still false. The flag
  // is then set so that later windows in the same run skip this step.
  const bool first = !context_.ShownBefore || !*context_.ShownBefore;
  if (context_.ShownBefore) *context_.ShownBefore = true;
  // Opens the Passport by itself only on the first showing, and only while the nick is still
  // "Incognito".
  if (first && settings_.PassportNick == "Incognito") PassportClick();
}

void TFormServerWrite::PassportClick() {
  if (context_.EditPassport) context_.EditPassport(this);
  // Marked as edited even when no EditPassport handler is set; ScoreSendEnabled takes this flag
  // into account.
  editedHere_ = true;
  ShowPassport();
}

void TFormServerWrite::SendClick() {
  const Passport passport = SettingsPassport(settings_);
  // SendClick is public, so the same test that drives the button's enabled state is applied again
  // here.
  if (!ScoreSendEnabled(passport, editedHere_, sent_)) return;
  const int place = boards_.WriteBoard({.Board = kDesktopBoard,
                                        .Nick = passport.Nick,
                                        .City = passport.City,
                                        .Country = passport.Country,
                                        .Score = score_,
                                        .Sex = passport.Sex});
  // A negative place means the write failed. sent_ stays false and nothing else changes, so the
  // score can be sent again.
  if (place < 0) {
    if (context_.ShowError)
      context_.ShowError(this, QWord(rows::kCantWriteResult, settings_.LanguageIndex));
    return;
  }
  // Once sent_ is set, ShowPassport works out the Send button's state again with that flag taken
  // into account.
  sent_ = true;
  placeValue_->setText(QString::number(place));
  placeLabel_->show();
  placeValue_->show();
  ShowPassport();
}

void TFormServerWrite::paintEvent(QPaintEvent* event) {
  // The purple look paints the whole dialog itself; the default painting runs only when it
  // declines.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
