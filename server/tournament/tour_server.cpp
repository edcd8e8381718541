/*
 * Serves the ten tables over TCP: table t listens on BasePort + t, each accepted socket becomes a
 * Connection bound to that table, and its reads are cut into 20-byte frames for the table's
 * TourTable. The table answers through its TableLink, which queues bytes with Send, arms or stops
 * the table's move clock, and reports game starts and ends to the club link and the journal. A
 * connection's state only moves forward, from fresh through seated and released to closed. fresh_
 * keeps the unseated connections in arrival order, so the oldest can be evicted when the limit is
 * reached.
 */
#include "tour_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sodium.h>
#include <sys/socket.h>

#include <array>
#include <ctime>
#include <deque>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace tarnel::tour {
namespace {

using Clock = std::chrono::steady_clock;

// libsodium's random source, ready before the first draw.
std::uint64_t RandomWord() {
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  std::uint64_t word = 0;
  randombytes_buf(&word, sizeof word);
  return word;
}

// Sixteen lowercase digits, most significant first: 0x1f gives fourteen '0' followed by "1f".
std::string Hex(std::uint64_t word) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, word >>= 4)
    hex[i] = kDigits[word & 15];
  return hex;
}

// Small frames at once, and a peer that vanished without a word found within a few minutes.
void TuneSocket(asio::ip::tcp::socket& socket) {
  asio::error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  socket.set_option(asio::socket_base::keep_alive(true), ignored);
  const int fd = socket.native_handle();
  // With these values the kernel fails a silent peer's socket about 90 seconds after its last
  // traffic: 60 seconds idle, then 3 unanswered probes 10 seconds apart. Failures to set these
  // options are ignored.
  const int idle = 60, interval = 10, count = 3;
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

const char* EndWord(GameEnd how) {
  switch (how) {
    case GameEnd::kFinished:
      return "finished";
    case GameEnd::kTimedOut:
      return "timed-out";
    case GameEnd::kLeft:
      return "left";
    case GameEnd::kRunning:
      break;
  }
  return "running";
}

}  // namespace

struct TourServer::Connection {
  Connection(asio::ip::tcp::socket socket, int table)
      : Socket(std::move(socket)),
        Idle(Socket.get_executor()),
        Hold(Socket.get_executor()),
        Table(table) {}

  enum class State { kFresh, kSeated, kReleased, kClosed };
  struct Item {
    std::string Bytes;
    bool Round = false;
  };

  std::uint64_t Id = 0;
  asio::ip::tcp::socket Socket;
  asio::steady_timer Idle;  // the wait for the announcement, then the linger after the game
  asio::steady_timer Hold;  // the gap after a round frame
  int Table;
  State Now = State::kFresh;
  // Valid only while Now is kFresh; every path that leaves kFresh erases it from fresh_.
  std::list<std::uint64_t>::iterator FreshAt;
  std::array<char, 512> In{};
  FrameReader Reader;
  std::deque<Item> Out;
  std::size_t OutBytes = 0;
  // The buffer of the write in flight; it must not change while WriteBusy is set, since
  // async_write reads from it until completion.
  std::string Writing;
  bool WriteBusy = false;
  bool HoldArmed = false;
  // Until this instant, which follows a round frame, nothing more is written to the seat.
  Clock::time_point HoldUntil{};
};

class TourServer::TableLink : public TableOutput {
 public:
  TableLink(TourServer& server, int table) : server_(server), table_(table) {}

  void Send(ConnId to, std::string bytes, bool round) override {
    server_.Send(to, std::move(bytes), round);
  }
  void Release(ConnId conn, bool giveUp) override { server_.Release(conn, giveUp); }
  void ArmClock(std::uint64_t handOver) override {
    asio::steady_timer& clock = *server_.clocks_[table_ - 1];
    // Resetting the expiry cancels any earlier wait, whose handler then gets an error and does
    // nothing; the hand-over count it was armed for is passed along so that a stale expiry can be
    // recognized.
    clock.expires_after(server_.options_.MoveClock);
    clock.async_wait([this, handOver](asio::error_code ec) {
      if (!ec) server_.tables_[table_ - 1]->ClockRanOut(handOver);
    });
  }
  void StopClock() override { server_.clocks_[table_ - 1]->cancel(); }
  void GameBegan(std::uint64_t game) override {
    ++server_.counters_.GamesBegun;
    server_.club_.GameBegan(table_, server_.GameId(table_, game));
  }
  void GameEnded(std::uint64_t game, const GameResult& result) override {
    ++server_.counters_.GamesEnded;
    const std::string id = server_.GameId(table_, game);
    server_.club_.GameEnded(table_, id, result);
    server_.Journal(table_, id, result);
  }

 private:
  TourServer& server_;
  int table_;
};

