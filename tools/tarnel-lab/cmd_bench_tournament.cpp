// bench tournament: starts a tournament server of its own on 127.0.0.1 (the tarnel-tournament-
// server beside tarnel-lab, without a club) and loads it: at all ten tables two scripted seats
// play game after game as fast as they can, while --idle connections (1,000 by default) sit on
// the tables and never speak. Prints the frames the server passed on per second and the round
// trip of a move (sent by one seat, the relay read by the other) as p50 and p99 in
// milliseconds. The server holds what follows a round frame for its round gap (5 ms), so a
// seat's program never reads a round frame together with the next frame; the first move of a
// round that these instant seats make inside that pause times the pause, not the relay, and is
// counted apart. --think MS lets each seat wait after a deal as a person would. The targets are
// 50,000 frames/s and a p99 below 1 ms; the benchmark exits 1 when one is missed or a seat saw
// a frame a correct server never sends.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "bench.h"
#include "command.h"
#include "core/number_text.h"
#include "seat_bot.h"
#include "tour_frames.h"
#include "tour_options.h"

namespace tarnel::lab {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetFramesPerSecond = 50000;
constexpr double kTargetP99Ms = 1.0;
constexpr int kTables = 10;

// The server process: a free base port is found by trying.
class ServerProcess {
 public:
  bool Start(const std::string& path, const std::filesystem::path& data,
             const std::string& config) {
    // Below the ephemeral range, where outgoing connections take their ports.
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 30; ++attempt) {
      const int base = std::uniform_int_distribution<int>(20000, 32000)(pick);
      int fds[2];
      if (pipe(fds) != 0) return false;
      const pid_t pid = fork();
      if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        const std::string port = std::to_string(base);
        if (config.empty())
          execl(path.c_str(), path.c_str(), "--base-port", port.c_str(), "--club", "none", "--data",
                data.c_str(), static_cast<char*>(nullptr));
        else
          execl(path.c_str(), path.c_str(), "--base-port", port.c_str(), "--club", "none", "--data",
                data.c_str(), "--config", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      close(fds[1]);
      FILE* out = fdopen(fds[0], "r");
      char line[200] = {};
      const bool got = std::fgets(line, sizeof line, out) != nullptr;
      std::fclose(out);
      if (got && std::string(line).starts_with("listening ")) {
        pid_ = pid;
        base_ = base;
        return true;
      }
      int status = 0;
      waitpid(pid, &status, 0);
    }
    return false;
  }
  ~ServerProcess() { Stop(); }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  int Base() const { return base_; }
  // The process's CPU time so far, user and system, in seconds.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i == 14 || i == 15) ticks += ParseInteger<long long>(field).value_or(0);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  pid_t pid_ = 0;
  int base_ = 0;
};

struct Figures {
  std::uint64_t Relayed = 0;
  std::uint64_t Games = 0;
  std::uint64_t HeldMoves = 0;  // sent inside the round gap of the seat they went to
  std::vector<double> RoundTripsMs;
  std::vector<std::string> Faults;
  int DroppedAfterRound = 0;
  bool Counting = true;
};

// One seat on its socket.
struct Seat {
  Seat(asio::io_context& io, int table, int seat, std::uint64_t seed)
      : Socket(io), Think(io), Bot(table, seat, seed) {}
  asio::ip::tcp::socket Socket;
  asio::steady_timer Think;
  Clock::time_point ThinkUntil{};
  Clock::time_point RoundAt{};  // when the last round frame was read
  bool Thinking = false;
  int Rounds = 0;
  tour::SeatBot Bot;
  std::array<char, 4096> In{};
  std::string Pending, Writing;
  bool Busy = false;
  bool Closed = false;
};

class Table {
 public:
  Table(asio::io_context& io, int number, int port, std::chrono::milliseconds think,
        std::chrono::milliseconds gap, Figures& figures)
      : io_(io), number_(number), port_(port), think_(think), gap_(gap), figures_(figures) {}

