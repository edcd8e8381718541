// bench ui-stall: whole games against the expert in the real window on the offscreen platform,
// played as a person plays them (the player dialog admits a new player, the round button, clicks
// on cards of the hand), cards flying at the fastest speed. It times the window's main tick.
//
// A decision of the expert runs from the first tick that finds seat 1 to play to the moment its
// card goes to the table. Its stall is the longest time in it that the main tick was held up:
// a tick that came later than the timer's interval (by how much), or the time from the start of
// the last tick to the card. Flights and cues are not the expert's and come after that moment.
// The target is a stall below 50 ms at the 99th percentile of the decisions.
//
// Last, a game is left through the popup's Quit while the expert is thinking over its first
// card: the time the window takes to go back to the menu shows that its search stops at once.
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "bench.h"
#include "command.h"
#include "core/random_source.h"
#include "lab_window.h"
#include "platform/file_system.h"
#include "platform/resource_library.h"
#include "platform/sound_cues.h"
#include "records/club_file.h"
#include "ui/flights/card_flight.h"
#include "ui/layout/window_layout.h"
#include "ui/messages/user_messages.h"
#include "ui/options/options_model.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/settings/settings.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 50.0;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Watches the main timer: the start of each tick (its timer event, before any slot runs) and,
// through the table's flight, the moment seat 1's card leaves for the table.
class TickWatch : public QObject {
 public:
  explicit TickWatch(TForm1& form) : form_(form) {
    form.Timer1().installEventFilter(this);
    // Connected after the window's own slot: runs when the tick has been handled.
    connect(&form.Timer1(), &QTimer::timeout, this, [this] { TickEnded(); });
    form.Table().Flight().AfterStep = [this](int, const QImage&) {
      if (inSeat1Tick_ && !cardAt_) cardAt_ = Clock::now();
    };
  }
  ~TickWatch() override { form_.Table().Flight().AfterStep = nullptr; }

  // The longest stall of each decision, and the longest lateness of any tick.
  std::vector<double> DecisionStalls;
  double LongestLateness = 0;
  int Ticks = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_.Timer1() && event->type() == QEvent::Timer) TickStarted();
    return false;
  }

 private:
  bool Seat1ToPlay() const {
    const TTableState& s = form_.Table().State();
    return form_.Table().Driver().GameActive() && s.TurnState == kTurnSeat1 &&
           s.RoundPhase == kPhasePlaying;
  }

  void TickStarted() {
    const Clock::time_point now = Clock::now();
    ++Ticks;
    const int interval = form_.Timer1().interval();
    double lateness = 0;
    if (lastStart_ && lastInterval_ == interval)
      lateness = std::max(0.0, Ms(now - *lastStart_) - interval);
    LongestLateness = std::max(LongestLateness, lateness);
    lastStart_ = now;
    lastInterval_ = interval;
    inSeat1Tick_ = Seat1ToPlay();
    cardAt_.reset();
    if (!inSeat1Tick_) return;
    // A decision's first tick has no lateness of its own: the wait before it was not seat 1's.
    if (!inDecision_) {
      inDecision_ = true;
      stall_ = 0;
    } else {
      stall_ = std::max(stall_, lateness);
    }
  }

  void TickEnded() {
    if (!inSeat1Tick_) return;
    inSeat1Tick_ = false;
    if (Seat1ToPlay()) return;  // still thinking
    // The card was played in this tick.
    const Clock::time_point at = cardAt_.value_or(Clock::now());
    stall_ = std::max(stall_, Ms(at - *lastStart_));
    DecisionStalls.push_back(stall_);
    inDecision_ = false;
  }

  TForm1& form_;
  std::optional<Clock::time_point> lastStart_;
  int lastInterval_ = 0;
  bool inSeat1Tick_ = false;
  bool inDecision_ = false;
  double stall_ = 0;
  std::optional<Clock::time_point> cardAt_;
};

