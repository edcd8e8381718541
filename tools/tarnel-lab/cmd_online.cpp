// online: the online account and rated play without the window, through the operations the
// account window and the account seat run, against the club server at --url.
#include <stdlib.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <filesystem>
#include <thread>

#include "club/address_cipher.h"
#include "club/club_addresses.h"
#include "club/club_wire.h"
#include "command.h"
#include "computer_opponent.h"
#include "core/computer_seat.h"
#include "core/cp1251.h"
#include "core/game_number.h"
#include "core/null_presenter.h"
#include "core/turn_driver.h"
#include "online/account_client.h"
#include "online/board_client.h"
#include "online/chat_news.h"
#include "online/club_connection.h"
#include "online/countries.h"
#include "online/online_account.h"
#include "online/passport.h"
#include "online/rated_play.h"
#include "online/statistics.h"
#include "platform/clock_random.h"
#include "platform/file_system.h"
#include "records/fixed_text.h"
#include "records/game_recording.h"
#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

// The text of word-table row `row` in English, as a std::string.
std::string English(int row) {
  return std::string(Word(row, kEnglish));
}

// The slots as the program's own configuration sets them for the server at `url`, then the
// service directory, as at start-up.
std::string Cp1251Flag(const Args& args, const std::string& flag) {
  // Command-line text arrives as UTF-8 and is stored in Windows-1251, as the club records hold it.
  // An absent flag gives an empty string.
  return Utf8ToCp1251(FlagValue(args, flag, ""));
}

// The reverse of Cp1251Flag, used only for printing.
std::string Shown(std::string_view cp1251) {
  return Cp1251ToUtf8(cp1251);
}

// The user fields always print. The member count prints only when it was read. The game line is
// replaced by "results: No Connect" when the game record was not read.
void PrintAccount(const OnlineAccount& a, std::ostream& out) {
  const TQelUser& u = a.CurrentUser;
  out << "nick=" << Shown(u.Nick) << " city=" << Shown(u.City) << " country1=" << u.Country1
      << " country2=" << u.Country2 << " sex=" << u.Sex << " email=" << Shown(u.EMail)
      << " dater=" << u.DateR << "\n";
  if (a.MemberCountRead) out << English(rows::kClubMembers) << a.MemberCount << "\n";
  if (!a.GameRecordRead) {
    out << "results: No Connect\n";
    return;
  }
  const TQelGame& g = a.CurrentGame;
  out << "rating=" << FormatRatingDisplay(g.Rating) << " place=" << g.Place << " kon=" << g.Kon
      << " best=" << g.Best << " sessions=" << g.Sessions << " konl=" << g.KonL
      << " score=" << g.Score << "\n";
}

void PrintProfile(const TInfo14& info, std::ostream& out) {
  // Each kProfileTexts entry names a field and holds a pointer to a TInfo14 string member, so one
  // loop prints every profile text.
  for (const ProfileText& t : kProfileTexts)
    out << t.Name << ": " << Shown(info.*t.Text) << "\n";
}