TourServer::TourServer(asio::io_context& io, TourServerOptions options)
    : io_(io),
      options_(std::move(options)),
      run_(Hex(RandomWord())),
      random_(options_.Seed ? options_.Seed : RandomWord()),
      club_(io, ClubLinkOptions{.Url = options_.ClubUrl,
                                .Secret = options_.Secret,
                                .Address = options_.Address,
                                .BasePort = options_.BasePort,
                                .Run = run_,
                                .PlayingTables = [this] {
                                  std::vector<int> playing;
                                  for (const auto& t : tables_)
                                    if (t->Playing()) playing.push_back(t->Number());
                                  return playing;
                                }}) {
  // links_, tables_ and clocks_ are indexed by table - 1; each TourTable is given its link and
  // shares random_, and unique_ptr keeps their addresses stable as the vectors grow.
  for (int t = 1; t <= kTables; ++t) {
    links_.push_back(std::make_unique<TableLink>(*this, t));
    tables_.push_back(std::make_unique<TourTable>(t, random_, *links_.back()));
    clocks_.push_back(std::make_unique<asio::steady_timer>(io_));
  }
}

TourServer::~TourServer() {
  for (auto& [id, c] : connections_) {
    asio::error_code ignored;
    c->Socket.close(ignored);
  }
}

bool TourServer::Listen(std::string& error) {
  asio::error_code ec;
  const asio::ip::address address = asio::ip::make_address(options_.Listen, ec);
  if (ec) {
    error = "bad listen address " + options_.Listen;
    return false;
  }
  // Table 10 needs BasePort + 10, so a base of 7000 uses ports 7001 to 7010.
  if (options_.BasePort < 1 || options_.BasePort + kTables > 65535) {
    error = "the base port leaves no room for ten tables";
    return false;
  }
  for (int t = 1; t <= kTables; ++t) {
    auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(io_);
    const asio::ip::tcp::endpoint at(address, static_cast<unsigned short>(options_.BasePort + t));
    acceptor->open(at.protocol(), ec);
    if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(at, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      error = "port " + std::to_string(options_.BasePort + t) + ": " + ec.message();
      // On any failure the acceptors opened so far are dropped, so no table listens.
      acceptors_.clear();
      return false;
    }
    acceptors_.push_back(std::move(acceptor));
  }
  return true;
}

void TourServer::Start() {
  for (int t = 1; t <= static_cast<int>(acceptors_.size()); ++t)
    Accept(t);
  club_.Start();
}

void TourServer::Stop(std::function<void()> done) {
  stopping_ = true;
  for (auto& a : acceptors_) {
    asio::error_code ignored;
    a->close(ignored);
  }
  for (auto& clock : clocks_)
    clock->cancel();
  // Close erases from connections_, so the connections are copied out before any is closed.
  std::vector<std::shared_ptr<Connection>> all;
  for (auto& [id, c] : connections_)
    all.push_back(c);
  for (auto& c : all)
    Close(c);
  club_.Stop(std::move(done));
}

void TourServer::Accept(int table) {
  acceptors_[table - 1]->async_accept(
      [this, table](asio::error_code ec, asio::ip::tcp::socket socket) {
        if (stopping_) return;
        if (!ec) {
          ++counters_.Accepted;
          // Room is made by the oldest connection that has not announced; seats are never taken
          // away for it.
          if (connections_.size() >= options_.MaxConnections && !fresh_.empty()) {
            auto oldest = connections_.find(fresh_.front());
            if (oldest != connections_.end()) Close(oldest->second);
          }
          // If no fresh connection could be evicted the limit still holds, and the new socket is
          // closed when it goes out of scope.
          if (connections_.size() < options_.MaxConnections) {
            TuneSocket(socket);
            auto c = std::make_shared<Connection>(std::move(socket), table);
            c->Id = nextId_++;
            c->FreshAt = fresh_.insert(fresh_.end(), c->Id);
            connections_.emplace(c->Id, c);
            c->Idle.expires_after(options_.Unannounced);
            // A connection that takes a seat within Unannounced survives, because the handler
            // closes only one that is still fresh.
            c->Idle.async_wait([this, c](asio::error_code ec) {
              if (!ec && c->Now == Connection::State::kFresh) Close(c);
            });
            Read(c);
          }
        } else if (ec == asio::error::operation_aborted) {
          return;
        }
        Accept(table);
      });
}

void TourServer::Read(const std::shared_ptr<Connection>& c) {
  c->Socket.async_read_some(asio::buffer(c->In), [this, c](asio::error_code ec, std::size_t n) {
    // After Close this handler still runs, with an aborted read; the check keeps it from reaching
    // the table.
    if (c->Now == Connection::State::kClosed) return;
    // A read error, end of stream included, counts as losing the seat.
    if (ec) return Lose(c);
    Take(c, std::string_view(c->In.data(), n));
    if (c->Now != Connection::State::kClosed) Read(c);
  });
}

void TourServer::Take(const std::shared_ptr<Connection>& c, std::string_view bytes) {
  if (c->Now == Connection::State::kReleased) return;
  TourTable& table = *tables_[c->Table - 1];
  c->Reader.Feed(bytes, [&](std::string_view frame) {
    ++counters_.FramesIn;
    table.Frame(c->Id, frame, NowMs());
    // SeatOf turning nonzero is the moment the connection stops counting as fresh and its
    // unannounced timer is cancelled.
    if (c->Now == Connection::State::kFresh && table.SeatOf(c->Id) != 0) {
      c->Now = Connection::State::kSeated;
      fresh_.erase(c->FreshAt);
      c->Idle.cancel();
    }
    // Returning false stops the reader when the table released or closed this connection during
    // Frame, and the rest of the read is dropped.
    return c->Now == Connection::State::kFresh || c->Now == Connection::State::kSeated;
  });
}

