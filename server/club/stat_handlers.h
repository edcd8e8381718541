// stat.php: the global statistics of a game number: starts (and unique ones), likes with the last
// member who liked, and the twelve counters every finished game adds to.
#pragma once

#include "club_store.h"
#include "form_body.h"
#include "script_reply.h"

namespace tarnel::server {

class StatHandlers {
 public:
  explicit StatHandlers(ClubStore& store) : store_(store) {}

  ScriptReply CountStart(const FormFields& form);
  ScriptReply CountLike(const FormFields& form);
  ScriptReply CountGame(const FormFields& form);
  ScriptReply Read(const FormFields& form);

 private:
  ClubStore& store_;
};

}  // namespace tarnel::server
