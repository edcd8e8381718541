/*
 * Builds the request bodies for the boards and tournament scripts with the wire helpers, and reads
 * their "*"-terminated replies into a ten-entry list. Both readers fill a copy and assign it back
 * only after every record's numbers have read. A failing reply therefore leaves the caller's list
 * as it was. Text tokens map to record members by position, and members past a record's end keep
 * their "#" placeholders.
 */
#include "online/board_requests.h"

#include <optional>
#include <vector>

#include "club/club_wire.h"

namespace tarnel {

void ResetBoardList(BoardList& list, int board) {
  // A default entry already carries "#" texts and R10 "#*". Only GID is set here, so Filled() is
  // false for every entry after a reset.
  TQelRecord empty;
  empty.GID = board;
  list.fill(empty);
}

std::string ReadBoardLines(int board) {
  return PostFieldsLines({{"gid", std::to_string(board)}});
}

std::string BoardAroundBody(int board, std::string_view nick, std::string_view city) {
  return PostTextBody(
      {{"gid", std::to_string(board)}, {"nick", std::string(nick)}, {"city", std::string(city)}});
}

std::string BoardSizeLines(int board) {
  return PostFieldsLines({{"rgid", std::to_string(board)}});
}

bool ReadBoardReply(std::string_view reply, BoardList& list) {
  BoardList read = list;
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', kBoardListSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ClubRecord& r = records[i];
    TQelRecord& entry = read[i];
    const std::optional<std::int32_t> place = ParseClubInt(r.Token(1));
    const std::optional<std::int32_t> score = ParseClubInt(r.Token(3));
    // Returning here drops the whole copy, so the records that did read before this one are lost
    // as well.
    if (!place || !score) return false;
    entry.Place = *place;
    entry.Score = *score;
    // Nick through R10 come from tokens 4 to 10 in this order. Place is token 1 and score is token
    // 3; tokens 0 and 2 are not read.
    std::string TQelRecord::*const texts[] = {
        &TQelRecord::Nick, &TQelRecord::Country, &TQelRecord::City, &TQelRecord::R07,
        &TQelRecord::R08,  &TQelRecord::R09,     &TQelRecord::R10};
    for (std::size_t t = 0; t < std::size(texts); ++t)
      if (t + 4 <= r.Tokens.size()) entry.*texts[t] = r.Token(t + 4);
  }
  list = std::move(read);
  return true;
}

std::string WriteBoardBody(const BoardWrite& w) {
  // R8 carries the program's version on every write, and Sex goes as a one-character text. The "*"
  // after the body closes it as one record.
  return PostTextBody({{"gid", std::to_string(w.Board)},
                       {"nick", w.Nick},
                       {"city", w.City},
                       {"country", w.Country},
                       {"score", std::to_string(w.Score)},
                       {"R7", std::string(1, w.Sex)},
                       {"R8", kProgramVersion},
                       {"R9", w.R9},
                       {"R10", w.R10}}) +
         "*";
}

// Score is the fallback after the switch, so any value outside the enumerators sends 's'.
char TournamentOrderLetter(TournamentOrder order) {
  switch (order) {
    case TournamentOrder::Rating:
      return 'r';
    case TournamentOrder::Games:
      return 'k';
    case TournamentOrder::Score:
      break;
  }
  return 's';
}

std::string TournamentTopTenLines(TournamentOrder order) {
  // For example, the Games order makes the field name "top10k" followed by the game number, with
  // the value "0", and a second field "nick" with "z".
  return PostFieldsLines(
      {{"top10" + std::string(1, TournamentOrderLetter(order)) + std::to_string(kGameNumber), "0"},
       {"nick", "z"}});
}

bool ReadTournamentReply(std::string_view reply, BoardList& list) {
  BoardList read = list;
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', kBoardListSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ClubRecord& r = records[i];
    TQelRecord& entry = read[i];
    const std::optional<std::int32_t> place = ParseClubInt(r.Token(1));
    // The ordering value comes from token 6. The texts sit at tokens 2 to 5, in the order nick,
    // city, country, sex, which puts city before country, the reverse of a board record.
    const std::optional<std::int32_t> value = ParseClubInt(r.Token(6));
    if (!place || !value) return false;
    entry.Place = *place;
    entry.Score = *value;
    std::string TQelRecord::*const texts[] = {&TQelRecord::Nick, &TQelRecord::City,
                                              &TQelRecord::Country, &TQelRecord::R07};
    for (std::size_t t = 0; t < std::size(texts); ++t)
      if (t + 2 <= r.Tokens.size()) entry.*texts[t] = r.Token(t + 2);
  }
  list = std::move(read);
  return true;
}

}  // namespace tarnel