// The account is built from the flags and checked locally through ControlsFor(a).Create before any
// request. Bad fields exit 2 with each field's check value. The server's answer is printed in
// words, and any CreateResult other than Created exits 1.
int Create(ClubConnection& club, const Args& args, std::ostream& out) {
  OnlineAccount a;
  TQelUser& u = a.CurrentUser;
  TypeNick(a, Cp1251Flag(args, "--nick"));
  TypePassword(a, Cp1251Flag(args, "--pw"));
  u.City = Cp1251Flag(args, "--city");
  u.EMail = Cp1251Flag(args, "--email");
  const std::string country = FlagValue(args, "--country", "1-001");
  // The country code must resolve through CountryShortName. The short name goes to Country1 and
  // the full code to Country2.
  std::optional<std::string> shortName = CountryShortName(country);
  if (!shortName) throw UsageError{"--country needs a code R-NNN of the country tables"};
  u.Country2 = country;
  u.Country1 = *shortName;
  const std::string sex = FlagValue(args, "--sex", "M");
  if (sex != "M" && sex != "W") throw UsageError{"--sex must be M or W"};
  u.Sex = sex[0];
  // The line printed here gives each field's CheckAccountField value as an int, with the colour
  // legend.
  if (!ControlsFor(a).Create) {
    out << "the nick, password, city or e-mail is not valid: nick "
        << int(CheckAccountField(u.Nick, AccountField::Nick)) << ", password "
        << int(CheckAccountField(u.Pw, AccountField::Password)) << ", city "
        << int(CheckAccountField(u.City, AccountField::City)) << ", e-mail "
        << int(CheckAccountField(u.EMail, AccountField::EMail)) << " (1 red, 2 yellow, 3 green)\n";
    return 2;
  }
  // --rated is taken by presence only. The creation date is today's date in the default short
  // format.
  const CreateResult result = CreateAccount(a, club.Client(), FindFlag(args, "--rated"),
                                            FormatShortDate(kDefaultShortDateFormat, LocalNow()));
  out << English(CreateResultRow(result)) << "\n";
  if (result != CreateResult::Created) return 1;
  out << "account_state=" << a.AccountState << "\n";
  PrintAccount(a, out);
  return 0;
}

int LogInCommand(ClubConnection& club, const Args& args, std::ostream& out) {
  OnlineAccount a;
  TypeNick(a, Cp1251Flag(args, "--nick"));
  TypePassword(a, Cp1251Flag(args, "--pw"));
  // The account window is opened before logging in, in the same order as the window runs them.
  OpenAccountWindow(a, club.Client());
  if (!LogIn(a, club.Client())) {
    out << English(rows::kLoginFailed) << "\n";
    return 1;
  }
  out << "account_state=" << a.AccountState << "\n";
  PrintAccount(a, out);
  return 0;
}

// "--set FIELD=TEXT", as often as needed.
bool SetProfileTexts(const Args& args, TInfo14& info) {
  // Tells the caller whether any --set was given, and so whether to save at all.
  bool any = false;
  // Stops one short of the end so that args[i + 1] exists. A trailing "--set" with no value is
  // skipped silently.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--set") continue;
    const std::string& pair = args[i + 1];
    // Splits at the first '=', so the text may itself hold '='. For example, "FIELD=a=b" sets
    // FIELD to "a=b". A later --set of the same field overwrites an earlier one.
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) throw UsageError{"--set needs FIELD=TEXT"};
    const std::string field = pair.substr(0, eq);
    auto text = std::find_if(kProfileTexts.begin(), kProfileTexts.end(),
                             [&](const ProfileText& t) { return field == t.Name; });
    if (text == kProfileTexts.end()) throw UsageError{"unknown profile field '" + field + "'"};
    info.*text->Text = Utf8ToCp1251(pair.substr(eq + 1));
    any = true;
  }
  return any;
}

// With --set, edits start from the profile the server returned, or from a default TInfo14 when the
// read failed. After a save, what is printed is the account's stored info. Without --set, a failed
// read exits 1.
int Profile(ClubConnection& club, const Args& args, std::ostream& out) {
  OnlineAccount a;
  TypeNick(a, Cp1251Flag(args, "--nick"));
  if (a.CurrentUser.Nick.empty()) throw UsageError{"needs --nick"};
  std::optional<TInfo14> info = club.Client().ReadProfile(a.CurrentUser.Nick);
  TInfo14 edited = info.value_or(TInfo14{});
  if (SetProfileTexts(args, edited)) {
    if (!SaveProfile(a, club.Client(), edited)) {
      out << "profile not saved\n";
      return 1;
    }
    out << "profile saved\n";
    // Prints what SaveProfile left in the account rather than the first read.
    info = a.CurrentUser.Info;
  }
  if (!info) {
    out << "profile: No Connect\n";
    return 1;
  }
  PrintProfile(*info, out);
  return 0;
}

