#include "net/peer_session.h"

#include <algorithm>
#include <optional>

#include "core/cards.h"
#include "core/dealing.h"

namespace tarnel::net {
namespace {

bool StartsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

std::string RoundFaultText(const RoundFault& fault) {
  const std::string card = CardToUtf8(fault.Card);
  switch (fault.What) {
    case RoundFault::Kind::None:
      break;
    case RoundFault::Kind::HandSize:
      return "round message with a hand size other than 6 or 10";
    case RoundFault::Kind::FirstMover:
      return "round message with no first mover";
    case RoundFault::Kind::NotACard:
      return "round message with no card at place " + std::to_string(fault.Place);
    case RoundFault::Kind::Repeated:
      return "round message with " + card + " twice (places " + std::to_string(fault.Place) +
             " and " + std::to_string(fault.Again) + ") and without " + CardToUtf8(fault.Missing);
  }
  return "round message";
}

std::string RefusedMoveText(CardCode card, ReceivedMove why) {
  const std::string played = "move " + (IsDeckCard(card) ? CardToUtf8(card) : "??");
  switch (why) {
    case ReceivedMove::OutOfTurn:
      return played + " out of turn";
    case ReceivedMove::NotHeld:
      return played + " of a card seat 1 does not hold";
    case ReceivedMove::MustFollow:
      return played + " that does not follow suit";
    case ReceivedMove::MustTrump:
      return played + " that neither follows suit nor trumps";
    default:
      break;
  }
  return played;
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
  silentTicks_ = 0;
  DropCallers();
  held_.clear();
}

void PeerSession::Cancel() {
  callers_.clear();
  transport_.Close();
  state_ = LinkState::NotConnected;
  stopPending_ = false;
}

void PeerSession::DropCallers() {
  for (const Caller& caller : callers_)
    transport_.DropCaller(caller.Id);
  callers_.clear();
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

void PeerSession::ClockTick() {
  // Server: a caller not taken as the peer in time is no player of this game, whoever it is.
  std::erase_if(callers_, [&](Caller& caller) {
    if (++caller.Ticks * kClockTickMs <= kGreetingMs) return false;
    transport_.DropCaller(caller.Id);
    return true;
  });
  if (role_ != NetRole::Client || state_ != LinkState::Waiting || !callerUp_) return;
  if (++silentTicks_ * kClockTickMs <= kAnswerMs) return;
  callerUp_ = false;
  silentTicks_ = 0;
  framer_ = MessageFramer();
  transport_.Close();
  events_.ConnectFailed("the server did not answer the greeting");
}

void PeerSession::GameEnded() {
  callers_.clear();
  transport_.Close();
  stopPending_ = false;
}

void PeerSession::MenuTick() {
  if (!stopPending_) return;
  stopPending_ = false;
  callers_.clear();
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
  // Only a client connects; a server takes its peer from its callers.
  if (role_ != NetRole::Client || state_ != LinkState::Waiting) return;
  callerUp_ = true;
  silentTicks_ = 0;
  transport_.Send(GreetingMessage(playerName_));
}

void PeerSession::CallerConnected(CallerId id) {
  if (role_ != NetRole::Server || state_ == LinkState::NotConnected) {
    transport_.DropCaller(id);
    return;
  }
  if (callers_.size() >= kMaxCallers) {
    // Someone is calling over and over: the oldest has had the longest to greet.
    transport_.DropCaller(callers_.front().Id);
    callers_.erase(callers_.begin());
  }
  Caller caller;
  caller.Id = id;
  callers_.push_back(std::move(caller));
}

void PeerSession::CallerRead(CallerId id, std::string_view bytes) {
  auto it =
      std::find_if(callers_.begin(), callers_.end(), [id](const Caller& c) { return c.Id == id; });
  if (it == callers_.end()) return;
  std::vector<std::string> messages = it->Framer.Feed(bytes);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    // Nothing but a greeting counts from a caller: no chat, no game.
    if (!StartsWith(messages[i], kGreetingWord)) continue;
    std::optional<std::string> name = ReadGreeting(messages[i]);
    // A greeting for another game or protocol gets no reply: the client keeps waiting.
    if (!name) continue;
    if (state_ != LinkState::Waiting) {
      if (!it->GreetedAs) it->GreetedAs = std::move(name);
      continue;
    }
    if (!TakeCaller(*it, *name)) return;
    // What came after the greeting in the same read is the peer's.
    HandleMessages({messages.begin() + static_cast<std::ptrdiff_t>(i) + 1, messages.end()});
    return;
  }
}

void PeerSession::CallerLeft(CallerId id) {
  std::erase_if(callers_, [id](const Caller& c) { return c.Id == id; });
}

bool PeerSession::TakeCaller(Caller& caller, const std::string& name) {
  const CallerId id = caller.Id;
  if (!transport_.TakeCaller(id)) return false;
  framer_ = std::move(caller.Framer);
  std::erase_if(callers_, [id](const Caller& c) { return c.Id == id; });
  state_ = LinkState::Greeted;
  peerName_ = name;
  transport_.Send(GreetingReplyMessage(playerName_));
  events_.PeerGreeted(peerName_);
  return true;
}

void PeerSession::DataRead(std::string_view bytes) {
  HandleMessages(framer_.Feed(bytes));
}

void PeerSession::HandleMessages(const std::vector<std::string>& messages) {
  std::size_t run = 0;  // chat lines from this one to the end of its run
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (violated_ || state_ == LinkState::NotConnected) return;
    const std::string& message = messages[i];
    const bool chat = !message.empty() && message[0] == kChatTag;
    if (!chat) {
      run = 0;
      Handle(message);
      continue;
    }
    // Of a run of chat lines in one read only the last four can ever be seen: the box keeps
    // four lines, and the earlier ones would scroll out of it before it is painted. A flood of
    // chat costs one box of lines per read.
    if (run == 0) {
      run = 1;
      while (i + run < messages.size() && !messages[i + run].empty() &&
             messages[i + run][0] == kChatTag)
        ++run;
    }
    if (run-- > ChatBox::kLines) continue;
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
    if (role_ == NetRole::Client && StartsWith(message, kGreetingReplyTag)) {
      HandleGreetingReply(message);
    } else if (role_ == NetRole::Client && message[0] == kRoundTag) {
      HandleInGame(message);
    }
    return;
  }
  HandleInGame(message);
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
    // Checked here, not by what the driver makes of it: the first round of a game is as much a
    // round as any other, and a client that waits for it must hear why it will not come.
    RoundFault fault = CheckReceivedRound(*round);
    if (fault.What != RoundFault::Kind::None) {
      Violation(RoundFaultText(fault));
      return;
    }
    driver_->StartReceivedRound(*round);
    return;
  }
  if (StartsWith(message, kMovePrefix)) {
    std::optional<CardCode> card = ReadMoveMessage(message);
    if (!driver_->GameActive()) return;
    if (!card) {
      Violation("move message with no card");
      return;
    }
    // A card the rules refuse comes back through MoveRefused, now or after the step it waits
    // for.
    driver_->ReceiveMove(*card);
    return;
  }
  link_.Receive(message);
}

void PeerSession::MoveRefused(const TTableState&, CardCode card, ReceivedMove why) {
  // The peer's own rules never let it send this: the two games are no longer one, so the game
  // cannot go on.
  Violation(RefusedMoveText(card, why));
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
  callers_.clear();
  transport_.Close();
  events_.ChatDisabled();
  events_.ProtocolViolation(reason);
}

void PeerSession::Disconnected() {
  callerUp_ = false;
  events_.ChatDisabled();
  // A waiting server has no peer to lose.
  if (role_ == NetRole::Server && state_ == LinkState::Waiting) return;
  // A caller that greeted and left before the server's user began the game: back to waiting,
  // rather than a game begun with nobody on the line; a caller that greeted meanwhile is next.
  if (role_ == NetRole::Server && state_ == LinkState::Greeted && !driver_) {
    state_ = LinkState::Waiting;
    framer_ = MessageFramer();
    peerName_.clear();
    held_.clear();
    events_.PeerLeftBeforeGame();
    for (Caller& caller : callers_) {
      if (!caller.GreetedAs) continue;
      const std::string name = *caller.GreetedAs;
      if (TakeCaller(caller, name)) break;
    }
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
