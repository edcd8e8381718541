/*
 * Builds the tournament table script's requests with PostFieldsLines and PostTextBody, each
 * carrying the game number as gid, and reads the script's replies with ReadRecords. The replies
 * fill the table list, a seat's player, the server's state and a player's standing. Readers that
 * fill an existing structure work on a copy and store it only when every number has parsed, so a
 * bad reply leaves the caller's data as it was. ReadPlayer serves both the table list and the
 * single-seat reply: a player is eight consecutive tokens. The top-ten request and reply are the
 * tournament board's, reached by casting the order.
 */
#include "tournament/tour_tables.h"

#include <vector>

#include "club/club_wire.h"

namespace tarnel::tournament {
namespace {

// The game number as text; it is sent as gid and also ends the standing and place field names.
const std::string kGid = std::to_string(kGameNumber);

// Reads the eight fields of a player from `tokens` at `first`; false when a number does not
// read. Tokens the record lacks keep what the player held.
bool ReadPlayer(const ClubRecord& r, std::size_t first, TQelClient& player) {
  // A token is read only when first + i is within Tokens.size(). With first 7 and a record of 10
  // tokens, only nick, score, kon and rating (tokens 7 to 10) change.
  auto text = [&](std::size_t i, std::string& field) {
    if (first + i <= r.Tokens.size()) field = r.Token(first + i);
  };
  auto number = [&](std::size_t i, std::int32_t& field) {
    // A missing token is no failure; only a token that is present but does not parse makes the
    // read fail.
    if (first + i > r.Tokens.size()) return true;
    const std::optional<std::int32_t> value = ParseClubInt(r.Token(first + i));
    if (!value) return false;
    field = *value;
    return true;
  };
  text(0, player.Nick);
  if (!number(1, player.Score) || !number(2, player.Kon) || !number(3, player.Rating)) return false;
  text(4, player.Country);
  text(5, player.City);
  // Sex takes the first character of its token; an empty token keeps the old value.
  if (first + 6 <= r.Tokens.size() && !r.Token(first + 6).empty())
    player.Sex = r.Token(first + 6)[0];
  text(7, player.IP);
  return true;
}

}  // namespace

TQelClient EmptySeatRecord(char sex) {
  TQelClient empty;
  empty.Sex = sex;
  return empty;
}

void ResetTables(TableList& tables) {
  tables.fill(TQelTable{});
}

std::string ReadTablesLines() {
  return PostFieldsLines({{"readtable10", kGid}, {"gid", kGid}});
}

bool ReadTablesReply(std::string_view reply, TableList& tables) {
  // The reply is read into a copy, so a failure partway through leaves `tables` untouched.
  TableList read = tables;
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', kTables);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ClubRecord& r = records[i];
    // Records come highest table first: record 0 fills read[9] (table 10) and record 9 fills
    // read[0] (table 1).
    TQelTable& table = read[kTables - 1 - i];
    // Each field is set only when the record has that token. Tokens 7 to 14 are seat 1's player
    // and tokens 15 to 22 are seat 2's.
    if (r.Tokens.size() >= 2) table.IP = r.Token(2);
    if (r.Tokens.size() >= 3) {
      const std::optional<std::int32_t> port = ParseClubInt(r.Token(3));
      if (!port) return false;
      table.Port = *port;
    }
    if (r.Tokens.size() >= 4) table.Free = r.Token(4);
    if (r.Tokens.size() >= 5) {
      const std::optional<std::int32_t> r1 = ParseClubInt(r.Token(5));
      if (!r1) return false;
      table.R1 = *r1;
    }
    if (r.Tokens.size() >= 6) table.R2 = r.Token(6);
    if (!ReadPlayer(r, 7, table.Seat[0]) || !ReadPlayer(r, 15, table.Seat[1])) return false;
  }
  tables = std::move(read);
  return true;
}

std::string ServerStateLines() {
  return PostFieldsLines({{"serverinforead", "0"}, {"gid", kGid}});
}