int Top(ClubConnection& club, std::ostream& out) {
  OnlineAccount a;
  // OpenAccountWindow fills the top ten, the member count, the president's photo and the
  // president's info in one call.
  OpenAccountWindow(a, club.Client());
  if (!a.TopTenRead) {
    out << English(rows::kTopTenRated) << ": No Connect\n";
    return 1;
  }
  out << English(rows::kTopTenRated) << "\n";
  for (int i = 0; i < kTopTenSize; ++i) {
    const TQelTop10& e = a.TopTen[i];
    // Empty slots are skipped, but numbering keeps the slot's position. With slot 3 empty, the
    // list goes 1, 2, 4.
    if (e.Nick.empty()) continue;
    out << i + 1 << ". " << Shown(e.Nick) << " " << e.Country << " " << e.Sex << " "
        << Shown(e.City) << " " << FormatRatingDisplay(e.Rating) << "\n";
  }
  if (a.MemberCountRead) out << English(rows::kClubMembers) << a.MemberCount << "\n";
  // The president is the nick in slot 0, printed even when that slot is empty.
  out << English(rows::kPresidentOfTheOrder) << ": " << Shown(a.TopTen[0].Nick) << " (photo "
      << (a.PresidentPhoto ? std::to_string(a.PresidentPhoto->size()) + " bytes" : "none") << ")\n";
  PrintProfile(a.PresidentInfo, out);
  return 0;
}

// Without --upload: the photo the server shows for the nick. With it: the profile editor's
// "Refresh photo" (the file checked as a club photo, uploaded, fetched back into the own-photo
// slot), and whether what came back is what was sent.
int Photo(ClubConnection& club, const Args& args, std::ostream& out) {
  // The nick is required for both forms.
  const std::string nick = Cp1251Flag(args, "--nick");
  if (nick.empty()) throw UsageError{"needs --nick"};
  if (FindFlag(args, "--ftp"))
    club.Addresses().PhotoUpload = EncipherAddress(FlagValue(args, "--ftp", ""), kPhotoAddressKey);
  out << "slot address: " << club.Client().PhotoAddressOf(nick) << "\n";
  if (!FindFlag(args, "--upload")) {
    // Exits 0 only when the server returned a photo.
    std::optional<std::string> photo = club.Client().FetchPhoto(nick);
    out << "photo: " << (photo ? std::to_string(photo->size()) + " bytes" : "none") << "\n";
    return photo ? 0 : 1;
  }
  const std::string file = FlagValue(args, "--upload", "");
  FileSystem& files = RealFileSystem();
  // The file is read and checked here first, so that the bytes sent are at hand for the comparison
  // after the round trip.
  const std::optional<std::string> sent = ReadClubPhoto(files, file);
  if (!sent) {
    out << English(rows::kPhotoFormat) << "\n";
    return 1;
  }
  OnlineAccount a;
  a.CurrentUser.Nick = nick;
  // RefreshOwnPhoto reads the file again itself. Only kFetchedBack falls through to the
  // comparison.
  switch (RefreshOwnPhoto(a, club.Client(), files, file)) {
    case PhotoRefresh::kUnreadable:
    case PhotoRefresh::kUploadFailed:
      out << English(rows::kPhotoUploadFailed) << "\n";
      return 1;
    case PhotoRefresh::kUploadedNotFetched:
      out << "uploaded\nphoto: none\n";
      return 1;
    case PhotoRefresh::kFetchedBack:
      break;
  }
  // Compares the fetched optional with the sent one, so content and presence both count. Exits 1
  // when they differ.
  const bool same = a.OwnPhoto == sent;
  out << "uploaded\nphoto: " << a.OwnPhoto->size() << " bytes, "
      << (same ? "the same as sent" : "not what was sent") << "\n";
  return same ? 0 : 1;
}

// A folder of our own for the history of a run without --program-folder, removed afterwards.
class ThrowAwayFolder {
 public:
  ThrowAwayFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnel-online-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so afterwards pattern holds the
    // path of the created folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw UsageError{"cannot make a temporary folder"};
    root_ = pattern;
  }
  ~ThrowAwayFolder() {
    // Errors are swallowed so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Only the path of the "Tarnel" subfolder. Rated creates it with create_directories.
  std::filesystem::path ProgramFolder() const { return root_ / "Tarnel"; }

 private:
  std::filesystem::path root_;
};

