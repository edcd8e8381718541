// Rated play without the window: the rating's two steps, the provisional write before a rated
// game and the real one after it, the standing a rated game starts from and the rating's display.
//
// The rating is M + n / 20, M the mean score of the member's n rated games. When a game starts,
// the server is first told it was lost with -1000 and that the current cycle was given up; only a
// finished game replaces that by its true result, so an abandoned game still counts.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "core/dealing.h"
#include "core/game_number.h"
#include "core/scoring.h"
#include "online/account_client.h"
#include "online/board_requests.h"
#include "online/online_account.h"

namespace tarnel {

inline constexpr int kRatedCycleLength = 20;
inline constexpr double kGameCountDivisor = 20.0;
inline constexpr double kProvisionalLoss = 1000.0;

// A game starts: k games before it, rating R before it.
double ProvisionalRating(int k, double rating);
// The game ended with score s; K games and rating R as read back (both already count the game
// provisionally). K must be at least 1.
double FinalRating(int kon, double rating, int score);

// Three decimals after a comma: 12.5 -> "12,500", 7 -> "7,000", -999.95 -> "-999,950".
std::string FormatRatingDisplay(double rating);

// What a value the page cannot show says; the window shows it in the user's language.
inline constexpr char kNoConnectText[] = "No Connect";

// The "My results" values of rows 2 to 9 (nick, rating, place, games, best, cycles, current deal,
// current score), or "No Connect" in each while not logged in or the record is unread.
std::array<std::string, 8> MyResultsValues(const OnlineAccount& account);

struct RatedPlayHooks {
  std::function<void()> ErrorSound;  // "WWrongs" after each failed attempt
  std::function<void(std::chrono::milliseconds)> Wait;
};

struct RatedStart {
  bool Started = false;          // SelectedPlayer 7, rated mode; the caller starts a new game
  bool CouldNotConnect = false;  // "Could not connect to server!"; now logged out
  bool Redraw = false;           // the indicator and the player list changed
};

inline constexpr int kAccountPlayer = 7;  // SelectedPlayer of a rated game

// The account seat: opens the window with rated play allowed (`openAccountWindow` stands for the
// modal window, where the member may log in and tick the box), then, in rated play, reads the
// game record and writes the provisional one: up to three attempts, 2 s and 3 s apart. The local
// record keeps the values from before the write.
RatedStart StartRatedGame(OnlineAccount& account, AccountClient& client,
                          const RatedPlayHooks& hooks,
                          const std::function<void(OnlineAccount&)>& openAccountWindow);

// The real result, in rated play: score s of the game, c the cycle's score including it. A read
// or write that fails asks `askRepeat` ("Could not connect to server!", "Repeat?"); Yes tries
// again, No leaves the server with the provisional values. A record read back with no games (which
// the provisional write rules out) keeps its rating rather than dividing by zero.
struct RatedFinish {
  bool Written = false;
  bool CycleCompleted = false;  // the write closed a cycle of 20: the account board's turn
};
RatedFinish FinishRatedGame(OnlineAccount& account, AccountClient& client, int gameScore,
                            long long generalScore, const std::function<bool()>& askRepeat);

// The rated game has been recorded: rated play ends, the member stays logged in.
void EndRatedGame(OnlineAccount& account);

// The standing a rated game starts from: a member with no games starts at game 1, rating 0.
PlayerStanding AccountStanding(const TQelGame& game);
// What the score dialog shows of the account in rated play.
CountContext RatedCountContext(const OnlineAccount& account);

}  // namespace tarnel
