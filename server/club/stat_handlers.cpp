#include "stat_handlers.h"

#include <algorithm>
#include <climits>

#include "form_checks.h"

namespace tarnel::server {
namespace {

constexpr long long kMaxGame = 100000;
constexpr const char* kReported = "$ ok#";

// Counters are read as 32-bit integers by the client; a sum beyond that stays at the maximum.
std::string Counter(const std::string& cell) {
  return std::to_string(std::clamp<long long>(CellInteger(cell), INT_MIN, INT_MAX));
}

}  // namespace

ScriptReply StatHandlers::CountStart(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  auto unique = check.Int("stat2", 0, 1);
  if (!check.Passed()) return check.Refusal();
  store_.CountStart(*gid, *unique);
  return Ok(kReported);
}

ScriptReply StatHandlers::CountLike(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  auto nick = check.Word("stat4", 12);
  if (!check.Passed()) return check.Refusal();
  store_.CountLike(*gid, *nick);
  return Ok(kReported);
}

ScriptReply StatHandlers::CountGame(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  // One game adds at most its own score; larger values would let one report skew the counters.
  std::vector<long long> counters;
  for (int i = 1; i <= 12 && check.Passed(); ++i)
    counters.push_back(check.Int("R" + std::to_string(i), 0, 100000).value_or(0));
  if (!check.Passed()) return check.Refusal();
  store_.CountGame(*gid, counters);
  return Ok(kReported);
}

ScriptReply StatHandlers::Read(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  if (!check.Passed()) return check.Refusal();
  SqlRow r = store_.Statistics(*gid).value_or(SqlRow{"0", "0", "0", "", "0", "0", "0", "0", "0",
                                                     "0", "0", "0", "0", "0", "0", "0", "0", ""});
  std::string reply = "$";
  for (std::size_t i = 0; i < r.size(); ++i)
    reply += (i ? " " : "") + ((i == 3 || i == 17) ? r[i] : Counter(r[i]));
  return Ok(reply + "*");
}

}  // namespace tarnel::server
