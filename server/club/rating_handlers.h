// account.php's rated-play requests: a member's record of one game (its key, "crdtarnel", leads
// the field names), the game's rating top ten and the place of a rating.
#pragma once

#include <string>

#include "club_store.h"
#include "form_body.h"
#include "kept_replies.h"
#include "passwords.h"
#include "script_reply.h"

namespace tarnel::server {

class RatingHandlers {
 public:
  RatingHandlers(ClubStore& store, Passwords& passwords, KeptReplies& kept)
      : store_(store), passwords_(passwords), kept_(kept) {}

  ScriptReply ReadGame(const FormFields& form, const std::string& key);
  ScriptReply WriteGame(const FormFields& form, const std::string& key);
  ScriptReply TopTen(const std::string& key);
  // The place a rating would take, sent as the request's only field.
  ScriptReply Place(const std::string& key, const std::string& ratingText);

 private:
  ScriptReply ReadTopTen(const std::string& key);

  ClubStore& store_;
  Passwords& passwords_;
  KeptReplies& kept_;
};

}  // namespace tarnel::server
