// One analysis of a game on a thread of its own. Progress and the result come back as queued
// signals, so the window's thread only ever sees them between its own events.
#pragma once

#include <QObject>
#include <thread>

#include "analysis/game_analysis.h"

namespace tarnel {

class AnalysisRun : public QObject {
  Q_OBJECT
 public:
  // Starts at once; `receiver`'s thread gets the signals.
  AnalysisRun(analysis::GameLog log, analysis::AnalysisOptions options, QObject* parent = nullptr);
  // Asks the analysis to stop and waits for its thread: the analysis looks at the request
  // between decisions, so this takes at most the rest of one decision.
  ~AnalysisRun() override;

  // Asks the analysis to stop without waiting; Finished still comes, with Error "stopped".
  void RequestStop() { thread_.request_stop(); }
  bool StopRequested() const { return thread_.get_stop_token().stop_requested(); }

 signals:
  void Progressed(int done, int total);
  void Finished(const tarnel::analysis::GameAnalysis& result);

 private:
  std::jthread thread_;
};

}  // namespace tarnel
