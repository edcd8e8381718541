// tourserver.php: what the tournament server tells the club (club_channel.h): that it runs and
// where ("announce", every heartbeat), that it stops ("off"), that a game began at a table
// ("begin") and how it ended ("end"). With a shared secret configured, a request counts only
// with its signature and a fresh stamp; without one, only from the loopback.
#pragma once

#include <cstdint>
#include <functional>

#include "club_config.h"
#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "script_reply.h"

namespace tarnel::server {

class TourServerHandlers {
 public:
  using WallClock = std::function<std::int64_t()>;  // seconds since the epoch

  TourServerHandlers(ClubStore& store, const ClubConfig& config, WallClock clock)
      : store_(store), config_(config), clock_(std::move(clock)) {}

  ScriptReply Answer(const FormFields& form, const Caller& caller);

 private:
  // Whether the request may speak for the tournament server.
  bool Trusted(const FormFields& form, const Caller& caller) const;

  ClubStore& store_;
  const ClubConfig& config_;
  WallClock clock_;
};

}  // namespace tarnel::server
