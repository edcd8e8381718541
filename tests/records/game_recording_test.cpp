/*
 * Tests RecordFinishedGame, which files a finished game into the history file and the club file of
 * a temporary folder and returns a cue, messages, a rating and a possible cycle verdict. Each case
 * starts from a new club file written by SetUp and records through a FaultyFileSystem, so writes
 * can be made to fail. The history is read back by parsing file 1 and splitting its record lines,
 * and the club's members by slot. A last test checks RenamedMemberLine on its own.
 */
#include "records/game_recording.h"

#include <gtest/gtest.h>

#include "core/presenter.h"
#include "core/scoring.h"
#include "platform/file_system_test_support.h"
#include "records/fixed_text.h"

namespace tarnel {
namespace {

// Strips only trailing spaces, the padding of fixed-width name fields.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return std::string(text);
}

using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The one fixed time used for every record.
const LocalTime kEvening{2026, 12, 13, 19, 30, 0};

class Recording : public ::testing::Test {
 protected:
  // Looping tests call SetUp again, so every case starts from the same fresh club file.
  void SetUp() override { WriteBytes(ClubFile(), NewClubFile("001")); }

  std::filesystem::path ClubFile() const { return folder / kClubFileName; }
  RecordPlaces Places() const { return {folder.path(), ClubFile(), kEvening}; }

  static FinishedGame Game(int gameNo, int score) {
    FinishedGame game;
    // The name is padded or cut to the field width, and PrevGames is the number before gameNo as
    // text: game 3 gives "2".
    game.PlayerName = fixed::Left("Vera", kNameLength);
    game.EncodedPassword = EncodePassword("pw");
    game.GameNo = gameNo;
    game.GameScore = score;
    game.GeneralScore = score;
    game.PrevGames = std::to_string(gameNo - 1);
    return game;
  }

  std::vector<HistoryRow> HistoryRows() const {
    // Only history file number 1 is read.
    const HistoryParse parse = ParseHistoryFile(ReadBytes(HistoryFilePath(folder.path(), 1)));
    std::vector<HistoryRow> rows;
    for (const std::string& line : parse.RecordLines)
      rows.push_back(SplitHistoryLine(line));
    return rows;
  }

  TempFolder folder;
  FaultyFileSystem files;
  ClubState club;
};

TEST_F(Recording, ALocalGameGoesIntoHistoryAndClubWithItsCue) {
  struct Case {
    int Score;
    std::string_view Cue;
  };
  // A positive score gives the win cue, a negative one the loss cue, and 0 gives no cue at all.
  for (const Case c : {Case{150, cue::kGameWon}, Case{-90, cue::kGameLost}, Case{0, {}}}) {
    SetUp();
    // Removing the history file leaves exactly one row for each case.
    std::filesystem::remove(HistoryFilePath(folder.path(), 1));
    const FinishedGame game = Game(3, c.Score);
    const GameRecord record = RecordFinishedGame(files, Places(), game, club);
    EXPECT_EQ(record.Cue, c.Cue) << c.Score;
    EXPECT_FALSE(record.HistoryMessage);
    EXPECT_FALSE(record.ClubMessage);
    EXPECT_FALSE(record.CycleVerdict);
    // The expected rating is computed from PrevGames "2" and game 3 with the same score.
    EXPECT_DOUBLE_EQ(record.Rating, RatingAfterGame("2", 3, c.Score, 0.0));

    const std::vector<HistoryRow> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Kind, 'L');
    EXPECT_EQ(Trimmed(rows[0].Player), "Vera");
    // The new player now has the club's first slot.
    const std::optional<std::string> member = ReadMember(files, ClubFile(), 1);
    ASSERT_TRUE(member);
    EXPECT_EQ(Trimmed(MemberName(*member)), "Vera");
    EXPECT_EQ(MemberScore(*member), c.Score);
  }
}

TEST_F(Recording, ANetworkGameIsFiledUnderBothNamesCutToTheField) {
  FinishedGame game = Game(1, 40);
  game.Kind = HistoryKind::Network;
  game.NetworkMode = true;
  game.PlayerName = fixed::Left(std::string(20, 'a'), kNameLength);
  game.OpponentName = std::string(40, 'b');
  // Both names are joined with '/', and the opponent's 40 letters are cut to 30.
  EXPECT_EQ(HistoryName(game), std::string(20, 'a') + "/" + std::string(30, 'b'));
  RecordFinishedGame(files, Places(), game, club);
  const std::vector<HistoryRow> rows = HistoryRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Kind, 'N');
  EXPECT_EQ(rows[0].Player, HistoryName(game));
}

