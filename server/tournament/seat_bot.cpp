/*
 * Plays one seat of a tournament table the way a player's program would, against the server. Read
 * splits incoming bytes into frames, and Handle feeds each frame into driver_, which runs the game
 * on state_. The driver's callbacks on the bot (RoundBegun, LocalMove and the others) append the
 * bot's own frames to outgoing_, which the caller collects with TakeOutgoing. Act takes one user
 * step: pressing button 7 or playing a random legal card.
 */
#include "seat_bot.h"

#include <utility>

#include "core/dealing.h"
#include "tour_frames.h"
#include "tour_game.h"

namespace tarnel::tour {
namespace {

// Pads on the left only: 7 in width 5 gives "    7" and -12 gives "  -12"; a longer number is kept
// whole.
std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

SeatBot::SeatBot(int table, int seat, std::uint64_t seed)
    : table_(table), seat_(seat), random_(seed), driver_(state_, presenter_, random_) {
  presenter_.KeepCalls = false;
  GameConfig config;
  config.HandSize = TourGame::HandSizeAt(table);
  config.Count.Tournament = true;
  driver_.StartGame(*this, config, PlayerStanding{});
}

GameKind SeatBot::Kind() const {
  return seat_ == 1 ? GameKind::TournamentFirstSeat : GameKind::TournamentSecondSeat;
}

std::string SeatBot::Frame(std::string_view text) const {
  return FrameText(text, seat_);
}

std::string SeatBot::ConnectFrame() const {
  return Frame("connect" + std::to_string(seat_));
}

std::string SeatBot::TakeOutgoing() {
  return std::exchange(outgoing_, std::string());
}

void SeatBot::RoundBegun(const TTableState&) {
  outgoing_ += Frame("hsitkon2");
}

void SeatBot::LocalMove(const TTableState&, CardCode card) {
  outgoing_ += Frame("hhod" + card.Bytes());
}

void SeatBot::TrickCollected(const TTableState& state, bool roundOver) {
  // The loser of a trick acknowledges it; at the second seat, a last trick it won once more.
  if (state.Leader() == kSeatCo || (roundOver && seat_ == 2)) outgoing_ += Frame("O");
}

void SeatBot::GameSummedUp(const TTableState& state) {
  // The bot's score, then its negation: a GameScore of 12 gives "o   12  -12".
  outgoing_ += Frame("o" + RightAligned(state.GameScore, 5) + RightAligned(-state.GameScore, 5));
}

void SeatBot::NextRoundRequested(const TTableState&) {
  outgoing_ += Frame("bnext");
  askedForRound_ = true;
}

void SeatBot::Read(std::string_view bytes) {
  pending_ += bytes;
  // pending_ keeps a partial frame between reads. A first byte of 'b' means a round frame of
  // kRoundFrameSize; anything else is a frame of kFrameSize.
  std::string_view rest = pending_;
  while (!rest.empty()) {
    if (rest[0] == 'b') {
      if (rest.size() < kRoundFrameSize) break;
      Handle(rest.substr(0, kRoundFrameSize));
      rest.remove_prefix(kRoundFrameSize);
      // The program stops here and loses the rest of the read; it is still taken here, so one
      // late read does not stall a test, but counted.
      if (!rest.empty()) ++droppedAfterRound_;
      continue;
    }
    if (rest.size() < kFrameSize) break;
    Handle(rest.substr(0, kFrameSize));
    rest.remove_prefix(kFrameSize);
  }
  pending_ = std::string(rest);
}

void SeatBot::Fault(std::string what, std::string_view frame) {
  faults_.push_back(what + ": \"" + std::string(frame) + "\"");
}

void SeatBot::Handle(std::string_view frame) {
  ++framesRead_;
  // The observer sees every frame, even one that then counts as a fault.
  if (observer_) observer_(frame);
  if (ended_) return Fault("after the game's end", frame);
  if (frame[0] == 'b') {
    ReceivedRound round;
    round.HandSize = TourGame::HandSizeAt(table_);
    round.OwnHandFirst = seat_ == 1;
    // Cards sit in bytes 1 to 72, two bytes each, and ranks sit as digits in bytes 73 to 108: card
    // 1 comes from bytes 1 and 2, and its rank from byte 73.
    for (int i = 1; i <= 36; ++i) {
      round.DeckCard[i] = CardCode{frame[2 * i - 1], frame[2 * i]};
      round.DeckRank[i] = static_cast<std::uint8_t>(frame[72 + i] - '0');
      round.DeckMark[i] = 0;
    }
    if (!driver_.StartReceivedRound(round)) return Fault("damaged round", frame);
    // A new deal lets Act press button 7 again at the end of the round.
    askedForRound_ = false;
    ++rounds_;
    return;
  }
  if (frame.back() != SeatDigit(Opponent(seat_))) return Fault("wrong seat digit", frame);
  if (frame.starts_with("hhod")) {
    const ReceivedMove m = driver_.ReceiveMove(CardCode{frame[4], frame[5]});
    if (m != ReceivedMove::Played && m != ReceivedMove::Later) Fault("refused move", frame);
  } else if (frame.starts_with("hsitkon2")) {
    driver_.ReceiveRoundStart();
  } else if (frame[0] == 'O') {
    driver_.ReceiveGoAhead();
  } else if (frame[0] == 'e' || frame[0] == 'a' || frame[0] == 'T') {
    // Stores the frame's nonzero first letter, so every later check of ended_ sees the game as
    // over.
    ended_ = frame[0];
  } else if (frame[0] == 's') {
    const std::string_view line = frame.substr(1, frame.find('#') - 1);
    chat_.emplace_back(line);
  } else {
    Fault("unknown frame", frame);
  }
}

bool SeatBot::Act() {
  // Returns true only when the bot did something.
  if (ended_ || !driver_.GameActive()) return false;
  // The button stays on after "Next Round" until the deal comes; a user presses it once.
  if (presenter_.Button7Enabled && !(askedForRound_ && state_.TurnState == kTurnNextRound)) {
    driver_.Button7Click();
    return true;
  }
  if (state_.TurnState != kTurnSeat2 || state_.RoundPhase != kPhasePlaying) return false;
  std::vector<int> legal;
  for (int p = 1; p <= kMaxHandPos; ++p)
    if (driver_.CanPlayAt(p)) legal.push_back(p);
  if (legal.empty()) return false;
  // Picks one of the playable positions at random, using random_, which the constructor seeded.
  const int pick = legal[random_.Uniform(0, static_cast<int>(legal.size()) - 1)];
  return driver_.HandClick(pick, false) == HandClickResult::Played;
}

}  // namespace tarnel::tour
