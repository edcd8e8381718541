#include "analysis/windows/analysis_run.h"

#include <QMetaType>

namespace tarnel {

AnalysisRun::AnalysisRun(analysis::GameLog log, analysis::AnalysisOptions options, QObject* parent)
    : QObject(parent) {
  qRegisterMetaType<analysis::GameAnalysis>();
  // The thread owns its copy of the log; it touches nothing of the window's.
  thread_ = std::jthread([this, log = std::move(log), options](std::stop_token stop) {
    analysis::GameAnalysis result = analysis::AnalyseGame(
        log, options, [this](int done, int total) { emit Progressed(done, total); }, stop);
    emit Finished(result);
  });
}

AnalysisRun::~AnalysisRun() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace tarnel
