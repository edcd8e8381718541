// account.php's account requests: creating an account, logging in, the member count and the
// profile's fourteen texts. A created account and a log-in open a session (sessions.h); the
// profile is saved only with a live session of its member.
#pragma once

#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "passwords.h"
#include "script_reply.h"

namespace tarnel::server {

class AccountHandlers {
 public:
  AccountHandlers(ClubStore& store, Passwords& passwords, Credentials& credentials)
      : store_(store), passwords_(passwords), credentials_(credentials) {}

  ScriptReply Create(const FormFields& form, const Caller& caller);
  ScriptReply LogIn(const FormFields& form, const Caller& caller);
  ScriptReply Count();
  ScriptReply ReadProfile(const FormFields& form);
  ScriptReply SaveProfile(const FormFields& form, const Caller& caller);

 private:
  ClubStore& store_;
  Passwords& passwords_;
  Credentials& credentials_;
};

}  // namespace tarnel::server
