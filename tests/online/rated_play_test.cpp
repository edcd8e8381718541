/*
 * Checks the rated-play arithmetic and the account reads built on it. A provisional rating counts
 * the game in progress as -1000, and the final rating swaps that loss for the real score. The
 * tests also cover the three-decimal comma display, the standing taken from an account's game
 * record, and the eight result texts, which fall back to No Connect when logged out or unread.
 */
#include "online/rated_play.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(RatedFormulas, TheTwoStepsReplaceTheProvisionalLossByTheScore) {
  // A first game scored 150.
  const double provisional = ProvisionalRating(0, 0.0);
  // With no games yet, the game in progress alone gives -1000 / 1 + 1 / 20 = -999.95; the final
  // step then replaces -1000 by 150 and gives 150 + 0.05.
  EXPECT_NEAR(provisional, -999.95, 1e-9);
  EXPECT_NEAR(FinalRating(1, provisional, 150), 150.05, 1e-9);

  // The rating is the mean score plus n / 20 after any run of finished games.
  const int scores[] = {150, -70, 0, 410, -410, 30};
  double rating = 0;
  double sum = 0;
  for (int k = 0; k < static_cast<int>(std::size(scores)); ++k) {
    // Each step feeds the previous final rating back in as the base; the six scores sum to 110, so
    // the last rating is 110 / 6 + 6 / 20.
    rating = FinalRating(k + 1, ProvisionalRating(k, rating), scores[k]);
    sum += scores[k];
    EXPECT_NEAR(rating, sum / (k + 1) + (k + 1) / 20.0, 1e-9) << k;
  }
  // An abandoned game stays in the mean with -1000.
  const double abandoned = ProvisionalRating(6, rating);
  // With those numbers this is (110 - 1000) / 7 + 7 / 20, about -126.79.
  EXPECT_NEAR(abandoned, (sum - 1000) / 7 + 7 / 20.0, 1e-9);
}

TEST(RatedFormulas, DisplayHasThreeDecimalsAfterAComma) {
  struct Case {
    double Rating;
    std::string Text;
  };
  // Rounding is to the nearest thousandth, and an exact half such as -0.0625 goes to the even
  // digit, giving -0,062.
  const Case cases[] = {
      {12.5, "12,500"},      {7, "7,000"},        {150.05, "150,050"},
      {-999.95, "-999,950"}, {0.0004, "0,000"},   {1.2345, "1,234"},  // ties to even
      {1.2355, "1,236"},     {-0.0625, "-0,062"}, {33.125, "33,125"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatRatingDisplay(c.Rating), c.Text) << c.Rating;
}

TEST(RatedStanding, AnAccountWithoutGamesStartsAtGameOne) {
  TQelGame fresh;
  PlayerStanding s = AccountStanding(fresh);
  EXPECT_EQ(s.GameNo, 1);
  EXPECT_EQ(s.InitialScore, 0);
  EXPECT_EQ(s.Rating, 0.0);

  TQelGame played;
  played.Kon = 7;
  played.Score = 230;
  played.Rating = 33.35;
  s = AccountStanding(played);
  // The next game number is one past Kon, and the count of earlier games is given back as text.
  EXPECT_EQ(s.GameNo, 8);
  EXPECT_EQ(s.PrevGames, "7");
  EXPECT_EQ(s.InitialScore, 230);
  EXPECT_DOUBLE_EQ(s.Rating, 33.35);

  OnlineAccount a;
  a.AccountState = kRatedPlay;
  a.CurrentGame = played;
  a.CurrentGame.KonL = 4;
  // The count context takes its cycle count from KonL, not Kon, and the rated-play state appears
  // as the number 3.
  const CountContext context = RatedCountContext(a);
  EXPECT_EQ(context.AccountState, 3);
  EXPECT_EQ(context.AccountCycleGames, 4);
  EXPECT_DOUBLE_EQ(context.AccountRating, 33.35);
}

TEST(RatedStanding, MyResultsShowNoConnectUntilTheRecordIsRead) {
  OnlineAccount a;
  a.CurrentUser.Nick = "vera";
  a.CurrentGame.Rating = 12.5;
  a.CurrentGame.Place = 3;
  a.CurrentGame.Kon = 9;
  a.GameRecordRead = true;
  EXPECT_EQ(MyResultsValues(a)[0], "No Connect");  // logged out
  a.AccountState = kLoggedIn;
  const std::array<std::string, 8> values = MyResultsValues(a);
  EXPECT_EQ(values[0], "vera");
  EXPECT_EQ(values[1], "12,500");
  EXPECT_EQ(values[2], "3");
  EXPECT_EQ(values[3], "9");
  a.GameRecordRead = false;
  EXPECT_EQ(MyResultsValues(a)[7], "No Connect");
}

}  // namespace
}  // namespace tarnel
