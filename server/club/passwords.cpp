/*
 * Checks members' passwords against argon2id hashes and makes new hashes, with libsodium. Each
 * hash and verification runs on the given work pool. Check first looks for a keyed BLAKE2b digest
 * of nick key and password in `verified_`, under `verifiedMutex_`. On a miss it verifies against
 * the stored hash, or against the dummy hash when there is none, and remembers the digest only
 * after a real success. The constructor must run first: it starts libsodium, draws the digest key
 * and builds the dummy hash.
 */
#include "passwords.h"

#include <sodium.h>

namespace tarnel::server {
namespace {

static_assert(kHashOps >= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
                  kHashMemory >= crypto_pwhash_MEMLIMIT_INTERACTIVE,
              "a server's password hash costs at least libsodium's interactive level");

// Size at which Check empties the whole verified table before adding one more entry.
constexpr std::size_t kMaxVerified = 200000;

}  // namespace

Passwords::Passwords(ClubStore& store, const ClubConfig& config, WorkPool& hashes)
    : store_(store), config_(config), hashes_(hashes) {
  // libsodium must start before any random bytes or hashes are drawn. On failure no Passwords
  // object exists.
  if (sodium_init() < 0) throw StoreError("libsodium did not start");
  randombytes_buf(digestKey_, sizeof digestKey_);
  unsigned char secret[16];
  randombytes_buf(secret, sizeof secret);
  // Nobody knows these 16 random bytes, so verifying against this hash always fails while costing
  // as much as a real account's hash.
  std::optional<std::string> dummy =
      Hash(std::string(reinterpret_cast<char*>(secret), sizeof secret));
  // Hash gives nothing when the pool refuses the work, so construction fails rather than run
  // without a dummy.
  if (!dummy) throw StoreError("cannot hash a password");
  dummyHash_ = *dummy;
}

std::string Passwords::Digest(const std::string& key, const std::string& pw) const {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash_state state;
  crypto_generichash_init(&state, digestKey_, sizeof digestKey_, sizeof digest);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(key.data()),
                            key.size() + 1);  // with its closing NUL, so nick and pw stay apart
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(pw.data()), pw.size());
  crypto_generichash_final(&state, digest, sizeof digest);
  return std::string(reinterpret_cast<char*>(digest), sizeof digest);
}

bool Passwords::Check(const std::string& nick, const std::string& pw) {
  const std::string key = NickKey(nick);
  const std::string digestText = Digest(key, pw);
  {
    std::lock_guard lock(verifiedMutex_);
    auto found = verified_.find(key);
    // Every digest is crypto_generichash_BYTES long, so comparing that many bytes covers both
    // values.
    if (found != verified_.end() &&
        sodium_memcmp(found->second.data(), digestText.data(), digestText.size()) == 0)
      return true;
  }
  const std::string stored = store_.PasswordHash(nick);
  // An empty stored hash means no account. The dummy keeps the cost of a wrong log-in the same.
  const std::string& hash = stored.empty() ? dummyHash_ : stored;
  std::optional<bool> right = hashes_.Run(
      [&] { return crypto_pwhash_str_verify(hash.c_str(), pw.data(), pw.size()) == 0; });
  if (!right) throw ServerBusy();
  // A missing account is refused even if the dummy check passed. Only a real success is
  // remembered.
  if (stored.empty() || !*right) return false;
  std::lock_guard lock(verifiedMutex_);
  // Clearing drops every member, so each one pays the hash once more on their next check.
  if (verified_.size() >= kMaxVerified) verified_.clear();
  verified_[key] = digestText;
  return true;
}

std::optional<std::string> Passwords::Hash(const std::string& pw) const {
  // The outer optional is empty when the pool refuses the work, and the inner one when libsodium
  // fails. Both come out as nothing.
  std::optional<std::optional<std::string>> hashed =
      hashes_.Run([&]() -> std::optional<std::string> {
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str_alg(hash, pw.data(), pw.size(), config_.HashOps, config_.HashMemory,
                                  crypto_pwhash_ALG_ARGON2ID13) != 0)
          return std::nullopt;
        return std::string(hash);
      });
  return hashed ? *hashed : std::nullopt;
}

std::string Passwords::Describe() const {
  return "argon2id, opslimit " + std::to_string(config_.HashOps) + ", memlimit " +
         std::to_string(config_.HashMemory) + " bytes (libsodium's interactive level: opslimit " +
         std::to_string(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ", memlimit " +
         std::to_string(crypto_pwhash_MEMLIMIT_INTERACTIVE) + " bytes)";
}

}  // namespace tarnel::server
