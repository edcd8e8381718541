// One machine's side of a two-player network game, from the greeting to the end of the game:
// the greeting and the names, the link state, handing the texts of a game to the driver (through
// PeerLink), and what a lost connection or a caller that never greets means. It puts together
// the message framer (message_framer.h), the texts (peer_messages.h), the chat line's colour
// (chat_box.h) and the face-up keys (face_up_keys.h). No sockets: bytes come in through
// TransportEvents and go out through a PeerTransport.
//
// How the window uses it:
//   PeerSession session(role, transport, events, PlayerName);
//   transport.SetEvents(&session);          // then listen (server) or connect (client)
//   session.Start();                        // LinkState 1
//   events.PeerGreeted(name)                -> server: "The second player was connected...",
//                                              OK on; client: both dialogs close with success
//   session.StartGame(driver, state, config, standing)   // the session is seat 1's link; what
//                                              arrived before (a fast server's first round) is
//                                              played now
//   session.SendChat(text)                  -> returns false for an empty line; the line comes
//                                              back through events.ChatLineShown
//   session.ChatButtonFocus(); session.ChatKey(c)   -> events.FaceUpSwitched(on)
//   events.ConnectionLost(peerRole)         -> sound, "<role word> has interrupted game!", menu
//   session.MenuTick()       -> each main tick in the menu: the deferred stop of listening
//   session.GameEnded()      -> the game was recorded or left: the endpoint closes
//   session.Cancel()         -> Cancel of the wait dialog: LinkState 0
//   session.ClockTick()      -> every kClockTickMs while the session lives: callers that have
//                               not greeted in time are let go
//
// A server hears every caller at once: the first to greet correctly becomes the peer, and a
// caller that has not been taken kGreetingMs after it connected is let go, so one that connects
// and says nothing holds no place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seat_link.h"
#include "core/turn_driver.h"
#include "net/chat_box.h"
#include "net/face_up_keys.h"
#include "net/message_framer.h"
#include "net/peer_link.h"
#include "net/peer_messages.h"
#include "net/peer_transport.h"

namespace tarnel::net {

// Game texts that may arrive before this machine's game has started (the server deals the moment
// it is greeted); more than a round, its start and a move cannot come from a peer in step.
inline constexpr std::size_t kHeldMessages = 8;
// The session's clock: the window calls ClockTick this often.
inline constexpr int kClockTickMs = 250;
// Server: a caller that has not greeted this long after connecting is let go. A real client
// greets the moment its connection is up.
inline constexpr int kGreetingMs = 2000;
// Client: a server that has not answered the greeting this long after the connection was made.
inline constexpr int kAnswerMs = 10000;
// Server: callers heard at once beside the peer; one more lets the oldest go.
inline constexpr std::size_t kMaxCallers = 8;

enum class LinkState : std::uint8_t {
  NotConnected = 0,
  Waiting = 1,  // listening (server) or connecting (client)
  Greeted = 2,
  RoundSent = 3,  // server: a round has gone out
};

class PeerSessionEvents {
 public:
  virtual ~PeerSessionEvents() = default;
  // The greeting completed; `peerName` is the other side's name without trailing spaces.
  virtual void PeerGreeted(const std::string& peerName) = 0;
  // A chat line for the chat box; `received`: it came from the peer (the chat sound plays).
  virtual void ChatLineShown(const ChatLine& line, bool received) = 0;
  // The key sequence switched the face-up display of seat 1's hand.
  virtual void FaceUpSwitched(bool on) = 0;
  // The peer left a game that was on the table and not over: show "<role word> has interrupted
  // game!" with the role word of `peerRole` and return to the menu without recording.
  virtual void ConnectionLost(NetRole peerRole) = 0;
  // The peer sent what cannot be played on (a damaged round, a card seat 1 does not hold): the
  // game cannot stay in step and ends as if the peer had left. `reason` is one line.
  virtual void ProtocolViolation(const std::string& reason) = 0;
  // The chat field and its button are to be disabled (the connection is gone).
  virtual void ChatDisabled() = 0;
  // Connecting (client) or listening (server) failed; the endpoint is closed. The client's wait
  // dialog goes on showing "There are no accessible games" (ClientWaiting).
  virtual void ConnectFailed(const std::string& reason) = 0;
  // Server: the greeted caller left before the game began; the wait goes on for the next one.
  virtual void PeerLeftBeforeGame() {}
};

class PeerSession : public SeatLink, public TransportEvents {
 public:
  PeerSession(NetRole role, PeerTransport& transport, PeerSessionEvents& events,
              std::string_view playerName);

