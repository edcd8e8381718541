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
  check.Int("stat1", 1, 1);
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
  // One finished game: one game or one cycle's end against the computer, one network or one
  // tournament game, its own score as won or lost points; the reserved counters stay 0. Anything
  // more would let one report skew the club's figures.
  constexpr long long kMaxGameScore = 100000;
  constexpr long long kMost[12] = {1, 1, kMaxGameScore, kMaxGameScore, 1, 1, 0, 0, 0, 0, 0, 0};
  std::vector<long long> c;
  for (int i = 1; i <= 12 && check.Passed(); ++i)
    c.push_back(check.Int("R" + std::to_string(i), 0, kMost[i - 1]).value_or(0));
  if (check.Passed()) {
    const bool computer = c[0] == 1;
    if (c[1] > c[0])
      check.Fail("R2");  // a cycle ends with a game against the computer
    else if ((c[2] > 0 || c[3] > 0) && !computer)
      check.Fail(c[2] > 0 ? "R3" : "R4");
    else if (c[2] > 0 && c[3] > 0)
      check.Fail("R4");  // a game is won or lost, not both
    else if (c[0] + c[4] + c[5] > 1)
      check.Fail(c[5] ? "R6" : "R5");  // one game, one kind
  }
  if (!check.Passed()) return check.Refusal();
  store_.CountGame(*gid, c);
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
