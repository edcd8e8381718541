// Members' passwords: kept in the store only as argon2id hashes. A password already verified is
// remembered as a keyed digest, so the repeated requests of one member do not pay the hash each
// time.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "club_config.h"
#include "club_store.h"

namespace tarnel::server {

class Passwords {
 public:
  Passwords(ClubStore& store, const ClubConfig& config);

  // True when `pw` is the password of the account `nick`.
  bool Check(const std::string& nick, const std::string& pw);
  // The hash a new account keeps; nothing when the machine cannot afford one now.
  std::optional<std::string> Hash(const std::string& pw) const;

 private:
  ClubStore& store_;
  const ClubConfig& config_;
  std::mutex verifiedMutex_;
  std::unordered_map<std::string, std::string> verified_;  // nick key -> digest
  unsigned char digestKey_[32];
};

}  // namespace tarnel::server