  void NewGame() {
    for (int s = 0; s < 2; ++s) {
      if (seats_[s]) {
        seats_[s]->Closed = true;
        asio::error_code ignored;
        seats_[s]->Socket.close(ignored);
      }
      seats_[s] = std::make_shared<Seat>(io_, number_, s + 1, ++seed_ * 1000 + number_);
      std::shared_ptr<Seat> seat = seats_[s];
      // A move's relay read by the other seat ends its round trip.
      seat->Bot.ObserveFrames([this, s, at = seat.get()](std::string_view frame) {
        if (frame[0] == 'b') at->RoundAt = Clock::now();
        if (frame[0] == 'h' || frame[0] == 'O' || frame[0] == 's') ++figures_.Relayed;
        std::deque<Clock::time_point>& sent = moves_[1 - s];
        if (frame.starts_with("hhod") && !sent.empty()) {
          if (!figures_.Counting) {
          } else if (sent.front() < at->RoundAt + gap_) {
            ++figures_.HeldMoves;
          } else {
            figures_.RoundTripsMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent.front()).count());
          }
          sent.pop_front();
        }
      });
    }
    moves_[0].clear();
    moves_[1].clear();
    for (int s = 0; s < 2; ++s) {
      std::shared_ptr<Seat> seat = seats_[s];
      seat->Socket.async_connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(),
                                                         static_cast<unsigned short>(port_)),
                                 [this, seat](asio::error_code ec) {
                                   if (ec) return Fail(*seat, "cannot connect: " + ec.message());
                                   seat->Socket.set_option(asio::ip::tcp::no_delay(true));
                                   Send(seat, seat->Bot.ConnectFrame());
                                   Read(seat);
                                 });
    }
  }
  void Stop() {
    stopped_ = true;
    for (auto& seat : seats_) {
      asio::error_code ignored;
      if (seat) seat->Socket.close(ignored);
    }
  }

 private:
  void Fail(Seat& seat, const std::string& why) {
    if (!stopped_ && !seat.Closed) figures_.Faults.push_back(why);
    seat.Closed = true;
  }
  void Read(const std::shared_ptr<Seat>& seat) {
    seat->Socket.async_read_some(asio::buffer(seat->In),
                                 [this, seat](asio::error_code ec, std::size_t n) {
                                   if (stopped_ || seat->Closed) return;
                                   if (ec) return Fail(*seat, "lost connection: " + ec.message());
                                   seat->Bot.Read(std::string_view(seat->In.data(), n));
                                   if (seat->Bot.Rounds() > seat->Rounds) {
                                     seat->Rounds = seat->Bot.Rounds();
                                     seat->ThinkUntil = Clock::now() + think_;
                                   }
                                   Act(seat);
                                   if (seat->Bot.Ended()) return Finished();
                                   Read(seat);
                                 });
  }
  void Act(const std::shared_ptr<Seat>& seat) {
    if (Clock::now() < seat->ThinkUntil) {
      if (seat->Thinking) return;
      seat->Thinking = true;
      seat->Think.expires_at(seat->ThinkUntil);
      seat->Think.async_wait([this, seat](asio::error_code ec) {
        seat->Thinking = false;
        if (!ec && !stopped_ && !seat->Closed) Act(seat);
      });
      return;
    }
    for (int presses = 0; presses < 50 && seat->Bot.Act(); ++presses) {
    }
    const std::string out = seat->Bot.TakeOutgoing();
    if (!out.empty()) Send(seat, out);
  }
  void Send(const std::shared_ptr<Seat>& seat, const std::string& bytes) {
    std::deque<Clock::time_point>& sent = moves_[seat->Bot.Seat() - 1];
    for (std::size_t at = 0; at + tour::kFrameSize <= bytes.size(); at += tour::kFrameSize)
      if (bytes.compare(at, 4, "hhod") == 0) sent.push_back(Clock::now());
    seat->Pending += bytes;
    Flush(seat);
  }
  void Flush(const std::shared_ptr<Seat>& seat) {
    if (seat->Busy || seat->Pending.empty() || seat->Closed) return;
    seat->Writing = std::exchange(seat->Pending, std::string());
    seat->Busy = true;
    asio::async_write(seat->Socket, asio::buffer(seat->Writing),
                      [this, seat](asio::error_code ec, std::size_t) {
                        seat->Busy = false;
                        if (stopped_ || seat->Closed) return;
                        if (ec) return Fail(*seat, "write: " + ec.message());
                        Flush(seat);
                      });
  }
  // Both seats have heard the end: the next pair sits down.
  void Finished() {
    if (!seats_[0]->Bot.Ended() || !seats_[1]->Bot.Ended() || stopped_) return;
    for (auto& seat : seats_) {
      for (const std::string& f : seat->Bot.Faults())
        figures_.Faults.push_back(f);
      figures_.DroppedAfterRound += seat->Bot.DroppedAfterRound();
      if (seat->Bot.Ended() != 'e') figures_.Faults.push_back("a game ended without \"e\"");
    }
    if (figures_.Counting) ++figures_.Games;
    asio::post(io_, [this] { NewGame(); });
  }

  asio::io_context& io_;
  int number_, port_;
  std::chrono::milliseconds think_, gap_;
  Figures& figures_;
  std::shared_ptr<Seat> seats_[2];
  std::deque<Clock::time_point> moves_[2];  // moves each seat sent, not yet relayed
  std::uint64_t seed_ = 0;
  bool stopped_ = false;
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

