// The TCP transport in one process: two endpoints on loopback, driven by the event loop with
// every wait bounded.
#include <gtest/gtest.h>

#include <map>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/dealing.h"
#include "core/null_presenter.h"
#include "net/peer_messages.h"

#include "net/peer_session.h"
#include "net/socket_transport.h"

namespace tarnel::net {
namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "socket_transport_test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

struct Log : TransportEvents {
  int Connects = 0, Disconnects = 0;
  std::string Bytes;
  std::vector<std::string> Failures;
  std::vector<CallerId> Callers, Left;
  std::map<CallerId, std::string> CallerBytes;
  void Connected() override { ++Connects; }
  void DataRead(std::string_view bytes) override { Bytes.append(bytes); }
  void Disconnected() override { ++Disconnects; }
  void Failed(std::string_view reason) override { Failures.emplace_back(reason); }
  void CallerConnected(CallerId id) override { Callers.push_back(id); }
  void CallerRead(CallerId id, std::string_view bytes) override { CallerBytes[id].append(bytes); }
  void CallerLeft(CallerId id) override { Left.push_back(id); }
};

constexpr int kWaitMs = 5000;

TEST(SocketTransport, CarriesBytesBothWaysAndReportsTheClose) {
  EnsureApp();
  SocketTransport server, client;
  Log s, c;
  server.SetEvents(&s);
  client.SetEvents(&c);
  ASSERT_TRUE(server.Listen(0));
  ASSERT_NE(server.ListeningPort(), 0);
  client.ConnectTo("127.0.0.1", server.ListeningPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Callers.size() == 1 && c.Connects == 1; }, kWaitMs));
  client.Send("qel");
  client.Send("\xD2\xF7");
  const CallerId id = s.Callers[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.CallerBytes[id].size() == 5; }, kWaitMs));
  EXPECT_EQ(s.CallerBytes[id], "qel\xD2\xF7");
  ASSERT_TRUE(server.TakeCaller(id));
  EXPECT_EQ(server.Callers(), 0u);
  server.Send("o");
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.Bytes == "o"; }, kWaitMs));
  client.Send("hsitkon2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Bytes == "hsitkon2"; }, kWaitMs));
  client.Close();
  EXPECT_FALSE(client.IsOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Disconnects == 1; }, kWaitMs));
  EXPECT_EQ(c.Disconnects, 0);  // Close reports nothing to its own side
  EXPECT_TRUE(s.Left.empty());
}

TEST(SocketTransport, CallersAreHeardApartAndOnlyThePeerIsWrittenTo) {
  EnsureApp();
  SocketTransport server, first, second;
  Log s, a, b;
  server.SetEvents(&s);
  first.SetEvents(&a);
  second.SetEvents(&b);
  ASSERT_TRUE(server.Listen(0));
  first.ConnectTo("127.0.0.1", server.ListeningPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Callers.size() == 1; }, kWaitMs));
  second.ConnectTo("127.0.0.1", server.ListeningPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Callers.size() == 2; }, kWaitMs));
  second.Send("qel-second");
  first.Send("qel-first");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return s.CallerBytes[s.Callers[0]].size() == 9 && s.CallerBytes[s.Callers[1]].size() == 10;
      },
      kWaitMs));
  EXPECT_EQ(s.CallerBytes[s.Callers[0]], "qel-first");
  EXPECT_EQ(s.CallerBytes[s.Callers[1]], "qel-second");
  // The second is taken; the first is written nothing and let go.
  ASSERT_TRUE(server.TakeCaller(s.Callers[1]));
  EXPECT_FALSE(server.TakeCaller(s.Callers[0]));  // one peer only
  server.Send("connect2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.Bytes == "connect2"; }, kWaitMs));
  server.DropCaller(s.Callers[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.Disconnects == 1; }, kWaitMs));
  EXPECT_TRUE(a.Bytes.empty());
  EXPECT_TRUE(s.Left.empty());  // let go here: not reported as leaving
  EXPECT_TRUE(s.Bytes.empty());
  EXPECT_TRUE(second.IsOpen());
}

TEST(SocketTransport, ARefusedConnectionFails) {
  EnsureApp();
  std::uint16_t port;
  {
    SocketTransport probe;
    ASSERT_TRUE(probe.Listen(0));
    port = probe.ListeningPort();
  }
  SocketTransport client;
  Log c;
  client.SetEvents(&c);
  client.ConnectTo("127.0.0.1", port);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.Failures.empty(); }, kWaitMs));
  EXPECT_FALSE(client.IsOpen());
  EXPECT_EQ(c.Connects, 0);
}

