#include "passwords.h"

#include <sodium.h>

namespace tarnel::server {

Passwords::Passwords(ClubStore& store, const ClubConfig& config) : store_(store), config_(config) {
  if (sodium_init() < 0) throw StoreError("libsodium did not start");
  randombytes_buf(digestKey_, sizeof digestKey_);
}

bool Passwords::Check(const std::string& nick, const std::string& pw) {
  const std::string key = NickKey(nick);
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(pw.data()),
                     pw.size(), digestKey_, sizeof digestKey_);
  const std::string digestText(reinterpret_cast<char*>(digest), sizeof digest);
  {
    std::lock_guard lock(verifiedMutex_);
    auto found = verified_.find(key);
    if (found != verified_.end() && found->second == digestText) return true;
  }
  const std::string hash = store_.PasswordHash(nick);
  if (hash.empty() || crypto_pwhash_str_verify(hash.c_str(), pw.data(), pw.size()) != 0)
    return false;
  std::lock_guard lock(verifiedMutex_);
  if (verified_.size() > 200000) verified_.clear();
  verified_[key] = digestText;
  return true;
}

std::optional<std::string> Passwords::Hash(const std::string& pw) const {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, pw.data(), pw.size(), config_.HashOps, config_.HashMemory) != 0)
    return std::nullopt;
  return std::string(hash);
}

}  // namespace tarnel::server
