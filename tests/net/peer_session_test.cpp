// The peer session on both machines of a network game, joined in this process by a transport
// pair: the greeting, the round and its mirror, hand-overs, chat, the face-up keys, lost
// connections, and what damaged or cut-up streams do to whole games. The framer, the chat box
// and the key sequence on their own are tested beside this file.
#include <gtest/gtest.h>

#include "core/computer_player.h"
#include "core/null_presenter.h"
#include "core/rules.h"
#include "net/peer_messages.h"
#include "net/peer_session.h"
#include "net/simulated_user.h"

namespace tarnel::net {
namespace {

struct Recorder : PeerSessionEvents {
  std::vector<std::string> Greeted;
  std::vector<std::pair<ChatLine, bool>> Chat;
  std::vector<bool> FaceUp;
  std::vector<NetRole> Lost;
  std::vector<std::string> Violations;
  int ChatOff = 0;
  std::vector<std::string> Failures;

  void PeerGreeted(const std::string& name) override { Greeted.push_back(name); }
  void ChatLineShown(const ChatLine& line, bool received) override {
    Chat.emplace_back(line, received);
  }
  void FaceUpSwitched(bool on) override { FaceUp.push_back(on); }
  void ConnectionLost(NetRole peer) override { Lost.push_back(peer); }
  void ProtocolViolation(const std::string& reason) override { Violations.push_back(reason); }
  void ChatDisabled() override { ++ChatOff; }
  void ConnectFailed(const std::string& reason) override { Failures.push_back(reason); }
  int LeftBeforeGame = 0;
  void PeerLeftBeforeGame() override { ++LeftBeforeGame; }
};

// Records every write, for reading what a session sent.
struct Spy : PeerTransport {
  PeerTransport& Inner;
  std::vector<std::string> Sent;
  explicit Spy(PeerTransport& inner) : Inner(inner) {}
  void SetEvents(TransportEvents* events) override { Inner.SetEvents(events); }
  void Send(std::string_view bytes) override {
    Sent.emplace_back(bytes);
    Inner.Send(bytes);
  }
  void Close() override { Inner.Close(); }
  bool IsOpen() const override { return Inner.IsOpen(); }
  void TakeNextCaller() override { Inner.TakeNextCaller(); }
  void DropPeer() override { Inner.DropPeer(); }
};

struct Machine {
  TTableState State;
  NullTablePresenter Presenter;
  SeededRandom Random;
  TurnDriver Driver{State, Presenter, Random};
  Recorder Events;
  Spy Wire;
  PeerSession Session;
  std::bitset<256> Seat1Voids;

  Machine(NetRole role, PeerTransport& end, std::string_view name, std::uint64_t seed)
      : Random(seed), Wire(end), Session(role, Wire, Events, name) {
    Presenter.KeepCalls = false;
    Wire.SetEvents(&Session);
    Session.Start();
  }

  void StartGame(int hand) {
    GameConfig config;
    config.HandSize = hand;
    Session.StartGame(Driver, State, config, PlayerStanding{});
  }

  bool Act() { return test::ActAsUser(*this); }
};

std::string DealtRound(std::uint64_t seed, int hand = 6) {
  TTableState s;
  SeededRandom random(seed);
  RoundSetup setup;
  setup.Kind = GameKind::NetworkServer;
  setup.HandSize = hand;
  DealRound(s, setup, random);
  return RoundMessage(s);
}

struct Game {
  TransportPair Pair;
  Machine Server{NetRole::Server, Pair.Server(), "Anna", 5};
  Machine Client{NetRole::Client, Pair.Client(), "Boris", 6};

