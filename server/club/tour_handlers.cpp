/*
 * Answers the tournament requests of the club's programs from the club store: the table list,
 * taking and freeing seats, reading one seat, and standings lookups. Seat changes are checked
 * against the caller's credentials before the store is touched. Freeing a seat is also refused
 * while the table shows a running game. LiveServer uses the time the tournament server was last
 * heard to decide whether its announced address and port base, or the configured ones, are
 * published, and whether the tournament reads as on. Place and TopTen take their order from a
 * letter in the request's field name, which TourRequest finds.
 */
#include "tour_handlers.h"

#include <algorithm>
#include <climits>

#include "club_channel.h"
#include "core/game_number.h"
#include "form_checks.h"

namespace tarnel::server {
namespace {

// Tables are numbered 1 to 10; Tables lists each of them, and seat requests refuse any other
// number.
constexpr int kTables = 10;
constexpr long long kMaxGame = 100000;
// Sent for a seat with no holder. In the table list it takes eight words, the same count a taken
// seat gets there.
constexpr const char* kFreeSeat = "X 0 0 0 X X M 0.0.0.0";

// 'r' and 'k' pick their own order; any other letter, 's' included, falls back to score order.
ClubStore::TourOrder OrderOf(char letter) {
  return letter == 'r'   ? ClubStore::TourOrder::kRating
         : letter == 'k' ? ClubStore::TourOrder::kKon
                         : ClubStore::TourOrder::kScore;
}

}  // namespace

std::optional<char> TourRequest(const FormFields& f, std::string_view prefix,
                                std::string_view letters) {
  // Compared as decimal text, so "top10k33" matches only when the game number is 33.
  const std::string gid = std::to_string(kGameNumber);
  for (const auto& [name, value] : f.Entries) {
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    char letter = ' ';
    if (!letters.empty()) {
      // When letters are given, the first character after the prefix must be one of them. With
      // prefix "place" and letters "srk", "placer33" yields 'r' and "placex33" is skipped. The
      // first matching field in the form's order wins.
      if (rest.empty() || letters.find(rest[0]) == std::string_view::npos) continue;
      letter = rest[0];
      rest.remove_prefix(1);
    }
    if (rest == gid) return letter;
  }
  return std::nullopt;
}

std::optional<ClubStore::TourServerRecord> TourHandlers::LiveServer() {
  std::optional<ClubStore::TourServerRecord> server = store_.TourServer(kGameNumber);
  // A server whose last heartbeat is older than the lapse counts as gone, and callers fall back to
  // the configured address and port base.
  if (!server || server->Heard < clock_() - tour::kLapseSeconds) return std::nullopt;
  return server;
}

ScriptReply TourHandlers::Tables(const FormFields& f) {
  FieldCheck check(f);
  auto gid = check.Int("readtable10", 0, kMaxGame);
  if (!check.Passed()) return check.Refusal();
  // Indexed by table and seat number directly, so row 0 and column 0 stay unused; rows naming any
  // other table or seat are dropped.
  SqlRow seats[kTables + 1][3];
  for (const SqlRow& r : store_.TourSeats(*gid)) {
    long long t = CellInteger(r[0]), seat = CellInteger(r[1]);
    if (t >= 1 && t <= kTables && (seat == 1 || seat == 2)) seats[t][seat] = r;
  }
  const std::optional<ClubStore::TourServerRecord> server = LiveServer();
  const std::string address = server ? server->Address : config_.TourAddress;
  // R1, which the program reads and leaves alone, says whether a game is being played there.
  const std::vector<long long> inPlay =
      store_.TourTablesInPlay(*gid, clock_() - tour::kLapseSeconds);
  // Table t is reached at portBase + t: with a base of 5000, table 3 answers on 5003.
  const long long portBase = server ? server->PortBase : config_.TourPortBase;
  std::string reply;
  // Listed from table 10 down to 1, each as "$t address port state flag #", then its two seats,
  // then "*".
  for (int t = kTables; t >= 1; --t) {
    int taken = 0;
    std::string players;
    for (int seat = 1; seat <= 2; ++seat) {
      const SqlRow& r = seats[t][seat];
      if (r.empty()) {
        players += std::string(" ") + kFreeSeat;
      } else {
        ++taken;
        // Cells 2 to 9 of the seat row, eight words, matching the free-seat text.
        for (std::size_t c = 2; c < 10; ++c)
          players += " " + r[c];
      }
    }
    // Counted from the seats alone: none taken is "free", one is "wait" and two is "play". The
    // in-play flag comes separately from the store.
    const char* state = taken == 0 ? "free" : taken == 1 ? "wait" : "play";
    const bool playing = std::find(inPlay.begin(), inPlay.end(), t) != inPlay.end();
    reply += "$" + std::to_string(t) + " " + address + " " + std::to_string(portBase + t) + " " +
             state + (playing ? " 1 #" : " 0 #") + players + "*";
  }
  return Ok(reply);
}

ScriptReply TourHandlers::ServerInfo() {
  std::string welcome = config_.TourWelcome;
  // Spaces, '$', '*' and control bytes would break the reply's word and record separators, so each
  // one becomes '_'.
  for (char& c : welcome)
    if (c == ' ' || c == '$' || c == '*' || static_cast<unsigned char>(c) < 0x20) c = '_';
  // Off whenever the tournament is turned off; otherwise on when it is configured always on or a
  // live server is known.
  const bool on = config_.TourOn && (config_.TourAlwaysOn || LiveServer());
  return Ok(std::string("$") + (on ? "Y" : "N") + " " + welcome + "$");
}

ScriptReply TourHandlers::TakeOrFreeSeat(const FormFields& f, int seat, const Caller& caller) {
  const std::string s = std::to_string(seat);
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  auto table = check.Int("num", 1, kTables);
  auto can = check.Int("can", 0, 2);
  auto nick = check.Word("nick" + s, 12);
  // Any 32-bit value is accepted for the three standings numbers.
  auto score = check.Int("score" + s, INT_MIN, INT_MAX);
  auto kon = check.Int("kon" + s, INT_MIN, INT_MAX);
  auto rating = check.Int("rating" + s, INT_MIN, INT_MAX);
  auto country = check.Word("country" + s, 20);
  auto city = check.Word("city" + s, 15);
  auto sex = check.Word("sex" + s, 1);
  auto ip = check.Word("ip" + s, 45);
  // Every seat field is checked even when the seat is being given up, so a freeing request with a
  // bad field is refused too.
  if (!check.Passed()) return check.Refusal();
  if (*can != 1) {  // giving up a seat, or freeing it after a failure
    // Giving up a seat needs the caller's session to name a member, and MayFree must allow that
    // member this seat.
    std::optional<std::string> member = credentials_.MemberOf(caller);
    if (!member || !MayFree(*member, *gid, *table, seat, *can)) return Denied();
    // The game's end frees them.
    const std::vector<long long> inPlay =
        store_.TourTablesInPlay(*gid, clock_() - tour::kLapseSeconds);
    // Answered "is", as for an already taken seat, and nothing is freed.
    if (std::find(inPlay.begin(), inPlay.end(), *table) != inPlay.end()) return Ok("is");
    store_.FreeSeat(*gid, *table, seat);
    return Ok("ok");
  }
  // "X" starts the free-seat text, so a holder named "X" would read like an empty seat in
  // ReadSeat's reply; "#" is refused in the same way.
  if (*nick == "X" || *nick == "#") return Refused("nick" + s);
  // The caller's session must belong to the very nick that is taking the seat.
  if (!credentials_.IsMember(caller, *nick)) return Denied();
  const bool taken = store_.TakeSeat(*gid, *table, seat,
                                     {.Nick = *nick,
                                      .Score = *score,
                                      .Kon = *kon,
                                      .Rating = *rating,
                                      .Country = *country,
                                      .City = *city,
                                      .Sex = *sex,
                                      .Ip = *ip});
  // The store returns false when someone already holds the seat, and that is answered as "is".
  return Ok(taken ? "ok" : "is");
}

bool TourHandlers::MayFree(const std::string& member, long long gid, long long table, int seat,
                           long long can) {
  std::optional<SqlRow> holder = store_.TourSeat(gid, table, seat);
  // A seat with no holder may be freed by anyone; otherwise the holder's nick key must equal the
  // member's.
  if (!holder || NickKey((*holder)[0]) == member) return true;
  // After a broken connection the program at seat 1 frees its seat and then seat 2 of its table
  // ("can" 0), so a game that can no longer be played does not keep its opponent seated. Seat 2
  // is only held opposite seat 1: once that is empty, any member's program may clear it.
  if (seat != 2 || can != 0) return false;
  std::optional<SqlRow> host = store_.TourSeat(gid, table, 1);
  // When seat 1's holder sends can 0 for seat 2, the host matches and the result is true. A member
  // at neither seat gets true only once seat 1 is empty.
  return !host || NickKey((*host)[0]) == member;
}

ScriptReply TourHandlers::ReadSeat(const FormFields& f, int seat) {
  FieldCheck check(f);
  auto gid = check.Int("gid", 0, kMaxGame);
  auto table = check.Int("num", 1, kTables);
  if (!check.Passed()) return check.Refusal();
  std::optional<SqlRow> holder = store_.TourSeat(*gid, *table, seat);
  // An empty seat reads as the free-seat text, so the reply always has words after "$".
  if (!holder) return Ok(std::string("$") + kFreeSeat);
  std::string reply = "$";
  // Every cell of the holder's row, starting with its nick, joined by single spaces.
  for (std::size_t c = 0; c < holder->size(); ++c)
    reply += (c ? " " : "") + (*holder)[c];
  return Ok(reply);
}

ScriptReply TourHandlers::Standing(const FormFields& f) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick", 12);
  if (!check.Passed()) return check.Refusal();
  std::optional<SqlRow> r = store_.TourStanding(kGameNumber, *nick);
  // A nick with no standing reads as three zeros rather than as an error.
  if (!r) return Ok("$0 0 0");
  return Ok("$" + (*r)[0] + " " + (*r)[1] + " " + (*r)[2]);
}