struct PlayedGame {
  // Set only after kTurnGameDone, from s.GameOver. Every other return leaves it false.
  bool Finished = false;
  int Tricks = 0;
};

// The computer in both seats, through the turn driver as the window drives it; stops after
// `stopAfterTricks` tricks when that is not negative.
PlayedGame PlayComputerGame(TTableState& s, const PlayerStanding& standing,
                            const GameConfig& config, RandomSource& random, int stopAfterTricks) {
  NullTablePresenter presenter;
  presenter.KeepCalls = false;
  TurnDriver driver(s, presenter, random);
  ComputerSeat computer(random);
  driver.StartGame(computer, config, standing);
  PlayedGame game;
  // Suits seat 1 has shown it lacks, indexed by the suit byte. They come from NoteSeat1Void at
  // each finished trick and are cleared at each new round.
  std::bitset<256> seat1Voids;
  // Who led the current trick. It is recorded when a seat's turn comes with both table slots
  // empty.
  int leader = 0;
  // The guard caps the game at 100000 steps, so a driver stuck in one state returns an unfinished
  // game instead of looping forever.
  for (int guard = 0; guard < 100000; ++guard) {
    // Checked before every step. With 0, the game returns before the deal is even acknowledged.
    if (stopAfterTricks >= 0 && game.Tricks >= stopAfterTricks) return game;
    if (s.RoundPhase == kPhaseDealt) {
      driver.Button7Click();
      continue;
    }
    const bool tableEmpty = s.TableCard[kSeatCo] == EmptyCard && s.TableCard[kSeatMe] == EmptyCard;
    switch (s.TurnState) {
      case kTurnSeat1:
        if (tableEmpty) leader = kSeatCo;
        // Seat 1 moves when its timer fires, as in the window.
        driver.Timer1Timer();
        break;
      case kTurnSeat2:
        if (tableEmpty) leader = kSeatMe;
        // Seat 2's card is chosen from the known voids and played as a hand click. A refused card
        // ends the game unfinished.
        if (driver.HandClick(ComputerChoiceForSeat2(s, seat1Voids, random), false) !=
            HandClickResult::Played)
          return game;
        break;
      case kTurnTrickDone:
        ++game.Tricks;
        NoteSeat1Void(s, leader, seat1Voids);
        driver.Button7Click();
        break;
      case kTurnNextRound:
        driver.Button7Click();
        seat1Voids.reset();
        break;
      case kTurnGameDone:
        driver.Button7Click();
        game.Finished = s.GameOver;
        return game;
      // Any turn state not handled here returns an unfinished game.
      default:
        return game;
    }
  }
  return game;
}