  void Greet() {
    Pair.Connect();
    while (Pair.Pump()) {
    }
  }
  void Start(int hand = 6) {
    Greet();
    Client.StartGame(hand);
    Server.StartGame(hand);
    while (Pair.Pump()) {
    }
  }
};

TEST(PeerSession, GreetingSwapsNamesAndStepsTheLinkState) {
  Game g;
  g.Greet();
  ASSERT_EQ(g.Client.Wire.Sent.size(), 1u);
  EXPECT_EQ(g.Client.Wire.Sent[0], "qel3325connect1Boris               ");
  ASSERT_EQ(g.Server.Wire.Sent.size(), 1u);
  EXPECT_EQ(g.Server.Wire.Sent[0], "connect2Anna                ");
  EXPECT_EQ(g.Server.Events.Greeted, std::vector<std::string>{"Boris"});
  EXPECT_EQ(g.Client.Events.Greeted, std::vector<std::string>{"Anna"});
  EXPECT_EQ(g.Server.Session.State(), LinkState::Greeted);
  EXPECT_EQ(g.Client.Session.State(), LinkState::Greeted);
  g.Server.StartGame(6);
  EXPECT_EQ(g.Server.Session.State(), LinkState::RoundSent);
}

TEST(PeerSession, AGreetingOfAnotherGameOrProtocolGetsNoReply) {
  TransportPair pair;
  Machine server(NetRole::Server, pair.Server(), "Anna", 1);
  pair.Connect();
  for (const std::string& bad :
       {GreetingMessage("Boris", 34, 25), GreetingMessage("Boris", 33, 24),
        GreetingMessage("Boris", 3, 25), std::string("qel3325connect9Boris               ")}) {
    pair.Client().Send(bad);
    pair.Pump();
  }
  EXPECT_TRUE(server.Wire.Sent.empty());
  EXPECT_EQ(server.Session.State(), LinkState::Waiting);
  pair.Client().Send(GreetingMessage("Boris"));
  pair.Pump();
  EXPECT_EQ(server.Wire.Sent, std::vector<std::string>{GreetingReplyMessage("Anna")});
}

TEST(PeerSession, TheClientMirrorsTheServersRound) {
  for (int hand : {6, 10}) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      Game g;
      g.Greet();
      g.Client.StartGame(hand);
      g.Server.StartGame(hand);
      const std::string& round = g.Server.Wire.Sent.back();
      ASSERT_EQ(round.size(), kRoundMessageLength);
      EXPECT_EQ(round.substr(146), hand == 6 ? "06" : "10");
      EXPECT_EQ(round[145], static_cast<char>('0' + g.Server.State.TurnState));
      while (g.Pair.Pump()) {
      }
      ASSERT_TRUE(g.Client.Driver.GameActive());
      EXPECT_EQ(g.Client.State.HandSize, hand);
      EXPECT_EQ(g.Client.State.TrumpSuit, g.Server.State.TrumpSuit);
      EXPECT_EQ(g.Client.State.DeckCard, g.Server.State.DeckCard);
      // The client's own hand is the server's seat 1: the first N cards of the deck.
      for (int p = 1; p <= hand; ++p) {
        EXPECT_EQ(g.Client.State.HandCard[kSeatMe][p], g.Server.State.HandCard[kSeatCo][p]);
        EXPECT_EQ(g.Client.State.HandCard[kSeatCo][p], g.Server.State.HandCard[kSeatMe][p]);
      }
      EXPECT_EQ(g.Client.State.TurnState,
                g.Server.State.TurnState == kTurnSeat1 ? kTurnSeat2 : kTurnSeat1);
    }
  }
  // "1": the server's seat 1, which is the client, moves first; "2": the server does.
  for (char digit : {'1', '2'}) {
    Game g;
    g.Greet();
    g.Client.StartGame(6);
    std::string round = DealtRound(3);
    round[145] = digit;
    g.Pair.Server().Send(round);
    g.Pair.Pump();
    ASSERT_TRUE(g.Client.Driver.GameActive());
    EXPECT_EQ(g.Client.State.TurnState, digit == '1' ? kTurnSeat2 : kTurnSeat1);
  }
}

