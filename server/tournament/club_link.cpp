/*
 * Sends the club channel's requests from the tournament server one at a time, from a queue.
 * Heartbeat, GameBegan and GameEnded build requests and Enqueue them. Pump sends the front request
 * through Send, which runs an Exchange on a fresh socket: resolve, connect, write, then read to
 * EOF. Finished either arms retry_ for another attempt or drops the request and moves on. A
 * begin's outcome lands in recorded_, and Pump sends an end only when that entry is true.
 */
#include "club_link.h"

#include <sodium.h>

#include <array>
#include <iostream>

#include "club/club_wire.h"

namespace tarnel::tour {
namespace {

// A reply longer than kMaxReply fails the exchange; when the queue already holds kMaxQueue
// requests, Enqueue drops the oldest.
constexpr std::size_t kMaxReply = 16 * 1024;
constexpr std::size_t kMaxQueue = 4096;

// 8 random bytes as 16 hex digits, new for each exchange; the club's reply signs it, so an answer
// to a different request does not verify.
std::string Nonce() {
  std::array<unsigned char, 8> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();
  return hex;
}

long long UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The body of a whole HTTP reply with status 200; nothing otherwise.
std::optional<std::string_view> OkBody(std::string_view reply) {
  // Only the three characters after the first space count as the status, as in "HTTP/1.0 200 OK";
  // headers are skipped, and the body is everything after the first blank line.
  if (!reply.starts_with("HTTP/1.")) return std::nullopt;
  const std::size_t space = reply.find(' ');
  if (space == std::string_view::npos || reply.substr(space + 1, 3) != "200") return std::nullopt;
  const std::size_t head = reply.find("\r\n\r\n");
  if (head == std::string_view::npos) return std::nullopt;
  return reply.substr(head + 4);
}

}  // namespace

std::optional<ClubAddress> ParseClubUrl(const std::string& url) {
  constexpr std::string_view kScheme = "http://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  std::string rest = url.substr(kScheme.size());
  ClubAddress a;
  const std::size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    a.Path = rest.substr(slash);
    rest.resize(slash);
  }
  // Trailing slashes are dropped so that Path + kTourServerScript has a single slash.
  while (a.Path.ends_with('/'))
    a.Path.pop_back();
  const std::size_t colon = rest.rfind(':');
  if (colon != std::string::npos && rest.find(']') == std::string::npos) {
    a.Port = rest.substr(colon + 1);
    rest.resize(colon);
  } else {
    a.Port = "80";
  }
  a.Host = rest;
  if (a.Host.empty() || a.Port.empty() || a.Port.size() > 5) return std::nullopt;
  for (char c : a.Port)
    if (c < '0' || c > '9') return std::nullopt;
  // Host and Path are pasted into the request line and the Host header, so spaces, control
  // characters, '?' and '#' are refused.
  for (char c : a.Host + a.Path)
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') return std::nullopt;
  return a;
}

// One request and its reply on a connection of its own.
struct ClubLink::Exchange : std::enable_shared_from_this<Exchange> {
  explicit Exchange(asio::io_context& io) : Resolver(io), Socket(io), Deadline(io) {}

  asio::ip::tcp::resolver Resolver;
  asio::ip::tcp::socket Socket;
  asio::steady_timer Deadline;
  std::string Out, In, Nonce, Secret;
  std::array<char, 2048> Buffer{};
  std::function<void(bool, std::string)> Done;
  // Set by the first Finish. Every callback checks it, because the deadline, resolver and socket
  // handlers can still run after the exchange has ended.
  bool Over = false;

  void Finish(bool ok, std::string word) {
    if (Over) return;
    Over = true;
    Deadline.cancel();
    Resolver.cancel();
    asio::error_code ignored;
    Socket.close(ignored);
    // Done is moved out before the call, so it runs at most once.
    auto done = std::move(Done);
    done(ok, std::move(word));
  }

