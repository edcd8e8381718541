// The club's HTTP/1.1 server, on libmicrohttpd: a few event threads read and write every socket
// (epoll), so an idle or slow client costs a socket and a little memory, never a thread. A
// request is handed to its handler only once it is in whole; what may wait (a commit, a password
// hash) is answered on a pool of its own while its connection is suspended, and the answer is
// written by the event threads again. File bodies are sent from the file as the client reads.
//
// Bounds held against hostile clients: the request deadline and the connection caps of
// ConnectionLimits; a body limit checked as the body arrives, chunked or not; an inactivity
// time-out while an answer is sent; a duplicate Content-Length, or one beside a chunked body,
// is refused.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "connection_limits.h"
#include "work_pool.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace tarnel::server {

struct HttpRequest {
  std::string Method, Path;  // the path decoded, without its query
  std::string Body;
  std::string UserAgent;
  std::string Range;   // the Range header, if any
  std::string Cookie;  // the Cookie header, if any
  std::string Client;  // the client's address
};

struct HttpReply {
  int Status = 200;
  std::string Type;  // Content-Type; none when empty
  std::string Body;
  // When set, the body is `FileSize` bytes of this open file from `FileOffset` instead; the reply
  // owns the descriptor.
  int File = -1;
  std::uint64_t FileOffset = 0, FileSize = 0;
  std::string ContentRange;
  std::string SetCookie;  // a Set-Cookie header, when not empty

  HttpReply() = default;
  HttpReply(int status, std::string type = "", std::string body = "")
      : Status(status), Type(std::move(type)), Body(std::move(body)) {}
  HttpReply(HttpReply&& other) noexcept;
  HttpReply& operator=(HttpReply&& other) noexcept;
  ~HttpReply();
};

// Where a request is answered.
enum class Lane {
  kEventThread,  // quick and never waits: answered at once
  kScripts,      // may wait for the store
  kPasswords,    // may wait for a password hash
};

class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  virtual Lane LaneOf(const HttpRequest& request) const = 0;
  // Called on the request's lane; several at once.
  virtual HttpReply Answer(const HttpRequest& request) = 0;
};

struct HttpSettings {
  int EventThreads = 2;
  int ScriptThreads = 32;
  int PasswordThreads = 4;
  std::size_t QueuedRequests = 4096;  // per pool; beyond it a request is answered 503
  std::size_t MaxBody = 16 * 1024;
  ConnectionLimits::Settings Limits;
  unsigned InactivitySeconds = 30;  // while an answer is sent or a body read
};

class HttpServer {
 public:
  HttpServer(HttpHandler& handler, HttpSettings settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on `address` (IPv4 or IPv6) and `port` (0: any free one); the port bound, or nothing
  // with `error` set.
  std::optional<int> Start(const std::string& address, int port, std::string& error);
  // Stops accepting, answers every request already handed to a pool, then closes all.
  void Stop();

  // The connections kept now, for tests and logs.
  const ConnectionLimits& Limits() const { return limits_; }

 private:
  friend struct HttpCallbacks;  // libmicrohttpd's callbacks, in http_server.cpp
  struct Exchange;
  int Request(MHD_Connection* connection, const char* url, const char* method, const char* upload,
              std::size_t* uploadSize, void** context);
  int Queue(MHD_Connection* connection, HttpReply reply);
  void Sweep();

  HttpHandler& handler_;
  const HttpSettings settings_;
  ConnectionLimits limits_;
  WorkPool scripts_, passwords_;
  MHD_Daemon* daemon_ = nullptr;
  std::mutex sweepMutex_;
  std::condition_variable sweepWake_;
  bool stopping_ = false;
  std::thread sweeper_;
};

}  // namespace tarnel::server
