#include "credentials.h"

namespace tarnel::server {

bool Credentials::CheckPassword(const std::string& nick, const std::string& pw,
                                const Caller& caller) {
  // A guesser cannot tell a blocked check from a wrong password; the member's own session is
  // not held back by somebody else's guessing.
  if (!guard_.Allows(nick, caller.Address) && !IsMember(caller, nick)) return false;
  if (passwords_.Check(nick, pw)) return true;
  guard_.Failed(nick, caller.Address);
  return false;
}

bool Credentials::IsMember(const Caller& caller, const std::string& nick) {
  if (caller.Session.empty()) return false;
  std::optional<std::string> member = sessions_.MemberOf(caller.Session);
  return member && *member == NickKey(nick);
}

}  // namespace tarnel::server
