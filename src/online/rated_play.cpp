/*
 * Computes the account rating, writes the game record around a rated game and derives the account
 * page's values and a rated game's starting standing from the local record. StartRatedGame writes
 * a provisional record that counts the game as lost and the cycle as given up, but leaves
 * OnlineAccount::CurrentGame holding the values from before the game. FinishRatedGame reads the
 * server's record back, replaces the loss with the real score and advances or closes the cycle.
 * AccountStanding and RatedCountContext read CurrentGame, so between the two writes it must keep
 * its pre-game values.
 */
#include "online/rated_play.h"

#include <cmath>
#include <cstdio>

namespace tarnel {

// The mean before the game is R - k/20, so the k games sum to k*(R - k/20). The loss of 1000 is
// added to that sum, the mean is taken over k+1 games and (k+1)/20 is added back. Example: k = 1,
// R = 10.05 gives (10 - 1000)/2 + 0.1 = -494.9.
double ProvisionalRating(int k, double rating) {
  const double before = k;
  const double after = k + 1;
  return (before * (rating - before / kGameCountDivisor) - kProvisionalLoss) / after +
         after / kGameCountDivisor;
}

// Takes the provisional loss of 1000 back out of the sum of n games, adds the real score, and n
// already counts this game. Example: n = 1, R = -999.95, s = 30 gives 0.05 + (1000 - 1000 + 30)/1
// = 30.05.
double FinalRating(int kon, double rating, int score) {
  const double n = kon;
  return n / kGameCountDivisor +
         (kProvisionalLoss + n * (rating - n / kGameCountDivisor) + score) / n;
}

std::string FormatRatingDisplay(double rating) {
  // Rounding to thousandths first lets %.15g print at most three decimals; the padding below makes
  // it exactly three.
  const double rounded = std::nearbyint(rating * 1000.0) / 1000.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", rounded);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = ',';
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return text + ",000";
  const std::size_t digits = text.size() - comma - 1;
  if (digits == 2) text += "0";
  if (digits == 1) text += "00";
  return text;
}

std::array<std::string, 8> MyResultsValues(const OnlineAccount& a) {
  std::array<std::string, 8> values;
  const bool shown =
      a.AccountState != kNotLoggedIn && !a.CurrentUser.Nick.empty() && a.GameRecordRead;
  if (!shown) {
    values.fill(kNoConnectText);
    return values;
  }
  const TQelGame& g = a.CurrentGame;
  values = {a.CurrentUser.Nick,     FormatRatingDisplay(g.Rating), std::to_string(g.Place),
            std::to_string(g.Kon),  std::to_string(g.Best),        std::to_string(g.Sessions),
            std::to_string(g.KonL), std::to_string(g.Score)};
  return values;
}

RatedStart StartRatedGame(OnlineAccount& a, AccountClient& client, const RatedPlayHooks& hooks,
                          const std::function<void(OnlineAccount&)>& openAccountWindow) {
  // Cleared first, so any path that does not end in a successful provisional write reports a
  // failed connection.
  a.RatedGameRunning = false;
  a.RatedPlayAllowed = true;
  const std::string nickBefore = a.CurrentUser.Nick;
  const int stateBefore = a.AccountState;
  openAccountWindow(a);

  RatedStart start;
  if (a.AccountState != kRatedPlay) {
    start.Redraw = a.AccountState != stateBefore || a.CurrentUser.Nick != nickBefore;
    return start;
  }

  TQelGame& game = a.CurrentGame;
  const TQelUser& u = a.CurrentUser;
  if (client.ReadGameRecord(u.Nick, u.Pw, game)) {
    // The provisional record: one more game, the rating as if that game were lost by 1000, and the
    // cycle given up (KonL and Score zero).
    const TQelGame before = game;
    game.Kon = before.Kon + 1;
    game.Rating = ProvisionalRating(before.Kon, before.Rating);
    game.KonL = 0;
    game.Score = 0;
    const std::chrono::milliseconds pauses[] = {std::chrono::milliseconds(2000),
                                                std::chrono::milliseconds(3000)};
    bool written = client.WriteGameRecord(u.Nick, u.Pw, game);
    // There are at most three writes. A sound follows each failure, and the waits are 2 s before
    // the second write and 3 s before the third.
    for (std::size_t attempt = 0; !written; ++attempt) {
      if (hooks.ErrorSound) hooks.ErrorSound();
      if (attempt == std::size(pauses)) break;
      if (hooks.Wait) hooks.Wait(pauses[attempt]);
      written = client.WriteGameRecord(u.Nick, u.Pw, game);
    }
    // Restoring the read values keeps AccountStanding numbering the game Kon + 1 with the rating
    // from before it. FinishRatedGame also takes the cycle position from here.
    game.Kon = before.Kon;
    game.Rating = before.Rating;
    game.KonL = before.KonL;
    game.Score = before.Score;
    a.RatedGameRunning = written;
  }

  if (a.RatedGameRunning) {
    a.RatedMode = true;
    start.Started = true;
  } else {
    a.AccountState = kNotLoggedIn;
    start.CouldNotConnect = true;
    start.Redraw = true;
  }
  return start;
}

RatedFinish FinishRatedGame(OnlineAccount& a, AccountClient& client, int gameScore,
                            long long generalScore, const std::function<bool()>& askRepeat) {
  if (a.AccountState != kRatedPlay) return {};
  // The pre-game record, so k is the number of the cycle's games played before this one.
  const TQelGame local = a.CurrentGame;
  const int k = local.KonL;
  const auto cycleScore = static_cast<std::int32_t>(generalScore);
  TQelGame& game = a.CurrentGame;
  const TQelUser& u = a.CurrentUser;
  bool written = false;
  for (;;) {
    if (client.ReadGameRecord(u.Nick, u.Pw, game)) {
      const TQelGame kept = game;
      // Kon as read back already counts this game from the provisional write, so it is not raised
      // here.
      if (game.Kon > 0) game.Rating = FinalRating(game.Kon, game.Rating, gameScore);
      // The twentieth game closes the cycle. With k = 19, k + 1 = 20, so Sessions rises, Best may
      // take the cycle's score and the cycle restarts at zero. With k = 5, KonL becomes 6 and
      // Score keeps the running total.
      if (k + 1 >= kRatedCycleLength) {
        if (game.Best < cycleScore) game.Best = cycleScore;
        game.Sessions += 1;
        game.KonL = 0;
        game.Score = 0;
      } else {
        game.KonL = k + 1;
        game.Score = cycleScore;
      }
      written = client.WriteGameRecord(u.Nick, u.Pw, game);
      if (!written) {
        // Puts back the record as read, so a repeat starts again from the server's provisional
        // values.
        game = kept;
        game.KonL = k;
      }
    }
    if (written || !askRepeat || !askRepeat()) break;
    game.KonL = k;
  }
  // A failed read resets the record to zeros; the local copy from before the game is the better
  // account of where the member stands.
  if (!written) game = local;
  a.RatedGameRunning = false;
  a.RatedMode = false;
  // After a successful write, KonL is zero only in the closing branch; otherwise it is k + 1, at
  // least 1.
  return {written, written && game.KonL == 0};
}

void EndRatedGame(OnlineAccount& a) {
  if (a.AccountState == kRatedPlay) a.AccountState = kLoggedIn;
}

PlayerStanding AccountStanding(const TQelGame& game) {
  PlayerStanding standing;
  if (game.Kon <= 0) return standing;
  // The local Kon leaves out the game about to start, so that game is number Kon + 1.
  standing.GameNo = game.Kon + 1;
  standing.PrevGames = std::to_string(game.Kon);
  standing.InitialScore = game.Score;
  standing.Rating = game.Rating;
  return standing;
}

CountContext RatedCountContext(const OnlineAccount& a) {
  CountContext context;
  context.AccountState = a.AccountState;
  context.AccountCycleGames = a.CurrentGame.KonL;
  context.AccountRating = a.CurrentGame.Rating;
  return context;
}

}  // namespace tarnel
