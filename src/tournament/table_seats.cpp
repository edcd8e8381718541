/*
 * Keeps the ten tournament tables and the one seat this member holds, and turns them into seat
 * buttons and club seat changes. Open loads the member's standing. Refresh rereads the tables and
 * the server state and takes the tournament address and port base from the first table's record.
 * SeatClick and ErrorWatch change the held seat and end with a Refresh, so the buttons follow at
 * once. The held seat feeds SeatButtonFor, which marks the member's own seat and blocks taking a
 * second one.
 */
#include "tournament/table_seats.h"

namespace tarnel::tournament {

SeatButton SeatButtonFor(const TQelTable& table, int tableNo, int seat, HeldSeat held,
                         std::string_view ownNick, bool serverOn) {
  SeatButton b;
  if (!serverOn) return b;
  const TQelClient& player = table.Player(seat);
  const bool holdsAny = held.Held();
  if (seat == 1) {
    // Seat 1 counts as the member's own either when it is held here or when its record carries the
    // member's nick.
    const bool own = held == HeldSeat{tableNo, 1} || (!player.Empty() && player.Nick == ownNick);
    if (own) return {SeatLook::LogOff, true};
    if (!player.Empty()) return {SeatLook::Occupied, false, player.Nick, player.Score};
    // An empty seat 1 can be taken only while the member holds no seat anywhere.
    return {SeatLook::TakePlace, !holdsAny};
  }
  // Seat 2 has no Log off look. A held seat 2 therefore can't be given up through its button,
  // because Occupied and Free are never enabled and TakePlace needs no held seat.
  if (!player.Empty()) return {SeatLook::Occupied, false, player.Nick, player.Score};
  // A game is joined at seat 2 of a table where somebody waits at seat 1.
  if (!table.Player(1).Empty()) return {SeatLook::TakePlace, !holdsAny};
  return {SeatLook::Free, false};
}

bool SameAddressRefused(const TQelClient& waiting, std::string_view ownIp,
                        std::string_view tourServerAddress) {
  // An unknown own address never refuses a seat.
  if (ownIp.empty() || ownIp == kNobody) return false;
  return waiting.IP == ownIp && tourServerAddress != kLoopback;
}

TableSeats::TableSeats(TourClient& client, TourSession& session)
    : client_(client), session_(session) {
  // The tables start empty, so buttons asked for before the first Refresh read as empty tables.
  ResetTables(tables_);
}

bool TableSeats::Open(const TQelClient& member) {
  member_ = member;
  const std::optional<Standing> standing = client_.ReadStanding(member_.Nick);
  standingRead_ = standing.has_value();
  // When the read fails, a default standing is used, so the record counts 0.
  const Standing read = standing.value_or(Standing{});
  member_.Score = read.Score;
  member_.Kon = read.Kon;
  member_.Rating = read.Rating;
  held_ = {};
  // Clears any earlier socket error so that ErrorWatch doesn't free a seat for it.
  session_.ClearClientWaiting();
  return standingRead_;
}

int TableSeats::ReadOwnPlace() {
  return client_.ReadPlace(TourOrder::Score, member_.Score);
}

void TableSeats::Refresh() {
  tablesRead_ = client_.ReadTables(tables_);
  state_ = client_.ReadServerState();
  tourServerAddress_ = tables_[0].IP;
  // Table n's port is the base plus n. Example: the first table's record gives port 5000, so the
  // base is 4999 and table 3 uses 5002.
  tourPortBase_ = tables_[0].Port - 1;
  // A failed read or a server that is off frees the held seat with sex 'X'.
  if (!ServerOn() && held_.Held()) DropHeldSeat('X');
}

const TQelTable& TableSeats::Table(int tableNo) const {
  static const TQelTable none;
  return tableNo >= 1 && tableNo <= kTables ? tables_[tableNo - 1] : none;
}

SeatButton TableSeats::Button(int tableNo, int seat) const {
  if (tableNo < 1 || tableNo > kTables) return {};
  return SeatButtonFor(Table(tableNo), tableNo, seat, held_, member_.Nick, ServerOn());
}

bool TableSeats::OwnSeat(int tableNo, int seat) const {
  return Button(tableNo, seat).Look == SeatLook::LogOff;
}

SeatClickResult TableSeats::SeatClick(int tableNo, int seat) {
  if (tableNo < 1 || tableNo > kTables || (seat != 1 && seat != 2)) return SeatClickResult::Nothing;
  if (!Button(tableNo, seat).Enabled) return SeatClickResult::Nothing;
  // Only seat 1 can be the member's own; clicking it gives the seat up.
  if (OwnSeat(tableNo, seat)) {
    if (client_.SetSeat(tableNo, seat, kCanGiveUp, EmptySeatRecord()) != SeatChange::Done)
      return SeatClickResult::Refused;
    held_ = {};
    session_.GiveUp();
    Refresh();
    return SeatClickResult::GivenUp;
  }
  if (seat == 2) {
    TQelClient waiting;
    // If seat 1 can't be read, the address check is skipped.
    if (client_.ReadSeat(tableNo, 1, waiting) &&
        SameAddressRefused(waiting, member_.IP, tourServerAddress_))
      return SeatClickResult::SameAddress;
  }
  const int port = tourPortBase_ + tableNo;
  // Checked before narrowing to 16 bits, so a bad base can't wrap into a wrong port.
  if (port < 1 || port > 65535) return SeatClickResult::Refused;
  if (client_.SetSeat(tableNo, seat, kCanTake, member_) != SeatChange::Done)
    return SeatClickResult::Refused;
  held_ = {tableNo, seat};
  session_.Take(tableNo, seat, tourServerAddress_, static_cast<std::uint16_t>(port));
  Refresh();
  return SeatClickResult::Taken;
}

void TableSeats::DropHeldSeat(char sex) {
  // The club's answer is not checked; the seat is dropped here whatever it says.
  client_.SetSeat(held_.Table, held_.Seat, kCanFree, EmptySeatRecord(sex));
  session_.GameLeft();
  held_ = {};
}

bool TableSeats::ErrorWatch() {
  if (!session_.ClientWaiting()) return false;
  session_.ClearClientWaiting();
  if (held_.Held()) {
    const HeldSeat was = held_;
    DropHeldSeat('M');
    // A game that cannot be played keeps nobody waiting opposite.
    if (was.Seat == 1) client_.SetSeat(was.Table, 2, kCanFree, EmptySeatRecord('M'));
  }
  // Runs even when no seat was held, so the session leaves any game it was in.
  session_.GameLeft();
  held_ = {};
  Refresh();
  return true;
}

}  // namespace tarnel::tournament