TEST_F(Recording, ARatedGameLeavesTheLocalClubAloneAndFilesTheAccountsRating) {
  FinishedGame game = Game(20, 300);
  game.AccountState = 3;
  game.Kind = HistoryKind::Account;
  game.Rating = 150.05;  // the account's, after the game
  const std::string before = ReadBytes(ClubFile());
  const GameRecord record = RecordFinishedGame(files, Places(), game, club);
  // A rated game leaves the club file unchanged byte for byte.
  EXPECT_EQ(ReadBytes(ClubFile()), before);
  EXPECT_FALSE(record.CycleVerdict);
  EXPECT_DOUBLE_EQ(record.Rating, 150.05);
  const std::vector<HistoryRow> rows = HistoryRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Kind, 'A');
  // The account's rating is written right-aligned in ten characters, with a decimal comma.
  EXPECT_EQ(rows[0].Rating, "    150,05");
}

TEST_F(Recording, TheTwentiethGameEndsTheCycleWithAVerdictInsteadOfACue) {
  struct Case {
    int AccountState;
    bool NetworkMode;
    VerdictPlay Play;
  };
  for (const Case c :
       {Case{1, false, VerdictPlay::LocalNotLoggedIn}, Case{2, false, VerdictPlay::LocalLoggedIn},
        Case{1, true, VerdictPlay::Network}}) {
    SetUp();
    // The club state is cleared so each case reaches its own verdict. A score of 950 takes first
    // place above 900.
    club = {};
    FinishedGame game = Game(20, 950);
    game.AccountState = c.AccountState;
    game.NetworkMode = c.NetworkMode;
    const GameRecord record = RecordFinishedGame(files, Places(), game, club);
    EXPECT_TRUE(record.Cue.empty());
    ASSERT_TRUE(record.CycleVerdict);
    EXPECT_TRUE(club.CycleComplete);
    EXPECT_EQ(club.TopTenPlace, 1);  // above the installation's 900
    const Verdict expected = MakeVerdict(1, 950, c.Play);
    EXPECT_STREQ(record.CycleVerdict->Sound, expected.Sound);
    EXPECT_EQ(record.CycleVerdict->Lines[0].Row, expected.Lines[0].Row);
    EXPECT_EQ(record.CycleVerdict->Lines[3].Suffix, expected.Lines[3].Suffix);
  }
}

TEST_F(Recording, FailedWritesComeBackAsMessages) {
  // With every write failing, both messages come back and the club file keeps its old bytes.
  files.FailWrites = true;
  const std::string before = ReadBytes(ClubFile());
  const GameRecord record = RecordFinishedGame(files, Places(), Game(3, 500), club);
  ASSERT_TRUE(record.HistoryMessage);
  EXPECT_EQ(record.HistoryMessage->Kind, RecordsMessageKind::HistoryNotSaved);
  ASSERT_TRUE(record.ClubMessage);
  EXPECT_EQ(record.ClubMessage->Kind, RecordsMessageKind::DiskWriteError);
  EXPECT_EQ(ReadBytes(ClubFile()), before);
}

TEST(RenamedMemberLine, KeepsTheLineWidthAndEveryOtherField) {
  const std::string line =
      BuildMemberLine(fixed::Left("Vera", kNameLength), 1.25, 7, 140, EncodePassword("pw"));
  // Covers a short name, a 30-letter name and an empty one. Each renamed line keeps the full width
  // and every field but the name and password.
  for (const std::string& name : {std::string("Olga"), std::string(30, 'x'), std::string()}) {
    const std::string renamed = RenamedMemberLine(line, name, EncodePassword("new"));
    ASSERT_EQ(renamed.size(), kMemberLineWidth) << name;
    EXPECT_EQ(MemberName(renamed), fixed::Left(name, kNameLength));
    EXPECT_EQ(MemberRatingText(renamed), MemberRatingText(line));
    EXPECT_EQ(MemberGamesText(renamed), MemberGamesText(line));
    EXPECT_EQ(MemberScoreText(renamed), MemberScoreText(line));
    EXPECT_EQ(DecodePassword(MemberPasswordText(renamed)), "new  ");
  }
}

}  // namespace
}  // namespace tarnel
