// TFHistory: the history of games, one file of the "History" folder at a time.
#pragma once

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_library.h"
#include "records/local_time.h"
#include "ui/options/dialog_look.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tarnel {

class FileSystem;
struct Settings;
class TQelCardsButton;

class TFHistory : public QDialog {
  Q_OBJECT
 public:
  // `selected`: the file chosen the last time the window was open during this run (0 for none);
  // it is updated as the user picks another. Without the design library the settings fall back to
  // the gray aristocratic design. The files' dates are written in `shortDateFormat`.
  TFHistory(FileSystem& fs, const std::filesystem::path& programFolder, Settings& settings,
            int& selected, const ResourceLocator& locator, QWidget* parent = nullptr,
            std::string_view shortDateFormat = kDefaultShortDateFormat);
  QListWidget* FileList() const { return list_; }
  QTableWidget* Grid() const { return grid_; }
  DialogLook Look() const { return look_.Look(); }
  TQelCardsButton* Button1() const { return ok_; }
  QLabel* Image0() const { return image0_; }
  QWidget* Panel1() const { return panel1_; }
  QTimer& Timer48() { return timer48_; }
  // Opens the analysis of a game from its log; without it the window offers no analysis.
  using AnalysisOpener = std::function<void(const std::filesystem::path& logFile)>;
  void SetAnalysisOpener(AnalysisOpener opener);
  // "Analyse": enabled while the selected game has a log; its double click does the same.
  QPushButton* AnalyseButton() const;
  // The log of the selected game, if one was kept.
  const std::optional<std::filesystem::path>& SelectedLog() const { return selectedLog_; }
  // Below the grid when the History folder holds copies of damaged files: where they lie.
  // Null when there are none.
  QLabel* DamagedNote() const { return damaged_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadFile(int number);
  // Lists the copies of damaged history files under the grid; the window grows to hold them.
  void ShowDamagedCopies();
  // Finds the log of the grid's selected line.
  void FindSelectedLog();
  void OpenSelectedAnalysis();

  FileSystem& fs_;
  std::filesystem::path programFolder_;
  int language_;
  int& selected_;
  AuxiliaryLook look_;
  int top_ = 0;  // the list and the grid start here
  QLabel* image0_ = nullptr;
  QWidget* panel1_ = nullptr;
  QListWidget* list_ = nullptr;
  QTableWidget* grid_ = nullptr;
  TQelCardsButton* ok_ = nullptr;
  TQelCardsButton* analyse_ = nullptr;
  std::vector<std::string> recordLines_;  // the grid's lines as the file holds them
  std::optional<std::filesystem::path> selectedLog_;
  AnalysisOpener openAnalysis_;
  QLabel* damaged_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