int Rated(ClubConnection& club, const Args& args, std::ostream& out, std::ostream& err) {
  const std::string nick = Cp1251Flag(args, "--nick");
  const std::string pw = Cp1251Flag(args, "--pw");
  // Validates every flag before any folder or network work. An out-of-range value is a usage
  // error.
  const long long games = FlagInt(args, "--games", 1);
  const int hand = static_cast<int>(FlagInt(args, "--hand", 6));
  const long long abandonAfter = FlagInt(args, "--abandon-after-tricks", -1);
  if (nick.empty() || pw.empty()) throw UsageError{"needs --nick and --pw"};
  if (games < 1 || games > 10000) throw UsageError{"--games must be 1 to 10000"};
  if (hand != 6 && hand != 10) throw UsageError{"--hand must be 6 or 10"};
  if (FindFlag(args, "--abandon-after-tricks") && (abandonAfter < 0 || abandonAfter > 100))
    throw UsageError{"--abandon-after-tricks must be 0 to 100"};
  // --seed makes the games repeatable. Without it the source is seeded from the clock.
  std::unique_ptr<RandomSource> random =
      FindFlag(args, "--seed")
          ? std::make_unique<SeededRandom>(static_cast<std::uint64_t>(FlagInt(args, "--seed", 0)))
          : MakeClockRandom();

  // The throw-away folder lives until Rated returns, so the history written into it is removed
  // then.
  std::optional<ThrowAwayFolder> throwAway;
  std::filesystem::path programFolder = FlagValue(args, "--program-folder", "");
  if (programFolder.empty()) {
    throwAway.emplace();
    programFolder = throwAway->ProgramFolder();
  }
  std::filesystem::create_directories(programFolder);

  OnlineAccount account;
  TypeNick(account, nick);
  TypePassword(account, pw);
  // The account window as the member uses it before a rated game: log in, tick rated play.
  auto accountWindow = [&club, &err](OnlineAccount& a) {
    OpenAccountWindow(a, club.Client());
    if (a.AccountState == kNotLoggedIn && !LogIn(a, club.Client()))
      err << English(rows::kLoginFailed) << "\n";
    SetRatedPlayBox(a, true);
  };
  RatedPlayHooks hooks;
  hooks.ErrorSound = [&err] { err << "sound WWrongs\n"; };
  hooks.Wait = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
  // Shared by every game of the run. repeatsLeft-- > 0 answers yes to the first three asks and no
  // after that, so three repeats in all.
  int repeatsLeft = 3;
  auto askRepeat = [&] {
    err << English(rows::kCouldNotConnect) << "\n"
        << English(rows::kRepeat) << " " << (repeatsLeft > 0 ? "yes" : "no") << "\n";
    return repeatsLeft-- > 0;
  };

  long long finished = 0;
  int status = 0;
  ClubState localClub;
  for (long long g = 1; g <= games; ++g) {
    const RatedStart start = StartRatedGame(account, club.Client(), hooks, accountWindow);
    // A game that cannot start stops the loop with status 1. The games already finished are still
    // reported below.
    if (!start.Started) {
      err << (start.CouldNotConnect ? English(rows::kCouldNotConnect) : "rated play not chosen")
          << "\n";
      status = 1;
      break;
    }
    // Taken before play so that the output line can show the change that FinishRatedGame brings.
    const double ratingBefore = account.CurrentGame.Rating;
    TTableState s;
    GameConfig config;
    config.HandSize = hand;
    config.Count = RatedCountContext(account);
    const PlayerStanding standing = AccountStanding(account.CurrentGame);
    const bool abandon = abandonAfter >= 0;
    const PlayedGame played = PlayComputerGame(s, standing, config, *random,
                                               abandon ? static_cast<int>(abandonAfter) : -1);
    // Only the first game is played when abandoning. The loop breaks with finished still 0, so no
    // place or history line follows.
    if (abandon) {
      // Nothing more is sent: the server keeps the provisional record.
      out << "game=" << g << " abandoned_after_tricks=" << played.Tricks << "\n";
      break;
    }
    // Returns at once, without the "games=" line.
    if (!played.Finished) {
      err << "game " << g << " did not end\n";
      return 1;
    }
    // A result that was not written sets status 1. The game is still recorded locally and counted.
    const RatedFinish finish =
        FinishRatedGame(account, club.Client(), s.GameScore, s.GeneralScore, askRepeat);
    if (!finish.Written) status = 1;

    FinishedGame record;
    record.Kind = HistoryKind::Account;
    // The nick is cut to kNameLength with fixed::Left before it goes into the local history.
    record.PlayerName = fixed::Left(nick, kNameLength);
    record.SelectedPlayer = kAccountPlayer;
    record.AccountState = kRatedPlay;
    record.PrevGames = standing.PrevGames;
    record.GameNo = standing.GameNo;
    record.GameScore = s.GameScore;
    record.GeneralScore = s.GeneralScore;
    record.Rating = account.CurrentGame.Rating;
    // Writes into the program folder, with the club file beside it. localClub carries the club
    // state from one game of the run to the next.
    const GameRecord recorded = RecordFinishedGame(
        RealFileSystem(), {programFolder, programFolder / kClubFileName, LocalNow()}, record,
        localClub);
    if (recorded.HistoryMessage) err << MessageText(*recorded.HistoryMessage, English) << "\n";
    // Ends the rated game before the loop starts the next one.
    EndRatedGame(account);
    ++finished;
    out << "game=" << g << " score=" << s.GameScore
        << " rating_before=" << FormatClubDecimal(ratingBefore)
        << " rating_after=" << FormatClubDecimal(account.CurrentGame.Rating)
        << " kon=" << account.CurrentGame.Kon << " konl=" << account.CurrentGame.KonL
        << (finish.CycleCompleted ? " cycle=complete" : "") << "\n";
  }
  // The place and history path are printed only when at least one game finished. The history path
  // is always file number 1.
  if (finished > 0) {
    out << "place=" << club.Client().ReadPlace(account.CurrentGame.Rating) << "\n";
    out << "history=" << HistoryFilePath(programFolder, 1).string() << "\n";
  }
  out << "games=" << finished << "\n";
  return status;
}

