// Members' passwords: kept in the store only as argon2id hashes. A password already verified is
// remembered as a digest keyed with a secret of this process (never the password itself) and
// compared in constant time, so the repeated requests of one member (a game record read and
// written around every rated game) do not pay the hash each time. The memory is bounded: a full
// table starts afresh. The club has no request that changes a password; one that does must drop
// the member's entry.
//
// Every hash runs on a small pool of its own: a hash takes tens of megabytes and milliseconds of
// a core, so a flood of wrong log-ins waits in that pool's queue, never holds more than the
// pool's threads' worth of memory, and leaves the rest of the server free. A nick without an
// account is checked against a dummy hash, so a wrong password costs the same whether or not the
// nick exists.
#pragma once

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "club_config.h"
#include "club_store.h"
#include "work_pool.h"

namespace tarnel::server {

// The hashing pool's queue is full: the request is answered "server busy", not refused.
struct ServerBusy : std::runtime_error {
  ServerBusy() : std::runtime_error("server busy") {}
};

class Passwords {
 public:
  // `hashes` runs every hash; it outlives this.
  Passwords(ClubStore& store, const ClubConfig& config, WorkPool& hashes);

  // True when `pw` is the password of the account `nick`. Throws ServerBusy when the hash cannot
  // be queued.
  bool Check(const std::string& nick, const std::string& pw);
  // The hash a new account keeps; nothing when the machine cannot afford one now.
  std::optional<std::string> Hash(const std::string& pw) const;

  // What the hash costs, for the server's log.
  std::string Describe() const;

 private:
  ClubStore& store_;
  const ClubConfig& config_;
  WorkPool& hashes_;
  std::mutex verifiedMutex_;
  std::string Digest(const std::string& key, const std::string& pw) const;

  std::unordered_map<std::string, std::string> verified_;  // nick key -> digest
  unsigned char digestKey_[32];
  std::string dummyHash_;  // for nicks without an account
};

}  // namespace tarnel::server