// A press and a release of the left button at (x, y) of a widget, as the mouse gives them.
void ClickAt(QWidget& widget, QPoint at) {
  const QPointF local(at), global(widget.mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

// One of the cards the rules allow, clicked in the hand. False when none is allowed.
bool ClickLegalCard(TForm1& form, RandomSource& random) {
  GameTable& table = form.Table();
  const int n = table.State().CardCount[kSeatMe];
  std::vector<int> legal;
  for (int p = 1; p <= n; ++p)
    if (table.Driver().CanPlayAt(p)) legal.push_back(p);
  if (legal.empty()) return false;
  const int p = legal[random.Uniform(0, static_cast<int>(legal.size()) - 1)];
  PictureBox* hand = table.HandBox(kSeatMe);
  const std::vector<int> xs = HandPositions(hand->width(), n, form.Pictures().Size().CardWidth);
  ClickAt(*hand, QPoint(xs[p - 1] + (p < n ? 2 : 20), 20));
  return true;
}

// Plays one game to "Exit to menu". Empty, or what went wrong.
std::string PlayGame(TForm1& form, RandomSource& random, Clock::time_point deadline) {
  form.NewPlayerButton()->click();
  if (!form.Session().screen.GameActive()) return "the player dialog admitted nobody";
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  while (!state.GameOver) {
    if (Clock::now() > deadline) return "the game did not end in time";
    if (table.Button7()->isEnabled()) {
      table.Button7()->click();
    } else if (state.TurnState == kTurnSeat2 && state.RoundPhase == kPhasePlaying) {
      if (!ClickLegalCard(form, random)) return "no legal card for the user";
    }
    // Seat 1 moves on the main tick: sleep until the next event, leaving both cores to it.
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (table.Button7()->isEnabled()) table.Button7()->click();
  QApplication::processEvents();
  table.Button8()->click();  // "Exit to menu": the game is recorded
  QApplication::processEvents();
  return form.Session().screen.GameActive() ? "the game was not recorded" : "";
}

// The nearest-rank percentile of sorted values.
// Milliseconds the Quit item takes to leave a new game while the expert thinks over its first
// card; nullopt when it could not be brought about.
std::optional<double> LeaveWhileThinking(TForm1& form, TickWatch& watch, RecordedMessages& messages,
                                         RandomSource& random) {
  form.NewPlayerButton()->click();
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  table.Button7()->click();  // the round begins
  if (state.TurnState == kTurnSeat2) ClickLegalCard(form, random);
  if (state.TurnState != kTurnSeat1) return std::nullopt;
  // The first tick starts the search; leave on the next one.
  const int ticks = watch.Ticks;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  while (watch.Ticks < ticks + 1 && Clock::now() < deadline)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (state.TurnState != kTurnSeat1) return std::nullopt;  // it was quicker than a tick
  messages.answers = {true};
  const Clock::time_point start = Clock::now();
  form.QuitClick();
  const double ms = Ms(Clock::now() - start);
  if (form.Session().screen.GameActive()) return std::nullopt;
  return ms;
}

double Percentile(const std::vector<double>& sorted, int percent) {
  const std::size_t rank = (sorted.size() * percent + 99) / 100;
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

int RunBenchUiStall(const Args& args, std::ostream& out, std::ostream& err) {
  const long long games = FlagInt(args, "--games", 3);
  const long long hand = FlagInt(args, "--hand", 10);
  const long long seed = FlagInt(args, "--seed", 1);
  if (games < 1) throw UsageError{"--games must be at least 1"};
  if (hand != 6 && hand != 10) throw UsageError{"--hand must be 6 or 10"};
  const fs::path source = ProgramFolderOf(args);
  if (!fs::exists(source / kBuiltinLibrary)) {
    err << "tarnel-lab bench ui-stall: no " << kBuiltinLibrary << " in " << source.string() << "\n";
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "tarnel-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path folder = pattern;
  struct Scratch {
    fs::path Folder;
    ~Scratch() {
      std::error_code ec;
      fs::remove_all(Folder, ec);
    }
  } scratch{folder};
  fs::copy_file(source / kBuiltinLibrary, folder / kBuiltinLibrary);

  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "tarnel-lab";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  MapProgramFonts();

  PosixFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  Settings settings;
  settings.HandSizeOption = static_cast<int>(hand);
  settings.FlyCards = true;
  settings.FlySpeed = kFastestSpeed;
  files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
  files.ReplaceFile(folder / kClubFileName, NewClubFile("001"));
  files.ReplaceFile(folder / kNetClubFileName, NewClubFile("001"));
  if (const FileResult written = WriteExpertOption(files, ExpertOptionPath(folder), true);
      !written) {
    err << "tarnel-lab bench ui-stall: " << written.Message << "\n";
    return 2;
  }

  ProgramServices services = LabServices(folder, files, messages, cues);
  int admitted = 0;
  // The player dialog as a new player fills it, a new name each game.
  services.RunPlayerDialog = [&admitted](const PlayerDialogInput& input,
                                         std::optional<std::string>& typed) {
    const std::string player = "Bench " + std::to_string(++admitted);
    typed = player;
    const PlayerDialogVerdict v = ConfirmPlayerDialog(input, {player, "pw", "pw"}, {});
    return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
  };
  auto form = std::make_unique<TForm1>(services);
  form->show();
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  form->LeaveTitle();
  form->Table().OpenScoreDialog = [](const TCount&) {};

  int status = 0;
  {
    TickWatch watch(*form);
    SeededRandom random(static_cast<std::uint64_t>(seed));
    const Clock::time_point start = Clock::now();
    for (long long g = 1; g <= games && status == 0; ++g) {
      const std::string problem = PlayGame(*form, random, Clock::now() + std::chrono::minutes(15));
      if (!problem.empty()) {
        err << "tarnel-lab bench ui-stall: game " << g << ": " << problem << "\n";
        status = 2;
      }
    }
    const double seconds = Ms(Clock::now() - start) / 1000.0;
    const std::optional<double> leave =
        status == 0 ? LeaveWhileThinking(*form, watch, messages, random) : std::nullopt;
    std::vector<double> stalls = watch.DecisionStalls;
    std::sort(stalls.begin(), stalls.end());
    out << "games=" << games << " hand=" << hand << " decisions=" << stalls.size() << std::fixed
        << std::setprecision(1) << " seconds=" << seconds << "\n";
    if (!stalls.empty()) {
      const double p99 = Percentile(stalls, 99);
      out << "decision stall_ms p50=" << Percentile(stalls, 50) << " p99=" << p99
          << " max=" << stalls.back() << "\n";
      if (status == 0 && p99 >= kTargetMs) {
        out << "p99 of the decisions' stall is above the " << kTargetMs << " ms target\n";
        status = 1;
      }
    } else if (status == 0) {
      err << "tarnel-lab bench ui-stall: the expert made no decision\n";
      status = 2;
    }
    out << "longest tick lateness_ms (flights, deals, cues and clicks included)="
        << watch.LongestLateness << "\n";
    if (leave)
      out << "leaving a game while the expert thinks (Quit to the menu) ms=" << *leave << "\n";
  }
  form.reset();
  return status;
}

BenchRegistrar uiStall("ui-stall",
                       "ui-stall [--games N] [--hand 6|10] [--seed S] [--program-folder DIR]",
                       RunBenchUiStall);

}  // namespace
}  // namespace tarnel::lab
