/*
 * Builds the modal profile dialog: a framed photo on the left, and on its right one row per
 * profile text with an icon, a label and a line edit, plus buttons to upload a chosen photo, save
 * the texts and close. The edits are filled from the current user's info, converted from
 * Windows-1251. On save, they go back through the same member pointers into a TInfo14 for
 * SaveProfile. Clicking the photo picks and previews a picture and enables the refresh button,
 * which uploads that file through RefreshOwnPhoto and redraws from the account's photo.
 */
#include "online/windows/t_f_acc2.h"

#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "core/cp1251.h"
#include "online/account_requests.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/program_fonts.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The profile labels must be consecutive word rows, because the constructor reads them as
// kYourName + row for every row.
static_assert(rows::kYourYouTube == rows::kYourName + kProfileFields - 1);

constexpr int kMargin = 16;
constexpr int kColumn = kMargin + kPhotoFrameWidth + kMargin;  // the rows start right of the photo
constexpr int kLineHeight = 27;
constexpr int kLabelLeft = kColumn + 32;
constexpr int kMinLabelWidth = 150;
constexpr int kEditWidth = 250;
// The rows fill one kLineHeight each below the top margin; the note, then the buttons, stack under
// them, and kHeight adds the 30-pixel buttons and the bottom margin.
constexpr int kRowsBottom = kMargin + kProfileFields * kLineHeight;
constexpr int kNoteTop = kRowsBottom + 10;
constexpr int kButtonTop = kNoteTop + 32;
constexpr int kHeight = kButtonTop + 30 + kMargin;

// Indexed by row % 2 in paintEvent.
const QColor kLineShades[2] = {QColor(246, 241, 228), QColor(232, 224, 204)};

// Uses the context's message sink when it has one, otherwise a function-static MessageBoxes shared
// by every call.
UserMessages& MessagesOf(const AccountWindowContext& context) {
  static MessageBoxes boxes;
  return context.Messages ? *context.Messages : boxes;
}

}  // namespace

