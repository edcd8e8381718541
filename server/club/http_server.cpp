/*
 * Runs the HTTP server on a libmicrohttpd daemon that takes over a listening socket bound here.
 * The daemon calls OnConnection as sockets open and close, OnRequest several times per request,
 * and OnCompleted when a request ends. These callbacks pass the ConnectionLimits slot (kept as the
 * socket context) and an Exchange (kept as the request context) from call to call. Request gathers
 * the headers and body, then either answers on the event thread or suspends the connection and
 * posts work to a WorkPool; that work stores the reply and resumes the connection, so the next
 * OnRequest call queues it. A sweeper thread calls limits_.Sweep every 200 ms until Stop.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <utility>

namespace tarnel::server {

// The descriptor is moved out and -1 left behind, so only one reply's destructor ever closes it.
HttpReply::HttpReply(HttpReply&& other) noexcept
    : Status(other.Status),
      Type(std::move(other.Type)),
      Body(std::move(other.Body)),
      File(std::exchange(other.File, -1)),
      FileOffset(other.FileOffset),
      FileSize(other.FileSize),
      ContentRange(std::move(other.ContentRange)),
      SetCookie(std::move(other.SetCookie)) {}

HttpReply& HttpReply::operator=(HttpReply&& other) noexcept {
  if (this != &other) {
    // Closes the descriptor this reply owned before taking the other's; the self check keeps a
    // self-move from closing the file it would then keep.
    if (File >= 0) ::close(File);
    Status = other.Status;
    Type = std::move(other.Type);
    Body = std::move(other.Body);
    File = std::exchange(other.File, -1);
    FileOffset = other.FileOffset;
    FileSize = other.FileSize;
    ContentRange = std::move(other.ContentRange);
    SetCookie = std::move(other.SetCookie);
  }
  return *this;
}

HttpReply::~HttpReply() {
  if (File >= 0) ::close(File);
}

// One request on its way through the server.
struct HttpServer::Exchange {
  HttpRequest Request;
  // The connection's slot, read from the socket context on the first call; it is null when the
  // connection has no slot, and then no limit calls are made for this request.
  ConnectionLimits::Slot* Slot = nullptr;
  // Set once the body passes MaxBody; from then on each piece is only counted in Discarded, never
  // stored.
  bool TooLarge = false;
  std::size_t Discarded = 0;       // bytes of a body over the limit read and dropped
  std::optional<HttpReply> Reply;  // set by a pool while the connection is suspended
};

namespace {

// What is read and dropped of a body over the limit before it is refused.
constexpr std::size_t kDrainedBody = 256 * 1024;

// Returns empty text for a null address or any family other than IPv4 and IPv6, because the buffer
// starts zeroed and is returned as it is.
std::string AddressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (!address) return "";
  if (address->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  else if (address->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
              sizeof text);
  return text;
}

// An absent header gives an empty string, so callers can take its length or assign it without a
// null check.
const char* Header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? value : "";
}

// Content-Length headers, and whether the body is chunked.
struct Framing {
  int Lengths = 0;
  bool Chunked = false;
};
// Called by MHD_get_connection_values once per request header; it counts every Content-Length and
// marks the body chunked when any Transfer-Encoding has a non-empty value, and returning MHD_YES
// keeps the walk going over all headers.
MHD_Result CountFraming(void* cls, MHD_ValueKind, const char* key, const char* value) {
  Framing& framing = *static_cast<Framing*>(cls);
  if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) ++framing.Lengths;
  if (strcasecmp(key, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0 && value && *value)
    framing.Chunked = true;
  return MHD_YES;
}

}  // namespace

// Static entry points handed to libmicrohttpd with the server as their closure; being a friend,
// they reach Request and limits_.
struct HttpCallbacks {
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                              const char* method, const char*, const char* upload,
                              std::size_t* uploadSize, void** context) {
    // A false result from Request becomes MHD_NO, which tells the daemon to close the connection.
    return static_cast<HttpServer*>(self)->Request(connection, url, method, upload, uploadSize,
                                                   context)
               ? MHD_YES
               : MHD_NO;
  }

  static void OnCompleted(void* self, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode) {
    auto* server = static_cast<HttpServer*>(self);
    // The Exchange that Request created, or null if none was made (deleting null does nothing);
    // the context is cleared so the daemon holds no pointer to freed memory.
    auto* exchange = static_cast<HttpServer::Exchange*>(*context);
    *context = nullptr;
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info && info->socket_context)
      server->limits_.Answered(static_cast<ConnectionLimits::Slot*>(info->socket_context),
                               ConnectionLimits::Clock::now());
    delete exchange;
  }

  static void OnConnection(void* self, MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode what) {
    auto* server = static_cast<HttpServer*>(self);
    // On a new connection, the slot from limits_.Opened becomes the socket context that Request
    // and OnCompleted read; -1 and empty text are passed when the daemon gives no descriptor or
    // address. On any other notification the slot is released once and cleared, so a repeat does
    // nothing.
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* fd =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      const MHD_ConnectionInfo* address =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
      *socketContext = server->limits_.Opened(fd ? fd->connect_fd : -1,
                                              AddressText(address ? address->client_addr : nullptr),
                                              ConnectionLimits::Clock::now());
    } else if (*socketContext) {
      server->limits_.Closed(static_cast<ConnectionLimits::Slot*>(*socketContext));
      *socketContext = nullptr;
    }
  }
};

// The limits get a callback that shuts a socket down in both directions; both pools share the one
// queue length.
HttpServer::HttpServer(HttpHandler& handler, HttpSettings settings)
    : handler_(handler),
      settings_(settings),
      limits_(settings.Limits, [](int socket) { ::shutdown(socket, SHUT_RDWR); }),
      scripts_(settings.ScriptThreads, settings.QueuedRequests),
      passwords_(settings.PasswordThreads, settings.QueuedRequests) {}

// Stopping here keeps the daemon and the sweeper from calling back into a destroyed server.
HttpServer::~HttpServer() {
  Stop();
}

std::optional<int> HttpServer::Start(const std::string& address, int port, std::string& error) {
  addrinfo hints{}, *found = nullptr;
  // AI_NUMERICHOST accepts only a literal address, never a name to resolve; only the first result
  // is used.
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  hints.ai_socktype = SOCK_STREAM;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    error = "not an address: " + address;
    return std::nullopt;
  }
  // This family decides the socket type, the sockaddr read back for the port, and whether the
  // daemon is told IPv6.
  const int family = found->ai_family;
  int listening = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const bool bound = listening >= 0 && ::bind(listening, found->ai_addr, found->ai_addrlen) == 0 &&
                     ::listen(listening, 4096) == 0;
  freeaddrinfo(found);
  sockaddr_storage local{};
  socklen_t localSize = sizeof local;
  // getsockname gives the port actually bound, which differs from `port` when that was 0.
  if (!bound || getsockname(listening, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) {
    error = std::strerror(errno);
    if (listening >= 0) ::close(listening);
    return std::nullopt;
  }
  const int boundPort =
      ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                               : reinterpret_cast<sockaddr_in*>(&local)->sin_port);

  // Suspend and resume let pool work hold a connection open without blocking an event thread.
  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO;
  if (family == AF_INET6) flags |= MHD_USE_IPv6;
  // The daemon's own cap sits 256 above Limits.Total (Total 1000 gives 1256), and each
  // connection's memory is held to 32 KB.
  daemon_ = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &HttpCallbacks::OnRequest, this,  //
      MHD_OPTION_LISTEN_SOCKET, listening,                          //
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(settings_.EventThreads),
      // Our own caps decide; this one only stops a runaway.
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(settings_.Limits.Total + 256),
      MHD_OPTION_CONNECTION_TIMEOUT, settings_.InactivitySeconds,               //
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<std::size_t>(32 * 1024),  //
      MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::OnCompleted, this,           //
      MHD_OPTION_NOTIFY_CONNECTION, &HttpCallbacks::OnConnection, this,         //
      MHD_OPTION_END);
  // No daemon took the socket, so it is closed here.
  if (!daemon_) {
    ::close(listening);
    error = "the HTTP server did not start";
    return std::nullopt;
  }
  // Started only after the daemon is up, matching Stop, which returns early when there is no
  // daemon.
  sweeper_ = std::thread([this] { Sweep(); });
  return boundPort;
}

// Wakes every 200 ms, or at once when Stop notifies. stopping_ is checked under sweepMutex_, so a
// notify sent after it is set cannot be missed; limits_.Sweep runs with the lock held.
void HttpServer::Sweep() {
  std::unique_lock lock(sweepMutex_);
  while (!stopping_) {
    sweepWake_.wait_for(lock, std::chrono::milliseconds(200));
    limits_.Sweep(ConnectionLimits::Clock::now());
  }
}

void HttpServer::Stop() {
  if (!daemon_) return;
  // Quiescing stops accepting and hands back the listening socket, which is closed here only after
  // the daemon has stopped.
  const MHD_socket listening = MHD_quiesce_daemon(daemon_);
  // Every suspended request is answered and resumed before the connections go.
  scripts_.Stop();
  passwords_.Stop();
  // Waits at most 50 × 20 ms = 1 s, and leaves early once no connection is left or no request is
  // being answered.
  for (int wait = 0;
       wait < 50 &&
       MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_CURRENT_CONNECTIONS)->num_connections > 0 &&
       limits_.Answering() > 0;
       ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  if (listening != MHD_INVALID_SOCKET) ::close(listening);
  {
    std::lock_guard lock(sweepMutex_);
    // Set under the mutex and notified after, so the sweeper leaves its loop at once rather than
    // after its 200 ms wait.
    stopping_ = true;
  }
  sweepWake_.notify_all();
  if (sweeper_.joinable()) sweeper_.join();
}

// Builds a response from the file (FileSize bytes from FileOffset) or from a copy of Body, adds
// the headers that are non-empty, and queues it. The daemon keeps its own reference to the
// response, so destroying ours right away is normal use.
int HttpServer::Queue(MHD_Connection* connection, HttpReply reply) {
  MHD_Response* response;
  if (reply.File >= 0) {
    response =
        MHD_create_response_from_fd_at_offset64(reply.FileSize, reply.File, reply.FileOffset);
    if (response) reply.File = -1;  // the response closes it
  } else {
    response = MHD_create_response_from_buffer(reply.Body.size(), reply.Body.data(),
                                               MHD_RESPMEM_MUST_COPY);
  }
  // A null response gives MHD_NO and ends the connection; a file reply still closes its descriptor
  // in its destructor.
  if (!response) return MHD_NO;
  if (!reply.Type.empty()) MHD_add_response_header(response, "Content-Type", reply.Type.c_str());
  if (!reply.ContentRange.empty())
    MHD_add_response_header(response, "Content-Range", reply.ContentRange.c_str());
  if (!reply.SetCookie.empty())
    MHD_add_response_header(response, "Set-Cookie", reply.SetCookie.c_str());
  const MHD_Result queued = MHD_queue_response(connection, reply.Status, response);
  MHD_destroy_response(response);
  return queued;
}

int HttpServer::Request(MHD_Connection* connection, const char* url, const char* method,
                        const char* upload, std::size_t* uploadSize, void** context) {
  auto* exchange = static_cast<Exchange*>(*context);
  // First call, headers only: creates the Exchange and copies what the handler needs into owned
  // strings.
  if (!exchange) {
    exchange = new Exchange;
    *context = exchange;
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    exchange->Slot = info ? static_cast<ConnectionLimits::Slot*>(info->socket_context) : nullptr;
    if (exchange->Slot) limits_.HeadersIn(exchange->Slot);
    HttpRequest& r = exchange->Request;
    r.Method = method;
    r.Path = url;
    r.UserAgent = Header(connection, MHD_HTTP_HEADER_USER_AGENT);
    r.Range = Header(connection, MHD_HTTP_HEADER_RANGE);
    r.Cookie = Header(connection, MHD_HTTP_HEADER_COOKIE);
    const MHD_ConnectionInfo* address =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    r.Client = AddressText(address ? address->client_addr : nullptr);

    // A body whose length is told twice, or both told and chunked, may be read differently by
    // a proxy in front: refused.
    Framing framing;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &CountFraming, &framing);
    if (framing.Lengths > 1 || (framing.Lengths == 1 && framing.Chunked))
      return Queue(connection, HttpReply(400));
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // A told size is refused before any body is read. With MaxBody 16 KB, a told 300 KB exceeds 16
    // + 256 KB and gets 413 at once; a told 20 KB gets 413 at once only with an Expect header,
    // otherwise its body is drained and then refused.
    if (length) {
      const unsigned long long told = std::strtoull(length, nullptr, 10);
      const bool waits = std::strlen(Header(connection, MHD_HTTP_HEADER_EXPECT)) > 0;
      if (told > settings_.MaxBody + kDrainedBody || (told > settings_.MaxBody && waits))
        return Queue(connection, HttpReply(413));
    }
    // MHD_YES lets the daemon go on to read the body.
    return MHD_YES;
  }

  if (*uploadSize > 0) {
    // Counted as it comes, so a chunked body is refused as soon as it passes the limit. A little
    // more is read and dropped before the refusal goes out: a client that sends its body without
    // waiting then reads the answer instead of a reset connection.
    if (!exchange->TooLarge && exchange->Request.Body.size() + *uploadSize <= settings_.MaxBody) {
      exchange->Request.Body.append(upload, *uploadSize);
    } else {
      exchange->TooLarge = true;
      exchange->Request.Body.clear();
      exchange->Discarded += *uploadSize;
      // Past 256 KB dropped, the 413 is queued; setting *uploadSize to zero tells the daemon the
      // piece was consumed.
      if (exchange->Discarded > kDrainedBody) {
        *uploadSize = 0;
        return Queue(connection, HttpReply(413));
      }
    }
    *uploadSize = 0;
    return MHD_YES;
  }

  // The last call comes with no body left. After a pool resumes the connection, the daemon calls
  // again and the stored reply is queued here.
  if (exchange->Reply) return Queue(connection, std::move(*exchange->Reply));
  // A body over the limit, but drained within kDrainedBody, ends here.
  if (exchange->TooLarge) return Queue(connection, HttpReply(413));
  if (exchange->Slot) limits_.RequestIn(exchange->Slot);

  const Lane lane = handler_.LaneOf(exchange->Request);
  if (lane == Lane::kEventThread) return Queue(connection, handler_.Answer(exchange->Request));
  // Suspended before posting, so the pool's resume can never come before the suspend.
  MHD_suspend_connection(connection);
  WorkPool& pool = lane == Lane::kPasswords ? passwords_ : scripts_;
  // The task writes Reply before resuming, so the next call finds it; the exchange lives until
  // OnCompleted deletes it.
  const bool posted = pool.Post([this, connection, exchange] {
    exchange->Reply = handler_.Answer(exchange->Request);
    MHD_resume_connection(connection);
  });
  // Full queue: the 503 is stored and the connection resumed at once, so it reaches the same
  // stored-reply path.
  if (!posted) {
    exchange->Reply = HttpReply(503, "text/plain; charset=windows-1251", "server busy");
    MHD_resume_connection(connection);
  }
  // Returning MHD_YES with no response queued leaves the connection waiting for the resume.
  return MHD_YES;
}

}  // namespace tarnel::server
