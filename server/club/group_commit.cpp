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
// most half the last commit's time, so it can never cost more than it saves.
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
  }
}

void GroupCommit::RunBatch(std::deque<Job*>& batch) {
  auto failAll = [&](std::exception_ptr error) {
    for (Job* job : batch)
      job->Error = error;
  };
  try {
    if (!connection_ || connection_->Broken()) {
      connection_.reset();
      connection_ = open_();
    }
  } catch (...) {
    failAll(std::current_exception());
    return;
  }
  WriterConnection& c = *connection_;
  try {
    c.Exec(options_.Begin);
  } catch (...) {
    failAll(std::current_exception());
    return;
  }
  try {
    if (batch.size() == 1) {
      // Alone in its transaction: no savepoint needed, its failure rolls back the whole.
      (*batch.front()->Work)(c);
    } else {
      // Savepoints by one name: each release travels with the next savepoint, and the commit
      // releases the last one (one round trip per write to a database server).
      bool first = true;
      for (Job* job : batch) {
        c.Exec(first ? "SAVEPOINT w" : "RELEASE SAVEPOINT w; SAVEPOINT w");
        first = false;
        try {
          (*job->Work)(c);
        } catch (...) {
          job->Error = std::current_exception();
          c.Exec("ROLLBACK TO SAVEPOINT w");  // throws when the transaction itself is lost
        }
      }
    }
    c.Exec("COMMIT");
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    try {
      c.Exec("ROLLBACK");
    } catch (...) {
    }
    // Nothing of this batch is stored: a write that went through its savepoint fails too.
    if (batch.size() == 1 && !batch.front()->Error) {
      batch.front()->Error = error;
    } else {
      std::exception_ptr lost = std::make_exception_ptr(StoreError("commit failed"));
      for (Job* job : batch)
        if (!job->Error) job->Error = lost;
    }
  }
}

}  // namespace tarnel::server