int RunBenchTournament(const Args& args, std::ostream& out, std::ostream& err) {
  const long long seconds = std::clamp(FlagInt(args, "--seconds", 10), 1LL, 600LL);
  const long long idleCount = std::clamp(FlagInt(args, "--idle", 1000), 0LL, 3000LL);
  const std::chrono::milliseconds think(std::clamp(FlagInt(args, "--think", 0), 0LL, 1000LL));
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string server =
      FlagValue(args, "--server", (self.parent_path() / "tarnel-tournament-server").string());

  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("tarnel-bench-tour-" + std::to_string(getpid()));
  // --round-gap MS replaces the server's pause after a round frame, to show what it costs.
  std::chrono::milliseconds gap = tour::TourServerOptions{}.RoundGap;
  std::string config;
  if (FindFlag(args, "--round-gap")) {
    std::filesystem::create_directories(data, ec);
    config = (data / "bench.conf").string();
    gap = std::chrono::milliseconds(std::clamp(FlagInt(args, "--round-gap", 5), 0LL, 1000LL));
    std::ofstream(config) << "round_gap_ms = " << gap.count() << "\n";
  }
  ServerProcess process;
  if (!process.Start(server, data, config)) {
    err << "cannot start " << server << "\n";
    return 1;
  }

  asio::io_context io(1);
  std::vector<std::unique_ptr<asio::ip::tcp::socket>> idle;
  int idleOpen = 0;
  for (long long i = 0; i < idleCount; ++i) {
    auto socket = std::make_unique<asio::ip::tcp::socket>(io);
    const int port = process.Base() + 1 + static_cast<int>(i % kTables);
    socket->async_connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(),
                                                  static_cast<unsigned short>(port)),
                          [&idleOpen](asio::error_code e) { idleOpen += !e; });
    idle.push_back(std::move(socket));
  }
  Figures figures;
  std::vector<std::unique_ptr<Table>> tables;
  for (int t = 1; t <= kTables; ++t)
    tables.push_back(std::make_unique<Table>(io, t, process.Base() + t, think, gap, figures));
  for (auto& t : tables)
    t->NewGame();

  const auto start = Clock::now();
  asio::steady_timer end(io);
  end.expires_after(std::chrono::seconds(seconds));
  end.async_wait([&](asio::error_code) {
    figures.Counting = false;
    for (auto& t : tables)
      t->Stop();
    for (auto& socket : idle) {
      asio::error_code ignored;
      socket->close(ignored);
    }
  });
  io.run();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double serverCpu = process.CpuSeconds();
  process.Stop();
  std::filesystem::remove_all(data, ec);

  const double perSecond = static_cast<double>(figures.Relayed) / elapsed;
  const double p50 = Percentile(figures.RoundTripsMs, 0.50);
  const double p99 = Percentile(figures.RoundTripsMs, 0.99);
  out << std::fixed << std::setprecision(0) << perSecond << " frames/s relayed (" << figures.Relayed
      << " in " << std::setprecision(1) << elapsed << " s, " << figures.Games << " games, "
      << idleOpen << " idle connections)\n"
      << std::setprecision(3) << "move round trip: p50=" << p50 << " p99=" << p99 << " ms ("
      << figures.RoundTripsMs.size() << " moves; " << figures.HeldMoves
      << " first moves of a round inside the round gap apart)\n"
      << "server CPU: " << std::setprecision(2) << serverCpu << " s, "
      << (figures.Relayed ? serverCpu * 1e6 / static_cast<double>(figures.Relayed) : 0.0)
      << " us a relayed frame\n"
      << "round frames that shared a read: " << figures.DroppedAfterRound << "\n"
      << "targets: " << kTargetFramesPerSecond << " frames/s, p99 below " << kTargetP99Ms
      << " ms\n";
  for (std::size_t i = 0; i < figures.Faults.size() && i < 5; ++i)
    err << "fault: " << figures.Faults[i] << "\n";
  if (!figures.Faults.empty()) return 1;
  return perSecond >= kTargetFramesPerSecond && p99 < kTargetP99Ms ? 0 : 1;
}

BenchRegistrar tournamentBench(
    "tournament",
    "tournament [--seconds N] [--idle N] [--think MS] [--round-gap MS] [--server PATH]",
    RunBenchTournament);

}  // namespace
}  // namespace tarnel::lab
