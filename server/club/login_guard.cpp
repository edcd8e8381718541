/*
 * Counts failed password checks per nick and per address, in two tables of fixed-length windows
 * guarded by one mutex, with time taken from the injected clock. Allows only reads the tables: a
 * key blocks while its window is open and its failures have reached the limit. Failed counts each
 * failure, opening a new window for a key or restarting a closed one, and at most once per Window
 * sweeps closed windows from both tables.
 */
#include "login_guard.h"

#include <iterator>

#include "club_store.h"

namespace tarnel::server {

LoginGuard::LoginGuard(Limits limits, Clock clock)
    : limits_(limits), clock_(std::move(clock)), lastSweep_(clock_()) {}

bool LoginGuard::Allows(std::string_view nick, std::string_view address) {
  std::lock_guard lock(mutex_);
  const TimePoint now = clock_();
  // "Ann" and "ANN" are one account.
  return !Blocks(nicks_, NickKey(std::string(nick)), limits_.NickFailures, now) &&
         (address.empty() || !Blocks(addresses_, address, limits_.AddressFailures, now));
}

void LoginGuard::Failed(std::string_view nick, std::string_view address) {
  std::lock_guard lock(mutex_);
  const TimePoint now = clock_();
  // Sweeping only here, and at most once per Window, keeps Allows a plain lookup.
  if (now - lastSweep_ >= limits_.Window) Sweep(now);
  Count(nicks_, NickKey(std::string(nick)), limits_.NickFailures, now);
  if (!address.empty()) Count(addresses_, address, limits_.AddressFailures, now);
}

std::size_t LoginGuard::Entries() const {
  std::lock_guard lock(mutex_);
  return nicks_.size() + addresses_.size();
}

bool LoginGuard::Blocks(const Table& table, std::string_view key, int limit, TimePoint now) const {
  auto it = table.find(std::string(key));
  return it != table.end() && !Closed(it->second, now) && it->second.Failures >= limit;
}

void LoginGuard::Count(Table& table, std::string_view key, int limit, TimePoint now) {
  auto it = table.find(std::string(key));
  if (it == table.end()) {
    if (table.size() >= limits_.MaxEntries) {
      // Full of live windows: the ones below their limit block nothing yet and go first; a
      // blocked key is never forgotten early.
      for (auto at = table.begin(); at != table.end();)
        at = Closed(at->second, now) || at->second.Failures < limit ? table.erase(at)
                                                                    : std::next(at);
      // If every entry is a blocked live window, this failure goes uncounted.
      if (table.size() >= limits_.MaxEntries) return;
    }
    it = table.emplace(std::string(key), Window{now, 0}).first;
  } else if (Closed(it->second, now)) {
    it->second = Window{now, 0};
  }
  // With NickFailures 10, the tenth failure in the minute makes Blocks true until a minute after
  // the window opened.
  ++it->second.Failures;
}

void LoginGuard::Sweep(TimePoint now) {
  lastSweep_ = now;
  for (Table* table : {&nicks_, &addresses_})
    std::erase_if(*table, [&](const auto& entry) { return Closed(entry.second, now); });
}

}  // namespace tarnel::server
