// bench peer-flood: a server on loopback answers the greeting of a network client and then
// floods it with chat lines (200,000 by default, 16 bytes each), as an attacker did. The client
// is the window's own socket transport and peer session, its game started and waiting for the
// first round. While the flood is read, a 1 ms timer stands for the window's other events: the
// longest gap between two of its ticks is the stall a user would feel. The chat lines the session
// hands on are what the window would paint; the box shows four.
// The target is a stall below 50 ms; the benchmark exits 1 above it.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>

#include "bench.h"
#include "command.h"
#include "core/null_presenter.h"
#include "core/turn_driver.h"
#include "net/peer_session.h"
#include "net/socket_transport.h"

namespace tarnel::lab {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 50.0;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The client's side: the session hears everything; this counts what it heard and showed.
struct FloodedClient : net::PeerSessionEvents, net::TransportEvents {
  net::SocketTransport Transport;
  std::unique_ptr<net::PeerSession> Session;
  TTableState State;
  NullTablePresenter Presenter;
  SeededRandom Random{1};
  TurnDriver Driver{State, Presenter, Random};
  std::size_t Bytes = 0, Expected = 0;
  int Reads = 0, Shown = 0;
  std::string Violation;
  QEventLoop Loop;

  FloodedClient() {
    Presenter.KeepCalls = false;
    Session = std::make_unique<net::PeerSession>(net::NetRole::Client, Transport, *this, "Vera");
    Transport.SetEvents(this);
    Session->Start();
  }

  void PeerGreeted(const std::string&) override {
    Session->StartGame(Driver, State, GameConfig{}, PlayerStanding{});
  }
  void ChatLineShown(const net::ChatLine&, bool) override { ++Shown; }
  void FaceUpSwitched(bool) override {}
  void ConnectionLost(net::NetRole) override { Loop.quit(); }
  void ProtocolViolation(const std::string& reason) override {
    Violation = reason;
    Loop.quit();
  }
  void ChatDisabled() override {}
  void ConnectFailed(const std::string&) override { Loop.quit(); }

  void Connected() override { Session->Connected(); }
  void DataRead(std::string_view bytes) override {
    Bytes += bytes.size();
    ++Reads;
    Session->DataRead(bytes);
    if (Expected > 0 && Bytes >= Expected) Loop.quit();
  }
  void Disconnected() override { Session->Disconnected(); }
  void Failed(std::string_view reason) override { Session->Failed(reason); }
};

int RunBenchPeerFlood(const Args& args, std::ostream& out, std::ostream& err) {
  const long long lines = std::clamp(FlagInt(args, "--lines", 200000), 1LL, 2000000LL);
  std::unique_ptr<QCoreApplication> app;
  static int argc = 1;
  static char name[] = "tarnel-lab";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

  QTcpServer flooder;
  if (!flooder.listen(QHostAddress::LocalHost, 0)) {
    err << "cannot listen on 127.0.0.1\n";
    return 1;
  }
  FloodedClient client;
  const std::string reply = net::GreetingReplyMessage("Flood");
  const std::string line = net::ChatMessage("flood");
  client.Expected = reply.size() + line.size() * static_cast<std::size_t>(lines);
  QByteArray greeting;
  Clock::time_point floodStart;
  QObject::connect(&flooder, &QTcpServer::newConnection, [&] {
    QTcpSocket* peer = flooder.nextPendingConnection();
    QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
      greeting += peer->readAll();
      if (greeting.size() < static_cast<qsizetype>(net::kGreetingLength)) return;
      greeting.clear();
      peer->write(reply.data(), static_cast<qint64>(reply.size()));
      const QByteArray block = QByteArray(line.data(), static_cast<qsizetype>(line.size()));
      floodStart = Clock::now();
      for (long long i = 0; i < lines; ++i)
        peer->write(block);
    });
  });

  // The window's other events: how late does a 1 ms timer come while the flood is read?
  double longestGapMs = 0;
  Clock::time_point lastBeat = Clock::now();
  QTimer beat;
  beat.setInterval(1);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    if (client.Reads > 0) longestGapMs = std::max(longestGapMs, Ms(now - lastBeat));
    lastBeat = now;
  });
  beat.start();
  QTimer::singleShot(120000, &client.Loop, &QEventLoop::quit);
  client.Transport.ConnectTo("127.0.0.1", flooder.serverPort());
  client.Loop.exec();
  const double totalMs = Ms(Clock::now() - floodStart);

  out << std::fixed << std::setprecision(1) << "lines sent:        " << lines << "\n"
      << "bytes read:        " << client.Bytes << " of " << client.Expected << "\n"
      << "reads (slices):    " << client.Reads << "\n"
      << "chat lines shown:  " << client.Shown << "\n"
      << "flood read in:     " << totalMs << " ms\n"
      << "longest stall:     " << longestGapMs << " ms (target below " << kTargetMs << ")\n";
  if (!client.Violation.empty()) {
    err << "protocol violation: " << client.Violation << "\n";
    return 1;
  }
  if (client.Bytes < client.Expected) {
    err << "the flood was not read to its end\n";
    return 1;
  }
  return longestGapMs < kTargetMs ? 0 : 1;
}

BenchRegistrar peerFloodBench("peer-flood", "peer-flood [--lines N]", RunBenchPeerFlood);

}  // namespace
}  // namespace tarnel::lab