void TourServer::Send(std::uint64_t id, std::string bytes, bool round) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  std::shared_ptr<Connection> c = found->second;
  if (c->OutBytes + bytes.size() > kMaxQueuedBytes) {
    // A peer that reads nothing is given up, after the table has finished its step.
    asio::post(io_, [this, c] { Lose(c); });
    return;
  }
  ++counters_.FramesOut;
  c->OutBytes += bytes.size();
  c->Out.push_back({std::move(bytes), round});
  Pump(c);
}

void TourServer::Pump(const std::shared_ptr<Connection>& c) {
  if (c->WriteBusy || c->Out.empty() || c->Now == Connection::State::kClosed) return;
  // The Hold timer is armed once per gap; its handler ignores the error code because Pump itself
  // returns for a closed connection.
  if (Clock::now() < c->HoldUntil) {
    if (c->HoldArmed) return;
    c->HoldArmed = true;
    c->Hold.expires_at(c->HoldUntil);
    c->Hold.async_wait([this, c](asio::error_code) {
      c->HoldArmed = false;
      Pump(c);
    });
    return;
  }
  // Frames go out together up to a round frame, which ends the write.
  c->Writing.clear();
  bool round = false;
  // Example: a queued 20-byte "O", a 109-byte round frame and a 20-byte chat make one 129-byte
  // write, and the chat waits RoundGap after that write completes.
  while (!c->Out.empty() && !round) {
    Connection::Item& item = c->Out.front();
    c->Writing += item.Bytes;
    c->OutBytes -= item.Bytes.size();
    round = item.Round;
    c->Out.pop_front();
  }
  c->WriteBusy = true;
  asio::async_write(c->Socket, asio::buffer(c->Writing),
                    [this, c, round](asio::error_code ec, std::size_t) {
                      c->WriteBusy = false;
                      if (c->Now == Connection::State::kClosed) return;
                      if (ec) return Lose(c);
                      if (round) c->HoldUntil = Clock::now() + options_.RoundGap;
                      Pump(c);
                    });
}

void TourServer::Release(std::uint64_t id, bool giveUp) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  std::shared_ptr<Connection> c = found->second;
  if (c->Now == Connection::State::kFresh) fresh_.erase(c->FreshAt);
  c->Now = Connection::State::kReleased;
  // With giveUp the connection closes at once; otherwise it lingers, read and ignored, until
  // Linger expires.
  if (giveUp) return Close(c);
  // Reusing Idle cancels any unannounced wait still pending; that handler sees an error and does
  // nothing.
  c->Idle.expires_after(options_.Linger);
  c->Idle.async_wait([this, c](asio::error_code ec) {
    if (!ec) Close(c);
  });
}

void TourServer::Lose(const std::shared_ptr<Connection>& c) {
  if (c->Now == Connection::State::kClosed) return;
  // A released connection no longer belongs to the table, so only an unreleased one is reported as
  // lost.
  if (c->Now != Connection::State::kReleased) tables_[c->Table - 1]->Lost(c->Id);
  Close(c);
}

void TourServer::Close(const std::shared_ptr<Connection>& c) {
  if (c->Now == Connection::State::kClosed) return;
  if (c->Now == Connection::State::kFresh) fresh_.erase(c->FreshAt);
  // Marking the connection closed first makes Close idempotent and halts the handlers woken by the
  // cancels and the socket close; each handler holds a shared_ptr, so the Connection outlives its
  // removal from the map.
  c->Now = Connection::State::kClosed;
  c->Idle.cancel();
  c->Hold.cancel();
  asio::error_code ignored;
  c->Socket.close(ignored);
  c->Out.clear();
  connections_.erase(c->Id);
}

std::string TourServer::GameId(int table, std::uint64_t game) const {
  return run_ + "." + std::to_string(table) + "." + std::to_string(game);
}

std::int64_t TourServer::NowMs() const {
  // Milliseconds on the steady clock, whose epoch is unspecified, so the value suits intervals,
  // not dates.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

void TourServer::Journal(int table, const std::string& game, const GameResult& r) {
  if (options_.Data.empty()) return;
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  // The file is opened for each game in append mode, so each game adds one line and nothing stays
  // open between games.
  std::ofstream journal(options_.Data / "games.log", std::ios::app);
  journal << stamp << " table " << table << " game " << game << " " << EndWord(r.How) << " rounds "
          << r.Rounds << " totals " << r.Totals[1] << ":" << r.Totals[2] << " results "
          << r.Results[1] << ":" << r.Results[2] << "\n";
  if (!journal) std::cerr << "tarnel-tournament-server: cannot write the games journal\n";
}

}  // namespace tarnel::tour
