// A fixed set of threads running queued jobs in order, with a bounded queue: work that may wait
// (a commit, a password hash) runs here instead of on the threads that read and write sockets,
// and a flood of it is refused once the queue is full instead of growing without end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace tarnel::server {

class WorkPool {
 public:
  // `nice` above 0 lowers the threads' priority below the rest of the process (Linux keeps a
  // nice value per thread), for work that must not starve the threads that answer.
  WorkPool(int threads, std::size_t maxQueued, int nice = 0);
  ~WorkPool();  // runs what is queued, then joins
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // False, and `job` never runs, when the queue is full or the pool is stopping.
  bool Post(std::function<void()> job);

  // Runs `job` on the pool and waits for its result; nothing when the queue is full.
  template <class Job>
  std::optional<std::invoke_result_t<Job>> Run(Job job) {
    std::packaged_task<std::invoke_result_t<Job>()> task(std::move(job));
    auto result = task.get_future();
    if (!Post([&task] { task(); })) return std::nullopt;
    return result.get();
  }

  // Jobs waiting for a thread.
  std::size_t Queued() const;

  // Runs every job already queued, refuses new ones and joins the threads.
  void Stop();

 private:
  void Work();

  const std::size_t maxQueued_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tarnel::server