  NetRole Role() const { return role_; }
  LinkState State() const { return state_; }
  const std::string& PeerName() const { return peerName_; }
  bool FaceUp() const { return faceUpKeys_.On(); }
  // The server's listening socket waits for the next menu tick to be stopped.
  bool StopPending() const { return stopPending_; }

  // The player dialog's OK: listening or connecting has begun.
  void Start();
  // The wait dialog's Cancel.
  void Cancel();
  // The driver of this game and the state it plays; the face-up display starts off.
  void Attach(TurnDriver& driver, const TTableState& state);
  // Attach, the driver's StartGame with this session as seat 1's link, then the game texts that
  // arrived while no game was on this side, in their order.
  void StartGame(TurnDriver& driver, const TTableState& state, const GameConfig& config,
                 const PlayerStanding& standing);
  // Game texts waiting for StartGame.
  std::size_t Held() const { return held_.size(); }
  // kClockTickMs have passed. A server lets every caller go that has not been taken as the peer
  // within kGreetingMs; a client whose server has not answered its greeting within kAnswerMs
  // gives up the connection (ConnectFailed), as if it had been refused.
  void ClockTick();
  // Server: callers heard beside the peer.
  std::size_t Callers() const { return callers_.size(); }
  // The game was recorded, or the user left it for the menu: the role's endpoint closes.
  void GameEnded();
  // A main tick in the menu state: a stop of listening marked by a lost connection happens now.
  void MenuTick();

  // Sends "s" + text (at most 15 characters, padded with spaces) and shows it locally; false for
  // an empty text.
  bool SendChat(std::string_view text);
  // The chat button gained or lost the focus: the key collector starts empty.
  void ChatButtonFocus();
  // A character typed while the chat button has the focus.
  void ChatKey(char c);

  // TransportEvents
  void Connected() override;
  void DataRead(std::string_view bytes) override;
  void Disconnected() override;
  void Failed(std::string_view reason) override;
  void CallerConnected(CallerId id) override;
  void CallerRead(CallerId id, std::string_view bytes) override;
  void CallerLeft(CallerId id) override;

  // SeatLink
  GameKind Kind() const override { return link_.Kind(); }
  int Seat1MoveOnTick(const TTableState& state) override { return link_.Seat1MoveOnTick(state); }
  void RoundDealt(const TTableState& state) override;
  void RoundBegun(const TTableState& state) override { link_.RoundBegun(state); }
  void LocalMove(const TTableState& state, CardCode card) override { link_.LocalMove(state, card); }
  void TrickCollected(const TTableState& state, bool roundOver) override {
    link_.TrickCollected(state, roundOver);
  }
  void RoundScored(const TTableState& state) override { link_.RoundScored(state); }
  void GameSummedUp(const TTableState& state) override { link_.GameSummedUp(state); }
  void NextRoundRequested(const TTableState& state) override { link_.NextRoundRequested(state); }
  void MoveRefused(const TTableState& state, CardCode card, ReceivedMove why) override;

 private:
  struct Port : PeerPort {
    PeerTransport* Transport = nullptr;
    void Send(std::string_view text) override { Transport->Send(text); }
  };

  // A connection a listening server has accepted and not (yet) taken as the peer.
  struct Caller {
    CallerId Id = 0;
    MessageFramer Framer;
    int Ticks = 0;
    // It greeted correctly while another caller was the peer: taken if that one leaves first.
    std::optional<std::string> GreetedAs;
  };

  void Handle(const std::string& message);
  void HandleMessages(const std::vector<std::string>& messages);
  // The caller becomes the peer: the greeting reply goes out.
  bool TakeCaller(Caller& caller, const std::string& name);
  void DropCallers();
  void HandleGreetingReply(std::string_view text);
  void HandleInGame(const std::string& message);
  void Violation(const std::string& reason);
  bool GameOnTable() const;

  NetRole role_;
  PeerTransport& transport_;
  PeerSessionEvents& events_;
  std::string playerName_;
  Port port_;
  PeerLink link_;
  TurnDriver* driver_ = nullptr;
  const TTableState* table_ = nullptr;
  LinkState state_ = LinkState::NotConnected;
  MessageFramer framer_;
  std::string peerName_;
  FaceUpKeys faceUpKeys_;
  bool stopPending_ = false;
  bool violated_ = false;
  bool callerUp_ = false;  // client: connected, the server's answer awaited
  int silentTicks_ = 0;
  std::vector<Caller> callers_;
  std::vector<std::string> held_;
};

}  // namespace tarnel::net
