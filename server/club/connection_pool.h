// A pool of reading connections that serves its waiters in the order they came. A returned
// connection goes straight to the longest waiter: with a plain condition variable, a thread that
// just gave one back takes it again for its next request, and a few unlucky requests wait for
// seconds while the rest run.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tarnel::server {

template <class Conn>
class ConnectionPool {
 public:
  using Open = std::function<std::unique_ptr<Conn>()>;
  ConnectionPool(int limit, Open open) : limit_(limit < 1 ? 1 : limit), open_(std::move(open)) {}

  std::unique_ptr<Conn> Take() {
    std::unique_lock lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
    if (opened_ < limit_) {
      ++opened_;
      lock.unlock();
      return OpenCounted();
    }
    Waiter waiter;
    waiters_.push_back(&waiter);
    waiter.Turn.wait(lock, [&] { return waiter.Served; });
    if (waiter.Connection) return std::move(waiter.Connection);
    lock.unlock();  // handed a free place instead: a connection was dropped
    return OpenCounted();
  }

  // Callers waiting for a connection (for tests and monitoring).
  std::size_t Waiting() {
    std::lock_guard lock(mutex_);
    return waiters_.size();
  }

  // A broken connection replaced by a fresh one in the same place, for a caller that tries its
  // request again at once. When the fresh one cannot be opened the place is given up (as by Give
  // with `broken`) and the error thrown.
  std::unique_ptr<Conn> Renew(std::unique_ptr<Conn> broken) {
    broken.reset();
    return OpenCounted();
  }

  // A broken connection is dropped; its place goes to the next waiter, who opens a fresh one.
  void Give(std::unique_ptr<Conn> c, bool broken = false) {
    std::lock_guard lock(mutex_);
    if (broken) {
      c.reset();
      --opened_;
      PassPlaceOn();
      return;
    }
    if (waiters_.empty()) {
      idle_.push_back(std::move(c));
      return;
    }
    Waiter* next = waiters_.front();
    waiters_.pop_front();
    next->Connection = std::move(c);
    next->Served = true;
    next->Turn.notify_one();  // under the lock: the waiter lives on its own stack
  }

 private:
  struct Waiter {
    std::condition_variable Turn;
    std::unique_ptr<Conn> Connection;
    bool Served = false;
  };

  // Opens for a place already counted in opened_; gives the place back if that fails.
  std::unique_ptr<Conn> OpenCounted() {
    try {
      return open_();
    } catch (...) {
      std::lock_guard lock(mutex_);
      --opened_;
      PassPlaceOn();
      throw;
    }
  }

  void PassPlaceOn() {
    if (waiters_.empty()) return;
    Waiter* next = waiters_.front();
    waiters_.pop_front();
    ++opened_;
    next->Served = true;
    next->Turn.notify_one();
  }

  const int limit_;
  Open open_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Conn>> idle_;
  std::deque<Waiter*> waiters_;
  int opened_ = 0;
};

}  // namespace tarnel::server
