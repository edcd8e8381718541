// The game log: what the table's recorder collects replays to the same scores, the file reads
// back as it was written, a damaged file is refused, and only the newest logs are kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "analysis/game_log.h"
#include "analysis/game_replay.h"
#include "core/dealing.h"
#include "core/rules.h"
#include "core/turn_driver.h"
#include "logged_game.h"
#include "temp_folder.h"

namespace tarnel::analysis {
namespace {

// Each pass plays a whole logged game, checks that its replay gives the recorded round scores and
// totals, and checks that writing it out and parsing it back yields an equal log. Two seeds are
// used for each of the 6 and 10 card hands.
TEST(GameLog, RecordedGamesReplayToTheirScoresAndReadBackUnchanged) {
  for (auto [hand, seed] : {std::pair{6, 1}, std::pair{6, 7}, std::pair{10, 3}, std::pair{10, 9}}) {
    SCOPED_TRACE(::testing::Message() << hand << " cards, seed " << seed);
    std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(hand, seed);
    ASSERT_TRUE(game);
    GameLog log = game->Log;
    // Names in Windows-1251 with bytes a line reader could trip on.
    log.Player1 = "\xC8\xE2\xE0\xED  #1";
    log.Player2 = "me/\xEF\xE5\xF2\xFF";
    // The recorder's totals must match what the driver reported at the end of the game.
    EXPECT_EQ(log.Totals[1], game->End.GameTotal[1]);
    EXPECT_EQ(log.Totals[2], game->End.GameTotal[2]);

    GameReplay replay = ReplayGame(log);
    ASSERT_EQ(replay.Error, "");
    // There is one replayed round end per recorded round. This lets the loop below index both by
    // `r`.
    ASSERT_EQ(replay.RoundEnds.size(), log.Rounds.size());
    for (std::size_t r = 0; r < log.Rounds.size(); ++r) {
      EXPECT_EQ(replay.RoundEnds[r].RoundScore[1], log.Rounds[r].RoundScore[1]);
      EXPECT_EQ(replay.RoundEnds[r].RoundScore[2], log.Rounds[r].RoundScore[2]);
    }
    // The running total after the last replayed round equals the game's final total.
    EXPECT_EQ(replay.RoundEnds.back().GameTotal, game->End.GameTotal);
    // Before each card the replay's table holds it in the hand of the seat that plays it.
    for (const ReplayStep& step : replay.Steps)
      ASSERT_NE(PosOfCard(step.Before.HandCard[step.Played.Seat], step.Played.Card), 0);

    // The names set above travel through the same writer and parser, so an equal log shows their
    // bytes survive the round trip.
    GameLogRead read = ParseGameLog(WriteGameLogText(log));
    ASSERT_TRUE(read.Log) << read.Error;
    EXPECT_EQ(*read.Log, log);
  }
}

TEST(GameLog, LineBreaksInNamesStayOnTheirLine) {
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, 2);
  ASSERT_TRUE(game);
  GameLog log = game->Log;
  // The embedded text looks like a round line. If the break were kept it could be read as a line
  // of its own.
  log.Player1 = "a\r\nround 6 1";
  log.HistoryLine = "x\ny";
  GameLogRead read = ParseGameLog(WriteGameLogText(log));
  ASSERT_TRUE(read.Log) << read.Error;
  // Each line-break byte becomes one space: `\r\n` turns into two spaces and `\n` into one.
  EXPECT_EQ(read.Log->Player1, "a  round 6 1");
  EXPECT_EQ(read.Log->HistoryLine, "x y");
}

TEST(GameLog, TheRecorderTakesOnlyARoundJustDealt) {
  SeededRandom random(3);
  TTableState dealt;
  RoundSetup setup;
  DealRound(dealt, setup, random);
  TTableState inPlay = dealt;
  inPlay.RoundPhase = kPhasePlaying;
  // Playing the leader's first card leaves a round already under way.
  CommitMove(inPlay, inPlay.Leader(), 1);
  TTableState over = dealt;
  // With no cards left in any hand, the round counts as finished.
  over.CardCount = {0, 0, 0};
  for (const TTableState* stale : {&inPlay, &over}) {
    GameLogRecorder recorder;
    recorder.StartGame("computer", "a", "b");
    // Neither stale state is recorded. The fresh deal that follows is the only round taken.
    recorder.RoundDealt(*stale);
    EXPECT_TRUE(recorder.Log().Rounds.empty());
    recorder.RoundDealt(dealt);
    ASSERT_EQ(recorder.Log().Rounds.size(), 1u);
    // The matching deck entry shows that the recorded round copies this deal.
    EXPECT_EQ(recorder.Log().Rounds[0].Deck[36], dealt.DeckCard[36]);
  }
}

// Rewrites `text` keeping its checksum right, so that only the change itself is judged.
std::string Resealed(std::string text) {
  // If `end ` is absent, `rfind` gives npos and the whole text becomes the body.
  std::string body = text.substr(0, text.rfind("end "));
  // The writer's checksum: FNV-1a of the bytes before the closing line.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : body) {
    h ^= c;
    h *= 16777619u;
  }
  // The buffer holds eight hex digits plus the terminating null.
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08x", h);
  return body + "end " + sum + "\r\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  // Only the first occurrence is changed. If `from` is missing, the text comes back as it was.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(GameLog, DamagedFilesAreRefusedWithTheirReason) {
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, 4);
  ASSERT_TRUE(game);
  const std::string good = WriteGameLogText(game->Log);
  ASSERT_TRUE(ParseGameLog(good).Log);
  const std::string deckLine =
      good.substr(good.find("deck "), good.find("\r\n", good.find("deck ")) - good.find("deck "));
  std::string flipped = good;
  // Eight is the length of `player1 `, so this flips the low bit of the name's first byte. With
  // the name "co", 'c' (0x63) becomes 'b' (0x62), and the checksum no longer matches.
  flipped[good.find("player1 ") + 8] ^= 0x01;

  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Reason;
  };
  // Most cases are resealed so that the checksum passes and only the planted change is judged. "A
  // card twice" drops the last two characters of the deck line and appends the two that follow
  // `deck `. The short deck drops the last three characters.
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"another file", "hello\r\n", "not a game log"},
      {"cut in the middle", good.substr(0, good.size() / 2), "ends before"},
      {"cut before its last line break", good.substr(0, good.size() - 1), "ends before"},
      {"one byte changed", flipped, "checksum"},
      {"newer version", Resealed(Replaced(good, "TarnelGameLog 1", "TarnelGameLog 2")),
       "newer version"},
      {"unknown kind", Resealed(Replaced(good, "kind computer", "kind poker")), "kind"},
      {"hand of 7", Resealed(Replaced(good, "round 6 ", "round 7 ")), "6 or 10"},
      {"first seat 3", Resealed(Replaced(good, "round 6 1", "round 6 3")), "first seat"},
      {"a card twice",
       Resealed(Replaced(good, deckLine,
                         deckLine.substr(0, deckLine.size() - 2) + deckLine.substr(5, 2))),
       "twice"},
      {"a short deck", Resealed(Replaced(good, deckLine, deckLine.substr(0, deckLine.size() - 3))),
       "36 cards"},
      {"a seat 3 play", Resealed(Replaced(good, "plays 1", "plays 3")), "seat 1 or 2"},
      {"no totals", Resealed(Replaced(good, "totals ", "total ")),
       "neither a round nor the totals"},
      {"bytes after the end", good + "x", "follows its last line"},
      {"a bare line break in a name", Resealed(Replaced(good, "player1 co", "player1 c\ro")),
       "line break of its own"},
      {"far too large", std::string(kGameLogMaxBytes + 1, 'x'), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameLogRead read = ParseGameLog(c.Bytes);
    // Each damaged input is refused, and its error must contain the expected phrase.
    EXPECT_FALSE(read.Log);
    EXPECT_NE(read.Error.find(c.Reason), std::string::npos) << read.Error;
  }
}

