// Identical reads that arrive together share one run. A caller is only ever given the result of a
// run that began after it arrived, so it sees every write acknowledged before its request, from
// any server process; yet a page many players ask for at once (a board's first page, a top ten)
// costs one query per query time instead of one per request.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tarnel::server {

template <class Result>
class SharedReads {
 public:
  // Runs `read`, or waits for a run of the same key that begins after this call did.
  Result Read(const std::string& key, const std::function<Result()>& read) {
    std::unique_lock lock(mutex_);
    std::unique_ptr<Flight>& slot = flights_[key];
    if (!slot) slot = std::make_unique<Flight>();
    Flight& flight = *slot;
    ++flight.Users;
    // A run in progress began before this caller came: only the next one will do.
    const std::uint64_t needed = flight.Started + 1;
    for (;;) {
      if (flight.Finished >= needed) {
        std::exception_ptr error = flight.Error;
        std::optional<Result> result = flight.Last;
        Leave(key, flight);
        if (error) std::rethrow_exception(error);
        return std::move(*result);
      }
      if (!flight.Running) {
        const std::uint64_t run = ++flight.Started;
        flight.Running = true;
        lock.unlock();
        std::optional<Result> result;
        std::exception_ptr error;
        try {
          result = read();
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        flight.Running = false;
        flight.Finished = run;
        flight.Error = error;
        flight.Last = result;
        flight.Done.notify_all();
        Leave(key, flight);
        if (error) std::rethrow_exception(error);
        return std::move(*result);
      }
      flight.Done.wait(lock);
    }
  }

  // Keys with callers in flight (for tests: it falls back to zero when they are all answered).
  std::size_t Keys() {
    std::lock_guard lock(mutex_);
    return flights_.size();
  }
  // Callers of `key` running or waiting (for tests).
  int Callers(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = flights_.find(key);
    return it == flights_.end() ? 0 : it->second->Users;
  }

 private:
  struct Flight {
    std::uint64_t Started = 0;   // runs begun
    std::uint64_t Finished = 0;  // the number of the last run that ended
    bool Running = false;
    std::optional<Result> Last;
    std::exception_ptr Error;
    int Users = 0;
    std::condition_variable Done;
  };

  // The last caller of a key drops it, so the table holds only the keys being read right now.
  void Leave(const std::string& key, Flight& flight) {
    if (--flight.Users == 0) flights_.erase(key);
  }

  std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Flight>> flights_;
};

}  // namespace tarnel::server