// Boards and chat: one line per entry or result on standard output; a failed request one line
// on standard error and exit 1.
int BoardNumber(const Args& args) {
  // The third word is the board number. Text that ParseClubInt rejects, and any negative number,
  // is a usage error. 0 is accepted.
  const std::string& text = Positional(args, 2, "a board number");
  std::optional<std::int32_t> board = ParseClubInt(text);
  if (!board || *board < 0)
    throw UsageError{"the board number must be a number, not '" + text + "'"};
  return *board;
}

char SexFlag(const Args& args) {
  const std::string sex = FlagValue(args, "--sex", "M");
  if (sex != "M" && sex != "W") throw UsageError{"--sex must be M or W"};
  return sex[0];
}

void PrintBoard(const BoardList& list, std::ostream& out) {
  // Unfilled entries of the list are skipped.
  for (const TQelRecord& e : list)
    if (e.Filled())
      out << "place=" << e.Place << " score=" << e.Score << " nick=" << Shown(e.Nick)
          << " country=" << Shown(e.Country) << " city=" << Shown(e.City) << "\n";
}

// Every failed request prints one line on standard error and exits 1. An unknown action is a usage
// error.
int BoardCommand(ClubConnection& club, const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 1, "read, write, size, around or top10");
  BoardClient boards(club.Transport(), club.Addresses());
  if (action == "top10") {
    // The tournament's top ten: s by score, r by rating, k by games.
    const std::string& letter = Positional(args, 2, "an order: s, r or k");
    if (letter != "s" && letter != "r" && letter != "k")
      throw UsageError{"the order must be s, r or k, not '" + letter + "'"};
    // "s" is the only letter left by the check above, so it falls to Score.
    const TournamentOrder order = letter == "r"   ? TournamentOrder::Rating
                                  : letter == "k" ? TournamentOrder::Games
                                                  : TournamentOrder::Score;
    BoardList list;
    if (!boards.ReadTournamentTopTen(order, list)) {
      err << "No Connect\n";
      return 1;
    }
    PrintBoard(list, out);
    return 0;
  }
  if (action == "read" || action == "around") {
    const int board = BoardNumber(args);
    BoardList list;
    // "around" passes --nick and --city, which are empty when they are not given.
    const bool read = action == "read" ? boards.ReadBoard(board, list)
                                       : boards.ReadAround(board, Cp1251Flag(args, "--nick"),
                                                           Cp1251Flag(args, "--city"), list);
    if (!read) {
      err << "No Connect\n";
      return 1;
    }
    PrintBoard(list, out);
    return 0;
  }
  if (action == "size") {
    // A negative size means the request failed.
    const int size = boards.BoardSize(BoardNumber(args));
    if (size < 0) {
      err << "No Connect\n";
      return 1;
    }
    out << "size=" << size << "\n";
    return 0;
  }
  if (action != "write") throw UsageError{"unknown board command '" + action + "'"};
  // --score defaults to 0 here, but the check below still demands that the flag be present.
  BoardWrite write{.Board = BoardNumber(args),
                   .Nick = Cp1251Flag(args, "--nick"),
                   .City = Cp1251Flag(args, "--city"),
                   .Country = Cp1251Flag(args, "--country"),
                   .Score = FlagInt(args, "--score", 0),
                   .Sex = SexFlag(args)};
  if (write.Nick.empty() || write.City.empty() || write.Country.empty() ||
      !FindFlag(args, "--score"))
    throw UsageError{"board write needs --nick, --city, --country and --score"};
  // The account board takes an entry only with the member's session.
  if (FindFlag(args, "--pw")) {
    TQelUser member;
    // member receives the user record, and nothing further reads it.
    if (!club.Client().LogIn(write.Nick, Cp1251Flag(args, "--pw"), member)) {
      err << English(rows::kLoginFailed) << "\n";
      return 1;
    }
  }
  // WriteBoard returns the place, or a negative value on failure.
  const int place = boards.WriteBoard(write);
  if (place < 0) {
    err << English(rows::kCantWriteResult) << "\n";
    return 1;
  }
  out << "place=" << place << "\n";
  return 0;
}

