// tournament: a headless seat of the online tournament. It logs in at the club, takes a seat of
// the table through the club's table script as the tables window does, connects to the
// tournament server and plays as the computer through the same session the window uses; after
// each game it reads the standing back as "Exit to menu" does and writes the history line.
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>

#include "club/club_http.h"
#include "command.h"
#include "core/cp1251.h"
#include "core/null_presenter.h"
#include "online/club_connection.h"
#include "platform/file_system.h"
#include "records/local_time.h"
#include "tournament/auto_seat.h"
#include "tournament/table_seats.h"
#include "tournament/tour_record.h"
#include "tournament/tour_socket.h"

namespace tarnel::lab {
namespace {

using namespace tarnel::tournament;

// Command-line settings for one run; SilentAfter and QuitAfter are trick counts where -1 turns
// them off, and TimeoutMs is the longest wait allowed without any event.
struct TournamentOptions {
  std::string Club;
  std::string Nick, Pw;
  int Table = 1;
  int Games = 1;
  int SilentAfter = -1;  // tricks
  int QuitAfter = -1;    // tricks
  bool Trace = false;
  int TimeoutMs = 60000;
  std::filesystem::path ProgramFolder;
};

// Gives the word for the " end=" field of a game line; the empty string covers a value outside the
// listed cases.
const char* EndWord(EarlyEnd why) {
  switch (why) {
    case EarlyEnd::OwnTimeUp:
      return "timeout";
    case EarlyEnd::OpponentLeft:
      return "opponent-left";
    case EarlyEnd::OpponentTimeUp:
      return "opponent-timeout";
    case EarlyEnd::ConnectionLost:
      return "lost";
    case EarlyEnd::OpponentBrokeRules:
      return "broke-rules";
  }
  return "";
}

class HeadlessSeat : public TourSessionEvents {
 public:
  // The initializer order matches the declaration order below, which it depends on: client_ uses
  // club_'s transport and addresses, session_ uses socket_, and seats_ uses client_ and session_;
  // the random source is seeded with the process id.
  HeadlessSeat(const TournamentOptions& opt, std::ostream& out, std::ostream& err)
      : opt_(opt),
        out_(out),
        err_(err),
        club_(opt.Club),
        client_(club_.Transport(), club_.Addresses()),
        session_(socket_, *this),
        seats_(client_, session_),
        random_(static_cast<std::uint64_t>(::getpid())) {
    presenter_.KeepCalls = false;
    // The socket feeds each event to the session, and afterwards Act lets the computer player
    // answer it.
    socket_.SetSession(&session_);
    socket_.AfterEvent = [this] { Act(); };
    if (opt_.Trace)
      socket_.Trace = [this](std::string_view bytes, bool sent) {
        out_ << (sent ? "send " : "recv ") << Cp1251ToUtf8(bytes) << "\n";
        out_.flush();
      };
    // The watchdog is restarted by NextGame and by each Act; if it fires, the run fails and the
    // message includes the last reason the seat was waiting.
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      Fail("time-out: nothing happened for " + std::to_string(opt_.TimeoutMs) + " ms" +
           (problem_.empty() ? std::string() : " (" + problem_ + ")"));
    });
    // While the clock runs, this ticks the session clock each second and then lets the player act,
    // so a seat that has fallen silent runs out of time.
    timerTimer_.setInterval(1000);
    QObject::connect(&timerTimer_, &QTimer::timeout, [this] {
      session_.ClockTick();
      Act();
    });
    // The retry timer calls TakeSeat again after 500 ms while the server is off, or after 200 ms
    // while no seat is free.
    seatRetry_.setSingleShot(true);
    QObject::connect(&seatRetry_, &QTimer::timeout, [this] { TakeSeat(); });
  }

  // Logs in, fills the member from the club's user record (using kNobody when no external address
  // comes back) and starts the first game; the event loop is entered only while result_ is still
  // -1, because NextGame can already have finished the run.
  int Run() {
    TQelUser user;
    if (!club_.Client().LogIn(opt_.Nick, opt_.Pw, user)) {
      err_ << "tarnel-lab tournament: the club refused the log-in of " << Cp1251ToUtf8(opt_.Nick)
           << "\n";
      return 1;
    }
    member_.Nick = user.Nick;
    member_.Country = user.Country1;
    member_.City = user.City;
    member_.Sex = user.Sex;
    member_.IP = GetExternalAddress(opt_.Club + "/get_ip.php");
    if (member_.IP.empty()) member_.IP = std::string(kNobody);
    NextGame();
    if (result_ < 0) QCoreApplication::exec();
    return result_;
  }

