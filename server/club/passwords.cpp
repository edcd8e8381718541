#include "passwords.h"

#include <sodium.h>

namespace tarnel::server {

Passwords::Passwords(ClubStore& store, const ClubConfig& config, WorkPool& hashes)
    : store_(store), config_(config), hashes_(hashes) {
  if (sodium_init() < 0) throw StoreError("libsodium did not start");
  randombytes_buf(digestKey_, sizeof digestKey_);
  unsigned char secret[16];
  randombytes_buf(secret, sizeof secret);
  std::optional<std::string> dummy =
      Hash(std::string(reinterpret_cast<char*>(secret), sizeof secret));
  if (!dummy) throw StoreError("cannot hash a password");
  dummyHash_ = *dummy;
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
  const std::string stored = store_.PasswordHash(nick);
  const std::string& hash = stored.empty() ? dummyHash_ : stored;
  std::optional<bool> right = hashes_.Run(
      [&] { return crypto_pwhash_str_verify(hash.c_str(), pw.data(), pw.size()) == 0; });
  if (!right) throw ServerBusy();
  if (stored.empty() || !*right) return false;
  std::lock_guard lock(verifiedMutex_);
  if (verified_.size() > 200000) verified_.clear();
  verified_[key] = digestText;
  return true;
}

std::optional<std::string> Passwords::Hash(const std::string& pw) const {
  std::optional<std::optional<std::string>> hashed =
      hashes_.Run([&]() -> std::optional<std::string> {
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(hash, pw.data(), pw.size(), config_.HashOps, config_.HashMemory) != 0)
          return std::nullopt;
        return std::string(hash);
      });
  return hashed ? *hashed : std::nullopt;
}

}  // namespace tarnel::server