TEST(GameLog, ReplayRefusesCardsThatBreakTheRules) {
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, 5);
  ASSERT_TRUE(game);
  const GameLog good = game->Log;
  struct Case {
    const char* Name;
    std::function<void(GameLog&)> Damage;
    std::string Reason;
  };
  const Case cases[] = {
      {"out of turn", [](GameLog& g) { g.Rounds[0].Plays[0].Seat = 3 - g.Rounds[0].Plays[0].Seat; },
       "out of turn"},
      {"a card the seat lacks",
       [](GameLog& g) { g.Rounds[0].Plays[0].Card = g.Rounds[0].Deck[36]; }, "does not hold"},
      {"a round cut short", [](GameLog& g) { g.Rounds[0].Plays.pop_back(); },
       "not played to its end"},
      {"another score", [](GameLog& g) { g.Rounds[0].RoundScore[1] += 1; }, "another score"},
      {"other totals", [](GameLog& g) { g.Totals[2] += 1; }, "other totals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameLog log = good;
    c.Damage(log);
    // `ReplayGame` runs a second time only to print its error when the check fails.
    EXPECT_NE(ReplayGame(log).Error.find(c.Reason), std::string::npos) << ReplayGame(log).Error;
  }
  // An answer that neither follows suit nor trumps while the hand could: the first one the
  // game offers. Round 1's steps are its plays in order.
  const GameReplay replay = ReplayGame(good);
  bool tried = false;
  for (std::size_t i = 0; i < replay.Steps.size() && !tried; ++i) {
    const ReplayStep& step = replay.Steps[i];
    const int seat = step.Played.Seat;
    // Only round 1 answers are tried. A lead has no suit to follow, so it is skipped.
    if (step.Round != 1 || step.Before.Leader() == seat) continue;
    for (int p = 1; p <= step.Before.CardCount[seat] && !tried; ++p) {
      // Hand positions run from 1 to `CardCount`. The first card `CheckAnswer` rejects is put in
      // place of the card actually played.
      if (CheckAnswer(step.Before, seat, p) == kAnswerOk) continue;
      GameLog log = good;
      // Because round 1's steps come first, step `i` is `Plays[i]` of the first round.
      log.Rounds[0].Plays[i].Card = step.Before.HandCard[seat][p];
      EXPECT_NE(ReplayGame(log).Error.find("may not answer"), std::string::npos);
      tried = true;
    }
  }
  EXPECT_TRUE(tried) << "the game offers no forbidden answer: choose another seed";
}