  // TourSessionEvents
  void GameBegins() override {
    // Once the game begins, seat retries stop and the seats object is told.
    seatRetry_.stop();
    seats_.GameBegan();
    // The opponent as the table script has him now.
    TQelClient other;
    // The opponent sits on the other seat, 3 minus ours: seat 1 gives 2 and seat 2 gives 1; if the
    // read fails, the name stays "?".
    if (client_.ReadSeat(session_.TableNo(), 3 - session_.SeatNo(), other)) opponent_ = other.Nick;
  }
  void ShowClock(int, int) override {}
  void ClockRunning(bool running) override {
    if (running)
      timerTimer_.start();
    else
      timerTimer_.stop();
  }
  void PlayCue(std::string_view) override {}
  void ChatLineShown(const net::ChatLine&, bool) override {}
  void ChatDisabled() override {}
  void EndedEarly(EarlyEnd why) override {
    ended_ = why;
    // Act is posted with a zero delay, so it runs from the event loop after the session has
    // finished handling this event.
    QTimer::singleShot(0, [this] { Act(); });
  }
  void ConnectionFailed() override {
    // The failure is posted with a zero delay and ignored once the run already has a result.
    QTimer::singleShot(0, [this] {
      if (result_ >= 0) return;
      seats_.ErrorWatch();
      Fail("no connection to the tournament server of table " + std::to_string(opt_.Table));
    });
  }

 private:
  // Resets the game: user_ is released before driver_ is replaced because the AutoSeat is built on
  // *driver_; the standing read after Open becomes before_, which seeds the tournament config and
  // is compared with the standing after the game.
  void NextGame() {
    ++game_;
    state_ = TTableState();
    user_.reset();
    driver_ = std::make_unique<TurnDriver>(state_, presenter_, random_);
    user_ = std::make_unique<AutoSeat>(*driver_, state_, presenter_, random_);
    session_.Attach(*driver_, state_);
    ended_.reset();
    left_ = false;
    opponent_ = "?";
    seats_.Open(member_);
    before_ = {seats_.Member().Score, seats_.Member().Kon, seats_.Member().Rating};
    GameConfig config;
    config.Count.Tournament = true;
    config.Count.TournamentScore = before_.Score;
    config.Count.TournamentRating = before_.Rating;
    PlayerStanding standing;
    // The game number follows the games played so far: with Kon 4 this is game 5 and PrevGames is
    // "4".
    standing.GameNo = before_.Kon + 1;
    standing.PrevGames = std::to_string(before_.Kon);
    standing.InitialScore = before_.Score;
    standing.Rating = before_.Rating;
    session_.Prepare(config, standing);
    // The watchdog starts before any seat is taken, so a table that never frees up ends the run
    // after the timeout.
    watchdog_.start(opt_.TimeoutMs);
    TakeSeat();
  }

  // The first seat when it is free, else the second opposite a waiting player; otherwise wait.
  void TakeSeat() {
    // Does nothing once the run has a result or the session already has a link to the tournament
    // server.
    if (result_ >= 0 || session_.TourLink() != kLinkNone) return;
    seats_.Refresh();
    if (!seats_.ServerOn()) {
      // The tournament server may not have announced itself yet; the watchdog bounds the wait.
      problem_ = "the tournament is off (the table script or the server state)";
      seatRetry_.start(500);
      return;
    }
    SeatClickResult taken = SeatClickResult::Nothing;
    // Seat 1 is tried before seat 2, and only an enabled take-place button is clicked.
    for (int seat : {1, 2}) {
      const SeatButton b = seats_.Button(opt_.Table, seat);
      if (b.Look == SeatLook::TakePlace && b.Enabled) {
        taken = seats_.SeatClick(opt_.Table, seat);
        break;
      }
    }
    // The same address fails at once rather than retrying.
    if (taken == SeatClickResult::SameAddress) {
      Fail("the waiting player has this program's address");
      return;
    }
    if (taken == SeatClickResult::Taken) {
      problem_.clear();
      if (opt_.Trace) out_ << "seat " << opt_.Table << "/" << session_.SeatNo() << "\n";
      return;
    }
    // Any other click result retries after 200 ms and records why, for the watchdog's message.
    problem_ = "no seat of table " + std::to_string(opt_.Table) + " to take";
    seatRetry_.start(200);
  }

