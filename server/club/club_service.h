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
#include "form_body.h"
#include "kept_replies.h"
#include "login_guard.h"
#include "passwords.h"
#include "rating_handlers.h"
#include "script_reply.h"
#include "sql_backend.h"
#include "stat_handlers.h"
#include "tour_handlers.h"
#include "work_pool.h"

namespace tarnel::server {

class ClubService {
 public:
  // Brings the backend's tables up to date (club_schema.h); throws StoreError when it cannot.
  // `clock` times the log-in limits.
  ClubService(std::unique_ptr<SqlBackend> backend, ClubConfig config,
              LoginGuard::Clock clock = std::chrono::steady_clock::now);
  ClubService(const ClubService&) = delete;
  ClubService& operator=(const ClubService&) = delete;

  ScriptReply Account(const FormFields& form) { return Account(form, ""); }
  // `client` is the caller's address, which log-ins are limited by; empty when it has none.
  ScriptReply Account(const FormFields& form, std::string_view client);
  ScriptReply Board(const FormFields& form);
  ScriptReply Stat(const FormFields& form);
  ScriptReply Tour(const FormFields& form);
  std::string Directory() const;
  void SetPublicBase(std::string base) { config_.PublicBase = std::move(base); }
  std::string News() const;

 private:
  ClubConfig config_;
  std::unique_ptr<ClubStore> store_;
  WorkPool hashes_;
  Passwords passwords_;
  LoginGuard guard_;
  KeptReplies kept_;
  AccountHandlers accounts_;
  RatingHandlers ratings_;
  BoardHandlers boards_;
  StatHandlers stats_;
  TourHandlers tour_;
};

}  // namespace tarnel::server
