// One tournament table: which connection holds which seat, the game between them, and what
// leaves the table (frames, the clock, the game's start and end). Sockets and time are the
// caller's: it feeds whole 20-byte frames, lost connections and the clock's expiry in, and
// carries out what the table asks of TableOutput.
//
// Pairing: a connection becomes seat s with its first valid "connect" + s; once both seats have
// announced, in either order, the game begins with its first round. Before that nothing is sent
// to a seat. A claim on a held seat, a second announcement, a claim whose digits differ, and
// anything from a connection that has not announced are ignored. A frame out of step (its 20th
// byte no seat digit, or not the sender's) gives up the connection: during a game that is
// abandonment. Once a game is over, its connections belong to no table: whatever they send
// later is dropped, and the table takes a new pair at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/random_source.h"
#include "tour_game.h"

namespace tarnel::tour {

using ConnId = std::uint64_t;  // 0 is no connection

class TableOutput {
 public:
  virtual ~TableOutput() = default;
  // `round`: a round frame, which nothing may follow at once.
  virtual void Send(ConnId to, std::string bytes, bool round) = 0;
  // The connection no longer belongs to this table. `giveUp`: it broke the framing, close it.
  virtual void Release(ConnId conn, bool giveUp) = 0;
  // (Re)starts the table's one clock for hand-over `handOver`, or stops it.
  virtual void ArmClock(std::uint64_t handOver) = 0;
  virtual void StopClock() = 0;
  // A game's first round has gone out; `game` counts the table's games from 1.
  virtual void GameBegan(std::uint64_t game) = 0;
  virtual void GameEnded(std::uint64_t game, const GameResult& result) = 0;
};

// Chat lines a seat may send: a burst, then one every kChatSpacingMs. More are dropped, so a
// flood cannot fill the other seat's connection and force it out.
inline constexpr int kChatBurst = 8;
inline constexpr std::int64_t kChatSpacingMs = 250;

class TourTable {
 public:
  TourTable(int table, RandomSource& random, TableOutput& out);

  // One 20-byte frame from `conn`; `nowMs` is a steady clock in milliseconds.
  void Frame(ConnId conn, std::string_view frame, std::int64_t nowMs);
  // The connection has closed, or been closed.
  void Lost(ConnId conn);
  // The clock armed for `handOver` has run out.
  void ClockRanOut(std::uint64_t handOver);

  int Number() const { return table_; }
  // The seat `conn` holds, 0 if none.
  int SeatOf(ConnId conn) const;
  bool Playing() const { return game_.has_value(); }
  int SeatsTaken() const { return (seats_[1].Conn != 0) + (seats_[2].Conn != 0); }
  const TourGame* Game() const { return game_ ? &*game_ : nullptr; }

 private:
  struct Seat {
    ConnId Conn = 0;
    // Chat allowance: lines left in the burst, refilled one per spacing since `refilled`.
    int ChatLeft = kChatBurst;
    std::int64_t Refilled = 0;
  };

  void Start();
  bool ChatAllowed(Seat& seat, std::int64_t nowMs);
  // Sends what the game produced, then re-arms the clock or closes the game.
  void Carry(const std::vector<Delivery>& deliveries, ConnId givenUp = 0);
  // `conn` is gone (given up when `giveUp`).
  void Gone(ConnId conn, bool giveUp);

  int table_;
  RandomSource& random_;
  TableOutput& out_;
  std::array<Seat, 3> seats_{};
  std::optional<TourGame> game_;
  std::uint64_t games_ = 0;
  std::uint64_t armed_ = 0;
};

}  // namespace tarnel::tour
