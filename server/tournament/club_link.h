// The tournament server's side of the club channel (club_channel.h), on the server's own event
// loop: one request at a time over a fresh HTTP/1.0 connection, each bounded in time and size,
// so a slow or absent club never holds up a table. A game's start is tried a few times; its end
// goes out only when the club took its start, so a game whose seats were not taken at the club,
// or that began while the club could not be reached, is recorded nowhere.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "club_channel.h"
#include "tour_game.h"

namespace tarnel::tour {

struct ClubLinkOptions {
  std::string Url;      // "http://host:port"; empty: no club
  std::string Secret;   // shared with the club; empty: none
  std::string Address;  // the address players reach; empty: the club takes the caller's
  int BasePort = 0;     // table t listens on BasePort + t
  std::string Run;      // this process's run, told apart from earlier ones
  // The tables with a game running, told with every announcement: a game whose end the club
  // never heard is over for it at the next one.
  std::function<std::vector<int>()> PlayingTables;
  std::chrono::milliseconds Timeout{5000};
  std::chrono::milliseconds RetryAfter{2000};
  int Attempts = 5;
};

// "http://host[:port][/path]" split; nothing for anything else.
struct ClubAddress {
  std::string Host, Port, Path;
};
std::optional<ClubAddress> ParseClubUrl(const std::string& url);

class ClubLink {
 public:
  ClubLink(asio::io_context& io, ClubLinkOptions options);
  ~ClubLink();

  // Announces the server now and every heartbeat.
  void Start();
  void GameBegan(int table, const std::string& game);
  void GameEnded(int table, const std::string& game, const GameResult& result);
  // Tells the club the server is going (bounded by the timeout), then calls `done`.
  void Stop(std::function<void()> done);

  // The club's state as last heard: whether the last request got a genuine answer.
  bool Reached() const { return reached_; }
  std::size_t Queued() const { return queue_.size(); }

 private:
  struct Request {
    enum class Kind { kPlain, kBegin, kEnd };
    Request(ChannelFields fields, int attempts, Kind kind = Kind::kPlain, std::string game = "")
        : Fields(std::move(fields)),
          AttemptsLeft(attempts),
          Game(std::move(game)),
          IsBegin(kind == Kind::kBegin),
          IsEnd(kind == Kind::kEnd) {}
    ChannelFields Fields;
    int AttemptsLeft;
    std::string Game;  // "begin" and "end": the game's id
    bool IsBegin, IsEnd;
  };
  struct Exchange;

  void Heartbeat();
  void Enqueue(Request request);
  void Pump();
  void Finished(bool ok, const std::string& word);
  void Send(const Request& request, std::function<void(bool, std::string)> done);

  asio::io_context& io_;
  ClubLinkOptions options_;
  std::optional<ClubAddress> address_;
  asio::steady_timer heartbeat_;
  asio::steady_timer retry_;
  std::deque<Request> queue_;
  bool busy_ = false;
  bool reached_ = false;
  bool stopping_ = false;
  // Games whose start the club took ("ok") or that it will not record (false).
  std::map<std::string, bool> recorded_;
  std::shared_ptr<Exchange> current_;
};

}  // namespace tarnel::tour
