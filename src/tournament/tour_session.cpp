#include "tournament/tour_session.h"

#include "core/presenter.h"

namespace tarnel::tournament {

TourSession::TourSession(TourPort& port, TourSessionEvents& events)
    : port_(port), events_(events) {}

void TourSession::Attach(TurnDriver& driver, const TTableState& state) {
  driver_ = &driver;
  state_ = &state;
}

void TourSession::Prepare(const GameConfig& config, const PlayerStanding& standing) {
  config_ = config;
  standing_ = standing;
}

GameKind TourSession::Kind() const {
  return seatNo_ == 2 ? GameKind::TournamentSecondSeat : GameKind::TournamentFirstSeat;
}

void TourSession::Take(int tableNo, int seatNo, const std::string& host, std::uint16_t port) {
  port_.Close();
  reader_ = FrameReader();
  clock_.Stop();
  tableNo_ = tableNo;
  seatNo_ = seatNo;
  tourLink_ = kLinkConnecting;
  gameBegun_ = false;
  endHeard_ = false;
  tournamentMode_ = false;
  clientWaiting_ = false;
  port_.Open(host, port);
}

void TourSession::GiveUp() {
  Send(kLeaveText);
  port_.Close();
  tourLink_ = kLinkNone;
}

void TourSession::GameLeft() {
  port_.Close();
  StopClocks(true);
  tournamentMode_ = false;
  tourLink_ = kLinkNone;
}

void TourSession::GameRecorded() {
  port_.Close();
  StopClocks(false);
  tournamentMode_ = false;
  gameBegun_ = false;
  tourLink_ = kLinkNone;
}

void TourSession::Send(std::string_view text) {
  port_.Send(Frame(text, seatNo_));
}

// --- the port's events -----------------------------------------------------------------------

void TourSession::Connected() {
  if (tourLink_ != kLinkConnecting) return;
  port_.Send(ConnectFrame(seatNo_));
  tourLink_ = kLinkConnected;
  gameBegun_ = false;
}

void TourSession::DataRead(std::string_view bytes) {
  if (tourLink_ == kLinkEnded) {
    // The first seat ended the game with its result; the server's "e" says it has it.
    for (const std::string& frame : reader_.Feed(bytes))
      if (frame[0] == kEndTag) endHeard_ = true;
    return;
  }
  if (tourLink_ != kLinkConnected) return;
  for (const std::string& frame : reader_.Feed(bytes)) {
    // A frame may end the game; what follows it in the read no longer counts.
    if (tourLink_ != kLinkConnected) return;
    Handle(frame);
  }
}

void TourSession::Disconnected() {
  events_.ChatDisabled();
  if (tourLink_ == kLinkEnded || tourLink_ == kLinkNone) return;
  if (!gameBegun_) {
    WaitBroken();
    return;
  }
  EndEarly(EarlyEnd::ConnectionLost);
}

void TourSession::SocketError() {
  if (tourLink_ == kLinkEnded || tourLink_ == kLinkNone) return;
  // During a game nothing would ever arrive again: it is a lost connection like any other.
  if (gameBegun_) {
    Disconnected();
    return;
  }
  WaitBroken();
}

void TourSession::WaitBroken() {
  clientWaiting_ = true;
  port_.Close();
  events_.ConnectionFailed();
}

// --- what arrives ------------------------------------------------------------------------------

void TourSession::Handle(const std::string& frame) {
  switch (frame[0]) {
    case kRoundTag:
      HandleRound(frame);
      break;
    case kMoveTag:
      HandleMove(frame);
      break;
    case kAckTag:
      if (!gameBegun_ || !driver_) break;
      driver_->ReceiveGoAhead();
      Switch(ClockAfter(ClockEvent::AckReceived, false, ToMoveMe()));
      break;
    case kEndTag:
      HandleEnd();
      break;
    case kAbandonedTag:
      if (gameBegun_) EndEarly(EarlyEnd::OpponentLeft);
      break;
    case kTimeOutTag:
      if (gameBegun_) EndEarly(EarlyEnd::OpponentTimeUp);
      break;
    case kChatTag:
      HandleChat(frame);
      break;
    default:
      // Nothing this program knows: skipped.
      break;
  }
}

void TourSession::HandleRound(const std::string& frame) {
  if (!driver_) return;
  const std::optional<ReceivedRound> round = ReadRoundFrame(frame, tableNo_, seatNo_);
  if (!round) {
    // Not a deck: this seat cannot play the server's round.
    if (gameBegun_)
      EndEarly(EarlyEnd::ConnectionLost);
    else
      WaitBroken();
    return;
  }
  tournamentMode_ = true;
  if (!gameBegun_) {
    gameBegun_ = true;
    events_.GameBegins();
    driver_->StartGame(*this, config_, standing_);
  }
  driver_->StartReceivedRound(*round);
  // The first seat begins the round; the second seat waits for it.
  events_.ShowClock(1, -1);
  events_.ShowClock(2, -1);
  clock_.Start(seatNo_ == 1 ? ClockOwner::Own : ClockOwner::Opponent);
  events_.ClockRunning(true);
}

void TourSession::HandleMove(const std::string& frame) {
  if (!gameBegun_ || !driver_) return;
  if (frame.compare(0, kRoundStartText.size(), kRoundStartText) == 0) {
    // Only the first seat begins a round.
    if (seatNo_ != 2) return;
    driver_->ReceiveRoundStart();
    Switch(ClockAfter(ClockEvent::ReceivedRoundStart, false, ToMoveMe()));
    return;
  }
  if (const std::optional<CardCode> card = ReadMoveFrame(frame)) {
    // The clock switches once the card is on the table (MoveApplied); a refused card ends the
    // game (MoveRefused).
    driver_->ReceiveMove(*card);
  }
}

void TourSession::HandleEnd() {
  if (!gameBegun_) return;
  endHeard_ = true;
  // The second seat may now sum up; the first has done so already.
  if (driver_ && state_ && !state_->GameOver) driver_->ReceiveGoAhead();
  tourLink_ = kLinkEnded;
  events_.ChatDisabled();
  StopClocks(true);
}

void TourSession::HandleChat(const std::string& frame) {
  const ChatFrameLine line = ReadChatFrame(frame);
  events_.PlayCue("WToMenK");
  const int colour = line.Seat >= net::kChatMaroon && line.Seat <= net::kChatOlive
                         ? line.Seat
                         : (seatNo_ == 1 ? net::kChatNavy : net::kChatMaroon);
  events_.ChatLineShown({line.Text, colour}, true);
}

bool TourSession::SendChat(std::string_view line) {
  if (line.empty() || tourLink_ != kLinkConnected || !gameBegun_) return false;
  port_.Send(ChatFrame(line, seatNo_));
  events_.ChatLineShown({std::string(line), seatNo_}, false);
  return true;
}

// --- the clocks ------------------------------------------------------------------------------

bool TourSession::ToMoveMe() const {
  return state_ && state_->Leader() == kSeatMe;
}

void TourSession::Switch(ClockSwitch change) {
  if (!change.Switches || !clock_.Running()) return;
  // The clock that stops is cleared; the one that runs shows from the next second.
  events_.ShowClock(change.To == ClockOwner::Own ? 1 : 2, -1);
  clock_.SwitchTo(change.To);
}

void TourSession::StopClocks(bool clear) {
  const bool wasRunning = clock_.Running();
  clock_.Stop();
  if (clear) {
    events_.ShowClock(1, -1);
    events_.ShowClock(2, -1);
  }
  if (wasRunning) events_.ClockRunning(false);
}

void TourSession::ClockTick() {
  if (!tournamentMode_) return;
  const MoveClock::Tick tick = clock_.OnTick();
  if (tick.Seat == 0) return;
  events_.ShowClock(tick.Seat, tick.Seconds);
  if (!tick.Cue.empty()) events_.PlayCue(tick.Cue);
  if (tick.OwnTimeUp) EndEarly(EarlyEnd::OwnTimeUp);
}

// --- the turn driver's hooks -----------------------------------------------------------------

void TourSession::RoundBegun(const TTableState& state) {
  Send(kRoundStartText);
  Switch(ClockAfter(ClockEvent::RoundBegunHere, false, state.Leader() == kSeatMe));
}

void TourSession::LocalMove(const TTableState&, CardCode card) {
  port_.Send(MoveFrame(card, seatNo_));
}

void TourSession::MoveApplied(const TTableState& state, int seat) {
  const bool trickComplete = state.TurnState == kTurnTrickDone;
  const bool toMoveMe = state.Leader() == kSeatMe;
  Switch(ClockAfter(seat == kSeatMe ? ClockEvent::OwnCardPlayed : ClockEvent::ReceivedMove,
                    trickComplete, toMoveMe));
}

void TourSession::TrickCollected(const TTableState& state, bool roundOver) {
  // The loser of a trick presses first and hands "OK" to the winner; after the round's last
  // trick the second seat, having won it, lets the first seat announce the round.
  const bool handOver =
      state.Leader() == kSeatCo || (roundOver && seatNo_ == 2 && state.Leader() == kSeatMe);
  if (!handOver) return;
  Send(kAckText);
  Switch(ClockAfter(ClockEvent::AckSent, false, state.Leader() == kSeatMe));
}

void TourSession::GameSummedUp(const TTableState& state) {
  events_.ChatDisabled();
  StopClocks(true);
  if (seatNo_ != 1) return;
  tourLink_ = kLinkEnded;
  port_.Send(ResultFrame(state.GameScore, seatNo_));
}

void TourSession::NextRoundRequested(const TTableState&) {
  Send(kNextRoundText);
}

void TourSession::MoveRefused(const TTableState&, CardCode, ReceivedMove) {
  EndEarly(EarlyEnd::OpponentBrokeRules);
}

void TourSession::EndEarly(EarlyEnd why) {
  if (tourLink_ == kLinkEnded) return;
  if (why == EarlyEnd::OwnTimeUp) Send(kTimeOutText);
  tourLink_ = kLinkEnded;
  // The own clock keeps its 0 in sight; every other end clears both.
  StopClocks(why != EarlyEnd::OwnTimeUp);
  switch (why) {
    case EarlyEnd::OwnTimeUp:
    case EarlyEnd::OpponentLeft:
    case EarlyEnd::OpponentBrokeRules:
      events_.PlayCue(cue::kWrongCard);
      break;
    case EarlyEnd::OpponentTimeUp:
      events_.PlayCue(cue::kRoundWon);
      break;
    case EarlyEnd::ConnectionLost:
      break;
  }
  port_.Close();
  events_.ChatDisabled();
  if (driver_) driver_->EndEarly(why == EarlyEnd::OwnTimeUp ? kTurnGameDone : kTurnNextRound);
  events_.EndedEarly(why);
}

}  // namespace tarnel::tournament
