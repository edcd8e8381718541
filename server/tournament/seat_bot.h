// A scripted player at one tournament seat, for the server's tests and its load benchmark: the
// program's own turn driver (core/turn_driver.h) plays the seat's game as a tournament seat, a
// user who presses every button as soon as it comes on and plays a legal card whenever it is
// his turn. It reads what arrives as the program does - a read is handled from its start, 20
// bytes at a time, and handling stops after a round frame - and writes what the program writes.
// It has no socket: the caller feeds what was read and sends what it hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/null_presenter.h"
#include "core/random_source.h"
#include "core/seat_link.h"
#include "core/table_state.h"
#include "core/turn_driver.h"

namespace tarnel::tour {

class SeatBot : private SeatLink {
 public:
  SeatBot(int table, int seat, std::uint64_t seed);

  int Seat() const { return seat_; }
  // The announcement the program sends once connected.
  std::string ConnectFrame() const;
  // One read from the server.
  void Read(std::string_view bytes);
  // Presses "OK"/"Next Round"/... when it is on, or plays a legal card in turn. False when there
  // is nothing to do.
  bool Act();
  // What to send now, in order (frames of 20 bytes).
  std::string TakeOutgoing();
  // Frames to the server, framed as the program frames them.
  std::string Frame(std::string_view text) const;

  // How the game ended here: 'e', 'a', 'T', or 0 while it runs.
  char Ended() const { return ended_; }
  const TTableState& Table() const { return state_; }
  int Rounds() const { return rounds_; }
  // Frames from the server that a correct server never sends: a wrong length or seat digit, a
  // card the other seat does not hold or may not play, anything after the game ended.
  const std::vector<std::string>& Faults() const { return faults_; }
  const std::vector<std::string>& ChatLines() const { return chat_; }
  std::uint64_t FramesRead() const { return framesRead_; }
  // Round frames whose read held more after them: what the program would have lost.
  int DroppedAfterRound() const { return droppedAfterRound_; }
  // Called with every frame from the server before it is handled (for measurements).
  void ObserveFrames(std::function<void(std::string_view)> observer) {
    observer_ = std::move(observer);
  }

 private:
  // SeatLink: what the turn driver tells the other side.
  GameKind Kind() const override;
  int Seat1MoveOnTick(const TTableState&) override { return 0; }
  void RoundDealt(const TTableState&) override {}
  void RoundBegun(const TTableState&) override;
  void LocalMove(const TTableState&, CardCode card) override;
  void TrickCollected(const TTableState& state, bool roundOver) override;
  void RoundScored(const TTableState&) override {}
  void GameSummedUp(const TTableState& state) override;
  void NextRoundRequested(const TTableState&) override;

  void Handle(std::string_view frame);
  void Fault(std::string what, std::string_view frame);

  int table_;
  int seat_;
  SeededRandom random_;
  TTableState state_;
  NullTablePresenter presenter_;
  TurnDriver driver_;
  std::string outgoing_;
  std::string pending_;  // the start of a frame whose end has not come yet
  char ended_ = 0;
  bool askedForRound_ = false;  // "Next Round" was pressed; the deal has not come yet
  int rounds_ = 0;
  std::vector<std::string> faults_;
  std::vector<std::string> chat_;
  std::uint64_t framesRead_ = 0;
  int droppedAfterRound_ = 0;
  std::function<void(std::string_view)> observer_;
};

}  // namespace tarnel::tour
