/*
 * Turns a finished game into a GameRecord: the rating after it, one history line written through
 * WriteHistory, the won or lost cue, the club file's member update and, at the end of a cycle, the
 * verdict. Tournament games stop after the history write, and rated games (AccountState above 2)
 * stop after the cue, so only local or network club play reaches RecordClubGame and MakeVerdict.
 * The club write updates the ClubState passed in before the verdict reads its place and result.
 */
#include "records/game_recording.h"

#include <span>

#include "core/presenter.h"
#include "core/scoring.h"

namespace tarnel {

std::string HistoryName(const FinishedGame& game) {
  // Network and tournament games carry both seats' names; every other kind carries only the
  // player's.
  const bool twoNames = game.Kind == HistoryKind::Network || game.Kind == HistoryKind::Tournament;
  return twoNames ? JoinHistoryNames(game.PlayerName, game.OpponentName) : game.PlayerName;
}

GameRecord RecordFinishedGame(FileSystem& files, const RecordPlaces& places,
                              const FinishedGame& game, ClubState& club) {
  GameRecord record;
  if (game.Kind == HistoryKind::Tournament) {
    // The tournament server keeps the standing: the history takes the change of score and the
    // rating it reports, and the local club is not touched.
    record.Rating = game.Rating;
    // The reported game count, score change and rating go in as they are; nothing is recomputed.
    const HisStr line{HistoryName(game), game.GameNo, game.GameScore, game.Rating, game.Kind};
    const HistoryWriteResult written =
        WriteHistory(files, places.DataFolder, std::span<const HisStr>(&line, 1), places.Now,
                     places.ShortDateFormat);
    record.HistoryMessage = written.Message;
    // Built again from the same record, time and format as WriteHistory used, so it matches the
    // written line; left empty when the write failed.
    if (written.Ok) record.HistoryLine = BuildHistoryLine(line, places.Now, places.ShortDateFormat);
    // A score change of zero leaves Cue empty.
    if (game.GameScore > 0) record.Cue = cue::kGameWon;
    if (game.GameScore < 0) record.Cue = cue::kGameLost;
    return record;
  }
  // A rated game's rating is the account's, as the club server now keeps it.
  record.Rating = game.AccountState == 3
                      ? game.Rating
                      : RatingAfterGame(game.PrevGames, game.GameNo, game.GameScore, game.Rating);
  // The line carries record.Rating, the rating just settled, not the game's input rating.
  const HisStr line{HistoryName(game), game.GameNo, game.GameScore, record.Rating, game.Kind};
  const HistoryWriteResult written =
      WriteHistory(files, places.DataFolder, std::span<const HisStr>(&line, 1), places.Now,
                   places.ShortDateFormat);
  record.HistoryMessage = written.Message;
  if (written.Ok) record.HistoryLine = BuildHistoryLine(line, places.Now, places.ShortDateFormat);

  // Every kGamesPerCycle-th game ends a cycle, and its cue is skipped even if no verdict comes of
  // it.
  const bool cycleEnds = game.GameNo % kGamesPerCycle == 0;
  if (!cycleEnds) {
    if (game.GameScore > 0) record.Cue = cue::kGameWon;
    if (game.GameScore < 0) record.Cue = cue::kGameLost;
  }
  // A rated game's result belongs to the account, not to the local club.
  const bool localClub = game.AccountState <= 2;
  // Rated games end here with their rating, history line and cue.
  if (!localClub) return record;

  ClubGameResult result;
  result.SelectedPlayer = game.SelectedPlayer;
  result.PlayerName = game.PlayerName;
  result.Rating = record.Rating;
  result.GameNo = game.GameNo;
  result.GeneralScore = game.GeneralScore;
  result.EncodedPassword = game.EncodedPassword;
  // RecordClubGame updates club; the verdict below reads the TopTenPlace and CycleResult this
  // write settled.
  record.ClubMessage = RecordClubGame(files, places.ClubFile, result, club).Message;

  // Needs both the cycle-ending game number and the club reporting the cycle complete.
  if (cycleEnds && club.CycleComplete) {
    const VerdictPlay play = game.NetworkMode         ? VerdictPlay::Network
                             : game.AccountState == 1 ? VerdictPlay::LocalNotLoggedIn
                                                      : VerdictPlay::LocalLoggedIn;
    record.CycleVerdict = MakeVerdict(club.TopTenPlace, club.CycleResult, play);
  }
  return record;
}

}  // namespace tarnel