int ChatCommand(ClubConnection& club, const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 1, "read or send");
  if (action == "read") {
    BoardList list;
    // Chat messages are read from the board kChatBoard. Score carries the message number, and R10
    // goes through ShownChatText.
    if (!BoardClient(club.Transport(), club.Addresses()).ReadBoard(kChatBoard, list)) {
      err << "No Connect\n";
      return 1;
    }
    for (const TQelRecord& m : list)
      if (m.Filled())
        out << "number=" << m.Score << " nick=" << Shown(m.Nick) << " city=" << Shown(m.City)
            << " text=" << Shown(ShownChatText(m.R10)) << "\n";
    return 0;
  }
  if (action != "send") throw UsageError{"unknown chat command '" + action + "'"};
  // The country defaults to "1-001" and is not checked against the country tables here.
  const Passport passport{.Nick = Cp1251Flag(args, "--nick"),
                          .Country = FlagValue(args, "--country", "1-001"),
                          .City = Cp1251Flag(args, "--city"),
                          .Sex = SexFlag(args)};
  // The one word after "send" that is no option's value (every option here takes one).
  std::string text;
  // Starts after "chat" and "send". Each "--" word also skips the word after it. For example,
  // "--nick A hi --city B" leaves "hi" as the message.
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i].starts_with("--")) {
      ++i;
      continue;
    }
    if (!text.empty()) throw UsageError{"chat send takes one message; quote it"};
    text = Utf8ToCp1251(args[i]);
  }
  if (text.empty()) throw UsageError{"chat send needs the message"};
  // The passport is checked locally, so an unusable nick or city sends nothing.
  if (!PassportUsable(passport)) {
    err << "the nick or city is not valid for the Passport\n";
    return 1;
  }
  // A throw-away folder for the chat state files, removed when the command returns.
  ThrowAwayFolder folder;
  ChatNewsState state;
  const ChatNewsContext context{RealFileSystem(), folder.ProgramFolder(), club.Transport(),
                                club.Addresses()};
  const LocalTime now = LocalNow();
  char time[16];
  // HH:MM:SS, eight characters plus the terminator, fits the 16-byte buffer.
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.Hour, now.Minute, now.Second);
  const ChatSendResult sent =
      SendMessage(state, context, passport, text.substr(0, kChatMessageMaxLength),
                  ChatStamp(time, FormatShortDate(kDefaultShortDateFormat, now), "Tarnel"));
  if (!sent.Sent) {
    err << English(rows::kCantSendMessage) << "\n";
    return 1;
  }
  out << "number=" << sent.Number << "\n";
  return 0;
}