TFAcc2::TFAcc2(OnlineAccount& account, AccountClient& client, const AccountWindowContext& context,
               QWidget* parent)
    : QDialog(parent),
      account_(account),
      client_(client),
      context_(context),
      art_(context.Locator) {
  const int language = context.LanguageIndex;
  setWindowTitle(QWord(rows::kMyAccount, language));
  setModal(true);
  // The label column takes the widest label of the language, so none is cut.
  const QFont labelFont = PixelFont("Comic Sans MS", 15);
  // Starts at kMinLabelWidth and grows to the widest label plus 8 pixels; e.g. a widest label of
  // 170 pixels gives 178, so the edits start at kLabelLeft + 178.
  int labelWidth = kMinLabelWidth;
  for (int row = 0; row < kProfileFields; ++row) {
    const QString text = QWord(rows::kYourName + row, language);
    labelWidth = std::max(labelWidth,
                          QFontMetrics(WholeTextFont(labelFont, text)).horizontalAdvance(text) + 8);
  }
  const int editLeft = kLabelLeft + labelWidth;
  // The dialog's width therefore changes with the language.
  const int width = editLeft + kEditWidth + kMargin;
  setFixedSize(width, kHeight);

  photoArea_ = new QLabel(this);
  photoArea_->setGeometry(kMargin, kMargin, kPhotoFrameWidth, kPhotoFrameHeight);
  photoArea_->setCursor(Qt::PointingHandCursor);
  photoArea_->setToolTip(QWord(rows::kChoosePhotoHint, language));
  // Left-button releases on the photo reach PhotoAreaClick through eventFilter.
  photoArea_->installEventFilter(this);
  ShowPhoto(account_.OwnPhoto);

  QFont editFont = font();
  editFont.setPixelSize(14);
  for (int row = 0; row < kProfileFields; ++row) {
    const int top = kMargin + row * kLineHeight;
    auto* icon = new QLabel(this);
    icon->setGeometry(kColumn + 6, top + (kLineHeight - 20) / 2, 20, 20);
    // A row with no icon image keeps an empty label.
    if (!art_.info[row].isNull()) icon->setPixmap(QPixmap::fromImage(art_.info[row]));
    const QString text = QWord(rows::kYourName + row, language);
    auto* label = new QLabel(text, this);
    label->setFont(WholeTextFont(labelFont, text));
    label->setGeometry(kLabelLeft, top, labelWidth, kLineHeight);
    auto* edit = new QLineEdit(this);
    edit->setFont(editFont);
    edit->setMaxLength(kProfileTexts[row].MaxLength);
    edit->setText(
        QString::fromStdString(Cp1251ToUtf8(account_.CurrentUser.Info.*kProfileTexts[row].Text)));
    // Shows a long text from its start.
    edit->setCursorPosition(0);
    edit->setGeometry(editLeft, top + 2, kEditWidth, kLineHeight - 4);
    label->setBuddy(edit);
    // textEdited fires only on user edits, not on setText, so loading the texts above leaves the
    // save button off.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { TextEdited(edit); });
    edits_[row] = edit;
  }

  const QString noteText = QWord(rows::kProfileVisible, language);
  auto* note = new QLabel(noteText, this);
  note->setFont(WholeTextFont(PixelFont("Comic Sans MS", 14), noteText));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
  note->setGeometry(kMargin, kNoteTop, width - 2 * kMargin, 26);

  refreshPhotoButton_ = DialogButton(QWord(rows::kRefreshPhoto, language), this);
  refreshPhotoButton_->setGeometry(kMargin, kMargin + kPhotoFrameHeight + 10, kPhotoFrameWidth, 30);
  // Stays off until PhotoAreaClick accepts a picture.
  refreshPhotoButton_->setEnabled(false);
  refreshPhotoButton_->SetGrayDis(true);
  connect(refreshPhotoButton_, &QPushButton::clicked, this, &TFAcc2::RefreshPhotoClick);

  closeButton_ = DialogButton(QWord(rows::kCloseProfile, language), this);
  closeButton_->setGeometry(width - kMargin - 130, kButtonTop, 130, 30);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  updateButton_ = DialogButton(QWord(rows::kUpdateInfo, language), this);
  updateButton_->setGeometry(closeButton_->x() - 12 - 220, kButtonTop, 220, 30);
  updateButton_->setEnabled(false);
  updateButton_->SetGrayDis(true);
  connect(updateButton_, &QPushButton::clicked, this, &TFAcc2::UpdateInfoClick);
  // Enter in a text saves the texts, once there is something to save; Escape closes unsaved.
  updateButton_->setDefault(true);
  // Tab goes down the texts, then to the photo's button and along the bottom.
  std::vector<QWidget*> order(edits_.begin(), edits_.end());
  order.insert(order.end(), {refreshPhotoButton_, updateButton_, closeButton_});
  // Chains each widget to the next, so Tab follows the vector's order.
  for (std::size_t i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
}

FileSystem& TFAcc2::Files() {
  // Falls back to the dialog's own PosixFileSystem when the context gives none.
  return context_.Files ? *context_.Files : ownFiles_;
}

void TFAcc2::ShowPhoto(const std::optional<std::string>& jpeg) {
  // Repaints from scratch each time; the window colour behind the frame lets its transparent parts
  // match the dialog.
  photo_ = QImage(kPhotoFrameWidth, kPhotoFrameHeight, QImage::Format_ARGB32_Premultiplied);
  photo_.fill(palette().window().color());
  QPainter p(&photo_);
  // Whether the current user's Sex is 'W' is passed on to DrawFramedPhoto.
  DrawFramedPhoto(p, QPoint(0, 0), PhotoImage(jpeg), art_, account_.CurrentUser.Sex == 'W');
  p.end();
  photoArea_->setPixmap(QPixmap::fromImage(photo_));
}

void TFAcc2::TextEdited(QLineEdit* edit) {
  // The profile is kept in Windows-1251: letters it cannot hold are not taken.
  const QString text = edit->text();
  const QString kept = QString::fromStdString(KeepCp1251Letters(text.toStdString()));
  if (kept != text) {
    // Moves the cursor back by the number of dropped characters; e.g. 10 characters with the
    // cursor at 10, of which 9 are kept, puts it at 9, and std::max keeps it from going below 0.
    const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - kept.size());
    // The edit emits no signals while its text is replaced in this block.
    const QSignalBlocker quiet(edit);
    edit->setText(kept);
    edit->setCursorPosition(std::max(0, cursor));
  }
  // Any user edit enables saving, even one whose letters were all dropped.
  updateButton_->setEnabled(true);
}