  void Act() {
    if (result_ >= 0 || !user_) return;
    watchdog_.start(opt_.TimeoutMs);
    if (!user_->Silent() && !left_) {
      if (!user_->Act()) {
        Fail("the computer player's card was refused");
        return;
      }
      const int tricks = user_->TricksCollected();
      // Falling silent and quitting are checked only while the game runs; once silent, the player
      // no longer acts, so the clock runs out.
      if (opt_.SilentAfter >= 0 && tricks >= opt_.SilentAfter && !state_.GameOver)
        user_->FallSilent();
      if (opt_.QuitAfter >= 0 && tricks >= opt_.QuitAfter && !state_.GameOver) {
        // As leaving the running game for the menu: the connection closes, nothing recorded
        // here; the tournament server decides.
        left_ = true;
        session_.GameLeft();
        timerTimer_.stop();
        QTimer::singleShot(0, [this] { FinishGame(); });
        return;
      }
    }
    // The first seat reads its standing once the server has the result ("e").
    const bool resultStored = ended_ || session_.SeatNo() == 2 || session_.EndHeard();
    // The post may repeat for the same game; FinishGame's finishedGame_ check makes only the first
    // one count.
    if (state_.GameOver && resultStored) QTimer::singleShot(0, [this] { FinishGame(); });
  }

  void FinishGame() {
    if (result_ >= 0 || finishedGame_ == game_) return;
    finishedGame_ = game_;
    // "Exit to menu": the standing the tournament server now keeps.
    const std::optional<Standing> after =
        ReadStandingAfterGame(client_, member_.Nick, before_, 50, [] { ::usleep(100000); });
    const FinishedGame record = TournamentHistoryRecord(member_.Nick, opponent_, before_, after);
    // A game left for the menu writes no history; only its line is printed.
    if (!left_) {
      PosixFileSystem files;
      const GameRecord written = RecordFinishedGame(
          files, {opt_.ProgramFolder, opt_.ProgramFolder / "Tarnel.clb", LocalNow()}, record,
          club_state_);
      if (written.HistoryMessage) err_ << "tarnel-lab tournament: the history was not written\n";
    }
    // Prints result=0 when the standing after the game could not be read, and flags that with
    // standing=unread.
    out_ << "game=" << game_ << " me=" << state_.GameTotal[kSeatMe]
         << " co=" << state_.GameTotal[kSeatCo] << " result=" << (after ? record.GameScore : 0);
    if (left_)
      out_ << " end=left";
    else if (ended_)
      out_ << " end=" << EndWord(*ended_);
    if (!after) out_ << " standing=unread";
    out_ << " seat=" << session_.SeatNo() << "\n";
    out_.flush();
    session_.GameRecorded();
    timerTimer_.stop();
    // Ends the run after the requested number of games or after leaving; otherwise the next game
    // is posted so that it starts after this handler returns.
    if (game_ >= opt_.Games || left_) {
      out_ << "games=" << game_ << "\n";
      Finish(0);
      return;
    }
    QTimer::singleShot(0, [this] { NextGame(); });
  }

  void Fail(const std::string& reason) {
    // Only the first failure is reported; later ones are dropped because result_ is already set.
    if (result_ >= 0) return;
    err_ << "tarnel-lab tournament: " << reason << "\n";
    Finish(1);
  }

  void Finish(int code) {
    result_ = code;
    watchdog_.stop();
    timerTimer_.stop();
    seatRetry_.stop();
    // A seat still held waits for nobody.
    if (seats_.Held().Held() && !session_.GameBegun()) seats_.SeatClick(opt_.Table, 1);
    // The session is detached before the socket closes so that the close triggers no further
    // session events; exit ends exec, and when Finish runs before exec has started, Run sees
    // result_ and skips it.
    socket_.SetSession(nullptr);
    socket_.Close();
    QCoreApplication::exit(code);
  }