struct Quiet : PeerSessionEvents {
  std::vector<std::string> Greeted;
  std::vector<std::string> Violations;
  std::function<void()> OnGreeted;
  void PeerGreeted(const std::string& name) override {
    Greeted.push_back(name);
    if (OnGreeted) OnGreeted();
  }
  void ChatLineShown(const ChatLine&, bool) override {}
  void FaceUpSwitched(bool) override {}
  void ConnectionLost(NetRole) override {}
  void ProtocolViolation(const std::string& reason) override { Violations.push_back(reason); }
  void ChatDisabled() override {}
  void ConnectFailed(const std::string&) override {}
};

// A session on its own socket, started: the server listening on a free port, the client calling.
struct SessionEnd {
  SessionEnd(NetRole role, const std::string& name) : Session(role, Transport, Events, name) {
    Transport.SetEvents(&Session);
    Session.Start();
  }
  SocketTransport Transport;
  Quiet Events;
  PeerSession Session;
};

// A caller that connects and never says a word, again and again, cannot keep a real client out:
// the real one is taken the moment it greets, and each silent one is let go once kGreetingMs
// have passed, not before.
TEST(SocketTransport, ASilentCallerIsLetGoWhileARealOneGetsThrough) {
  EnsureApp();
  SessionEnd server(NetRole::Server, "Anna");
  ASSERT_TRUE(server.Transport.Listen(0));
  const std::uint16_t port = server.Transport.ListeningPort();
  constexpr int kTicksToGreet = kGreetingMs / kClockTickMs;
  for (int attempt = 0; attempt < 3; ++attempt) {
    SocketTransport silent;
    Log silentLog;
    silent.SetEvents(&silentLog);
    silent.ConnectTo("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Session.Callers() == 1; }, kWaitMs));
    if (attempt == 1) {
      // The real client calls while the silent one is there, and is taken at once.
      SessionEnd client(NetRole::Client, "Boris");
      client.Transport.ConnectTo("127.0.0.1", port);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return server.Events.Greeted.size() == 1 && client.Events.Greeted.size() == 1; },
          kWaitMs));
      EXPECT_EQ(server.Events.Greeted[0], "Boris");
      EXPECT_EQ(client.Events.Greeted[0], "Anna");
      EXPECT_EQ(server.Session.State(), LinkState::Greeted);
    }
    for (int tick = 0; tick < kTicksToGreet; ++tick)
      server.Session.ClockTick();
    EXPECT_FALSE(QTest::qWaitFor([&] { return silentLog.Disconnects > 0; }, 50));
    server.Session.ClockTick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silentLog.Disconnects == 1; }, kWaitMs));
    EXPECT_EQ(server.Session.Callers(), 0u);
  }
  EXPECT_EQ(server.Events.Greeted.size(), 1u);
  EXPECT_NE(server.Transport.ListeningPort(), 0);
}

// A peer that sends far more than the game ever does is read a slice at a time, and the event
// loop runs between two slices: a timer of the window still fires while the flood comes in.
TEST(SocketTransport, AFloodIsReadInSlicesWithTheEventLoopBetween) {
  EnsureApp();
  QTcpServer flooder;
  ASSERT_TRUE(flooder.listen(QHostAddress::LocalHost, 0));
  SocketTransport client;
  struct SliceLog : Log {
    qint64 Largest = 0;
    std::size_t Total = 0;
    int Reads = 0, Starved = 0;
    int Beats = 0, BeatsAtLastRead = -1;
    std::size_t Expected = 0;
    QEventLoop Loop;
    void DataRead(std::string_view bytes) override {
      Largest = std::max<qint64>(Largest, static_cast<qint64>(bytes.size()));
      Total += bytes.size();
      if (Reads++ > 0 && Beats == BeatsAtLastRead) ++Starved;
      BeatsAtLastRead = Beats;
      if (Total == Expected) Loop.quit();
    }
  } log;
  client.SetEvents(&log);
  QTimer heartbeat;
  heartbeat.setInterval(0);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++log.Beats; });
  heartbeat.start();
  client.ConnectTo("127.0.0.1", flooder.serverPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return flooder.hasPendingConnections(); }, kWaitMs));
  QTcpSocket* peer = flooder.nextPendingConnection();
  // 200,000 chat lines of the full width.
  const QByteArray line = QByteArray(ChatMessage("flood").c_str());
  const QByteArray block = line.repeated(1000);
  constexpr int kBlocks = 200;
  for (int i = 0; i < kBlocks; ++i)
    peer->write(block);
  const std::size_t expected = static_cast<std::size_t>(block.size()) * kBlocks;
  log.Expected = expected;
  // The plain event loop, as the window runs it (a test wait would sleep between turns).
  QTimer::singleShot(30000, &log.Loop, &QEventLoop::quit);
  log.Loop.exec();
  ASSERT_EQ(log.Total, expected);
  EXPECT_LE(log.Largest, SocketTransport::kReadSlice);
  EXPECT_GE(log.Reads, static_cast<int>(expected / SocketTransport::kReadSlice));
  EXPECT_EQ(log.Starved, 0) << "slices read without the event loop between them";
}