void TFAcc2::UpdateInfoClick() {
  TInfo14 info;
  for (int row = 0; row < kProfileFields; ++row)
    info.*kProfileTexts[row].Text = Utf8ToCp1251(edits_[row]->text().toStdString());
  // The button goes gray only on success, so a failed save can be retried.
  if (SaveProfile(account_, client_, info)) updateButton_->setEnabled(false);
}

void TFAcc2::PhotoAreaClick() {
  // The context's chooser, when set, replaces the file dialog, which lists .jpg and .jpeg in
  // either case.
  const QString chosen =
      context_.ChoosePhotoFile
          ? context_.ChoosePhotoFile(this)
          : QFileDialog::getOpenFileName(
                this, QWord(rows::kChoosePhotoHint, context_.LanguageIndex), QString(),
                QWord(rows::kJpegPictures, context_.LanguageIndex) +
                    QStringLiteral(" (*.jpg *.jpeg *.JPG *.JPEG)"));
  // A cancelled choice changes nothing.
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = chosen.toStdString();
  const std::optional<std::string> photo = ReadClubPhoto(Files(), file);
  // On a file ReadClubPhoto rejects, the earlier choice and preview stay as they were.
  if (!photo) {
    MessagesOf(context_).Warn(this, QWord(rows::kPhotoFormat, context_.LanguageIndex));
    return;
  }
  // Set only after the picture was read, so the refresh button never uploads a rejected file.
  chosenFile_ = file;
  ShowPhoto(photo);
  refreshPhotoButton_->setEnabled(true);
}

void TFAcc2::RefreshPhotoClick() {
  // Both failures warn and keep the preview and the enabled button, so the upload can be tried
  // again.
  switch (RefreshOwnPhoto(account_, client_, Files(), chosenFile_)) {
    case PhotoRefresh::kUnreadable:
    case PhotoRefresh::kUploadFailed:
      MessagesOf(context_).Warn(this, QWord(rows::kPhotoUploadFailed, context_.LanguageIndex));
      return;
    case PhotoRefresh::kFetchedBack:
    case PhotoRefresh::kUploadedNotFetched:
      break;
  }
  // What the server now holds, as slot 1 has it.
  ShowPhoto(account_.OwnPhoto);
  // chosenFile_ is kept, but the button stays off until another picture is chosen.
  refreshPhotoButton_->setEnabled(false);
}

bool TFAcc2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == photoArea_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    PhotoAreaClick();
    // Returning true consumes the release.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFAcc2::paintEvent(QPaintEvent* event) {
  // The shades are drawn after the base paint, and child widgets paint over them.
  QDialog::paintEvent(event);
  QPainter p(this);
  // Alternate shades under the rows make a long row easy to follow from label to edit.
  for (int row = 0; row < kProfileFields; ++row)
    p.fillRect(
        QRect(kColumn, kMargin + row * kLineHeight, width() - kMargin - kColumn, kLineHeight),
        kLineShades[row % 2]);
}

}  // namespace tarnel
