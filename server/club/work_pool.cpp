/*
 * Runs queued jobs on a fixed set of threads, each looping in Work. Post feeds a shared deque
 * under one mutex, and Stop lets the threads drain it before joining them.
 */
#include "work_pool.h"

#include <sys/resource.h>
#include <unistd.h>

namespace tarnel::server {

WorkPool::WorkPool(int threads, std::size_t maxQueued, int nice) : maxQueued_(maxQueued) {
  for (int i = 0; i < threads; ++i)
    threads_.emplace_back([this, nice] {
      // setpriority on the thread's own id renices only this thread.
      if (nice > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
      Work();
    });
}

WorkPool::~WorkPool() {
  Stop();
}

bool WorkPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || queue_.size() >= maxQueued_) return false;
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

std::size_t WorkPool::Queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void WorkPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The joinable check lets a second Stop, such as the destructor's after an explicit one, pass
  // without joining twice.
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

void WorkPool::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Only an empty queue ends a thread, so Stop still runs every job already queued.
      if (queue_.empty()) return;  // stopping, and nothing left to run
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs outside the lock, so other threads can take jobs and Post can keep adding while this
    // one works.
    job();
  }
}

}  // namespace tarnel::server
