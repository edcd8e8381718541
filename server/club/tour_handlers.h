// tour.php: the online tournament's ten tables and their seats (taken, given up, read), the
// server's state and welcome, and the standings the tournament server keeps (a player's, the
// place of a score, rating or game count, and the top ten by each). A seat is taken only with a
// live session of the member taking it, and given up only by its holder's session; while the
// tournament server plays a game at a table, its seats stay taken until the game's end frees
// them. The table list names the tournament server last heard from (tour_server_handlers.h),
// and the server state is "Y" while it is heard from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "club_config.h"
#include "club_store.h"
#include "credentials.h"
#include "form_body.h"
#include "script_reply.h"

namespace tarnel::server {

class TourHandlers {
 public:
  using WallClock = std::function<std::int64_t()>;  // seconds since the epoch

  TourHandlers(ClubStore& store, const ClubConfig& config, Credentials& credentials,
               WallClock clock)
      : store_(store), config_(config), credentials_(credentials), clock_(std::move(clock)) {}

  ScriptReply Tables(const FormFields& form);
  ScriptReply ServerInfo();
  // Takes the seat (1 or 2) of a table, or gives it up.
  ScriptReply TakeOrFreeSeat(const FormFields& form, int seat, const Caller& caller);
  ScriptReply ReadSeat(const FormFields& form, int seat);
  ScriptReply Standing(const FormFields& form);
  // `name` is the request's field, "places33", "placer33" or "placek33".
  ScriptReply Place(const FormFields& form, const std::string& name);
  // `name` is the request's field, "top10s33", "top10r33" or "top10k33".
  ScriptReply TopTen(const FormFields& form, const std::string& name);

 private:
  // Whether the member `member` (a nick key) may give up `seat` of `table`.
  bool MayFree(const std::string& member, long long gid, long long table, int seat, long long can);
  // The tournament server heard from lately, if any.
  std::optional<ClubStore::TourServerRecord> LiveServer();

  ClubStore& store_;
  const ClubConfig& config_;
  Credentials& credentials_;
  WallClock clock_;
};

// The request's letter (' ' when `letters` is empty) when a field is named `prefix`, a letter of
// `letters` and the game number: "readrating33", "places33", "top10k33".
std::optional<char> TourRequest(const FormFields& form, std::string_view prefix,
                                std::string_view letters);

}  // namespace tarnel::server
