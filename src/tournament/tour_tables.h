// The tournament table script's requests as bodies, and its replies read into the ten tables,
// the players at their seats, the server's state, a player's standing and the top ten. No
// transport here: tour_client.h sends what these build.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/board_requests.h"

namespace tarnel::tournament {

inline constexpr int kTables = 10;
inline constexpr std::string_view kNobody = "X";

// A player at a seat, or the member as the program sends him to take one.
struct TQelClient {
  std::string Nick = std::string(kNobody);
  std::int32_t Score = 0;
  std::int32_t Kon = 0;  // games
  std::int32_t Rating = 0;
  std::string Country = std::string(kNobody);
  std::string City = std::string(kNobody);
  char Sex = 'M';
  std::string IP = std::string(kNobody);

  bool Empty() const { return Nick == kNobody; }
  bool operator==(const TQelClient&) const = default;
};

// The record that frees a seat: "X" texts, no numbers, sex "X".
TQelClient EmptySeatRecord(char sex = 'X');

struct TQelTable {
  std::string IP = "0.0.0.0";  // the tournament server
  std::int32_t Port = 0;       // this table's port on it
  std::string Free = std::string(kNobody);
  std::int32_t R1 = 0;
  std::string R2 = std::string(kNobody);
  std::array<TQelClient, 2> Seat;  // seat 1, seat 2

  const TQelClient& Player(int seat) const { return Seat[seat == 2 ? 1 : 0]; }
  bool operator==(const TQelTable&) const = default;
};

// Index 0 is table 1.
using TableList = std::array<TQelTable, kTables>;

// Every table as a read starts: address 0.0.0.0, numbers 0, texts "X", sexes "M".
void ResetTables(TableList& tables);

std::string ReadTablesLines();  // PostFields
// One "*"-terminated record per table: token 1 is not used, tokens 2 to 22 are the table's 21
// fields. The first record is table 10, the next table 9, down to table 1; a reply with fewer
// leaves the lower tables as they were reset. False, with the list as it was, when a number does
// not read.
bool ReadTablesReply(std::string_view reply, TableList& tables);

std::string ServerStateLines();  // PostFields
struct ServerState {
  char State = ' ';     // "Y": on
  std::string Welcome;  // "_" stand for spaces in the reply; here they are spaces again
  bool On() const { return State == 'Y'; }
};
// The first "$" record: token 1's first character is the state, token 2 the welcome text.
std::optional<ServerState> ReadServerStateReply(std::string_view reply);

// Why a seat changes hands: taken (1), given up by its holder (2), or freed by the program after
// the server went off or the connection failed (0).
inline constexpr int kCanFree = 0;
inline constexpr int kCanTake = 1;
inline constexpr int kCanGiveUp = 2;
std::string SetSeatBody(int table, int seat, int can, const TQelClient& player);  // PostText
enum class SeatChange { Done, Refused, Failed };
// "ok" done, "is" refused, anything else failed.
SeatChange ReadSetSeatReply(const std::optional<std::string>& reply);

std::string ReadSeatLines(int table, int seat);  // PostFields
// One record: nick, score, games, rating, country, city, sex (its first character), address.
bool ReadSeatReply(std::string_view reply, TQelClient& player);

// A player's standing at the tournament server: score, games and rating.
struct Standing {
  std::int32_t Score = 0;
  std::int32_t Kon = 0;
  std::int32_t Rating = 0;
  bool operator==(const Standing&) const = default;
};
std::string StandingBody(std::string_view nick);  // PostText
// Nothing when the reply holds no record, a number does not read or the score is -1 (the
// server's failure).
std::optional<Standing> ReadStandingReply(std::string_view reply);

// The top ten's and the place's orders: by score, by rating, by games.
enum class TourOrder { Score = 0, Rating = 1, Games = 2 };
char OrderLetter(TourOrder order);
std::string PlaceBody(TourOrder order, long long value);  // PostText; ReadTailNumber reads it
std::string TopTenLines(TourOrder order);                 // PostFields

// Up to ten records over a list reset as for a board read: place, nick, city, country (its code),
// sex, and the ordering value as the score. False, with the list as it was, when a number does
// not read.
bool ReadTopTenReply(std::string_view reply, BoardList& list);

}  // namespace tarnel::tournament