// online stats: the statistics requests the program makes at start-up, after a game and from the
// "Statistics" window.
int Stats(ClubConnection& club, const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 1, "read, start, like or game");
  StatisticsClient stats(club.Transport(), club.Addresses(), kGameNumber);
  bool ok = false;
  if (action == "read") {
    TQelStat s;
    // A successful read prints the counters and returns. A failed one falls through to the error
    // line.
    ok = stats.Read(s);
    if (ok) {
      out << "starts=" << s.Stat1 << " unique=" << s.Stat2 << " likes=" << s.Stat3
          << " last_like=" << Shown(s.Stat4);
      for (int i = 0; i < kStatCounters; ++i)
        out << " x" << i + 1 << "=" << s.StatX[i];
      out << "\n";
      return 0;
    }
  } else if (action == "start") {
    ok = stats.ReportStart(FindFlag(args, "--unique"));
  } else if (action == "like") {
    const std::string nick = Cp1251Flag(args, "--nick");
    if (!LikeNickAcceptable(nick)) throw UsageError{"--nick needs a valid nick"};
    ok = stats.ReportLike(nick);
  } else if (action == "game") {
    if (!FindFlag(args, "--score")) throw UsageError{"game needs --score S"};
    FinishedStatGame game;
    game.GameScore = FlagInt(args, "--score", 0);
    // --cycle reports the game as number 20, otherwise 1.
    game.GameNo = FindFlag(args, "--cycle") ? 20 : 1;
    if (FindFlag(args, "--network")) game.Kind = StatGameKind::NetworkHost;
    // Set after --network, so when both are given the game is reported as a tournament game.
    if (FindFlag(args, "--tournament")) {
      game.Kind = StatGameKind::Tournament;
      game.TournamentCounts = true;
    }
    // GameReportCounters turns the finished game into the counters that are sent.
    ok = stats.ReportGame(GameReportCounters(game));
  } else {
    throw UsageError{"unknown stats command '" + action + "'"};
  }
  if (!ok) {
    err << "stats " << action << ": " << kNoConnect << "\n";
    return 1;
  }
  out << "ok\n";
  return 0;
}

int RunOnline(const Args& all, std::ostream& out, std::ostream& err) {
  const std::string url = FlagValue(all, "--url", "");
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    throw UsageError{"needs --url http://HOST:PORT"};
  Args args;
  // Drops --url and the word after it, so the subcommands see only their own words and flags.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == "--url") {
      ++i;
      continue;
    }
    args.push_back(all[i]);
  }
  const std::string& what = Positional(args, 0, "account, rated, board, chat or stats");
  if (what == "board" || what == "chat") {
    // Each branch opens its own connection and reads the service directory before its first
    // request.
    ClubConnection club(url);
    club.ReadDirectory();
    return what == "board" ? BoardCommand(club, args, out, err) : ChatCommand(club, args, out, err);
  }
  if (what == "rated") {
    ClubConnection club(url);
    club.ReadDirectory();
    return Rated(club, args, out, err);
  }
  if (what == "stats") {
    ClubConnection club(url);
    club.ReadDirectory();
    return Stats(club, args, out, err);
  }
  if (what != "account") throw UsageError{"unknown online command '" + what + "'"};
  const std::string& action = Positional(args, 1, "create, login, profile, top or photo");
  // The account action is checked before connecting, so a mistyped action fails without any
  // network traffic.
  if (action != "create" && action != "login" && action != "profile" && action != "top" &&
      action != "photo")
    throw UsageError{"unknown account command '" + action + "'"};
  ClubConnection club(url);
  club.ReadDirectory();
  if (action == "create") return Create(club, args, out);
  if (action == "login") return LogInCommand(club, args, out);
  if (action == "profile") return Profile(club, args, out);
  if (action == "top") return Top(club, out);
  return Photo(club, args, out);
}

// Registers the command and its usage text under "online".
Registrar online(
    "online",
    "online --url URL account create --nick N --pw P --city C --email E [--country R-NNN] "
    "[--sex M|W] [--rated] | account login --nick N --pw P | account profile --nick N "
    "[--set FIELD=TEXT ...] | account top | account photo --nick N [--upload FILE [--ftp URL]] | "
    "rated --nick N --pw P --games K [--hand 6|10] [--abandon-after-tricks T] [--seed S] "
    "[--program-folder DIR] | board read|size GID | board around GID --nick N --city C | "
    "board top10 s|r|k | "
    "board write GID --nick N --city C --country K --score S [--sex M|W] [--pw P] | chat read | "
    "chat send --nick N --city C [--country R-NNN] [--sex M|W] TEXT | stats read | "
    "stats start [--unique] | stats like --nick N | "
    "stats game --score S [--cycle] [--network] [--tournament]",
    RunOnline);

}  // namespace
}  // namespace tarnel::lab
