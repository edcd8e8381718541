// A seat's connection to a tournament server for the tests: a blocking socket on 127.0.0.1 read
// with a bounded wait, and a loop that lets scripted seats (SeatBot) play over real sockets.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "seat_bot.h"

namespace tarnel::tour::testing {

class SeatSocket {
 public:
  explicit SeatSocket(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0)
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~SeatSocket() { Close(); }
  SeatSocket(const SeatSocket&) = delete;
  SeatSocket& operator=(const SeatSocket&) = delete;

  void Send(const std::string& bytes) {
    if (fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) Close();
  }
  // What arrives within `wait` (nothing at all: ""); sets Closed() at the end of the stream.
  std::string Read(std::chrono::milliseconds wait) {
    if (fd_ < 0 || closed_) return "";
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return "";
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed_ = true;
      return "";
    }
    return std::string(buffer, static_cast<std::size_t>(n));
  }
  // Reads until `count` bytes have come, the stream ends, or `limit` passes.
  std::string ReadBytes(std::size_t count, std::chrono::milliseconds limit) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (got.size() < count && !closed_ && std::chrono::steady_clock::now() < deadline)
      got += Read(std::chrono::milliseconds(20));
    return got;
  }
  // Everything that arrives until the stream ends or `quiet` passes without a byte.
  std::string ReadAll(std::chrono::milliseconds quiet) {
    std::string got;
    for (std::string more; !closed_ && !(more = Read(quiet)).empty();)
      got += more;
    return got;
  }
  // Waits up to `limit` for the server to close the connection.
  bool WaitClosed(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!closed_ && std::chrono::steady_clock::now() < deadline)
      Read(std::chrono::milliseconds(20));
    return closed_;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool Closed() const { return closed_; }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
};

// A scripted seat on its own connection.
struct Player {
  Player(int port, int table, int seat, std::uint64_t seed)
      : Socket(port), Bot(table, seat, seed) {}
  SeatSocket Socket;
  SeatBot Bot;
};

// Lets every player announce itself and play until each game has ended or `limit` passes.
// True when all ended.
inline bool PlayOut(std::vector<std::unique_ptr<Player>>& players,
                    std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  for (auto& p : players)
    p->Socket.Send(p->Bot.ConnectFrame());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> fds;
    bool running = false;
    for (auto& p : players) {
      fds.push_back({p->Socket.Fd(), POLLIN, 0});
      running |= p->Bot.Ended() == 0 && !p->Socket.Closed();
    }
    if (!running) return true;
    if (::poll(fds.data(), fds.size(), 50) < 0) return false;
    for (std::size_t i = 0; i < players.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Player& p = *players[i];
      p.Bot.Read(p.Socket.Read(std::chrono::milliseconds(0)));
      while (p.Bot.Act()) {
      }
      const std::string out = p.Bot.TakeOutgoing();
      if (!out.empty()) p.Socket.Send(out);
    }
  }
  return false;
}

}  // namespace tarnel::tour::testing
