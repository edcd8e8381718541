/*
 * Seats connections, runs the game between the two seats and passes everything the game produces
 * out through TableOutput. Frame pairs announcing connections into seats, starts the game once
 * both are seated, and then feeds game frames to it after a per-seat chat check. Carry is the
 * single path by which deliveries leave the table: it re-arms the clock on each new hand-over, and
 * once the game is over it clears both seats. Gone handles both a connection given up for bad
 * framing and one that was lost, passing it to Carry as `givenUp` so that Carry neither sends to
 * it nor releases it.
 */
#include "tour_table.h"

#include <algorithm>

namespace tarnel::tour {

TourTable::TourTable(int table, RandomSource& random, TableOutput& out)
    : table_(table), random_(random), out_(out) {}

int TourTable::SeatOf(ConnId conn) const {
  // An empty seat holds Conn 0, so without this early return, connection 0 would match an empty
  // seat.
  if (conn == 0) return 0;
  for (int s : {1, 2})
    if (seats_[s].Conn == conn) return s;
  return 0;
}

void TourTable::Frame(ConnId conn, std::string_view frame, std::int64_t nowMs) {
  const std::optional<ClientFrame> f = ParseClientFrame(frame);
  const int seat = SeatOf(conn);
  // An unparseable frame, or a seated connection writing another seat's digit, is given up; during
  // a game Gone turns this into the game's Left for that seat.
  if (!f || (seat != 0 && f->Seat != seat)) {
    Gone(conn, true);
    return;
  }
  if (seat == 0) {
    const int claimed = f->ClaimedSeat;
    // These cases are dropped silently and the connection stays open: a wrong kind, a claim whose
    // digits differ, a game already running, or a seat already held.
    if (f->Kind != FrameKind::kConnect || claimed != f->Seat || game_ || seats_[claimed].Conn)
      return;
    // The chat allowance starts full, counted from the moment the seat is claimed.
    seats_[claimed] = Seat{conn, kChatBurst, nowMs};
    if (seats_[1].Conn && seats_[2].Conn) Start();
    return;
  }
  if (!game_) {  // waiting alone for an opponent
    if (f->Kind == FrameKind::kLeave) {
      seats_[seat] = Seat{};
      // Leaving before an opponent arrives frees the seat and releases the connection without
      // closing it.
      out_.Release(conn, false);
    }
    return;
  }
  if (f->Kind == FrameKind::kChat && !ChatAllowed(seats_[seat], nowMs)) return;
  Carry(game_->Take(seat, *f, frame));
}

bool TourTable::ChatAllowed(Seat& seat, std::int64_t nowMs) {
  // Whole spacings since Refilled each earn one line. For example, with ChatLeft 3, Refilled 1000
  // and now 1600, earned is 2, so ChatLeft becomes 5 and Refilled becomes 1500; the spare 100 ms
  // carry over.
  const std::int64_t earned = (nowMs - seat.Refilled) / kChatSpacingMs;
  if (earned > 0) {
    seat.ChatLeft = static_cast<int>(std::min<std::int64_t>(kChatBurst, seat.ChatLeft + earned));
    seat.Refilled += earned * kChatSpacingMs;
  }
  // A full allowance restarts its refill count from now, so idle time earns nothing beyond
  // kChatBurst.
  if (seat.ChatLeft == kChatBurst) seat.Refilled = nowMs;
  if (seat.ChatLeft == 0) return false;
  --seat.ChatLeft;
  return true;
}

void TourTable::Start() {
  game_.emplace(table_, random_);
  ++games_;
  // The first round goes out before GameBegan, as TableOutput promises.
  Carry(game_->Begin());
  out_.GameBegan(games_);
}

void TourTable::Carry(const std::vector<Delivery>& deliveries, ConnId givenUp) {
  for (const Delivery& d : deliveries)
    if (seats_[d.Seat].Conn && seats_[d.Seat].Conn != givenUp)
      out_.Send(seats_[d.Seat].Conn, d.Bytes, d.Round);
  if (!game_->Over()) {
    // The clock is armed only when the hand-over count has moved. The number passed lets
    // ClockRanOut recognise a stale expiry.
    if (game_->HandOvers() != armed_) {
      armed_ = game_->HandOvers();
      out_.ArmClock(armed_);
    }
    return;
  }
  // At game end, both seats are cleared and the remaining connections are released without being
  // closed; the given-up one is left to Gone.
  out_.StopClock();
  out_.GameEnded(games_, game_->Result());
  for (int s : {1, 2}) {
    const ConnId conn = seats_[s].Conn;
    seats_[s] = Seat{};
    if (conn && conn != givenUp) out_.Release(conn, false);
  }
  game_.reset();
  armed_ = 0;
}

void TourTable::ClockRanOut(std::uint64_t handOver) {
  // An expiry from an earlier hand-over, or one arriving after the game has ended, is ignored.
  if (!game_ || handOver != game_->HandOvers()) return;
  Carry(game_->ClockRanOut());
}

void TourTable::Lost(ConnId conn) {
  Gone(conn, false);
}

void TourTable::Gone(ConnId conn, bool giveUp) {
  const int seat = SeatOf(conn);
  if (seat != 0 && game_) {
    Carry(game_->Left(seat), conn);
  } else if (seat != 0) {
    seats_[seat] = Seat{};
  }
  // An unseated connection that was merely lost is not released; an unseated one that broke the
  // framing is still given up.
  if (giveUp || seat != 0) out_.Release(conn, giveUp);
}

}  // namespace tarnel::tour
