// account.php's account requests: creating an account, logging in, the member count and the
// profile's fourteen texts.
#pragma once

#include "club_store.h"
#include "form_body.h"
#include "passwords.h"
#include "script_reply.h"

namespace tarnel::server {

class AccountHandlers {
 public:
  AccountHandlers(ClubStore& store, Passwords& passwords) : store_(store), passwords_(passwords) {}

  ScriptReply Create(const FormFields& form);
  ScriptReply LogIn(const FormFields& form);
  ScriptReply Count();
  ScriptReply ReadProfile(const FormFields& form);
  ScriptReply SaveProfile(const FormFields& form);

 private:
  ClubStore& store_;
  Passwords& passwords_;
};

}  // namespace tarnel::server
