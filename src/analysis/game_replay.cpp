/*
 * Plays a logged game again through the core rules, one round at a time, in a single table state
 * that carries on from round to round. Each round's deck is laid out as a received deal. Each play
 * is checked for turn, possession and a legal answer before it is committed, and the table is
 * saved as a step just before the commit. A finished round is rescored and compared with the
 * logged score, and at the end the game totals are compared. The first inconsistency ends the
 * replay with an error naming the round and card, and the steps and round ends gathered so far
 * stay in the result.
 */
#include "analysis/game_replay.h"

#include "core/dealing.h"
#include "core/round_shape.h"
#include "core/rules.h"
#include "core/scoring.h"
#include "core/turn_driver.h"

namespace tarnel::analysis {
namespace {

std::string Where(int round, int card) {
  return "round " + std::to_string(round) + ", card " + std::to_string(card) + ": ";
}

}  // namespace

GameReplay ReplayGame(const GameLog& log) {
  GameReplay replay;
  TTableState s;
  BeginGame(s, PlayerStanding{});
  const int rounds = static_cast<int>(log.Rounds.size());
  for (int r = 0; r < rounds; ++r) {
    const LoggedRound& round = log.Rounds[r];
    const int roundNo = r + 1;
    ReceivedRound deal;
    deal.DeckCard = round.Deck;
    deal.HandSize = round.HandSize;
    // The logged deck lists seat 1's hand first; its "sender" is seat 2.
    deal.OwnHandFirst = false;
    // Any first leader other than kSeatCo gives kTurnSeat1 here; a first leader that is neither
    // seat is refused just below, before the deal is laid out.
    deal.SenderTurnState = round.FirstLeader == kSeatCo ? kTurnSeat2 : kTurnSeat1;
    RoundSetup setup;
    // Only the first round starts from the state BeginGame made; later rounds are laid out over
    // the same state s, whose GameTotal is compared with the logged totals at the end.
    setup.Continuation = r > 0;
    setup.HandSize = round.HandSize;
    if (round.FirstLeader != kSeatCo && round.FirstLeader != kSeatMe) {
      replay.Error = "round " + std::to_string(roundNo) + ": the first seat is neither 1 nor 2";
      return replay;
    }
    if (!LayOutReceivedRound(s, setup, deal)) {
      replay.Error = "round " + std::to_string(roundNo) + ": the deck is not the 36 cards";
      return replay;
    }
    s.RoundPhase = kPhasePlaying;
    int trick = 1;
    for (int i = 0; i < static_cast<int>(round.Plays.size()); ++i) {
      const LoggedCard& play = round.Plays[i];
      const int seat = play.Seat;
      // Once the turn belongs to neither seat, for example at kTurnRoundDone, any further logged
      // play is refused.
      if (s.TurnState != kTurnSeat1 && s.TurnState != kTurnSeat2) {
        replay.Error = Where(roundNo, i + 1) + "the round is already over";
        return replay;
      }
      // A seat value other than 1 or 2 maps to kTurnSeat2, so the second test is needed to refuse
      // it even when seat 2 is to play.
      if ((seat == kSeatCo ? kTurnSeat1 : kTurnSeat2) != s.TurnState || (seat != 1 && seat != 2)) {
        replay.Error =
            Where(roundNo, i + 1) + "seat " + std::to_string(seat) + " plays out of turn";
        return replay;
      }
      // A code that is not a deck card is not looked up and counts as not held; position 0 means
      // the card is not in that seat's hand.
      const int p = IsDeckCard(play.Card) ? PosOfCard(s.HandCard[seat], play.Card) : 0;
      if (p == 0) {
        replay.Error =
            Where(roundNo, i + 1) + "seat " + std::to_string(seat) + " does not hold the card";
        return replay;
      }
      // Only an answering card is checked; the leader of a trick may lead any card he holds.
      if (s.Leader() != seat && CheckAnswer(s, seat, p) != kAnswerOk) {
        replay.Error = Where(roundNo, i + 1) + "the card may not answer the lead";
        return replay;
      }
      // The state is copied before CommitMove, so Before shows the card still in the hand.
      replay.Steps.push_back({roundNo, trick, play, s});
      // A completed trick is collected at once, so the next play starts a new trick and its step
      // carries the next trick number.
      if (CommitMove(s, seat, p).TrickDone) {
        CommitCollectTrick(s);
        ++trick;
      }
    }
    // An unfinished round is accepted only as the log's last round, and it is not scored.
    const bool complete = s.TurnState == kTurnRoundDone;
    if (complete) {
      CountRoundScores(s);
      if (s.RoundScore[1] != round.RoundScore[1] || s.RoundScore[2] != round.RoundScore[2]) {
        replay.Error = "round " + std::to_string(roundNo) +
                       ": the cards give another score than the one written";
        return replay;
      }
    } else if (r + 1 < rounds) {
      replay.Error = "round " + std::to_string(roundNo) + " is not played to its end";
      return replay;
    }
    // Every accepted round gets an entry, an unfinished last one included, so entry r belongs to
    // round r + 1.
    replay.RoundEnds.push_back(s);
  }
  // The totals are still compared when the last round was unfinished; on a mismatch the steps and
  // round ends are returned along with the error.
  if (s.GameTotal[1] != log.Totals[1] || s.GameTotal[2] != log.Totals[2])
    replay.Error = "the rounds add up to other totals than the ones written";
  return replay;
}

}  // namespace tarnel::analysis