  void Read() {
    auto self = shared_from_this();
    // The request uses HTTP/1.0 with Connection: close, so the reply is complete only at EOF.
    Socket.async_read_some(asio::buffer(Buffer), [self](asio::error_code ec, std::size_t n) {
      if (self->Over) return;
      // Bytes are appended before the error is examined, because a read that ends in EOF can still
      // carry data.
      self->In.append(self->Buffer.data(), n);
      if (self->In.size() > kMaxReply) return self->Finish(false, "");
      if (!ec) return self->Read();
      if (ec != asio::error::eof) return self->Finish(false, "");
      std::optional<std::string_view> body = OkBody(self->In);
      std::optional<std::string> word =
          body ? ReadChannelReply(*body, self->Nonce, self->Secret) : std::nullopt;
      self->Finish(word.has_value(), word.value_or(""));
    });
  }
};

// address_ is parsed from options_.Url after options_ has taken the moved options; this relies on
// options_ being declared before address_.
ClubLink::ClubLink(asio::io_context& io, ClubLinkOptions options)
    : io_(io),
      options_(std::move(options)),
      address_(ParseClubUrl(options_.Url)),
      heartbeat_(io),
      retry_(io) {}

ClubLink::~ClubLink() {
  // The Done of an exchange still in flight calls back into this object, and the exchange's
  // pending handlers keep it alive past this destructor. So Done is replaced with a callback that
  // does nothing.
  if (current_) current_->Done = [](bool, std::string) {};
}

void ClubLink::Start() {
  if (!address_) return;
  Heartbeat();
}

void ClubLink::Heartbeat() {
  if (stopping_) return;
  ChannelFields fields = {{"tourserver", "announce"},
                          {"run", options_.Run},
                          {"port", std::to_string(options_.BasePort)}};
  if (!options_.Address.empty()) fields.emplace_back("address", options_.Address);
  if (options_.PlayingTables) {
    std::string playing;
    // Tables are joined with '.', which is a channel character: tables 3 and 7 give "3.7".
    for (int table : options_.PlayingTables())
      playing += (playing.empty() ? "" : ".") + std::to_string(table);
    fields.emplace_back("playing", playing);
  }
  // A heartbeat that finds the last one still waiting adds nothing.
  bool waiting = false;
  for (const Request& r : queue_)
    waiting |= r.Fields[0].second == "announce";
  // Tried again soon when the club is not up yet, as when both servers start together.
  if (!waiting) Enqueue(Request(fields, options_.Attempts));
  heartbeat_.expires_after(std::chrono::seconds(kHeartbeatSeconds));
  heartbeat_.async_wait([this](asio::error_code ec) {
    if (!ec) Heartbeat();
  });
}

void ClubLink::GameBegan(int table, const std::string& game) {
  if (!address_) return;
  // A game id outside the channel characters makes the body fail, so this begin counts as not
  // recorded and its end is dropped.
  Enqueue(Request({{"tourserver", "begin"},
                   {"run", options_.Run},
                   {"game", game},
                   {"table", std::to_string(table)}},
                  options_.Attempts, Request::Kind::kBegin, game));
}

void ClubLink::GameEnded(int table, const std::string& game, const GameResult& result) {
  if (!address_) return;
  Enqueue(Request({{"tourserver", "end"},
                   {"run", options_.Run},
                   {"game", game},
                   {"table", std::to_string(table)},
                   {"result1", std::to_string(result.Results[1])},
                   {"result2", std::to_string(result.Results[2])}},
                  options_.Attempts, Request::Kind::kEnd, game));
}

void ClubLink::Stop(std::function<void()> done) {
  // Set first, so that Finished, Enqueue and Pump ignore everything from here on, including the
  // Finish just below.
  stopping_ = true;
  heartbeat_.cancel();
  retry_.cancel();
  queue_.clear();
  if (!address_) return done();
  if (current_) current_->Finish(false, "");
  // Sent directly rather than queued, with one attempt. done runs whether or not the club
  // answered, within options_.Timeout.
  Request off({{"tourserver", "off"}, {"run", options_.Run}}, 1);
  Send(off, [done = std::move(done)](bool, std::string) { done(); });
}