  TournamentOptions opt_;
  std::ostream& out_;
  std::ostream& err_;
  ClubConnection club_;
  TourClient client_;
  TourSocket socket_;
  TourSession session_;
  TableSeats seats_;
  ClubState club_state_;
  SeededRandom random_;
  TTableState state_;
  NullTablePresenter presenter_;
  std::unique_ptr<TurnDriver> driver_;
  std::unique_ptr<AutoSeat> user_;
  TQelClient member_;
  Standing before_;
  std::string opponent_ = "?";
  std::optional<EarlyEnd> ended_;
  bool left_ = false;
  std::string problem_;  // why the seat waits, for the time-out's message
  // watchdog_, timerTimer_ and seatRetry_ are the three timers started and stopped above.
  QTimer watchdog_, timerTimer_, seatRetry_;
  int game_ = 0;
  int finishedGame_ = 0;
  // result_ stays -1 while the run goes on, and is then the exit code, 0 or 1.
  int result_ = -1;
};

// A folder of our own for the history of a run without --program-folder, removed afterwards.
class ThrowAwayFolder {
 public:
  ThrowAwayFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnel-tournament-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so after success the pattern holds the created
    // folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) throw UsageError{"cannot make a temporary folder"};
    root_ = pattern;
  }
  ~ThrowAwayFolder() {
    // Errors are swallowed so that removing the folder never throws from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Only the path of a Tarnel subfolder is made here; the folder itself is not created.
  std::filesystem::path ProgramFolder() const { return root_ / "Tarnel"; }

 private:
  std::filesystem::path root_;
};

int RunTournament(const Args& args, std::ostream& out, std::ostream& err) {
  TournamentOptions opt;
  opt.Club = FlagValue(args, "--club", "");
  // The nick and password are converted from UTF-8 to CP1251 before use with the club.
  opt.Nick = Utf8ToCp1251(FlagValue(args, "--nick", ""));
  opt.Pw = Utf8ToCp1251(FlagValue(args, "--pw", ""));
  opt.Table = static_cast<int>(FlagInt(args, "--table", 0));
  opt.Games = static_cast<int>(FlagInt(args, "--games", 1));
  opt.SilentAfter = static_cast<int>(FlagInt(args, "--silent-after-tricks", -1));
  opt.QuitAfter = static_cast<int>(FlagInt(args, "--quit-after-tricks", -1));
  opt.Trace = FindFlag(args, "--trace");
  // Seconds are turned into milliseconds with a default of 60; the range check below works on the
  // milliseconds, 1000 to 3600000.
  opt.TimeoutMs = static_cast<int>(FlagInt(args, "--timeout", 60)) * 1000;
  if (opt.Club.empty()) throw UsageError{"--club URL is needed (the club server's base address)"};
  if (opt.Nick.empty() || opt.Pw.empty()) throw UsageError{"--nick and --pw are needed"};
  if (opt.Table < 1 || opt.Table > kTables) throw UsageError{"--table is 1..10"};
  if (opt.Games < 1) throw UsageError{"--games must be at least 1"};
  if (opt.TimeoutMs < 1000 || opt.TimeoutMs > 3600000)
    throw UsageError{"--timeout is 1..3600 seconds"};
  // Without --program-folder, the temporary folder lives until the function returns, so the
  // history written during the run is removed afterwards.
  std::optional<ThrowAwayFolder> folder;
  const std::string given = FlagValue(args, "--program-folder", "");
  if (given.empty()) {
    folder.emplace();
    opt.ProgramFolder = folder->ProgramFolder();
  } else {
    opt.ProgramFolder = given;
  }

  std::unique_ptr<QCoreApplication> app;
  // argc and argv are static because QCoreApplication keeps references to them for its whole
  // lifetime; an application is created only if none exists yet.
  static int argc = 1;
  static char name[] = "tarnel-lab";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
  // The seat is declared after the application, so it is destroyed before the application is.
  HeadlessSeat seat(opt, out, err);
  return seat.Run();
}

Registrar reg("tournament",
              "tournament --club URL --nick N --pw P --table T [--games K] "
              "[--silent-after-tricks X] [--quit-after-tricks X] [--trace] [--timeout SECONDS] "
              "[--program-folder DIR]\n"
              "  takes a seat of table T through the club and plays K tournament games as the\n"
              "  computer; prints 'game=K me=A co=B result=R' per game (R the change of the\n"
              "  tournament score read back), with ' end=...' when a game ended early;\n"
              "  --silent-after-tricks stops playing (the clock runs out), --quit-after-tricks\n"
              "  leaves the game as leaving for the menu does",
              RunTournament);

}  // namespace
}  // namespace tarnel::lab
