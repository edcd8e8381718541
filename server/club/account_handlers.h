// account.php's account requests: creating an account, logging in, the member count and the
// profile's fourteen texts.
#pragma once

#include "club_store.h"
#include "form_body.h"
#include "login_guard.h"
#include "passwords.h"
#include "script_reply.h"

namespace tarnel::server {

class AccountHandlers {
 public:
  AccountHandlers(ClubStore& store, Passwords& passwords, LoginGuard& guard)
      : store_(store), passwords_(passwords), guard_(guard) {}

  ScriptReply Create(const FormFields& form);
  // `client` is the caller's address; empty when it has none.
  ScriptReply LogIn(const FormFields& form, std::string_view client);
  ScriptReply Count();
  ScriptReply ReadProfile(const FormFields& form);
  ScriptReply SaveProfile(const FormFields& form);

 private:
  ClubStore& store_;
  Passwords& passwords_;
  LoginGuard& guard_;
};

}  // namespace tarnel::server