TEST(GameLog, SavingKeepsTheNewestAndFindsALogByItsHistoryLine) {
  const tarnel::testing::TempFolder data("tarnel-game-logs");
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(10, 6);
  ASSERT_TRUE(game);
  GameLog log = game->Log;
  PosixFileSystem fs;
  const std::filesystem::path folder = data / kGameLogFolder;
  const int keep = 12;
  // Fourteen saves with `keep` at 12 leave files 3 to 14, so files 1 and 2 must have been removed.
  for (int i = 1; i <= keep + 2; ++i) {
    log.HistoryLine = "game " + std::to_string(i);
    ASSERT_TRUE(SaveGameLog(fs, data.path(), log, keep));
  }
  EXPECT_EQ(fs.FileNames(folder).size(), static_cast<std::size_t>(keep));
  EXPECT_FALSE(fs.Exists(folder / GameLogFileName(2)));
  EXPECT_TRUE(fs.Exists(folder / GameLogFileName(3)));
  EXPECT_EQ(LatestGameLog(data.path()), folder / GameLogFileName(keep + 2));
  // Trailing spaces in the searched line still match the log saved as "game 5".
  EXPECT_EQ(FindLogForHistoryLine(data.path(), "game 5   "), folder / GameLogFileName(5));
  // Game 1's file was pruned, so nothing is found for it.
  EXPECT_EQ(FindLogForHistoryLine(data.path(), "game 1"), std::nullopt);
  GameLogRead read = ReadGameLog(folder / GameLogFileName(5));
  ASSERT_TRUE(read.Log) << read.Error;
  EXPECT_EQ(read.Log->Rounds, log.Rounds);
  // Other files in the folder are neither counted nor removed.
  ASSERT_TRUE(fs.ReplaceFile(folder / "notes.txt", "mine"));
  ASSERT_TRUE(SaveGameLog(fs, data.path(), log, keep));
  EXPECT_TRUE(fs.Exists(folder / "notes.txt"));
  // The folder holds 13 files: the 12 kept logs plus the notes file.
  EXPECT_EQ(fs.FileNames(folder).size(), static_cast<std::size_t>(keep + 1));
}

// The disk as it is, except that no file can be written (a full disk).
class FullDisk : public PosixFileSystem {
 public:
  FileResult ReplaceFile(const std::filesystem::path& path, std::string_view) override {
    // Every write fails, which stands in for a disk with no space left.
    return {FileError::kFailed, path.string() + ": no space left"};
  }
};

TEST(GameLog, AFailedWriteRemovesNothing) {
  const tarnel::testing::TempFolder data("tarnel-game-logs");
  std::optional<tarnel::testing::LoggedGame> game = tarnel::testing::PlayLoggedGame(6, 8);
  ASSERT_TRUE(game);
  PosixFileSystem disk;
  // Two saves with `keep` at 2 fill the quota exactly. A third save would have to remove file 1.
  ASSERT_TRUE(SaveGameLog(disk, data.path(), game->Log, 2));
  ASSERT_TRUE(SaveGameLog(disk, data.path(), game->Log, 2));
  FullDisk full;
  // The save fails. Files 1 and 2 must still read back, and no file 3 may appear.
  EXPECT_FALSE(SaveGameLog(full, data.path(), game->Log, 2));
  for (int n : {1, 2})
    EXPECT_TRUE(ReadGameLog(data / kGameLogFolder / GameLogFileName(n)).Log) << n;
  EXPECT_FALSE(disk.Exists(data / kGameLogFolder / GameLogFileName(3)));
}

}  // namespace
}  // namespace tarnel::analysis