TEST(PeerSession, WhatTheServerSendsBeforeTheClientsGameStartsIsPlayedWhenItStarts) {
  // The server deals and begins at once; the client's dialogs are still closing.
  Game g;
  g.Greet();
  g.Server.StartGame(6);
  g.Server.Driver.Button7Click();
  while (g.Pair.Pump()) {
  }
  EXPECT_EQ(g.Client.Session.Held(), 2u);
  EXPECT_FALSE(g.Client.Driver.GameActive());
  g.Client.StartGame(6);
  EXPECT_EQ(g.Client.Session.Held(), 0u);
  ASSERT_TRUE(g.Client.Driver.GameActive());
  EXPECT_EQ(g.Client.State.DeckCard, g.Server.State.DeckCard);
  EXPECT_EQ(g.Client.State.RoundPhase, kPhasePlaying);
  // And the game goes on in step to its end.
  for (int step = 0; step < 5000 && !(g.Server.State.GameOver && g.Client.State.GameOver);
       ++step) {
    if (!g.Pair.Pump() && !(g.Server.Act() | g.Client.Act())) break;
  }
  EXPECT_TRUE(g.Server.State.GameOver && g.Client.State.GameOver);
  EXPECT_EQ(g.Server.State.GameTotal[kSeatCo], g.Client.State.GameTotal[kSeatMe]);

  // A peer that floods before the game cannot make this side keep more than a few texts.
  Game flood;
  flood.Greet();
  for (int i = 0; i < 100; ++i) {
    flood.Pair.Server().Send("o");
    flood.Pair.Pump();
  }
  EXPECT_EQ(flood.Client.Session.Held(), kHeldMessages);
}

TEST(PeerSession, AClientWhoseServerNeverAnswersGivesUpAfterTheGreetingTime) {
  TransportPair pair;
  Machine client(NetRole::Client, pair.Client(), "Boris", 1);
  pair.Connect();  // nobody answers on the other end
  pair.Pump();
  for (int second = 1; second < kGreetingSeconds; ++second)
    client.Session.WaitTick();
  EXPECT_TRUE(client.Events.Failures.empty());
  EXPECT_TRUE(pair.Client().IsOpen());
  client.Session.WaitTick();
  EXPECT_EQ(client.Events.Failures.size(), 1u);
  EXPECT_FALSE(pair.Client().IsOpen());

  // Once greeted, the seconds of the wait dialog change nothing.
  Game g;
  g.Greet();
  for (int second = 0; second < 3 * kGreetingSeconds; ++second) {
    g.Client.Session.WaitTick();
    g.Server.Session.WaitTick();
  }
  EXPECT_TRUE(g.Client.Events.Failures.empty());
  EXPECT_TRUE(g.Pair.Client().IsOpen() && g.Pair.Server().IsOpen());
}

// Whole games, with the stream delivered one write per read, all writes of a turn joined in
// one read, or cut into small reads: the framing keeps the two machines one game.
enum class Reads { One, Joined, Split1, Split5 };

void PlayWholeGame(Reads reads, int hand, std::uint64_t seed) {
  TransportPair pair;
  Machine server(NetRole::Server, pair.Server(), "Anna", seed);
  Machine client(NetRole::Client, pair.Client(), "Boris", seed + 1000);
  pair.Connect();
  while (pair.Pump()) {
  }
  client.StartGame(hand);
  server.StartGame(hand);
  auto deliver = [&]() -> bool {
    switch (reads) {
      case Reads::One:
        return pair.Pump();
      case Reads::Joined:
        return pair.PumpJoined(pair.Server()) | pair.PumpJoined(pair.Client());
      case Reads::Split1:
        return pair.PumpSplit(pair.Server(), 1) | pair.PumpSplit(pair.Client(), 1);
      case Reads::Split5:
        return pair.PumpSplit(pair.Server(), 5) | pair.PumpSplit(pair.Client(), 5);
    }
    return false;
  };
  int chats = 0;
  for (int step = 0; step < 20000; ++step) {
    // Now and then both players type a line, which may go out just before a game message.
    if (step % 7 == 3) {
      server.Session.SendChat("hi");
      client.Session.SendChat("hello, how are");
      ++chats;
    }
    bool moved = deliver();
    // Joined: each machine acts as far as it can before anything is delivered.
    if (!moved) moved = server.Act() | client.Act();
    if (reads == Reads::Joined && moved) {
      while (server.Act() | client.Act()) {
      }
    }
    if (server.State.GameOver && client.State.GameOver) break;
    ASSERT_TRUE(moved) << "both machines wait for each other, seed " << seed;
  }
  ASSERT_TRUE(server.State.GameOver && client.State.GameOver) << "seed " << seed;
  EXPECT_EQ(server.State.GameTotal[kSeatCo], client.State.GameTotal[kSeatMe]);
  EXPECT_EQ(server.State.GameTotal[kSeatMe], client.State.GameTotal[kSeatCo]);
  EXPECT_EQ(server.State.RoundNo, client.State.RoundNo);
  EXPECT_TRUE(server.Events.Violations.empty() && client.Events.Violations.empty());
  while (deliver()) {
  }
  // Chat lines arrive whole unless TCP cut them, which no framing can mend for a plain peer.
  if (reads == Reads::Split1 || reads == Reads::Split5) return;
  auto received = [](const Machine& m, const std::string& text) {
    return std::count_if(m.Events.Chat.begin(), m.Events.Chat.end(),
                         [&](const auto& c) { return c.second && c.first.Text == text; });
  };
  EXPECT_EQ(received(server, "hello, how are"), chats);
  EXPECT_EQ(received(client, "hi"), chats);
}

