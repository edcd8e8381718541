/*
 * Builds the modal game-history window: a list of the numbered history files on the left and a
 * seven-column grid of the chosen file's record lines on the right. The constructor lists the
 * files, handles a damaged file just past the last listed one, fills the list and loads the
 * remembered or the last file. Picking another list entry calls LoadFile, which also writes the
 * number back through selected_, so the choice outlives the window. Grid selection drives
 * FindSelectedLog, which looks up the game's log and enables Analyse; the button and a double
 * click hand that path to the opener set by SetAnalysisOpener.
 */
#include "records/t_f_history.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTableWidget>

#include "analysis/game_log.h"
#include "core/cp1251.h"
#include "platform/file_system.h"
#include "records/history_file.h"
#include "records/local_time.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// The grid at x 205, 575 wide, ends at 780, leaving the same 10 px margin as the list's left edge.
constexpr int kWidth = 790;
constexpr int kPurpleTop = 90;
// Right of the header word, which the library centres on the left part of the picture.
constexpr QPoint kIconPlace(330, 22);
// The widths sum to 555, 20 px under the grid's 575, for its frame and a vertical scroll bar.
constexpr int kColumnWidths[7] = {45, 65, 210, 45, 55, 55, 80};
// Copies named under the grid; more are counted on one line.
constexpr std::size_t kShownCopies = 4;
// Pixel height given to each line of the damaged-copies note in ShowDamagedCopies.
constexpr int kNoteLineHeight = 16;

// Record fields are stored as CP1251 bytes; they become UTF-8, then a QString with surrounding
// whitespace removed.
QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251)).trimmed();
}

}  // namespace