ScriptReply TourHandlers::Place(const FormFields& f, const std::string& name) {
  std::optional<char> letter = TourRequest(f, "place", "srk");
  if (!letter) return Refused(name);
  // The letter also picks which submitted number is placed: 's' reads score1, 'r' reads rating1
  // and 'k' reads kon1.
  const std::string field = *letter == 's' ? "score1" : *letter == 'r' ? "rating1" : "kon1";
  FieldCheck check(f);
  auto v = check.Int(field, INT_MIN, INT_MAX);
  if (!check.Passed()) return check.Refusal();
  // The place is one more than the number of players ahead: with 4 above the value, the reply is
  // "$5".
  return Ok("$" + std::to_string(store_.TourPlayersAbove(kGameNumber, OrderOf(*letter), *v) + 1));
}

ScriptReply TourHandlers::TopTen(const FormFields& f, const std::string& name) {
  std::optional<char> letter = TourRequest(f, "top10", "srk");
  if (!letter) return Refused(name);
  std::vector<SqlRow> rows = store_.TourTopTen(kGameNumber, OrderOf(*letter));
  std::string reply;
  for (std::size_t i = 0; i < rows.size(); ++i)
    reply += "$" + std::to_string(i + 1) + " " + rows[i][0] + " " + rows[i][1] + " " + rows[i][2] +
             " " + rows[i][3] + " " + rows[i][4] + "*";
  return Ok(reply);
}

}  // namespace tarnel::server
