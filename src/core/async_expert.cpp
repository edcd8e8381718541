/*
 * Runs a search for one position at a time on a jthread, so the caller polls instead of waiting.
 * Ask starts the worker over a shared Job. The worker stores Done and Answer under the mutex, and
 * Take reads them, joins the worker and clears the job. Cancel stops, joins and drops the job; it
 * also runs when the position changes and on destruction.
 */
#include "core/async_expert.h"

#include <utility>

namespace tarnel {

AsyncSearch::AsyncSearch(Search search) : search_(std::move(search)) {}

AsyncSearch::~AsyncSearch() {
  Cancel();
}

void AsyncSearch::Ask(const TTableState& state) {
  // Asking again for the same position keeps the running search or its waiting answer, so a
  // per-tick Ask never restarts it.
  if (job_ && job_->State == state) return;
  Cancel();
  auto job = std::make_shared<Job>(state);
  job_ = job;
  // The worker holds its own reference: the owner may drop the job while it runs.
  worker_ = std::jthread([this, job](std::stop_token stop) {
    const int answer = search_(job->State, stop);
    // A stopped search stores nothing, so its Done stays false.
    if (stop.stop_requested()) return;
    std::lock_guard lock(mutex_);
    job->Answer = answer;
    job->Done = true;
  });
}

std::optional<int> AsyncSearch::Take(const TTableState& state) {
  if (!job_) return std::nullopt;
  if (!(job_->State == state)) {
    Cancel();
    return std::nullopt;
  }
  std::optional<int> answer;
  {
    std::lock_guard lock(mutex_);
    // While the search still runs the job stays, so a later Take for the same state can collect
    // it.
    if (!job_->Done) return std::nullopt;
    answer = job_->Answer;
  }
  // The worker has stored its answer and is ending.
  worker_.join();
  job_.reset();
  return answer;
}

bool AsyncSearch::Finished() const {
  if (!job_) return false;
  std::lock_guard lock(mutex_);
  return job_->Done;
}

void AsyncSearch::Cancel() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  job_.reset();
}

AsyncSearch::Search ExpertSearch(ExpertOptions options) {
  return [options](const TTableState& state, std::stop_token stop) {
    return ExpertMove(state, options, std::move(stop)).Position;
  };
}

AsyncSearch::Search HintSearch(ExpertOptions options) {
  return [options](const TTableState& state, std::stop_token stop) {
    return HintFor(state, options, std::move(stop));
  };
}

AsyncExpertSeat::AsyncExpertSeat(ExpertOptions options) : search_(ExpertSearch(options)) {}

int AsyncExpertSeat::Seat1MoveOnTick(const TTableState& state) {
  if (std::optional<int> p = search_.Take(state)) return *p;
  search_.Ask(state);
  return 0;
}

}  // namespace tarnel
