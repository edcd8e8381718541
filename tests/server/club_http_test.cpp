// The club server's HTTP layer against hostile clients, over raw sockets on the loopback: bodies
// over the limit, trickled or silent requests, many connections from one address, downloads read
// slowly, pipelined requests and ambiguous body lengths.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "club/club_wire.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tarnel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr std::size_t kMB = 1024 * 1024;

class Connection {
 public:
  explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { ::close(fd_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Connected() const { return connected_; }
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Up to `most` bytes that arrive within `limit`; "" when the server has closed.
  std::string Read(std::size_t most, std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return "";
    std::string bytes(most, '\0');
    const ssize_t n = ::recv(fd_, bytes.data(), most, 0);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }
  // Everything until the server closes (or 10 s pass).
  std::string ReadToClose() {
    std::string all;
    for (const auto end = Clock::now() + 10s; Clock::now() < end;) {
      std::string got = Read(1 << 16, 1s);
      if (got.empty()) {
        if (Closed(0ms)) break;
        continue;
      }
      all += got;
    }
    return all;
  }
  bool Readable(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
  }
  // True when the server has closed the connection within `limit`.
  bool Closed(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return false;
    char byte;
    return ::recv(fd_, &byte, 1, MSG_PEEK) <= 0;
  }
  // One answer: its status and body; status 0 when none came.
  std::pair<int, std::string> Answer() {
    std::string head;
    while (head.find("\r\n\r\n") == std::string::npos) {
      std::string got = Read(1, 5s);
      if (got.empty()) return {0, ""};
      head += got;
    }
    const int status = std::stoi(head.substr(9, 3));
    std::size_t length = 0;
    for (const char* name : {"Content-Length: ", "content-length: "})
      if (std::size_t at = head.find(name); at != std::string::npos)
        length = std::stoul(head.substr(at + 16));
    std::string body;
    while (body.size() < length) {
      std::string got = Read(std::min<std::size_t>(length - body.size(), 1 << 20), 5s);
      if (got.empty()) break;
      body += got;
    }
    return {status, body};
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + kClubUserAgent + "\r\n" +
         extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::pair<int, std::string> Ask(int port, const std::string& request) {
  Connection c(port);
  if (!c.Send(request)) return {0, ""};
  return c.Answer();
}

test::ClubServerProcess Server(const std::string& name, const std::string& config = "") {
  return test::ClubServerProcess(testing::MakeTempFolder("tarnel-http-" + name), config);
}

TEST(ClubHttp, AChunkedBodyOverTheLimitIsRefusedLongBeforeItsEnd) {
  test::ClubServerProcess server = Server("chunked");
  const std::size_t before = server.Resident("VmHWM");
  // Sent as fast as the server takes it; the server must close long before 64 MB.
  Connection c(server.Port());
  ASSERT_TRUE(c.Send("POST /tarnel/board.php HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
                     std::string(kClubUserAgent) + "\r\nTransfer-Encoding: chunked\r\n\r\n"));
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
  std::size_t sent = 0;
  while (sent < 64 * kMB && c.Send(chunk))
    sent += 0x10000;
  EXPECT_LT(sent, 16 * kMB) << "the body was read far beyond the limit";
  EXPECT_LT(server.Resident("VmHWM"), before + 8 * kMB);

  // A chunked body within the limit is read as any other.
  const std::string body = "rgid=33";
  std::pair<int, std::string> small = Ask(
      server.Port(), "POST /tarnel/board.php HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
                         std::string(kClubUserAgent) + "\r\nTransfer-Encoding: chunked\r\n\r\n" +
                         "7\r\n" + body + "\r\n0\r\n\r\n");
  EXPECT_EQ(small, std::make_pair(200, std::string("$0")));
}

// The whole request must be in within the deadline (1 s here), however it trickles.
TEST(ClubHttp, ARequestNotInWholeByTheDeadlineIsClosed) {
  test::ClubServerProcess server = Server("deadline", "request_deadline = 1\n");
  struct Case {
    const char* Name;
    std::string Start;    // sent at once
    std::string Trickle;  // then a byte every 100 ms: far more than the deadline allows
  };
  const std::string longHeader = "X-Pad: " + std::string(300, 'x') + "\r\n";
  const Case cases[] = {
      {"silent", "", ""},
      {"header trickle", "GET /get_ip.php HTTP/1.1\r\n", longHeader},
      {"body trickle",
       "POST /tarnel/board.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300\r\n\r\n",
       std::string(300, 'a')},
      {"idle after an answer", "GET /get_ip.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Connection connection(server.Port());
    const auto start = Clock::now();
    ASSERT_TRUE(connection.Send(c.Start));
    bool closed = false;
    for (std::size_t i = 0; !closed && Clock::now() - start < 8s; ++i) {
      if (i < c.Trickle.size() && !connection.Send(c.Trickle.substr(i, 1))) break;
      closed = connection.Closed(100ms);
      if (!closed && c.Start.starts_with("GET") && c.Trickle.empty()) connection.Read(4096, 0ms);
    }
    EXPECT_LT(Clock::now() - start, 5s) << "still open";
  }
  EXPECT_EQ(Ask(server.Port(), Post("/tarnel/board.php", "rgid=1")).first, 200);
}

TEST(ClubHttp, ManyConnectionsFromOneAddressGiveWayToARealRequest) {
  test::ClubServerProcess server = Server("cap", "connections_per_address = 8\n");
  // A client with an answer behind it keeps its connection through the flood.
  Connection kept(server.Port());
  ASSERT_TRUE(kept.Send(Post("/tarnel/board.php", "rgid=1")));
  ASSERT_EQ(kept.Answer().first, 200);

  std::vector<std::unique_ptr<Connection>> silent;
  for (int i = 0; i < 40; ++i)
    silent.push_back(std::make_unique<Connection>(server.Port()));
  auto closedCount = [&] {
    int closed = 0;
    for (auto& c : silent)
      closed += c->Closed(0ms);
    return closed;
  };
  // At most eight kept, one of them the client's.
  EXPECT_TRUE(testing::WaitUntil([&] { return closedCount() >= 33; })) << closedCount();
  // A newcomer with a request gets in, in place of a silent one.
  EXPECT_EQ(Ask(server.Port(), Post("/tarnel/board.php", "rgid=1")),
            std::make_pair(200, std::string("$0")));
  ASSERT_TRUE(kept.Send(Post("/tarnel/board.php", "rgid=1")));
  EXPECT_EQ(kept.Answer(), std::make_pair(200, std::string("$0")));
}

// Slow readers of a big library hold a socket each, not a copy of the file.
TEST(ClubHttp, ADownloadReadSlowlyIsSentFromTheFile) {
  const testing::TempFolder downloads("tarnel-http-downloads");
  std::string library(48 * kMB, '\0');
  for (std::size_t i = 0; i < library.size(); ++i)
    library[i] = static_cast<char>(i * 131 + i / 4093);
  std::ofstream(downloads / "Big.dll", std::ios::binary) << library;
  test::ClubServerProcess server =
      Server("download", "downloads = " + downloads.path().string() + "\nrequest_deadline = 1\n");
  const std::string get = "GET /downloads/progr/cards/Big.dll HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

  Connection silent(server.Port());  // closed once the deadline has passed
  std::vector<std::unique_ptr<Connection>> readers;
  for (int i = 0; i < 16; ++i) {
    readers.push_back(std::make_unique<Connection>(server.Port()));
    ASSERT_TRUE(readers.back()->Send(get));
    ASSERT_TRUE(readers.back()->Readable(5s));
  }
  // A copy per reader would be 768 MB.
  EXPECT_LT(server.Resident(), 96 * kMB);

  // Read on after the request deadline has passed: an answer in progress is not cut.
  ASSERT_TRUE(testing::WaitUntil([&] { return silent.Closed(0ms); }));
  std::pair<int, std::string> answer = readers[0]->Answer();
  EXPECT_EQ(answer.first, 200);
  EXPECT_EQ(answer.second.size(), library.size());
  EXPECT_TRUE(answer.second == library) << "the file arrived changed";

  // A part, for a download that goes on where it stopped.
  std::pair<int, std::string> part =
      Ask(server.Port(),
          "GET /downloads/progr/cards/Big.dll HTTP/1.1\r\nHost: 127.0.0.1\r\n"
          "Range: bytes=1000-1999\r\n\r\n");
  EXPECT_EQ(part.first, 206);
  EXPECT_TRUE(part.second == library.substr(1000, 1000));
}

TEST(ClubHttp, PipelinedRequestsAreAnsweredInOrder) {
  test::ClubServerProcess server = Server("pipelined");
  Connection c(server.Port());
  ASSERT_TRUE(c.Send(Post("/tarnel/account.php", "label1=0") +
                     "GET /get_ip.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
                     Post("/tarnel/board.php", "gid=abc") + Post("/tarnel/board.php", "rgid=7")));
  EXPECT_EQ(c.Answer(), std::make_pair(200, std::string("$0")));
  EXPECT_EQ(c.Answer(), std::make_pair(200, std::string("127.0.0.1")));
  EXPECT_EQ(c.Answer(), std::make_pair(400, std::string("bad request: gid")));
  EXPECT_EQ(c.Answer(), std::make_pair(200, std::string("$0")));
}

// A body whose length is told twice, or told and chunked, could be read one way here and
// another by a proxy in front: refused, and nothing is written.
TEST(ClubHttp, AnAmbiguousBodyLengthIsRefused) {
  test::ClubServerProcess server = Server("length");
  const std::string body = "gid=336&nick=Dup&city=C&country=1-001&score=5&R7=M&R8=5.7f&R9=#&R10=#*";
  const std::string size = std::to_string(body.size());
  const std::string head = "POST /tarnel/board.php HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " +
                           std::string(kClubUserAgent) + "\r\n";
  for (const std::string& framing :
       {"Content-Length: " + size + "\r\nContent-Length: " + size + "\r\n",
        "Content-Length: " + size + "\r\nContent-Length: 5\r\n",
        "Content-Length: 5\r\nContent-Length: " + size + "\r\n",
        "Content-Length: " + size + "\r\nTransfer-Encoding: chunked\r\n"}) {
    SCOPED_TRACE(framing);
    EXPECT_EQ(Ask(server.Port(), head + framing + "\r\n" + body).first, 400);
  }
  EXPECT_EQ(Ask(server.Port(), Post("/tarnel/board.php", "rgid=336")),
            std::make_pair(200, std::string("$0")));
  EXPECT_EQ(Ask(server.Port(), head + "Content-Length: " + size + "\r\n\r\n" + body).first, 200);
}

}  // namespace
}  // namespace tarnel
