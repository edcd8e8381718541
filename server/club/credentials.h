// How a request shows whose it is: by a password, checked behind the failed-attempt guard, or by
// a live session (sessions.h). Every password check of the club goes through here, the log-in's
// and the game record's alike, so no request can be used to guess passwords around the guard.
#pragma once

#include <optional>
#include <string>

#include "login_guard.h"
#include "passwords.h"
#include "sessions.h"

namespace tarnel::server {

// Who sends a request: the address it came from ("" when unknown, which the guard does not
// limit) and the token of its session cookie ("" without one).
struct Caller {
  std::string Address;
  std::string Session;
};

class Credentials {
 public:
  Credentials(Passwords& passwords, LoginGuard& guard, Sessions& sessions)
      : passwords_(passwords), guard_(guard), sessions_(sessions) {}

  // True when `pw` is the password of `nick`. A wrong one counts against the nick and the
  // caller's address; while either is over its limit every check of the nick fails, the right
  // password too, unless the caller holds a live session of that member. Throws ServerBusy
  // (passwords.h).
  bool CheckPassword(const std::string& nick, const std::string& pw, const Caller& caller);
  // Whether the caller holds a live session of `nick`.
  bool IsMember(const Caller& caller, const std::string& nick);
  // The nick key of the member whose live session the caller holds.
  std::optional<std::string> MemberOf(const Caller& caller) {
    return sessions_.MemberOf(caller.Session);
  }
  // A new session of `nick` for the caller, in place of the one it held; its token.
  std::string OpenSession(const std::string& nick, const Caller& caller) {
    return sessions_.Open(nick, caller.Session);
  }

 private:
  Passwords& passwords_;
  LoginGuard& guard_;
  Sessions& sessions_;
};

}  // namespace tarnel::server
