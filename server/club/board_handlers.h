// board.php: the score boards, numbered from the game number, and the chat, which is board 100
// (its newest message, with the highest score, comes first). A board's size, a write answered
// with the entry's place, the first ten, and a player's best ten with their places.
#pragma once

#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "kept_replies.h"
#include "script_reply.h"

namespace tarnel::server {

class BoardHandlers {
 public:
  BoardHandlers(ClubStore& store, Credentials& credentials, KeptReplies& kept)
      : store_(store), credentials_(credentials), kept_(kept) {}

  ScriptReply Size(const FormFields& form);
  ScriptReply Write(const FormFields& form, const Caller& caller);
  ScriptReply TopTen(const FormFields& form);
  ScriptReply PlayerEntries(const FormFields& form);

 private:
  ClubStore& store_;
  Credentials& credentials_;
  KeptReplies& kept_;
};

}  // namespace tarnel::server
