#include "group_commit.h"

#include <algorithm>
#include <chrono>

namespace tarnel::server {

GroupCommit::GroupCommit(Open open, GroupCommitOptions options)
    : open_(std::move(open)), options_(options), connection_(open_()) {
  writer_ = std::thread([this] { Loop(); });
}

GroupCommit::~GroupCommit() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  writer_.join();
}

void GroupCommit::Write(const std::function<void(SqlSession&)>& work) {
  Job job;
  job.Work = &work;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) throw StoreError("the server is stopping");
    queue_.push_back(&job);
  }
  queued_.notify_one();
  {
    std::unique_lock lock(mutex_);
    job.Committed.wait(lock, [&] { return job.Done; });
  }
  if (job.Error) std::rethrow_exception(job.Error);
}

std::size_t GroupCommit::Waiting() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// Writers that were acknowledged together tend to come back together. When fewer are queued than
// were in flight at the last acknowledgement, the writer waits a moment for the rest: otherwise
// the callers split into two halves that take turns, each paying a whole commit. The wait is at
// most half the last commit's time.
void GroupCommit::Loop() {
  using Clock = std::chrono::steady_clock;
  std::deque<Job*> batch;
  std::size_t expected = 0;
  Clock::duration lastCommit{};
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything is committed
      if (queue_.size() < expected) {
        const auto wait = std::min<Clock::duration>(lastCommit / 2, std::chrono::milliseconds(1));
        queued_.wait_until(lock, Clock::now() + wait,
                           [&] { return stopping_ || queue_.size() >= expected; });
      }
      while (!queue_.empty() && batch.size() < options_.MaxBatch) {
        batch.push_back(queue_.front());
        queue_.pop_front();
      }
    }
    const Clock::time_point start = Clock::now();
    RunBatch(batch);
    lastCommit = Clock::now() - start;
    batches_.fetch_add(1, std::memory_order_acq_rel);
    {
      // Notified under the lock: a job may vanish as soon as its caller sees it done.
      std::lock_guard lock(mutex_);
      for (Job* job : batch) {
        job->Done = true;
        job->Committed.notify_one();
      }
      expected = std::min(batch.size() + queue_.size(), options_.MaxBatch);
    }
    batch.clear();
    if (options_.AfterBatch && connection_) {
      try {
        options_.AfterBatch(*connection_);
      } catch (...) {
      }
    }
  }
}

// A connection lost before the database can have committed anything of the batch (it closed
// while the writer was idle, or it refused the transaction: a restart) is replaced, and the whole
// batch runs once more on the fresh one. A batch whose fate is unknown is never run again.
void GroupCommit::RunBatch(std::deque<Job*>& batch) {
  std::vector<Job*> live(batch.begin(), batch.end());
  for (bool renewed = false;; renewed = true) {
    try {
      if (!connection_ || connection_->Broken()) {
        connection_.reset();
        connection_ = open_();
      }
      RunLive(*connection_, live);
      return;
    } catch (const StoreUnreached&) {
      connection_.reset();
      if (!renewed) continue;
      FailAll(live, std::current_exception());
      return;
    } catch (...) {  // no connection could be opened
      FailAll(live, std::current_exception());
      return;
    }
  }
}

void GroupCommit::FailAll(const std::vector<Job*>& live, std::exception_ptr error) {
  for (Job* job : live)
    job->Error = error;
}

// Runs the writes of `live` in one transaction; a write that fails leaves `live` with its error
// and the rest run again without it. Throws only StoreUnreached.
void GroupCommit::RunLive(WriterConnection& c, std::vector<Job*>& live) {
  while (!live.empty()) {
    try {
      c.Begin(options_.Begin);
    } catch (const StoreUnreached&) {
      throw;
    } catch (...) {
      FailAll(live, std::current_exception());
      return;
    }
    std::size_t failed = live.size();
    try {
      for (failed = 0; failed < live.size(); ++failed) {
        c.SetWriter(failed);
        (*live[failed]->Work)(c);
      }
    } catch (const StoreUnreached&) {
      throw;
    } catch (const SentWriteFailed& sent) {
      failed = sent.Writer;
      live[failed]->Error = sent.Error;
    } catch (...) {
      live[failed]->Error = std::current_exception();
    }
    if (failed == live.size()) {
      try {
        c.Commit();
        return;
      } catch (const StoreUnreached&) {
        throw;
      } catch (const SentWriteFailed& sent) {
        failed = sent.Writer;  // not the commit: that write goes, the others run again
        live[failed]->Error = sent.Error;
      } catch (...) {
        // Nothing of this batch is stored, so none of it may be acknowledged.
        std::exception_ptr error = std::current_exception();
        RollBack(c);
        FailAll(live,
                live.size() == 1 ? error : std::make_exception_ptr(StoreError("commit failed")));
        return;
      }
    }
    // One write failed: undo the batch and run it again without that write. The others see
    // exactly what they would have seen without it.
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(failed));
    if (!RollBack(c)) {
      FailAll(live, std::make_exception_ptr(StoreError("rollback failed")));
      return;
    }
  }
}

bool GroupCommit::RollBack(WriterConnection& c) {
  try {
    c.Exec("ROLLBACK");
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tarnel::server