// A scripted server on loopback: it answers the greeting, then sends what its script says, a
// round message and its start, and answers the client's first card with `Answer` of its hand.
struct ScriptedServer {
  QTcpServer Listener;
  QPointer<QTcpSocket> Peer;
  QByteArray Heard;
  std::function<void(QTcpSocket&)> AfterGreeting;
  std::function<std::string(CardCode lead)> Answer;
  bool Closed = false;

  ScriptedServer() {
    Listener.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&Listener, &QTcpServer::newConnection, [this] {
      Peer = Listener.nextPendingConnection();
      QObject::connect(Peer, &QTcpSocket::disconnected, [this] { Closed = true; });
      QObject::connect(Peer, &QTcpSocket::readyRead, [this] { Read(); });
    });
  }
  void Read() {
    Heard += Peer->readAll();
    if (Heard.size() >= static_cast<qsizetype>(kGreetingLength) && Heard.startsWith("qel")) {
      Heard.remove(0, static_cast<qsizetype>(kGreetingLength));
      Peer->write(GreetingReplyMessage("Script").c_str());
      if (AfterGreeting) AfterGreeting(*Peer);
    }
    if (Heard.size() >= static_cast<qsizetype>(kMoveMessageLength) && Heard.startsWith("hhod")) {
      auto lead = ReadMoveMessage(std::string_view(Heard.constData(), kMoveMessageLength));
      Heard.remove(0, static_cast<qsizetype>(kMoveMessageLength));
      if (lead && Answer) Peer->write(Answer(*lead).c_str());
    }
  }
};

// A round in which the client (the server's seat 1) leads, with a fixed deck: every card in
// numbering order, so the hands are known.
TTableState ScriptedDeal() {
  TTableState s;
  for (int i = 1; i <= 36; ++i) {
    s.DeckCard[i] = *CardNumber(i);
    s.DeckRank[i] = PlainRankValue(s.DeckCard[i].Rank);
  }
  DealFromDeck(s, 6);
  s.HandSize = 6;
  s.TurnState = kTurnSeat1;
  return s;
}

TEST(SocketTransport, AClientRefusesADamagedRoundOrAnIllegalAnswerFromAScriptedServer) {
  EnsureApp();
  struct Case {
    const char* name;
    bool damageRound;
    const char* reason;  // part of the violation's reason
  } cases[] = {
      {"a card twice in the round", true, "twice"},
      {"an answer that does not follow suit", false, "does not follow suit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer script;
    ASSERT_TRUE(script.Listener.isListening());
    const TTableState deal = ScriptedDeal();
    std::string round = RoundMessage(deal);
    if (c.damageRound) round.replace(kRoundCardsAt + 2, 2, round.substr(kRoundCardsAt, 2));
    script.AfterGreeting = [&](QTcpSocket& peer) {
      peer.write(round.c_str(), static_cast<qint64>(round.size()));
      peer.write(std::string(kRoundStart).c_str());
    };
    // Off the led suit while holding it: the first card of the server's hand of another suit.
    script.Answer = [&](CardCode lead) {
      const HandCards& own = deal.HandCard[kSeatMe];
      for (int p = 1; p <= 6; ++p)
        if (own[p].Suit != lead.Suit && HasSuit(own, lead.Suit)) return MoveMessage(own[p]);
      ADD_FAILURE() << "the script holds no card to cheat with";
      return MoveMessage(own[1]);
    };

    SessionEnd client(NetRole::Client, "Boris");
    TTableState state;
    NullTablePresenter presenter;
    presenter.KeepCalls = false;
    SeededRandom random(1);
    TurnDriver driver(state, presenter, random);
    client.Events.OnGreeted = [&] {
      client.Session.StartGame(driver, state, GameConfig{}, PlayerStanding{});
    };
    client.Transport.ConnectTo("127.0.0.1", script.Listener.serverPort());
    if (!c.damageRound) {
      // Lead, once the round has begun, a card the server holds the suit of.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return state.RoundPhase == kPhasePlaying && state.TurnState == kTurnSeat2; },
          kWaitMs));
      int lead = 0;
      for (int p = 1; p <= 6 && !lead; ++p)
        if (HasSuit(deal.HandCard[kSeatMe], state.HandCard[kSeatMe][p].Suit)) lead = p;
      ASSERT_NE(lead, 0);
      ASSERT_EQ(driver.HandClick(lead, false), HandClickResult::Played);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.Events.Violations.empty(); }, kWaitMs));
    EXPECT_NE(client.Events.Violations[0].find(c.reason), std::string::npos)
        << client.Events.Violations[0];
    // The connection is closed on the spot, and the server's card never reached the table.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.Closed; }, kWaitMs));
    EXPECT_EQ(state.TableCard[kSeatCo], EmptyCard);
    EXPECT_EQ(driver.GameActive(), !c.damageRound);
  }
}

}  // namespace
}  // namespace tarnel::net
