/*
 * Implements Sessions with libsodium. A token is 32 bytes from randombytes_buf, written in hex,
 * and only its generichash digest, also in hex, reaches the store. Open stores the new digest with
 * the current time, the idle cutoff and the digest of the token it replaces. MemberOf checks a
 * token's shape before hashing it, then the age of its last use. SessionCookie and
 * SessionCookieHeader read and write the cookie that carries the token.
 */
#include "sessions.h"

#include <sodium.h>

#include <chrono>

namespace tarnel::server {
namespace {

constexpr std::size_t kTokenBytes = 32;

bool IsToken(const std::string& token) {
  // Exactly 64 lowercase hex digits, the form Hex writes; uppercase digits are refused.
  if (token.size() != 2 * kTokenBytes) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex needs room for a terminating NUL, which pop_back drops: 32 bytes give 65
  // characters, then 64.
  std::string text(2 * size + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

// What the store keeps of a token.
std::string Digest(const std::string& token) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return Hex(digest, sizeof digest);
}

}  // namespace

Sessions::Sessions(ClubStore& store, const ClubConfig& config, WallClock clock)
    : store_(store), config_(config), clock_(std::move(clock)) {
  // randombytes_buf and crypto_generichash need a successful sodium_init first; a negative result
  // means it failed.
  if (sodium_init() < 0) throw StoreError("libsodium did not start");
}

std::int64_t Sessions::SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Sessions::Open(const std::string& nick, const std::string& replacing) {
  unsigned char bytes[kTokenBytes];
  randombytes_buf(bytes, sizeof bytes);
  const std::string token = Hex(bytes, sizeof bytes);
  const std::int64_t now = clock_();
  // A malformed `replacing` token is passed as an empty string rather than as a digest.
  store_.OpenSession(Digest(token), nick, now, now - config_.SessionIdleSeconds,
                     IsToken(replacing) ? Digest(replacing) : std::string(),
                     config_.SessionsPerMember);
  return token;
}

std::optional<std::string> Sessions::MemberOf(const std::string& token) {
  if (!IsToken(token)) return std::nullopt;
  const std::string digest = Digest(token);
  std::optional<SqlRow> row = store_.Session(digest);
  if (!row) return std::nullopt;
  // Column 0 holds the nick and column 1 the last use in seconds; a non-numeric cell reads as 0
  // and so counts as lapsed.
  const std::int64_t now = clock_(), used = CellInteger((*row)[1]);
  if (now - used >= config_.SessionIdleSeconds) return std::nullopt;
  // A use 500 seconds after the last one writes nothing; a use 600 seconds after it writes the new
  // time.
  if (now - used >= kTouchSeconds) store_.TouchSession(digest, now);
  return (*row)[0];
}

std::string SessionCookie(std::string_view header) {
  const std::string_view name = Sessions::kCookie;
  while (!header.empty()) {
    const std::size_t end = header.find(';');
    std::string_view pair = header.substr(0, end);
    while (pair.starts_with(' '))
      pair.remove_prefix(1);
    // The name must be followed directly by '=', so "tarnel_sessionX=..." is not taken.
    // "tarnel_session=" gives "".
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return "";
}

std::string SessionCookieHeader(const std::string& token) {
  return std::string(Sessions::kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace tarnel::server
