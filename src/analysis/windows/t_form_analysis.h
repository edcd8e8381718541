// TFormAnalysis: a finished game replayed card by card with both hands open, the analysis of
// the player's decisions over it (the card played, the best card and the verdict) and the points
// lost in each round. The analysis runs on its own thread while the window is open.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "analysis/game_analysis.h"
#include "analysis/windows/analysis_view.h"
#include "platform/resource_library.h"
#include "ui/layout/font_choice.h"
#include "ui/layout/window_layout.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace tarnel {

class AnalysisRun;
class PictureBox;
class PictureLoader;
class TablePainter;
class TQelCardsButton;
class UserMessages;
struct Settings;

// What the window takes from the program: the table's look and its card pictures.
struct AnalysisWindowContext {
  int LanguageIndex = 0;
  int WindowMode = kSmallWindowMode;
  WindowScale Scale;  // the main window's: the cards come in the table's size
  FontChoice Fonts;
  bool NewButtons = false;
  bool PurpleTable = false;
  const PictureLoader* Pictures = nullptr;  // the table's faces; must outlive the window
  ResourceLocator Locator;
  QImage Background;  // the table's cloth; null: plain green
  analysis::AnalysisOptions Options;
};

// The context of a window laid out like the table under these settings.
AnalysisWindowContext AnalysisContextFor(const Settings& settings, const WindowScale& scale,
                                         const PictureLoader& pictures,
                                         const ResourceLocator& locator, const QImage& background);

class TFormAnalysis : public QDialog {
  Q_OBJECT
 public:
  // The buttons in their row, left to right.
  enum ButtonIndex { kPreviousRound, kBack, kRoundStart, kForward, kNextRound, kClose, kButtons };

  TFormAnalysis(analysis::GameLog log, const AnalysisWindowContext& context,
                QWidget* parent = nullptr);
  ~TFormAnalysis() override;

  const analysis::AnalysisView& View() const { return view_; }
  // The analysis thread is still working.
  bool Analysing() const { return run_ != nullptr; }
  TQelCardsButton* Button(ButtonIndex index) const { return buttons_[index]; }
  QTableWidget* RoundTable() const { return rounds_; }
  QProgressBar* Progress() const { return progress_; }
  PictureBox* Board() const { return board_; }
  QLabel* Info() const { return info_; }
  QLabel* Summary() const { return summary_; }
  QLabel* Heading() const { return heading_; }

  // Shows step `step` (clamped), as a click or a key does.
  void ShowStep(int step);
  // Closing asks the analysis to stop and does not wait for it.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString Text(int row) const;
  QString CardText(CardCode card) const;
  QString SeatName(int seat) const;
  void LayOut();
  void Navigate(bool changed);
  void Refresh();
  void PaintBoard();
  void PaintHand(const TTableState& state, int seat, int top, const analysis::StepMarks& marks);
  void WriteInfo();
  void FillRounds();
  void AnalysisProgressed(int done, int total);
  void AnalysisFinished(const analysis::GameAnalysis& result);
  void StopAnalysis();

  AnalysisWindowContext context_;
  analysis::GameLog log_;
  analysis::AnalysisView view_;
  std::unique_ptr<TablePainter> painter_;
  std::unique_ptr<AnalysisRun> run_;
  QImage cloth_;
  QLabel* heading_ = nullptr;
  PictureBox* board_ = nullptr;
  QLabel* info_ = nullptr;
  std::array<TQelCardsButton*, kButtons> buttons_{};
  QTableWidget* rounds_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* summary_ = nullptr;
};

// Reads the log and runs the window through `runDialog`; a log that cannot be read is refused
// with its reason through `messages`.
void OpenAnalysis(const std::filesystem::path& logFile, const AnalysisWindowContext& context,
                  QWidget* parent, const std::function<int(QDialog&)>& runDialog,
                  UserMessages& messages);

}  // namespace tarnel
