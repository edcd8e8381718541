// The tournament server's sockets: ten tables on ports base + 1 .. base + 10, all on one event
// loop (standalone asio, one thread). Each connection is read 20 bytes at a time into its table
// (tour_table.h); what a table sends is queued per connection and written in order. Nothing a
// connection does can hold up another: reads and writes never block, a connection that has not
// announced within a minute is closed, one whose peer does not read is given up once its queue
// passes kMaxQueuedBytes, and keep-alive probes find peers that vanished.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "club_link.h"
#include "core/random_source.h"
#include "tour_options.h"
#include "tour_table.h"

namespace tarnel::tour {

struct TourServerCounters {
  std::uint64_t Accepted = 0, GamesBegun = 0, GamesEnded = 0, FramesIn = 0, FramesOut = 0;
  std::size_t Open = 0;
};

class TourServer {
 public:
  TourServer(asio::io_context& io, TourServerOptions options);
  ~TourServer();
  TourServer(const TourServer&) = delete;
  TourServer& operator=(const TourServer&) = delete;

  // Binds all ten ports; false with `error` when one cannot be bound.
  bool Listen(std::string& error);
  // Accepts on every table and announces the server to the club.
  void Start();
  // Stops accepting, tells the club, closes every connection, then calls `done`.
  void Stop(std::function<void()> done);

  // Read on the server's own thread only.
  const TourServerCounters& Counters() const { return counters_; }
  const TourTable& Table(int table) const { return *tables_[table - 1]; }
  const std::string& Run() const { return run_; }

 private:
  struct Connection;
  class TableLink;

  void Accept(int table);
  void Read(const std::shared_ptr<Connection>& c);
  void Take(const std::shared_ptr<Connection>& c, std::string_view bytes);
  void Send(std::uint64_t id, std::string bytes, bool round);
  void Pump(const std::shared_ptr<Connection>& c);
  void Release(std::uint64_t id, bool giveUp);
  void Close(const std::shared_ptr<Connection>& c);
  // The peer is gone or the connection was given up: its table hears of it.
  void Lose(const std::shared_ptr<Connection>& c);
  void Journal(int table, const std::string& game, const GameResult& result);
  std::string GameId(int table, std::uint64_t game) const;
  std::int64_t NowMs() const;

  asio::io_context& io_;
  TourServerOptions options_;
  std::string run_;
  SeededRandom random_;
  ClubLink club_;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors_;
  std::vector<std::unique_ptr<TableLink>> links_;
  std::vector<std::unique_ptr<TourTable>> tables_;
  std::vector<std::unique_ptr<asio::steady_timer>> clocks_;
  std::unordered_map<std::uint64_t, std::shared_ptr<Connection>> connections_;
  std::list<std::uint64_t> fresh_;  // connections that have not announced, oldest first
  std::uint64_t nextId_ = 1;
  bool stopping_ = false;
  TourServerCounters counters_;
};

}  // namespace tarnel::tour
