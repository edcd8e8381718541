// selfplay: whole games of the computer player (seat 1) against an opponent at seat 2, driven
// through the turn driver exactly as the window drives it, with every invariant checked after
// every trick.
#include <cmath>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>

#include "analysis/game_log.h"
#include "command.h"
#include "computer_opponent.h"
#include "core/clairvoyant_player.h"
#include "core/computer_seat.h"
#include "core/cp1251.h"
#include "core/expert_seat.h"
#include "core/null_presenter.h"
#include "core/round_shape.h"
#include "core/rules.h"
#include "core/turn_driver.h"
#include "platform/clock_random.h"

namespace tarnel::lab {
namespace {

// Any seat other than kSeatCo is named "me".
const char* SeatName(int seat) {
  return seat == kSeatCo ? "co" : "me";
}

std::string HandText(const TTableState& s, int seat) {
  std::string text;
  // Hand positions run from 1 to CardCount[seat].
  for (int p = 1; p <= s.CardCount[seat]; ++p) {
    if (!text.empty()) text += ' ';
    text += CardToUtf8(s.HandCard[seat][p]);
  }
  return text;
}

// Points of the trumps dealt into the hands (all 30 with 6 cards a seat).
int TrumpPointsInPlay(const TTableState& s) {
  // Only the first CardsInPlay positions of the deck are summed, counted by CardPoints under the
  // round's trump suit.
  int last = RoundShape::Of(s.HandSize).CardsInPlay();
  int points = 0;
  for (int i = 1; i <= last; ++i)
    points += CardPoints(s.DeckCard[i], s.TrumpSuit);
  return points;
}

// Accumulates over all games of a run. Sums and sums of squares feed the means and interval widths
// RunSelfplay prints.
struct Totals {
  long long Games = 0, Rounds = 0, Seat1 = 0, Seat2 = 0;
  long long Wins1 = 0, Wins2 = 0, GameScoreSum = 0;
  long long RoundScore1 = 0, RoundScore2 = 0;
  double GameScoreSq = 0, Margin = 0, MarginSq = 0;
};

struct Options {
  int Hand = 6;
  // An unmatched name falls back to the computer seat in PlayGame.
  std::string Seat1 = "computer";  // computer, expert, clairvoyant or sighted
  std::string Seat2 = "random";    // random or any of seat 1's players
  ExpertOptions Expert;
  bool Trace = false;
  std::string LogFolder;  // each game's log goes there when set
};

// Plays one game; returns "" or the invariant that broke.
std::string PlayGame(int gameIndex, const Options& opt, RandomSource& random, std::ostream& out,
                     Totals& totals) {
  // All four seat-1 players are built for each game, and one of them is chosen. The loop then acts
  // on RoundPhase and TurnState as the window would, checking the state after each move and trick.
  // A broken check returns its text at once; the kTurnGameDone case adds to totals and returns "".
  TTableState s;
  // Watches what the driver shows: the card each seat put on the table.
  NullTablePresenter presenter;
  // Only Played[] is read from the presenter, after each move.
  presenter.KeepCalls = false;
  TurnDriver driver(s, presenter, random);
  ComputerSeat computer(random);
  ExpertSeat expert(opt.Expert);
  ClairvoyantSeat clairvoyant;
  SightedSeat sighted(opt.Expert);
  // Any Seat1 name other than expert, clairvoyant or sighted selects the computer seat.
  SeatLink& seat1 = opt.Seat1 == "expert"        ? static_cast<SeatLink&>(expert)
                    : opt.Seat1 == "clairvoyant" ? static_cast<SeatLink&>(clairvoyant)
                    : opt.Seat1 == "sighted"     ? static_cast<SeatLink&>(sighted)
                                                 : computer;
  GameConfig config;
  config.HandSize = opt.Hand;
  PlayerStanding standing;
  standing.GameNo = gameIndex;
  // The count of earlier games is passed as text.
  standing.PrevGames = std::to_string(gameIndex - 1);
  driver.StartGame(seat1, config, standing);
  if (opt.Trace) out << "game " << gameIndex << "\n";

  analysis::GameLogRecorder log;
  log.StartGame("computer", "co", "me");
  int tricks = 0;
  int leader = 0;
  int trumpPoints = 0;
  // These are the voids of seat 1 noted from its tricks. ComputerChoiceForSeat2 reads them, and
  // they are cleared each round.
  std::bitset<256> seat1Voids;
  // Resets the per-round counters and takes the round's trump points as the target for the score
  // check. It runs once after StartGame and again after each kTurnNextRound advance.
  auto beginRound = [&] {
    tricks = 0;
    seat1Voids.reset();
    trumpPoints = TrumpPointsInPlay(s);
    log.RoundDealt(s);
    ++totals.Rounds;
    if (!opt.Trace) return;
    out << "round " << int(s.RoundNo) << ": trump " << Cp1251ToUtf8(std::string(1, s.TrumpSuit))
        << " (bottom " << CardToUtf8(s.DeckCard[36]) << "), " << s.HandSize << " cards, first "
        << (s.TurnState == kTurnSeat1 ? "co" : "me") << "\n  co: " << HandText(s, kSeatCo)
        << "\n  me: " << HandText(s, kSeatMe) << "\n";
  };
  beginRound();

  // The guard bounds a state machine that never reaches kTurnGameDone, which ends in "the game did
  // not end".
  for (int guard = 0; guard < 100000; ++guard) {
    // A freshly dealt round is advanced before any turn state is looked at.
    if (s.RoundPhase == kPhaseDealt) {
      driver.Button7Click();
      continue;
    }
    switch (s.TurnState) {
      case kTurnSeat1: {
        // Both table places being empty means this card leads the trick.
        if (s.TableCard[kSeatCo] == EmptyCard && s.TableCard[kSeatMe] == EmptyCard) leader = 1;
        // The copy keeps the hand as it was before the move, so the played card is checked for
        // legality against the cards seat 1 held, not against what is left.
        TTableState before = s;
        driver.Timer1Timer();
        CardCode played = presenter.Played[kSeatCo];
        if (s.TurnState == before.TurnState) return "the computer did not move";
        if (!IsLegal(before.HandCard[kSeatCo], played, CardToAnswer(before, kSeatCo), s.TrumpSuit))
          return "the computer played an illegal card";
        log.CardPlayed(kSeatCo, played);
        break;
      }
      case kTurnSeat2: {
        if (s.TableCard[kSeatCo] == EmptyCard && s.TableCard[kSeatMe] == EmptyCard) leader = 2;
        int p;
        if (opt.Seat2 == "expert") {
          p = HintFor(s, opt.Expert);
        } else if (opt.Seat2 == "clairvoyant") {
          p = ClairvoyantChoiceForSeat2(s);
        } else if (opt.Seat2 == "sighted") {
          p = SightedChoiceForSeat2(s, opt.Expert);
        } else if (opt.Seat2 == "computer") {
          p = ComputerChoiceForSeat2(s, seat1Voids, random);
        } else {
          std::vector<int> legal = LegalPositions(s, kSeatMe);
          // The default "random" player picks uniformly among the legal positions, or passes 0
          // when none is legal.
          p = legal.empty() ? 0 : legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)];
        }
        if (driver.HandClick(p, false) != HandClickResult::Played)
          return "seat 2's card was refused";
        log.CardPlayed(kSeatMe, presenter.Played[kSeatMe]);
        break;
      }
      case kTurnTrickDone: {
        ++tricks;
        // The winner and the table cards are read before Button7Click collects the trick.
        int winner = s.Leader();
        int other = leader == kSeatCo ? kSeatMe : kSeatCo;
        NoteSeat1Void(s, leader, seat1Voids);
        if (opt.Trace) {
          out << "  trick " << tricks << ": " << SeatName(leader) << " "
              << CardToUtf8(s.TableCard[leader]) << ", " << SeatName(other) << " "
              << CardToUtf8(s.TableCard[other]) << " -> " << SeatName(winner) << " ("
              << TrickValue(s.TableCard[1], s.TableCard[2], s.TrumpSuit) << " points)\n";
        }
        driver.Button7Click();
        if (std::string p = CheckCardPlaces(s); !p.empty()) return p;
        // Each trick moves two cards to the takers, so after 3 tricks the two counts sum to 6.
        if (s.CardsTaken[1] + s.CardsTaken[2] != 2 * tricks) return "CardsTaken does not match";
        // What seat 1 has seen is exactly what was collected.
        if (s.SeenCount != 1 + 2 * tricks) return "SeenCount does not match the tricks";
        if (s.TurnState == kTurnGameDone || s.TurnState == kTurnNextRound) {
          if (tricks != RoundShape::Of(s.HandSize).Tricks) return "wrong number of tricks";
          int threshold = SurplusThreshold(s.HandSize);
          int surplus =
              std::max(0, s.CardsTaken[1] - threshold) + std::max(0, s.CardsTaken[2] - threshold);
          if (s.RoundScore[1] + s.RoundScore[2] != trumpPoints + surplus)
            return "round scores do not add up to the trump points in play plus the surplus";
          totals.RoundScore1 += s.RoundScore[1];
          totals.RoundScore2 += s.RoundScore[2];
          if (opt.Trace) {
            out << "round " << int(s.RoundNo) << " score: co " << int(s.RoundScore[1])
                << " (points " << s.TrickPoints[1] << ", cards " << int(s.CardsTaken[1]) << "), me "
                << int(s.RoundScore[2]) << " (points " << s.TrickPoints[2] << ", cards "
                << int(s.CardsTaken[2]) << "); game co " << s.GameTotal[1] << " me "
                << s.GameTotal[2] << "\n";
          }
        }
        break;
      }
      case kTurnNextRound:
        driver.Button7Click();
        beginRound();
        break;
      case kTurnGameDone: {
        driver.Button7Click();
        // Button7Click at kTurnGameDone must set GameOver.
        if (!s.GameOver) return "the game was not summed up";
        // The log is written only when --log-folder is set, and a failed write breaks the run.
        if (!opt.LogFolder.empty() &&
            !analysis::SaveGameLogIn(RealFileSystem(), opt.LogFolder, log.Finish(s, "")))
          return "the game's log could not be written to " + opt.LogFolder;
        ++totals.Games;
        totals.Seat1 += s.GameTotal[1];
        totals.Seat2 += s.GameTotal[2];
        totals.GameScoreSum += s.GameScore;
        // Squares are summed in double so that the variance is taken without integer overflow.
        totals.GameScoreSq += double(s.GameScore) * s.GameScore;
        double margin = s.GameTotal[1] - s.GameTotal[2];
        totals.Margin += margin;
        totals.MarginSq += margin * margin;
        // A drawn game counts toward neither win total.
        if (s.GameTotal[1] > s.GameTotal[2]) ++totals.Wins1;
        if (s.GameTotal[2] > s.GameTotal[1]) ++totals.Wins2;
        out << "game " << gameIndex << ": co " << s.GameTotal[1] << " me " << s.GameTotal[2]
            << " rounds " << int(s.RoundNo) << " GameScore " << s.GameScore << "\n";
        return "";
      }
      default:
        return "unexpected TurnState " + std::to_string(s.TurnState);
    }
  }
  return "the game did not end";
}

