// Members' sessions. A log-in or an account's creation opens one and hands its token to the
// client as a cookie, which the client sends back with every later request of its run; the
// requests that change what belongs to a member (the profile, a tournament seat, an entry on the
// account board) are taken only with a live session of that member.
//
// A token is 32 random bytes from libsodium, written as 64 hex digits. The store keeps only the
// token's digest, so its rows open no session. A session lapses after ClubConfig's idle time
// unused; its last use is written at most once in kTouchSeconds, so a busy member does not cost
// a write per request. A member keeps the newest ClubConfig::SessionsPerMember sessions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "club_config.h"
#include "club_store.h"

namespace tarnel::server {

class Sessions {
 public:
  using WallClock = std::function<std::int64_t()>;  // seconds since the epoch
  static constexpr std::int64_t kTouchSeconds = 600;
  static constexpr char kCookie[] = "tarnel_session";

  Sessions(ClubStore& store, const ClubConfig& config, WallClock clock);

  // A new session of `nick`, closing the caller's earlier one (`replacing`, a token or ""), whose
  // ever it was. Returns the new token.
  std::string Open(const std::string& nick, const std::string& replacing);
  // The nick key (NickKey) of the member whose live session `token` is; nothing for a token that
  // is malformed, unknown or lapsed.
  std::optional<std::string> MemberOf(const std::string& token);

  static std::int64_t SystemSeconds();

 private:
  ClubStore& store_;
  const ClubConfig& config_;
  const WallClock clock_;
};

// The value of the session cookie in a Cookie header; "" when there is none.
std::string SessionCookie(std::string_view header);
// The Set-Cookie header that hands `token` to the client.
std::string SessionCookieHeader(const std::string& token);

}  // namespace tarnel::server
