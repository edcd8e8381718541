// The club's scripts: each request's form fields in, the reply text the client's readers expect
// out. Independent of HTTP, so the same code serves every server process. Here each script's
// requests are told apart by their fields and handed to the handlers of their service; the
// handlers check the fields and build the replies, the store (club_store.h) keeps everything.
#pragma once

#include <memory>
#include <string>

#include "account_handlers.h"
#include "board_handlers.h"
#include "club_config.h"
#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "kept_replies.h"
#include "login_guard.h"
#include "passwords.h"
#include "rating_handlers.h"
#include "script_reply.h"
#include "sessions.h"
#include "sql_backend.h"
#include "stat_handlers.h"
#include "tour_handlers.h"
#include "tour_server_handlers.h"
#include "work_pool.h"

namespace tarnel::server {

class ClubService {
 public:
  // Brings the backend's tables up to date (club_schema.h); throws StoreError when it cannot.
  // `clock` times the password checks' limits, `wallClock` the sessions.
  ClubService(std::unique_ptr<SqlBackend> backend, ClubConfig config,
              LoginGuard::Clock clock = std::chrono::steady_clock::now,
              Sessions::WallClock wallClock = Sessions::SystemSeconds);
  ClubService(const ClubService&) = delete;
  ClubService& operator=(const ClubService&) = delete;

  // `caller` says where a request comes from and which session it holds (credentials.h).
  ScriptReply Account(const FormFields& form, const Caller& caller);
  ScriptReply Board(const FormFields& form, const Caller& caller);
  ScriptReply Stat(const FormFields& form, const Caller& caller);
  ScriptReply Tour(const FormFields& form, const Caller& caller);
  // What the tournament server reports (tour_server_handlers.h).
  ScriptReply TourServer(const FormFields& form, const Caller& caller);
  // From a caller without an address or a session.
  ScriptReply Account(const FormFields& form) { return Account(form, Caller{}); }
  ScriptReply Board(const FormFields& form) { return Board(form, Caller{}); }
  ScriptReply Stat(const FormFields& form) { return Stat(form, Caller{}); }
  ScriptReply Tour(const FormFields& form) { return Tour(form, Caller{}); }
  std::string Directory() const;
  void SetPublicBase(std::string base) { config_.PublicBase = std::move(base); }
  std::string News() const;
  // The password hash and its cost, for the server's log.
  std::string PasswordHashing() const { return passwords_.Describe(); }

 private:
  ClubConfig config_;
  std::unique_ptr<ClubStore> store_;
  WorkPool hashes_;
  Passwords passwords_;
  LoginGuard guard_;
  Sessions sessions_;
  Credentials credentials_;
  KeptReplies kept_;
  AccountHandlers accounts_;
  RatingHandlers ratings_;
  BoardHandlers boards_;
  StatHandlers stats_;
  TourHandlers tour_;
  TourServerHandlers tourServer_;
};

}  // namespace tarnel::server
