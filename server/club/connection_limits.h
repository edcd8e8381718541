// Which connections the server keeps. Every request must arrive whole (headers and body) within
// a deadline counted from the moment the connection is ready for it, so a client that trickles
// its headers in, or opens a connection and says nothing, is closed however often it sends a
// byte. Connections are capped per client address and in all; a new connection over a cap takes
// the place of the one that has waited longest for its request, and is refused itself only when
// every other connection is being answered. Connections that have had an answer before go last:
// a client that has shown itself real keeps its connection while newcomers that have asked for
// nothing are pushed out. A client behind an address many share therefore
// still gets in while the idle and the trickling are pushed out, and answers in progress (a
// download, a queued log-in) are never cut for a newcomer.
//
// No sockets here: closing is a callback, so the policy can be tested on its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel::server {

class ConnectionLimits {
 public:
  using Clock = std::chrono::steady_clock;
  struct Settings {
    std::size_t PerAddress = 256;
    std::size_t Total = 4096;
    Clock::duration RequestDeadline = std::chrono::seconds(10);
  };
  struct Slot;

  // `close` ends a connection by its socket; it is called with the limits' lock held, so it
  // must not call back into them (shutting the socket down does not).
  ConnectionLimits(Settings settings, std::function<void(int socket)> close);
  ConnectionLimits(const ConnectionLimits&) = delete;
  ConnectionLimits& operator=(const ConnectionLimits&) = delete;

  // A new connection from `address`, waiting for its first request. It may push out another
  // connection, or be closed at once when it cannot be kept.
  Slot* Opened(int socket, const std::string& address, Clock::time_point now);
  // The request's headers are in; its body may still be coming, within the same deadline.
  void HeadersIn(Slot* slot);
  // The request is in whole: being answered from now on, with no deadline and never pushed out.
  void RequestIn(Slot* slot);
  // The answer is sent: waiting for the next request from `now`.
  void Answered(Slot* slot, Clock::time_point now);
  void Closed(Slot* slot);
  // Closes every connection whose request is late.
  void Sweep(Clock::time_point now);

  // Connections kept (not being closed), in all and from one address.
  std::size_t Open() const;
  std::size_t OpenFrom(const std::string& address) const;
  // Connections whose request is being answered.
  std::size_t Answering() const;

 private:
  enum class Stage { kWaiting, kReceiving, kAnswering };
  struct Peer {
    std::vector<Slot*> Slots;
    std::size_t Open = 0;
  };

  bool Evictable(const Slot& slot) const;
  // Of two candidates for eviction, the one to push out first (`spare` never is one).
  Slot* Older(Slot* oldest, Slot& slot, const Slot* spare) const;
  // Closes the longest-waiting evictable connection from `address` (in all when empty) other
  // than `spare`; false if there is none.
  bool EvictOldest(const std::string* address, const Slot* spare);
  void Close(Slot& slot);

  const Settings settings_;
  const std::function<void(int)> close_;
  mutable std::mutex mutex_;
  std::list<Slot> slots_;
  std::unordered_map<std::string, Peer> peers_;
  std::size_t open_ = 0;
};

struct ConnectionLimits::Slot {
  int Socket = -1;
  std::string Address;
  Stage Now = Stage::kWaiting;
  Clock::time_point Since;  // when the connection became ready for its current request
  bool Answered = false;    // at least one answer sent
  bool Closing = false;
  std::list<Slot>::iterator Self;
  std::size_t PeerIndex = 0;
};

}  // namespace tarnel::server