void ClubLink::Enqueue(Request request) {
  if (stopping_) return;
  if (queue_.size() >= kMaxQueue) {
    std::cerr << "tarnel-tournament-server: club reports queue full, dropping one\n";
    // Dropping a begin also marks its game as not recorded, so Pump later drops its end.
    if (queue_.front().IsBegin) recorded_[queue_.front().Game] = false;
    queue_.pop_front();
  }
  queue_.push_back(std::move(request));
  Pump();
}

void ClubLink::Pump() {
  while (!busy_ && !queue_.empty() && !stopping_) {
    Request& r = queue_.front();
    // The queue is first in, first out, so a game's begin has finished and set recorded_ before
    // its end reaches the front. The entry is erased either way.
    if (r.IsEnd) {
      auto it = recorded_.find(r.Game);
      const bool send = it != recorded_.end() && it->second;
      if (it != recorded_.end()) recorded_.erase(it);
      if (!send) {
        queue_.pop_front();
        continue;
      }
    }
    // busy_ ends the loop after one send. Send reports even a failed body through a post, so
    // Finished never runs inside this loop.
    busy_ = true;
    --r.AttemptsLeft;
    Send(r, [this](bool ok, std::string word) { Finished(ok, word); });
  }
}

void ClubLink::Finished(bool ok, const std::string& word) {
  busy_ = false;
  if (stopping_ || queue_.empty()) return;
  reached_ = ok;
  Request& r = queue_.front();
  // The request stays at the front, and busy_ stays set while the timer runs, so nothing else is
  // sent in the meantime. With Attempts 5, that is five sends with RetryAfter between them.
  if (!ok && r.AttemptsLeft > 0) {
    retry_.expires_after(options_.RetryAfter);
    busy_ = true;
    retry_.async_wait([this](asio::error_code ec) {
      if (ec) return;
      busy_ = false;
      Pump();
    });
    return;
  }
  if (!ok)
    std::cerr << "tarnel-tournament-server: the club did not take \"" << r.Fields[0].second << "\""
              << (r.Game.empty() ? "" : " of game " + r.Game) << "\n";
  // Only the word "ok" counts as taken; any other genuine reply leaves the game not recorded.
  if (r.IsBegin) recorded_[r.Game] = ok && word == "ok";
  queue_.pop_front();
  Pump();
}

void ClubLink::Send(const Request& request, std::function<void(bool, std::string)> done) {
  auto x = std::make_shared<Exchange>(io_);
  // The nonce and secret stay with the exchange so the reply can be checked against them.
  x->Nonce = Nonce();
  x->Secret = options_.Secret;
  std::optional<std::string> body =
      ChannelBody(request.Fields, options_.Secret, UnixSeconds(), x->Nonce);
  if (!body) {
    asio::post(io_, [done = std::move(done)] { done(false, ""); });
    return;
  }
  x->Done = [this, x, done = std::move(done)](bool ok, std::string word) {
    if (current_ == x) current_.reset();
    done(ok, std::move(word));
  };
  current_ = x;
  x->Out = "POST " + address_->Path + kTourServerScript + " HTTP/1.0\r\nHost: " + address_->Host +
           ":" + address_->Port + "\r\nUser-Agent: " + kClubUserAgent +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body->size()) + "\r\nConnection: close\r\n\r\n" + *body;
  x->Deadline.expires_after(options_.Timeout);
  x->Deadline.async_wait([x](asio::error_code ec) {
    if (!ec) x->Finish(false, "");
  });
  x->Resolver.async_resolve(
      address_->Host, address_->Port,
      [x](asio::error_code ec, asio::ip::tcp::resolver::results_type endpoints) {
        if (x->Over) return;
        if (ec) return x->Finish(false, "");
        asio::async_connect(x->Socket, endpoints,
                            [x](asio::error_code ec, const asio::ip::tcp::endpoint&) {
                              if (x->Over) return;
                              if (ec) return x->Finish(false, "");
                              asio::async_write(x->Socket, asio::buffer(x->Out),
                                                [x](asio::error_code ec, std::size_t) {
                                                  if (x->Over) return;
                                                  if (ec) return x->Finish(false, "");
                                                  x->Read();
                                                });
                            });
      });
}

}  // namespace tarnel::tour
