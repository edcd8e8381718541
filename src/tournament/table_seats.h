// The tables window without its window: the ten tables as the club's table script has them, the
// seat the member holds, what each seat button says and allows, the seat clicks with the rule of
// one address per table, the refresh and the error watch. The tables window and tarnel-lab's
// headless seat both take their seats through it; the connection to the tournament server is the
// TourSession's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tournament/tour_client.h"
#include "tournament/tour_session.h"

namespace tarnel::tournament {

// The loopback address: two programs of one machine may meet at a table of a local server.
inline constexpr std::string_view kLoopback = "127.0.0.1";

struct HeldSeat {
  int Table = 0;
  int Seat = 0;
  bool Held() const { return Table != 0; }
  bool operator==(const HeldSeat&) const = default;
};

// What a seat button says.
enum class SeatLook {
  LogOff,     // the member's own seat 1: "Log off"
  Occupied,   // Nick + " : " + Score
  TakePlace,  // "Take the place of"
  Free,       // seat 2 while nobody waits at seat 1: "Free"
  ServerOff,  // "Server Off"
};
struct SeatButton {
  SeatLook Look = SeatLook::ServerOff;
  bool Enabled = false;
  std::string Nick;  // Occupied
  std::int32_t Score = 0;

  SeatButton() = default;
  SeatButton(SeatLook look, bool enabled, std::string nick = {}, std::int32_t score = 0)
      : Look(look), Enabled(enabled), Nick(std::move(nick)), Score(score) {}
  bool operator==(const SeatButton&) const = default;
};

// The button of `seat` of a table, for a member called `ownNick` who holds `held`.
SeatButton SeatButtonFor(const TQelTable& table, int tableNo, int seat, HeldSeat held,
                         std::string_view ownNick, bool serverOn);

// A program may not join a table where a program of its own address waits, unless the
// tournament server is on the loopback. An address not known (empty or "X") matches nothing.
bool SameAddressRefused(const TQelClient& waiting, std::string_view ownIp,
                        std::string_view tourServerAddress);

// What a seat click came to.
enum class SeatClickResult {
  Nothing,      // no such seat, or it is not one the member may click
  Refused,      // the club refused or failed ("WWrongs")
  SameAddress,  // "This table is already occupied by a player with your IP!"
  Taken,        // the seat is the member's; the session connects
  GivenUp,      // the member's seat is free again
};

class TableSeats {
 public:
  TableSeats(TourClient& client, TourSession& session);

  // The window opens: the member's record (nick, country, city, sex, address) with the standing
  // read from the tournament server; no seat held. False when the standing could not be read
  // (the record then counts 0).
  bool Open(const TQelClient& member);
  // The place of the member's score ("Your place"); -1 when it could not be read.
  int ReadOwnPlace();

  // Reads the tables and the server's state; a held seat is freed when either read fails or
  // the server is off.
  void Refresh();
  SeatClickResult SeatClick(int tableNo, int seat);
  // The first round of the member's game arrived: the seat is in play, no longer held here.
  void GameBegan() { held_ = {}; }
  // Every second: after a socket error the held seat (and, for seat 1, seat 2 of its table) is
  // freed. True when it did so ("Server connection error!").
  bool ErrorWatch();

  const TQelClient& Member() const { return member_; }
  bool StandingRead() const { return standingRead_; }
  const TableList& Tables() const { return tables_; }
  // An empty table for a number outside 1..10.
  const TQelTable& Table(int tableNo) const;
  bool TablesRead() const { return tablesRead_; }
  const std::optional<ServerState>& State() const { return state_; }
  bool ServerOn() const { return tablesRead_ && state_ && state_->On(); }
  HeldSeat Held() const { return held_; }
  const std::string& TourServerAddress() const { return tourServerAddress_; }
  int TourPortBase() const { return tourPortBase_; }
  SeatButton Button(int tableNo, int seat) const;
  // Refresh, Close and Top 10 wait while the member holds a seat and the server is on; the
  // window cannot close while a seat is held.
  bool WindowButtonsEnabled() const { return !(held_.Held() && ServerOn()); }
  bool MayClose() const { return !held_.Held(); }

 private:
  // Frees the held seat with the empty record and "can" 0; the connection closes.
  void DropHeldSeat(char sex);
  bool OwnSeat(int tableNo, int seat) const;

  TourClient& client_;
  TourSession& session_;
  TQelClient member_;
  bool standingRead_ = false;
  TableList tables_;
  bool tablesRead_ = false;
  std::optional<ServerState> state_;
  HeldSeat held_;
  std::string tourServerAddress_ = "0.0.0.0";
  int tourPortBase_ = -1;
};

}  // namespace tarnel::tournament
