// What a finished tournament game leaves: the history record from the standing read back, the
// statistics' count on the first seat only, and where a player's picture may be kept.
#include "tournament/tour_record.h"

#include <gtest/gtest.h>

namespace tarnel::tournament {
namespace {

TEST(TourRecordTest, TheHistoryTakesTheChangeOfScoreAndTheServersRating) {
  const Standing before{150, 12, 3};
  const FinishedGame won = TournamentHistoryRecord("vera", "ivan", before, Standing{220, 13, 4});
  EXPECT_EQ(won.Kind, HistoryKind::Tournament);
  EXPECT_EQ(HistoryName(won), "vera/ivan");
  EXPECT_EQ(won.GameScore, 70);
  EXPECT_EQ(won.GameNo, 13);
  EXPECT_EQ(won.Rating, 4.0);
  // No standing read back: nothing changed as far as the program knows.
  const FinishedGame unread = TournamentHistoryRecord("vera", "ivan", before, std::nullopt);
  EXPECT_EQ(unread.GameScore, 0);
  EXPECT_EQ(unread.GameNo, 12);
  EXPECT_EQ(unread.Rating, 3.0);
}

TEST(TourRecordTest, OnlyTheFirstSeatCountsTheGame) {
  EXPECT_EQ(GameReportCounters(TournamentStatGame(1, 5, -70))[stat_counter::kOnlineGames - 1], 1);
  EXPECT_EQ(GameReportCounters(TournamentStatGame(2, 5, 70))[stat_counter::kOnlineGames - 1], 0);
  // Nothing else counts: no game with the computer, no points.
  const GameCounters c = GameReportCounters(TournamentStatGame(1, 20, 300));
  EXPECT_EQ(c[stat_counter::kGamesWithPc - 1] + c[stat_counter::kPeopleWon - 1], 0);
}

TEST(TourRecordTest, APlayersPictureStaysInsideHistory) {
  const std::filesystem::path folder = "/prog/Tarnel";
  EXPECT_EQ(PlayerPicturePath(folder, "vera"), folder / "History" / "vera.bmp");
  EXPECT_EQ(PlayerPicturePath(folder, "Вера"), folder / "History" / "Вера.bmp");
  for (const char* nick : {"", ".", "..", "../../etc/passwd", "a/b", "a\\b", "tab\there"})
    EXPECT_FALSE(PlayerPicturePath(folder, nick)) << nick;
}

}  // namespace
}  // namespace tarnel::tournament