TFHistory::TFHistory(FileSystem& fs, const std::filesystem::path& programFolder, Settings& settings,
                     int& selected, const ResourceLocator& locator, QWidget* parent,
                     std::string_view shortDateFormat)
    : QDialog(parent),
      fs_(fs),
      programFolder_(programFolder),
      language_(settings.LanguageIndex),
      selected_(selected),
      look_(settings, locator, {"GFormHistory", "History", "GIcon48History", rows::kHistory}) {
  setWindowTitle(QWord(rows::kHistoryOfGames, language_));
  setModal(true);
  image0_ = new QLabel(this);
  panel1_ = new QWidget(this);
  const HeaderPlacement place = AuxiliaryLook::CentredHeader(kWidth - 10);
  const int panelTop = look_.PlaceHeader(*image0_, *panel1_, 5, place, palette().button().color());
  // Purple leaves room for the header written on its picture.
  top_ = look_.Purple() ? kPurpleTop : panelTop + 2 + 8;
  // 450 below top_ holds the 440-high grid and the list plus both buttons, which also end at top_
  // + 440, with 10 px to spare.
  setFixedSize(kWidth, top_ + 450);

  list_ = new QListWidget(this);
  // Starts with no rows; LoadFile sets the row count for each file.
  grid_ = new QTableWidget(0, 7, this);
  grid_->setGeometry(205, top_, 575, 440);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole-row selection lets FindSelectedLog take the row of the first selected item as the chosen
  // line.
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  // The columns keep their designed widths; the text is made to fit them.
  QFont small = grid_->font();
  small.setPixelSize(11);
  grid_->setFont(small);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  const int titles[7] = {rows::kHistoryTime,  rows::kHistoryDate,   rows::kHistoryPlayer,
                         rows::kHistoryGames, rows::kHistoryResult, rows::kHistoryRating,
                         rows::kHistoryType};
  QStringList headers;
  // The titles' order must match the order of cells built in LoadFile.
  for (int i = 0; i < 7; ++i) {
    headers << QWord(titles[i], language_);
    grid_->setColumnWidth(i, kColumnWidths[i]);
  }
  grid_->setHorizontalHeaderLabels(headers);
  grid_->horizontalHeader()->setStyleSheet(QStringLiteral(
      "QHeaderView::section { color: #800000; background: #fff4dc; font-size: 10px; }"));
  // The grid keeps its light ground in every design: its text colours tell the kinds apart.
  grid_->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
  // Only the purple design restyles the list; the others keep the default look.
  list_->setStyleSheet(look_.Purple()
                           ? QStringLiteral("QListWidget { %1 }").arg(look_.EditStyleSheet())
                           : QString());

  const std::vector<HistoryListEntry> files =
      ListHistoryFiles(fs_, programFolder_, shortDateFormat);
  // The list ends at the first file missing or damaged; a damaged one is moved aside now, so
  // the window can say where it lies and the next game starts that file anew.
  if (static_cast<int>(files.size()) < HistoryLimits{}.MaxFiles) {
    KeepDamagedHistoryFile(fs_, programFolder_, static_cast<int>(files.size()) + 1, LocalNow());
  }
  for (const HistoryListEntry& entry : files) {
    // The list's caption is "File I" + number + date; the words come in the user's language.
    auto* item = new QListWidgetItem(QWord(rows::kHistoryFileEntry, language_) +
                                     QString::fromStdString(entry.Caption.substr(6)));
    // The file number rides in UserRole; the "no files" placeholder has none, so the
    // currentItemChanged handler ignores it.
    item->setData(Qt::UserRole, entry.Number);
    list_->addItem(item);
  }
  if (files.empty()) {
    list_->addItem(QWord(rows::kNoHistoryFiles, language_));
    list_->setEnabled(false);
  }
  // The last listed file is the default unless the remembered number is found; files 1, 2, 3 with
  // selected_ 2 give row 1, with selected_ 0 row 2; no files give -1, number 0 and nothing loaded.
  int row = static_cast<int>(files.size()) - 1;
  for (int i = 0; i < static_cast<int>(files.size()); ++i)
    if (files[i].Number == selected_) row = i;
  const int number = row >= 0 ? files[row].Number : 0;
  // Room for a scroll bar once the list is long.
  const int width = number <= 16 ? 180 : 193;
  list_->setGeometry(10, top_, width, 360);
  analyse_ = new TQelCardsButton(QWord(rows::kAnalyse, language_), this);
  analyse_->setFont(PixelFont(settings.Fonts[UserFont::Large].Family,
                              FontHeight(16, FontRole::Decor, settings.Fonts), true));
  look_.StyleButton(*analyse_);
  analyse_->setAutoDefault(false);
  analyse_->setGeometry(10, top_ + 366, width, 34);
  // Stays disabled until FindSelectedLog finds a log for a selected line.
  analyse_->setEnabled(false);
  connect(analyse_, &QPushButton::clicked, this, &TFHistory::OpenSelectedAnalysis);
  connect(grid_, &QTableWidget::itemSelectionChanged, this, &TFHistory::FindSelectedLog);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFHistory::OpenSelectedAnalysis);
  ok_ = look_.MakeOkButton(*this, language_);
  ok_->setGeometry(10, top_ + 406, width, 34);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  look_.AnimateIcon(*this, timer48_, kIconPlace);
  // Runs before the first load; it may grow the window below the grid.
  ShowDamagedCopies();
  // LoadFile runs before currentItemChanged is connected, so setCurrentRow here does not load the
  // file a second time.
  if (row >= 0) {
    list_->setCurrentRow(row);
    LoadFile(number);
  }
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && item->data(Qt::UserRole).isValid()) LoadFile(item->data(Qt::UserRole).toInt());
  });
}

