// The expert's searches off the caller's thread, so that the window's tick never waits for one.
//
// A search is asked for one position and answers for that position only: the answer is handed
// out when the same position is asked about again, and a search for any other position is
// stopped and its answer dropped. So an answer that comes late can never be played on a later
// trick, round or game. Stopping is cooperative: the expert checks its stop token between deals,
// so Cancel and the destructor wait for one deal at most.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "core/expert_player.h"
#include "core/seat_link.h"
#include "core/table_state.h"

namespace tarnel {

class AsyncSearch {
 public:
  // Runs on the worker thread. Once `stop` is requested its answer is dropped, so it should
  // return soon after.
  using Search = std::function<int(const TTableState& state, std::stop_token stop)>;

  explicit AsyncSearch(Search search);
  ~AsyncSearch();
  AsyncSearch(const AsyncSearch&) = delete;
  AsyncSearch& operator=(const AsyncSearch&) = delete;

  // Starts a search for `state` unless one for the same position is running or waits to be
  // taken; a search for another position is stopped first.
  void Ask(const TTableState& state);
  // The answer for exactly `state` once its search has finished, handed out once. Nothing while
  // it runs; a search for another position is stopped and its answer dropped.
  std::optional<int> Take(const TTableState& state);
  // A search has been asked and its answer not yet taken or dropped.
  bool Pending() const { return job_ != nullptr; }
  // The search asked last has finished and its answer waits to be taken.
  bool Finished() const;
  // Stops the search and drops its answer; returns once the worker has ended.
  void Cancel();

 private:
  struct Job {
    explicit Job(const TTableState& state) : State(state) {}
    const TTableState State;
    // Written by the worker, read by the owner, under the mutex.
    bool Done = false;
    int Answer = 0;
  };

  Search search_;
  mutable std::mutex mutex_;
  std::shared_ptr<Job> job_;
  std::jthread worker_;
};

// ExpertMove's card for seat 1 and HintFor's card for seat 2, as searches that `stop` ends.
AsyncSearch::Search ExpertSearch(ExpertOptions options);
AsyncSearch::Search HintSearch(ExpertOptions options);

// The expert at seat 1 with its search on a worker thread: the tick that finds seat 1 to play
// starts the search and gets "no card yet" (0), as do the ticks while it runs; the first tick
// after it has finished gets the card, which is ExpertMove's card for that position.
class AsyncExpertSeat : public ComputerSeatLink {
 public:
  explicit AsyncExpertSeat(ExpertOptions options = {});

  int Seat1MoveOnTick(const TTableState& state) override;

  // The game was left or ended: the search stops and its answer is dropped.
  void Cancel() { search_.Cancel(); }

 private:
  AsyncSearch search_;
};

}  // namespace tarnel