std::optional<ServerState> ReadServerStateReply(std::string_view reply) {
  const std::vector<ClubRecord> records = ReadRecords(reply, '$', ' ', 1);
  if (records.empty()) return std::nullopt;
  ServerState state;
  const std::string& first = records[0].Token(1);
  // An empty token leaves State as ' ', which On() reads as off.
  if (!first.empty()) state.State = first[0];
  state.Welcome = records[0].Token(2);
  for (char& c : state.Welcome)
    if (c == '_') c = ' ';
  return state;
}

std::string SetSeatBody(int table, int seat, int can, const TQelClient& p) {
  // Field names end in the seat number: seat 2 sends clienton2, nick2, score2 and so on. Numbers
  // go as decimal text and Sex as one character.
  const std::string s = std::to_string(seat);
  return PostTextBody({{"clienton" + s, "0"},
                       {"gid", kGid},
                       {"num", std::to_string(table)},
                       {"can", std::to_string(can)},
                       {"nick" + s, p.Nick},
                       {"score" + s, std::to_string(p.Score)},
                       {"kon" + s, std::to_string(p.Kon)},
                       {"rating" + s, std::to_string(p.Rating)},
                       {"country" + s, p.Country},
                       {"city" + s, p.City},
                       {"sex" + s, std::string(1, p.Sex)},
                       {"ip" + s, p.IP}});
}

SeatChange ReadSetSeatReply(const std::optional<std::string>& reply) {
  if (!reply) return SeatChange::Failed;
  // "ok" is looked for before "is", so a reply that holds both counts as done.
  if (FindMarker(*reply, "ok")) return SeatChange::Done;
  if (FindMarker(*reply, "is")) return SeatChange::Refused;
  return SeatChange::Failed;
}

std::string ReadSeatLines(int table, int seat) {
  return PostFieldsLines(
      {{"readclient" + std::to_string(seat), "0"}, {"gid", kGid}, {"num", std::to_string(table)}});
}

bool ReadSeatReply(std::string_view reply, TQelClient& player) {
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', 1);
  if (records.empty()) return false;
  // The reply is read into a copy, so a failed number leaves `player` as it was, and tokens the
  // record lacks keep the copied values.
  TQelClient read = player;
  if (!ReadPlayer(records[0], 1, read)) return false;
  player = std::move(read);
  return true;
}

std::string StandingBody(std::string_view nick) {
  return PostTextBody({{"readrating" + kGid, "0"}, {"nick", std::string(nick)}});
}

std::optional<Standing> ReadStandingReply(std::string_view reply) {
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', 1);
  if (records.empty()) return std::nullopt;
  const ClubRecord& r = records[0];
  const std::optional<std::int32_t> score = ParseClubInt(r.Token(1));
  const std::optional<std::int32_t> kon = ParseClubInt(r.Token(2));
  const std::optional<std::int32_t> rating = ParseClubInt(r.Token(3));
  if (!score || !kon || !rating || *score == -1) return std::nullopt;
  return Standing{*score, *kon, *rating};
}

char OrderLetter(TourOrder order) {
  // Rating gives 'r', Games 'k' and Score 's'. PlaceBody joins the letter into the field name, so
  // Rating asks with "placer" followed by the game number.
  return order == TourOrder::Rating ? 'r' : order == TourOrder::Games ? 'k' : 's';
}

std::string PlaceBody(TourOrder order, long long value) {
  // The value is sent under seat 1's field for the chosen order; Games, for example, sends kon1.
  const char* field = order == TourOrder::Rating  ? "rating1"
                      : order == TourOrder::Games ? "kon1"
                                                  : "score1";
  return PostTextBody(
      {{std::string("place") + OrderLetter(order) + kGid, "0"}, {field, std::to_string(value)}});
}

// The same request and reply as the world window's tournament board.
static_assert(static_cast<int>(TourOrder::Rating) == static_cast<int>(TournamentOrder::Rating) &&
              static_cast<int>(TourOrder::Games) == static_cast<int>(TournamentOrder::Games));
std::string TopTenLines(TourOrder order) {
  // The static_assert above ties Rating and Games to the board's values, so the cast keeps the
  // same order.
  return TournamentTopTenLines(static_cast<TournamentOrder>(order));
}

bool ReadTopTenReply(std::string_view reply, BoardList& list) {
  return ReadTournamentReply(reply, list);
}

}  // namespace tarnel::tournament