TEST(PeerSession, WholeGamesStayInStepWhateverTheReads) {
  for (Reads reads : {Reads::One, Reads::Joined, Reads::Split1, Reads::Split5}) {
    for (int hand : {6, 10}) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(testing::Message() << "reads " << static_cast<int>(reads) << " hand " << hand);
        PlayWholeGame(reads, hand, seed);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(PeerSession, GoAheadAfterTricksAndRounds) {
  struct Case {
    NetRole role;
    bool roundOver;
    const char* toMove;
    bool gameOver;
    bool sends;
  } cases[] = {
      // A trick: the side whose seat 1 leads next hands "OK" over.
      {NetRole::Server, false, "co", false, true},
      {NetRole::Server, false, "me", false, false},
      {NetRole::Client, false, "co", false, true},
      {NetRole::Client, false, "me", false, false},
      // The end of a round: the server only when the game is over, the client always, when
      // its own seat leads.
      {NetRole::Server, true, "me", true, true},
      {NetRole::Server, true, "me", false, false},
      {NetRole::Server, true, "co", true, false},
      {NetRole::Client, true, "me", false, true},
      {NetRole::Client, true, "me", true, true},
      {NetRole::Client, true, "co", false, false},
  };
  for (const Case& c : cases) {
    TransportPair pair;
    Machine m(c.role, c.role == NetRole::Server ? pair.Server() : pair.Client(), "A", 1);
    pair.Connect();
    m.Wire.Sent.clear();
    TTableState s;
    s.ToMove = c.toMove;
    if (c.roundOver) {
      s.TurnState = c.gameOver ? kTurnGameDone : kTurnNextRound;
      m.Session.RoundScored(s);
    } else {
      m.Session.TrickCollected(s, false);
    }
    EXPECT_EQ(m.Wire.Sent, c.sends ? std::vector<std::string>{"o"} : std::vector<std::string>{})
        << static_cast<int>(c.role) << c.roundOver << c.toMove << c.gameOver;
  }
}

TEST(PeerSession, ChatIsDrawnInTheLocalRolesColourOnBothSides) {
  Game g;
  g.Greet();
  EXPECT_FALSE(g.Server.Session.SendChat(""));
  EXPECT_TRUE(g.Server.Session.SendChat("hi"));
  EXPECT_TRUE(g.Client.Session.SendChat("hello"));
  while (g.Pair.Pump()) {
  }
  ASSERT_EQ(g.Server.Events.Chat.size(), 2u);
  ASSERT_EQ(g.Client.Events.Chat.size(), 2u);
  EXPECT_EQ(g.Server.Wire.Sent.back(), "shi             ");
  for (auto& [line, received] : g.Server.Events.Chat)
    EXPECT_EQ(line.Colour, 1) << line.Text;
  for (auto& [line, received] : g.Client.Events.Chat)
    EXPECT_EQ(line.Colour, 2) << line.Text;
  EXPECT_EQ(g.Server.Events.Chat[0].first.Text, "hi");
  EXPECT_FALSE(g.Server.Events.Chat[0].second);
  EXPECT_EQ(g.Server.Events.Chat[1].first.Text, "hello");
  EXPECT_TRUE(g.Server.Events.Chat[1].second);
  EXPECT_EQ(g.Client.Events.Chat[0].first.Text, "hello");
  EXPECT_EQ(g.Client.Events.Chat[1].first.Text, "hi");
}

TEST(PeerSession, AbortAndUnknownTextsChangeNothing) {
  Game g;
  g.Start();
  TTableState server = g.Server.State;
  TTableState client = g.Client.State;
  std::size_t sentS = g.Server.Wire.Sent.size(), sentC = g.Client.Wire.Sent.size();
  for (std::string_view noise : {"abort", "x", "connect2", "zzzz", "qel3325connect1Eve"}) {
    g.Pair.Server().Send(noise);
    g.Pair.Client().Send(noise);
    while (g.Pair.Pump()) {
    }
  }
  EXPECT_EQ(g.Server.State.DeckCard, server.DeckCard);
  EXPECT_EQ(g.Server.State.TurnState, server.TurnState);
  EXPECT_EQ(g.Server.State.RoundPhase, server.RoundPhase);
  EXPECT_EQ(g.Client.State.RoundPhase, client.RoundPhase);
  EXPECT_EQ(g.Client.State.TurnState, client.TurnState);
  EXPECT_EQ(g.Server.Wire.Sent.size(), sentS);
  EXPECT_EQ(g.Client.Wire.Sent.size(), sentC);
  EXPECT_TRUE(g.Server.Events.Violations.empty() && g.Client.Events.Violations.empty());
  EXPECT_EQ(g.Server.Session.PeerName(), "Boris");
}

TEST(PeerSession, ALostConnectionDuringAGameInterruptsIt) {
  for (bool serverLoses : {true, false}) {
    Game g;
    g.Start();
    Machine& loser = serverLoses ? g.Server : g.Client;
    g.Pair.DropFrom(serverLoses ? g.Pair.Server() : g.Pair.Client());
    ASSERT_EQ(loser.Events.Lost.size(), 1u);
    EXPECT_EQ(loser.Events.Lost[0], serverLoses ? NetRole::Client : NetRole::Server);
    EXPECT_GT(loser.Events.ChatOff, 0);
    if (serverLoses) {
      // Listening stops at the next menu tick, not inside the socket's event.
      EXPECT_TRUE(g.Server.Session.StopPending());
      g.Server.Session.MenuTick();
      EXPECT_FALSE(g.Server.Session.StopPending());
    }
  }
}

TEST(PeerSession, ALostConnectionAfterTheGameOrBeforeTheGreetingIsNoInterruption) {
  TransportPair pair;
  Machine server(NetRole::Server, pair.Server(), "Anna", 1);
  pair.Connect();
  // A caller that never spoke and left: the server goes on waiting for the next one.
  pair.DropFrom(pair.Server());
  EXPECT_TRUE(server.Events.Lost.empty());
  EXPECT_EQ(server.Session.State(), LinkState::Waiting);
  pair.Connect();
  pair.Client().Send(GreetingMessage("Boris"));
  pair.Pump();
  EXPECT_EQ(server.Events.Greeted, std::vector<std::string>{"Boris"});
  // Greeted and gone before the server's user began the game: waiting again, and the next
  // caller's greeting is answered.
  pair.DropFrom(pair.Server());
  EXPECT_TRUE(server.Events.Lost.empty());
  EXPECT_EQ(server.Events.LeftBeforeGame, 1);
  EXPECT_EQ(server.Session.State(), LinkState::Waiting);
  pair.Connect();
  pair.Client().Send(GreetingMessage("Clara"));
  pair.Pump();
  EXPECT_EQ(server.Events.Greeted, (std::vector<std::string>{"Boris", "Clara"}));
  EXPECT_EQ(server.Session.PeerName(), "Clara");

  // A client whose call is dropped before the reply counts it as a failed connection.
  TransportPair pair2;
  Machine client(NetRole::Client, pair2.Client(), "Boris", 1);
  pair2.Connect();
  pair2.DropFrom(pair2.Client());
  EXPECT_TRUE(client.Events.Lost.empty());
  EXPECT_EQ(client.Events.Failures.size(), 1u);

  Game g;
  g.Start();
  g.Server.State.GameTotal[kSeatMe] = 41;
  g.Pair.DropFrom(g.Pair.Server());
  EXPECT_TRUE(g.Server.Events.Lost.empty());
  EXPECT_FALSE(g.Server.Session.StopPending());
  EXPECT_GT(g.Server.Events.ChatOff, 0);
}

TEST(PeerSession, TheEndOfAGameClosesTheEndpoint) {
  Game g;
  g.Start();
  EXPECT_TRUE(g.Pair.Server().IsOpen());
  g.Server.Session.GameEnded();
  EXPECT_FALSE(g.Pair.Server().IsOpen());
  g.Pair.Pump();
  // The client sees the server go after its game was recorded there... but here the client's
  // game is still on the table, so it is an interruption for it.
  EXPECT_EQ(g.Client.Events.Lost, std::vector<NetRole>{NetRole::Server});
  g.Client.Session.Cancel();
  EXPECT_EQ(g.Client.Session.State(), LinkState::NotConnected);
}

TEST(PeerSession, ADamagedRoundOrAnUnheldCardEndsTheGame) {
  {
    Game g;
    g.Greet();
    g.Client.StartGame(6);
    g.Pair.Server().Send(std::string("b") + std::string(100, '1'));
    g.Pair.Pump();
    ASSERT_EQ(g.Client.Events.Violations.size(), 1u);
    EXPECT_FALSE(g.Pair.Client().IsOpen());
  }
  {
    // Cut short and nothing more: the client goes on waiting for its round; nothing breaks.
    Game g;
    g.Greet();
    g.Client.StartGame(6);
    g.Pair.Server().Send(DealtRound(2).substr(0, 100));
    g.Pair.Pump();
    EXPECT_TRUE(g.Client.Events.Violations.empty());
    EXPECT_FALSE(g.Client.Driver.GameActive());
    EXPECT_TRUE(g.Pair.Client().IsOpen());
  }
  {
    // A card the client holds itself cannot come from the server's hand.
    Game g;
    g.Start();
    g.Pair.Server().Send(MoveMessage(g.Client.State.HandCard[kSeatMe][1]));
    g.Pair.Pump();
    ASSERT_EQ(g.Client.Events.Violations.size(), 1u);
    EXPECT_FALSE(g.Pair.Client().IsOpen());
    // What comes after is not played.
    TTableState before = g.Client.State;
    g.Pair.Server().Send("o");
    g.Pair.Pump();
    EXPECT_EQ(g.Client.State.TurnState, before.TurnState);
  }
}

TEST(PeerSession, TheKeysTypedOnTheChatButtonSwitchTheFaceUpDisplay) {
  Game g;
  g.Start();
  auto type = [&](std::string_view keys) {
    for (char c : keys)
      g.Server.Session.ChatKey(c);
  };
  type("58294");
  EXPECT_EQ(g.Server.Events.FaceUp, std::vector<bool>{true});
  EXPECT_TRUE(g.Server.Session.FaceUp());
  // The focus moving starts the collector again.
  type("582");
  g.Server.Session.ChatButtonFocus();
  type("94");
  EXPECT_EQ(g.Server.Events.FaceUp.size(), 1u);
  g.Server.Session.ChatButtonFocus();
  type("58294");
  EXPECT_EQ(g.Server.Events.FaceUp, (std::vector<bool>{true, false}));
  type("58294");
  EXPECT_TRUE(g.Server.Session.FaceUp());
  // The next game starts with it off.
  g.Server.Session.Attach(g.Server.Driver, g.Server.State);
  EXPECT_FALSE(g.Server.Session.FaceUp());
  EXPECT_TRUE(g.Client.Events.FaceUp.empty());
}

}  // namespace
}  // namespace tarnel::net
