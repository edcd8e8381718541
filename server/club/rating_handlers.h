// account.php's rated-play requests: a member's record of one game (its key, "crdtarnel", leads
// the field names), the game's rating top ten and the place of a rating. A record is read and
// written with its member's password, checked behind the log-in's guard.
#pragma once

#include <string>

#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "kept_replies.h"
#include "script_reply.h"

namespace tarnel::server {

class RatingHandlers {
 public:
  RatingHandlers(ClubStore& store, Credentials& credentials, KeptReplies& kept)
      : store_(store), credentials_(credentials), kept_(kept) {}

  ScriptReply ReadGame(const FormFields& form, const std::string& key, const Caller& caller);
  ScriptReply WriteGame(const FormFields& form, const std::string& key, const Caller& caller);
  ScriptReply TopTen(const std::string& key);
  // The place a rating would take, sent as the request's only field.
  ScriptReply Place(const std::string& key, const std::string& ratingText);

 private:
  ScriptReply ReadTopTen(const std::string& key);

  ClubStore& store_;
  Credentials& credentials_;
  KeptReplies& kept_;
};

}  // namespace tarnel::server
