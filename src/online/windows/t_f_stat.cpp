/*
 * Builds the modal statistics dialog: a label and value pair for each statistics line, a note, a
 * like button and an OK button, in the decorated or the plain look that AuxiliaryLook chooses. The
 * constructor reads the statistics once through the client. ShowLines fills every line from
 * StatisticsLines, even when the read failed and stat_ is empty. The like button may first ask for
 * a passport nick, then calls LikeGame, shows the returned counters, marks the settings as liked
 * and saves them through the callback.
 */
#include "online/windows/t_f_stat.h"

#include <QInputDialog>
#include <QLabel>
#include <QWidget>

#include "core/cp1251.h"
#include "online/account_fields.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The plain look's grid: two columns of these widths under the header.
constexpr int kLabelWidth = 248;
constexpr int kValueWidth = 148;
constexpr int kLineHeight = 26;
// Margins of 20 on both sides around the two columns: 20 + 248 + 148 + 20 = 436.
constexpr int kPlainWidth = 20 + kLabelWidth + kValueWidth + 20;
// The decorated look: its picture's size, and where the pairs stand on it.
constexpr int kPurpleWidth = 500;
constexpr int kPurpleHeight = 420;
constexpr int kPurpleTop = 78;
constexpr QPoint kIconPlace(430, 12);

// Converts a Windows-1251 text through UTF-8 into a QString.
QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

}  // namespace

// The default NickPrompt returns nothing when cancelled; an accepted empty text comes back as an
// empty QString.
std::optional<QString> TFStat::AskNick(QWidget* parent, const QString& title) {
  bool ok = false;
  QString nick = QInputDialog::getText(parent, title, title, QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return nick;
}

TFStat::TFStat(StatisticsClient& client, Settings& settings, const ResourceLocator& locator,
               std::function<void()> saveSettings, QWidget* parent, NickPrompt askNick)
    : QDialog(parent),
      client_(client),
      settings_(settings),
      saveSettings_(std::move(saveSettings)),
      askNick_(std::move(askNick)),
      look_(settings, locator, {"GFormStat", "WorldStats", "GIcon48Stat", rows::kStatistics}) {
  const int language = settings.LanguageIndex;
  const bool purple = look_.Purple();
  setWindowTitle(QWord(rows::kStatistics, language));
  setModal(true);

  // These are the decorated look's values; the plain look replaces both, taking its top from the
  // header's returned value plus 14.
  int top = kPurpleTop;
  int width = kPurpleWidth;
  if (!purple) {
    auto* image0 = new QLabel(this);
    auto* panel1 = new QWidget(this);
    width = kPlainWidth;
    top = look_.PlaceHeader(*image0, *panel1, 5, AuxiliaryLook::CentredHeader(width - 10),
                            palette().button().color()) +
          14;
  }
  const QColor labelInk = purple ? kPurpleDialogText : QColor(0, 0, 0);
  const QColor valueInk = purple ? QColor(255, 255, 0) : QColor(0, 0, 128);
  const QFont font = PixelFont("Comic Sans MS", 15, false);
  const QFont bold = PixelFont("Comic Sans MS", 15, true);
  // In the decorated look the pairs stand in the picture's middle, label right-aligned to the
  // value's column.
  const int labelLeft = purple ? 30 : 20;
  const int labelWidth = purple ? 270 : kLabelWidth;
  // E.g. decorated 30 + 270 + 10 = 310, plain 20 + 248 = 268.
  const int valueLeft = labelLeft + labelWidth + (purple ? 10 : 0);
  for (int i = 0; i < kStatLines; ++i) {
    auto* label = new QLabel(this);
    auto* value = new QLabel(this);
    label->setFont(font);
    value->setFont(bold);
    label->setStyleSheet(QString("color: %1; background: transparent").arg(labelInk.name()));
    value->setStyleSheet(QString("color: %1; background: transparent").arg(valueInk.name()));
    if (purple) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(labelLeft, top + i * kLineHeight, labelWidth, kLineHeight);
    value->setGeometry(valueLeft, top + i * kLineHeight, kValueWidth, kLineHeight);
    labels_[i] = label;
    values_[i] = value;
  }
  // y is first the note's top, then the buttons' row.
  int y = top + kStatLines * kLineHeight + 6;
  auto* note = new QLabel(QWord(rows::kStatisticsSince, language), this);
  note->setFont(PixelFont("Comic Sans MS", 12, false));
  note->setStyleSheet(QString("color: %1; background: transparent")
                          .arg((purple ? kPurpleDialogText : QColor(90, 90, 90)).name()));
  note->setAlignment(Qt::AlignCenter);
  note->setGeometry(10, y, width - 20, 20);
  y += 28;

  button1_ = new TQelCardsButton(QWord(rows::kILikeThisGame, language), this);
  button1_->setFont(PixelFont("Comic Sans MS", 15, true));
  look_.StyleButton(*button1_);
  button1_->setGeometry(width / 2 - 190, y, 220, 32);
  connect(button1_, &QPushButton::clicked, this, &TFStat::Button1Click);
  button2_ = look_.MakeOkButton(*this, language);
  button2_->setGeometry(width / 2 + 40, y, 150, 32);
  connect(button2_, &QPushButton::clicked, this, &QDialog::accept);
  // The plain height follows the buttons; the decorated one is the picture's fixed height.
  setFixedSize(width, purple ? kPurpleHeight : y + 32 + 14);
  look_.AnimateIcon(*this, timer48_, kIconPlace);

  TQelStat read;
  // Reads into a temporary so that a failed read leaves stat_ empty.
  if (client_.Read(read)) stat_ = read;
  ShowLines();
}

void TFStat::ShowLines() {
  const int language = settings_.LanguageIndex;
  const auto lines = StatisticsLines(stat_);
  for (int i = 0; i < kStatLines; ++i) {
    labels_[i]->setText(QWord(lines[i].Row, language) + ":");
    values_[i]->setText(Text(lines[i].Value));
  }
  // The like button stays usable only while the settings are not yet liked.
  button1_->setEnabled(!settings_.Liked);
}

void TFStat::Button1Click() {
  if (settings_.Liked) return;
  // Asks again until the nick is acceptable; a cancel leaves the settings untouched.
  if (NickNeedsAsking(settings_.PassportNick)) {
    const QString title = QWord(rows::kPassportNick, settings_.LanguageIndex);
    std::string nick;
    do {
      std::optional<QString> typed = askNick_(this, title);
      if (!typed) return;
      nick = Utf8ToCp1251(typed->toStdString());
    } while (!LikeNickAcceptable(nick));
    // The stored nick is cut to kNickMaxLength characters.
    settings_.PassportNick = nick.substr(0, kNickMaxLength);
  }
  // Without a read, LikeGame starts from a default TQelStat.
  TQelStat shown = stat_.value_or(TQelStat{});
  // On failure nothing changes and the button stays enabled.
  if (!LikeGame(client_, settings_.PassportNick, shown)) return;
  // Lines other than the like's keep what was read (a failed read keeps "No Connect").
  values_[2]->setText(QString::number(shown.Stat3));
  values_[3]->setText(Text(shown.Stat4));
  // stat_ stays empty when the first read failed.
  if (stat_) stat_ = shown;
  settings_.Liked = true;
  button1_->setEnabled(false);
  if (saveSettings_) saveSettings_();
}

void TFStat::paintEvent(QPaintEvent* event) {
  // Falls back to the default paint when PaintPurpleDialog reports it did not paint.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
