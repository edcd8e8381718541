#include "net/peer_session.h"

#include <optional>

namespace tarnel::net {
namespace {

bool StartsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

}  // namespace

PeerSession::PeerSession(NetRole role, PeerTransport& transport, PeerSessionEvents& events,
                         std::string_view playerName)
    : role_(role),
      transport_(transport),
      events_(events),
      playerName_(NameField(playerName)),
      link_(role, port_) {
  port_.Transport = &transport_;
}

void PeerSession::Start() {
  state_ = LinkState::Waiting;
  framer_ = MessageFramer();
  peerName_.clear();
  stopPending_ = false;
  violated_ = false;
  callerUp_ = false;
  silentSeconds_ = 0;
  held_.clear();
}

void PeerSession::Cancel() {
  transport_.Close();
  state_ = LinkState::NotConnected;
  stopPending_ = false;
}

void PeerSession::Attach(TurnDriver& driver, const TTableState& state) {
  driver_ = &driver;
  table_ = &state;
  link_.Attach(driver);
  faceUpKeys_.Reset();
}

void PeerSession::StartGame(TurnDriver& driver, const TTableState& state,
                            const GameConfig& config, const PlayerStanding& standing) {
  Attach(driver, state);
  driver.StartGame(*this, config, standing);
  std::vector<std::string> held = std::move(held_);
  held_.clear();
  for (const std::string& message : held) {
    if (violated_ || state_ == LinkState::NotConnected) break;
    HandleInGame(message);
  }
}

void PeerSession::WaitTick() {
  if (state_ != LinkState::Waiting || !callerUp_) return;
  if (++silentSeconds_ < kGreetingSeconds) return;
  callerUp_ = false;
  silentSeconds_ = 0;
  framer_ = MessageFramer();
  if (role_ == NetRole::Server) {
    // Whoever it was, it is no player of this game: the place goes to the next caller.
    transport_.DropPeer();
    transport_.TakeNextCaller();
  } else {
    transport_.Close();
    events_.ConnectFailed("the server did not answer the greeting");
  }
}

void PeerSession::GameEnded() {
  transport_.Close();
  stopPending_ = false;
}

void PeerSession::MenuTick() {
  if (!stopPending_) return;
  stopPending_ = false;
  transport_.Close();
}

bool PeerSession::SendChat(std::string_view text) {
  if (text.empty()) return false;
  text = text.substr(0, kChatFieldLength);
  transport_.Send(ChatMessage(text));
  events_.ChatLineShown(ChatLine{std::string(text), ChatColour(role_)}, false);
  return true;
}

void PeerSession::ChatButtonFocus() {
  faceUpKeys_.Restart();
}

void PeerSession::ChatKey(char c) {
  if (faceUpKeys_.Key(c)) events_.FaceUpSwitched(faceUpKeys_.On());
}

void PeerSession::Connected() {
  if (state_ != LinkState::Waiting) return;
  callerUp_ = true;
  silentSeconds_ = 0;
  if (role_ == NetRole::Client) transport_.Send(GreetingMessage(playerName_));
}

void PeerSession::DataRead(std::string_view bytes) {
  for (const std::string& message : framer_.Feed(bytes)) {
    if (violated_ || state_ == LinkState::NotConnected) return;
    Handle(message);
  }
}

void PeerSession::Handle(const std::string& message) {
  if (message.empty() || message == kAbort) return;
  if (message[0] == kChatTag) {
    std::string text = ReadChatMessage(message);
    // A lone "s", or the padding of a line that a read cut, is no line to show.
    if (!text.empty()) events_.ChatLineShown(ChatLine{text, ChatColour(role_)}, true);
    return;
  }
  if (state_ == LinkState::Waiting) {
    if (role_ == NetRole::Server && StartsWith(message, kGreetingWord)) {
      HandleGreeting(message);
    } else if (role_ == NetRole::Client && StartsWith(message, kGreetingReplyTag)) {
      HandleGreetingReply(message);
    } else if (role_ == NetRole::Client && message[0] == kRoundTag) {
      HandleInGame(message);
    }
    return;
  }
  HandleInGame(message);
}

void PeerSession::HandleGreeting(std::string_view text) {
  // A greeting for another game or protocol gets no reply: the client keeps waiting.
  std::optional<std::string> name = ReadGreeting(text);
  if (!name) return;
  state_ = LinkState::Greeted;
  callerUp_ = false;
  peerName_ = *name;
  transport_.Send(GreetingReplyMessage(playerName_));
  events_.PeerGreeted(peerName_);
}

void PeerSession::HandleGreetingReply(std::string_view text) {
  state_ = LinkState::Greeted;
  callerUp_ = false;
  peerName_ = ReadGreetingReply(text);
  events_.PeerGreeted(peerName_);
}

void PeerSession::HandleInGame(const std::string& message) {
  if (!driver_) {
    // The game on this side starts once the dialogs have closed; the peer may be quicker.
    if (held_.size() < kHeldMessages) held_.push_back(message);
    return;
  }
  if (role_ == NetRole::Client && message[0] == kRoundTag) {
    std::optional<ReceivedRound> round = ReadRoundMessage(message);
    if (!round) {
      Violation("damaged round message (" + std::to_string(message.size()) + " bytes)");
      return;
    }
    if (!driver_->StartReceivedRound(*round) && driver_->GameActive())
      Violation("round message with cards that do not make a deck");
    return;
  }
  if (StartsWith(message, kMovePrefix)) {
    std::optional<CardCode> card = ReadMoveMessage(message);
    if (!driver_->GameActive()) return;
    // The peer never sends a card seat 1 does not hold or out of turn: the two games are no
    // longer one, so the game cannot go on.
    if (!card || !driver_->ReceiveMove(*card))
      Violation("move " + message.substr(kMovePrefix.size()) + " that seat 1 cannot play");
    return;
  }
  link_.Receive(message);
}

void PeerSession::RoundDealt(const TTableState& state) {
  link_.RoundDealt(state);
  if (role_ == NetRole::Server) state_ = LinkState::RoundSent;
}

bool PeerSession::GameOnTable() const {
  if (!driver_ || !table_ || !driver_->GameActive()) return false;
  return table_->GameTotal[kSeatCo] < table_->GameTarget &&
         table_->GameTotal[kSeatMe] < table_->GameTarget;
}

void PeerSession::Violation(const std::string& reason) {
  if (violated_) return;
  violated_ = true;
  transport_.Close();
  events_.ChatDisabled();
  events_.ProtocolViolation(reason);
}

void PeerSession::Disconnected() {
  callerUp_ = false;
  events_.ChatDisabled();
  // A server whose caller left before greeting goes on waiting for the next one.
  if (role_ == NetRole::Server && state_ == LinkState::Waiting) {
    framer_ = MessageFramer();
    transport_.TakeNextCaller();
    return;
  }
  // A caller that greeted and left before the server's user began the game: back to waiting,
  // rather than a game begun with nobody on the line.
  if (role_ == NetRole::Server && state_ == LinkState::Greeted && !driver_) {
    state_ = LinkState::Waiting;
    framer_ = MessageFramer();
    peerName_.clear();
    held_.clear();
    events_.PeerLeftBeforeGame();
    transport_.TakeNextCaller();
    return;
  }
  // A server that took the call and dropped it unanswered (busy with another game) is no game.
  if (role_ == NetRole::Client && state_ == LinkState::Waiting) {
    transport_.Close();
    events_.ConnectFailed("the server closed the connection before the greeting");
    return;
  }
  if (violated_ || !GameOnTable()) return;
  if (role_ == NetRole::Server)
    stopPending_ = true;  // not inside the socket's own event: at the next menu tick
  else
    transport_.Close();
  events_.ConnectionLost(role_ == NetRole::Server ? NetRole::Client : NetRole::Server);
}

void PeerSession::Failed(std::string_view reason) {
  transport_.Close();
  events_.ConnectFailed(std::string(reason));
}

}  // namespace tarnel::net