// The grid and recordLines_ are emptied first, so a failed read or damaged file leaves an empty
// grid while selected_ still records the choice.
void TFHistory::LoadFile(int number) {
  selected_ = number;
  recordLines_.clear();
  grid_->setRowCount(0);
  // Reads at most 1 MiB (1 << 20 bytes); a larger file is refused and the grid stays empty.
  const FileRead read =
      fs_.ReadFile(HistoryFilePath(programFolder_, number), 1 << 20, Oversize::kRefuse);
  if (!read) return;
  const HistoryParse parse = ParseHistoryFile(read.Bytes);
  if (!parse.Intact) return;  // a damaged file never reaches the grid
  recordLines_ = parse.RecordLines;
  grid_->setRowCount(static_cast<int>(parse.RecordLines.size()));
  for (int r = 0; r < static_cast<int>(parse.RecordLines.size()); ++r) {
    const HistoryRow row = SplitHistoryLine(parse.RecordLines[r]);
    // Kind letters N, A and T map to net, account and tourney; any other letter counts as local.
    const int kind = row.Kind == 'N'   ? rows::kKindNet
                     : row.Kind == 'A' ? rows::kKindAccount
                     : row.Kind == 'T' ? rows::kKindTourney
                                       : rows::kKindLocal;
    const QColor colour = row.Kind == 'N'   ? QColor(0, 128, 0)
                          : row.Kind == 'A' ? QColor(255, 0, 0)
                          : row.Kind == 'T' ? QColor(0, 0, 255)
                                            : palette().windowText().color();
    const QString cells[7] = {Text(row.Time),        Text(row.Date),   Text(row.Player),
                              Text(row.Games),       Text(row.Result), Text(row.Rating),
                              QWord(kind, language_)};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setForeground(colour);
      // Only column 2, the player, is left-aligned; all other columns are centred.
      item->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      grid_->setItem(r, c, item);
    }
  }
  // The last line is selected only when the file has more than one, which fires
  // itemSelectionChanged and so FindSelectedLog; a single line stays unselected.
  if (parse.RecordLines.size() > 1) grid_->selectRow(grid_->rowCount() - 1);
}

// Re-examines the current selection, since any selection made before an opener existed left
// selectedLog_ empty.
void TFHistory::SetAnalysisOpener(AnalysisOpener opener) {
  openAnalysis_ = std::move(opener);
  FindSelectedLog();
}

QPushButton* TFHistory::AnalyseButton() const {
  return analyse_;
}

void TFHistory::FindSelectedLog() {
  selectedLog_.reset();
  const QList<QTableWidgetItem*> chosen = grid_->selectedItems();
  const int row = chosen.isEmpty() ? -1 : chosen.first()->row();
  // The bounds check keeps the row inside recordLines_, which holds the loaded file's lines in
  // grid order.
  if (openAnalysis_ && row >= 0 && row < static_cast<int>(recordLines_.size()))
    selectedLog_ = analysis::FindLogForHistoryLine(programFolder_, recordLines_[row]);
  analyse_->setEnabled(selectedLog_.has_value());
  // The tooltip appears only when a line is chosen and an opener exists but no log was found;
  // otherwise it is cleared.
  analyse_->setToolTip(!chosen.isEmpty() && openAnalysis_ && !selectedLog_
                           ? QWord(rows::kNoGameLog, language_)
                           : QString());
}

void TFHistory::OpenSelectedAnalysis() {
  if (!selectedLog_ || !openAnalysis_) return;
  // The opener may run a modal window; the path is kept apart from a grid that might change.
  const std::filesystem::path log = *selectedLog_;
  openAnalysis_(log);
}

void TFHistory::ShowDamagedCopies() {
  const std::vector<std::filesystem::path> copies = DamagedHistoryCopies(fs_, programFolder_);
  if (copies.empty()) return;
  QStringList lines{QWord(rows::kDamagedHistoryKept, language_)};
  // Shows at most kShownCopies paths; 6 copies give the heading, 4 paths and "... (+2)".
  for (std::size_t i = 0; i < copies.size() && i < kShownCopies; ++i)
    lines << QString::fromStdString(copies[i].string());
  if (copies.size() > kShownCopies)
    lines << QStringLiteral("... (+%1)").arg(copies.size() - kShownCopies);
  damaged_ = new QLabel(lines.join('\n'), this);
  damaged_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path can be copied
  const QColor colour = look_.Purple() ? kPurpleDialogText : QColor(128, 0, 0);
  damaged_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour.name()));
  // 6 lines give 6 * 16 + 4 = 100 px.
  const int height = static_cast<int>(lines.size()) * kNoteLineHeight + 4;
  damaged_->setGeometry(10, top_ + 450, kWidth - 20, height);
  // The note sits just under the grid's 450 px band, and the window grows by its height plus 6.
  setFixedSize(kWidth, top_ + 450 + height + 6);
}

void TFHistory::paintEvent(QPaintEvent* event) {
  // When PaintPurpleDialog reports false, Qt's default painting runs.
  if (!look_.PaintPurpleDialog(*this, kIconPlace)) QDialog::paintEvent(event);
}

}  // namespace tarnel
