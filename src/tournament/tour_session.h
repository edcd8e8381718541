// One seat's side of an online tournament game, from taking the seat to the end of the game: the
// connection to the tournament server for the table, the frames both ways, the two move clocks,
// and what an opponent gone, a time-out or a lost connection means. It is seat 1's link of the
// turn driver, as the peer session is in a network game; the server in the middle deals every
// round to both seats and passes each seat's frames on to the other. No sockets and no windows:
// bytes go out through a TourPort and come in through Connected, DataRead, Disconnected and
// SocketError; what the player sees and hears goes to TourSessionEvents.
//
// How the window (and tarnel-lab tournament) uses it:
//   session.Prepare(config, standing);      // the tournament standing, before the seat is taken
//   session.Take(table, seat, host, port);  // TourLink 1: the port connects
//   port events -> Connected / DataRead / Disconnected / SocketError
//   events.GameBegins()                      // the first round: close the tables window, lay out
//                                            // the table; the session starts the driver's game
//   session.ClockTick()                      // every second while ClockRunning(true) stands
//   session.SendChat(line)
//   events.EndedEarly(why)                   // tell the player; "Exit to menu" records the game
//   session.GameRecorded() / GameLeft() / GiveUp()
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/seat_link.h"
#include "core/turn_driver.h"
#include "net/chat_box.h"
#include "tournament/move_clock.h"
#include "tournament/tour_frames.h"

namespace tarnel::tournament {

// SelectedPlayer of a tournament game.
inline constexpr int kTournamentPlayer = 8;

// TourLink: where the seat's connection stands.
inline constexpr int kLinkNone = 0;
inline constexpr int kLinkConnecting = 1;
inline constexpr int kLinkConnected = 2;
// The game has ended on this machine: nothing that arrives counts any more.
inline constexpr int kLinkEnded = 10;

// The connection to the tournament server.
class TourPort {
 public:
  virtual ~TourPort() = default;
  // Starts connecting; Connected or SocketError follows.
  virtual void Open(const std::string& host, std::uint16_t port) = 0;
  virtual void Send(std::string_view bytes) = 0;
  // Ends the connection after what was sent; nothing more is reported. Closing a closed port
  // does nothing.
  virtual void Close() = 0;
};

// Why a game ended before it was played out.
enum class EarlyEnd {
  OwnTimeUp,           // "Your time is up!" "You lose!"
  OpponentLeft,        // "Player X interrupted the game!" "You won!"
  OpponentTimeUp,      // "Player X time is up!" "You won!"
  ConnectionLost,      // "Lost connection with the server!"
  OpponentBrokeRules,  // a card the opponent cannot play: the two seats are out of step
};

class TourSessionEvents {
 public:
  virtual ~TourSessionEvents() = default;
  // The first round of a game arrived: the tables window closes, the menu is left and the table
  // is laid out for the tournament. The session starts the driver's game when this returns.
  virtual void GameBegins() = 0;
  // A clock box: `seat` 1 the opponent's, 2 the own; `seconds` -1 clears it.
  virtual void ShowClock(int seat, int seconds) = 0;
  // The one-second timer (TimerTimer) runs only while this says so.
  virtual void ClockRunning(bool running) = 0;
  virtual void PlayCue(std::string_view name) = 0;
  virtual void ChatLineShown(const net::ChatLine& line, bool received) = 0;
  virtual void ChatDisabled() = 0;
  // The game is over here before its end: "Exit to menu" is on. The window tells the player
  // once the socket's handler has returned.
  virtual void EndedEarly(EarlyEnd why) = 0;
  // The connection failed, or broke while the seat waited for its game: the tables window's
  // error watch frees the seat (ClientWaiting).
  virtual void ConnectionFailed() = 0;
};

class TourSession : public SeatLink {
 public:
  TourSession(TourPort& port, TourSessionEvents& events);

  // The driver and the state it plays; the game starts with the first round.
  void Attach(TurnDriver& driver, const TTableState& state);
  // What the driver's game starts with: the tournament standing and the count dialog's context.
  void Prepare(const GameConfig& config, const PlayerStanding& standing);
  // The seat is taken: TourLink 1 and the port connects to the table's port.
  void Take(int tableNo, int seatNo, const std::string& host, std::uint16_t port);
  // The member gives up the seat while waiting: "disA", the port closes, TourLink 0.
  void GiveUp();
  // The player left the game for the menu: the port closes and the clocks stop.
  void GameLeft();
  // The game was recorded: the port closes, TournamentMode ends.
  void GameRecorded();

  // Port events.
  void Connected();
  void DataRead(std::string_view bytes);
  void Disconnected();
  void SocketError();

  // One second of the move clock (only while ClockRunning).
  void ClockTick();
  // Sends a chat line and shows it here; false for an empty line or without a game.
  bool SendChat(std::string_view line);

  int TourLink() const { return tourLink_; }
  int TableNo() const { return tableNo_; }
  int SeatNo() const { return seatNo_; }
  bool TournamentMode() const { return tournamentMode_; }
  // A game of this seat has begun (its first round arrived).
  bool GameBegun() const { return gameBegun_; }
  // The server's "e" arrived: the game's result is stored there.
  bool EndHeard() const { return endHeard_; }
  const MoveClock& Clock() const { return clock_; }
  // A socket error or a broken wait, for the tables window's error watch.
  bool ClientWaiting() const { return clientWaiting_; }
  void ClearClientWaiting() { clientWaiting_ = false; }

  // SeatLink
  GameKind Kind() const override;
  int Seat1MoveOnTick(const TTableState&) override { return 0; }
  void RoundDealt(const TTableState&) override {}
  void RoundBegun(const TTableState& state) override;
  void LocalMove(const TTableState& state, CardCode card) override;
  void MoveApplied(const TTableState& state, int seat) override;
  void TrickCollected(const TTableState& state, bool roundOver) override;
  void RoundScored(const TTableState&) override {}
  void GameSummedUp(const TTableState& state) override;
  void NextRoundRequested(const TTableState& state) override;
  void MoveRefused(const TTableState& state, CardCode card, ReceivedMove why) override;

 private:
  void Send(std::string_view text);
  void Handle(const std::string& frame);
  void HandleRound(const std::string& frame);
  void HandleMove(const std::string& frame);
  void HandleEnd();
  void HandleChat(const std::string& frame);
  void Switch(ClockSwitch change);
  void StopClocks(bool clear);
  // The game ends here: the clocks stop, the port closes and the driver gives "Exit to menu".
  void EndEarly(EarlyEnd why);
  // The wait for a game broke off: the error watch takes it from here.
  void WaitBroken();
  bool ToMoveMe() const;

  TourPort& port_;
  TourSessionEvents& events_;
  TurnDriver* driver_ = nullptr;
  const TTableState* state_ = nullptr;
  GameConfig config_;
  PlayerStanding standing_;
  FrameReader reader_;
  MoveClock clock_;
  int tourLink_ = kLinkNone;
  int tableNo_ = 0;
  int seatNo_ = 0;
  bool tournamentMode_ = false;
  bool gameBegun_ = false;
  bool endHeard_ = false;
  bool clientWaiting_ = false;
};

}  // namespace tarnel::tournament
