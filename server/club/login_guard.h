// Limits password guessing: after too many failed password checks for one nick, or from one
// address, within a minute, further checks for it are refused until that minute is over, with
// the right password too, and answered as a wrong password is. Successes never count. Every
// password check of the club counts here (credentials.h), the log-in's and the game record's.
//
// Each nick and address keeps a window that opens at its first failure and lasts a minute. The
// tables are swept of closed windows once a minute and never hold more than a fixed number of
// entries, so a flood of made-up nicks costs bounded memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnel::server {

class LoginGuard {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  struct Limits {
    int NickFailures = 10;
    int AddressFailures = 100;
    std::chrono::steady_clock::duration Window = std::chrono::minutes(1);
    std::size_t MaxEntries = 1 << 16;  // per table
  };

  explicit LoginGuard(Clock clock = std::chrono::steady_clock::now) : LoginGuard(Limits{}, clock) {}
  LoginGuard(Limits limits, Clock clock);

  // Whether a log-in for `nick` from `address` may be checked now. An empty address (a caller
  // without one) is not limited by address.
  bool Allows(std::string_view nick, std::string_view address);
  // Counts a failed log-in.
  void Failed(std::string_view nick, std::string_view address);

  std::size_t Entries() const;  // both tables together

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Window {
    TimePoint Opened;
    int Failures = 0;
  };
  using Table = std::unordered_map<std::string, Window>;

  bool Closed(const Window& w, TimePoint now) const { return now - w.Opened >= limits_.Window; }
  bool Blocks(const Table& table, std::string_view key, int limit, TimePoint now) const;
  void Count(Table& table, std::string_view key, int limit, TimePoint now);
  void Sweep(TimePoint now);

  const Limits limits_;
  const Clock clock_;
  mutable std::mutex mutex_;
  Table nicks_, addresses_;
  TimePoint lastSweep_;
};

}  // namespace tarnel::server