// A share of n with its 95% Wilson score interval, in per cent.
std::string WilsonText(long long k, long long n) {
  // With no decided games the share is shown as "-". For k = 7 and n = 10: p = 0.7, the centre is
  // 0.6445 and the half-width 0.2477, so the text is "70.0% of 10 (95% CI 39.7 .. 89.2)".
  if (n <= 0) return "-";
  const double z = 1.96;
  double p = static_cast<double>(k) / static_cast<double>(n), nn = static_cast<double>(n);
  double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
  double half = z / (1 + z * z / nn) * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn));
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << 100 * p << "% of " << n << " (95% CI "
       << 100 * (centre - half) << " .. " << 100 * (centre + half) << ")";
  return text.str();
}

int RunSelfplay(const Args& args, std::ostream& out, std::ostream& err) {
  long long games = FlagInt(args, "--games", 1);
  Options opt;
  opt.Hand = static_cast<int>(FlagInt(args, "--hand", 6));
  opt.Trace = FindFlag(args, "--trace");
  opt.LogFolder = FlagValue(args, "--log-folder", "");
  std::string opponent = FlagValue(args, "--opponent", "random");
  // Naming either seat switches to the longer summary with intervals.
  bool seatsNamed = FindFlag(args, "--seat1") || FindFlag(args, "--seat2");
  std::string player1 = FlagValue(args, "--seat1", "computer");
  // --seat2 overrides --opponent when both are given.
  opponent = FlagValue(args, "--seat2", opponent);
  opt.Expert.Samples = static_cast<int>(FlagInt(args, "--samples", kExpertDefaultSamples));
  opt.Expert.InferFromPlay = !FindFlag(args, "--no-inference");
  if (games < 1) throw UsageError{"--games must be at least 1"};
  if (opt.Hand != 6 && opt.Hand != 10) throw UsageError{"--hand must be 6 or 10"};
  const std::set<std::string> players = {"computer", "expert", "clairvoyant", "sighted"};
  if (!players.contains(player1))
    throw UsageError{"--seat1 must be computer, expert, clairvoyant or sighted"};
  if (opponent != "random" && !players.contains(opponent))
    throw UsageError{
        "--seat2 (--opponent) must be random, computer, expert, clairvoyant or sighted"};
  if (opt.Expert.Samples < 1) throw UsageError{"--samples must be at least 1"};
  opt.Seat1 = player1;
  opt.Seat2 = opponent;
  std::unique_ptr<RandomSource> random;
  // With --seed the run repeats exactly, and the expert uses the same seed. Otherwise a
  // clock-seeded source draws the expert's seed from 0 to 1 << 30 (1073741824).
  if (FindFlag(args, "--seed")) {
    auto seed = static_cast<std::uint64_t>(FlagInt(args, "--seed", 0));
    random = std::make_unique<SeededRandom>(seed);
    opt.Expert.Seed = seed;
  } else {
    random = MakeClockRandom();
    opt.Expert.Seed = static_cast<std::uint64_t>(random->Uniform(0, 1 << 30));
  }

  Totals totals;
  for (long long g = 1; g <= games; ++g) {
    std::string problem = PlayGame(static_cast<int>(g), opt, *random, out, totals);
    // The first broken check ends the whole run with 1, and no summary is printed.
    if (!problem.empty()) {
      err << "invariant broken in game " << g << ": " << problem << "\n";
      return 1;
    }
  }
  double n = static_cast<double>(totals.Games);
  // The round count is kept at least 1 for the division in the short summary.
  double r = static_cast<double>(std::max(1LL, totals.Rounds));
  if (seatsNamed) {
    // Mean and the half-width of its 95% interval (normal approximation).
    auto interval = [n](double sum, double sq) {
      double mean = sum / n;
      double var = n > 1 ? std::max(0.0, (sq - n * mean * mean) / (n - 1)) : 0.0;
      return std::pair{mean, 1.96 * std::sqrt(var / n)};
    };
    auto [score, scoreHalf] =
        interval(static_cast<double>(totals.GameScoreSum), totals.GameScoreSq);
    auto [margin, marginHalf] = interval(totals.Margin, totals.MarginSq);
    out << std::fixed << std::setprecision(2) << "seat1 (" << player1 << ") won " << totals.Wins1
        << " (" << 100.0 * totals.Wins1 / n << "%), seat2 (" << opponent << ") won " << totals.Wins2
        << " (" << 100.0 * totals.Wins2 / n << "%), drawn "
        << totals.Games - totals.Wins1 - totals.Wins2 << "\n"
        << "seat1's share of the decided games "
        << WilsonText(totals.Wins1, totals.Wins1 + totals.Wins2) << "\n"
        << "mean game score for seat2 " << score << " (95% CI " << score - scoreHalf << " .. "
        << score + scoreHalf << ")\n"
        << "mean game total seat1 - seat2 " << margin << " (95% CI " << margin - marginHalf
        << " .. " << margin + marginHalf << ")\n";
    out << "games=" << totals.Games << " rounds=" << totals.Rounds
        << " seat1_total=" << totals.Seat1 << " seat2_total=" << totals.Seat2 << "\n";
    return 0;
  }
  // Without --seat1 or --seat2, seat 1 is the computer player, so that label holds.
  out << std::fixed << std::setprecision(2) << "seat1 (computer) won " << totals.Wins1
      << ", seat2 (" << opponent << ") won " << totals.Wins2 << ", drawn "
      << totals.Games - totals.Wins1 - totals.Wins2 << "; mean game score for seat2 "
      << totals.GameScoreSum / n << "; mean round score seat1 " << totals.RoundScore1 / r
      << " seat2 " << totals.RoundScore2 / r << "\n";
  out << "games=" << totals.Games << " rounds=" << totals.Rounds << " seat1_total=" << totals.Seat1
      << " seat2_total=" << totals.Seat2 << "\n";
  return 0;
}

Registrar selfplay(
    "selfplay",
    "selfplay --games N [--hand 6|10] [--seed S] [--opponent random|computer] "
    "[--seat1 computer|expert|clairvoyant|sighted] "
    "[--seat2 random|computer|expert|clairvoyant|sighted] [--samples N] [--no-inference] "
    "[--trace] [--log-folder DIR]",
    RunSelfplay);

}  // namespace
}  // namespace tarnel::lab
