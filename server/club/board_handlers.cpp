/*
 * Handles the score-board requests: each checks its fields with FieldCheck and answers from the
 * store, framing each record as a run from "$" to "*" built by Records. Writes to this game's
 * account board need the caller to be the named member, while other boards take any caller. The
 * top-ten reply is produced through kept_ under a key for each board.
 */
#include "board_handlers.h"

#include <climits>

#include "core/game_number.h"
#include "form_checks.h"

namespace tarnel::server {
namespace {

// Upper bound given to every board-number check.
constexpr long long kMaxBoard = 100000;
// This game's board of club accounts.
constexpr long long kAccountBoard = kGameNumber + 300;

// Entries as board records: "$", the place, then id, score, nick, country, city, r07 .. r10,
// closed by "*".
template <class PlaceOf>
std::string Records(const std::vector<SqlRow>& rows, PlaceOf place) {
  // Each row needs at least nine columns here; the place callback supplies the text right after
  // "$", so the first top-ten row gives "$1 ...".
  std::string reply;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SqlRow& r = rows[i];
    reply += "$" + place(i, r) + " " + r[0] + " " + r[1];
    for (std::size_t c = 2; c < 9; ++c)
      reply += " " + r[c];
    reply += "*";
  }
  return reply;
}

}  // namespace

ScriptReply BoardHandlers::Size(const FormFields& f) {
  FieldCheck check(f);
  // The board number comes from "rgid" here, while the other requests read "gid".
  auto gid = check.Int("rgid", 0, kMaxBoard);
  if (!check.Passed()) return check.Refusal();
  return Ok("$" + store_.BoardSize(*gid));
}

ScriptReply BoardHandlers::Write(const FormFields& f, const Caller& caller) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxBoard);
  auto nick = check.Word("nick", 12);
  auto city = check.Word("city", 15);
  auto country = check.Word("country", 20);
  auto score = check.Int("score", INT_MIN, INT_MAX);
  auto r7 = check.Word("R7", 2, false), r8 = check.Word("R8", 10, false);
  auto r9 = check.Word("R9", 80, false);
  // The write closes its last field with "*".
  std::string r10Text = f.Find("R10") ? *f.Find("R10") : "#";
  if (r10Text.ends_with('*')) r10Text.pop_back();
  auto r10 = check.Word("R10", std::move(r10Text), 200);
  if (!check.Passed()) return check.Refusal();
  // Only the account board ties the entry to the caller's session; any other gid is written for
  // whoever sends it.
  if (*gid == kAccountBoard && !credentials_.IsMember(caller, *nick)) return Denied();
  return Ok("$" + store_.AddBoardEntry({.Gid = *gid,
                                        .Score = *score,
                                        .Nick = *nick,
                                        .Country = *country,
                                        .City = *city,
                                        .R7 = *r7,
                                        .R8 = *r8,
                                        .R9 = *r9,
                                        .R10 = *r10}));
}

ScriptReply BoardHandlers::TopTen(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxBoard);
  if (!check.Passed()) return check.Refusal();
  // The key carries the board number, so each board's top ten is kept apart; the lambda builds the
  // reply with places numbered from 1 in row order.
  return kept_.Reply("board " + std::to_string(*gid), [&] {
    return Ok(Records(store_.BoardTopTen(*gid),
                      [](std::size_t i, const SqlRow&) { return std::to_string(i + 1); }));
  });
}

ScriptReply BoardHandlers::PlayerEntries(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxBoard);
  const std::string* nick = check.Text("nick", 12);
  // City is optional: when absent it is not checked and an empty city is passed to the store.
  const std::string* city = f.Has("city") ? check.Text("city", 15) : nullptr;
  if (!check.Passed()) return check.Refusal();
  // Here each place comes from the row's tenth column rather than its position, so these rows need
  // ten columns.
  return Ok(Records(store_.PlayerEntries(*gid, *nick, city ? *city : std::string()),
                    [](std::size_t, const SqlRow& r) { return r[9]; }));
}

}  // namespace tarnel::server
