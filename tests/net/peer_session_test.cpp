// The peer session on both machines of a network game, joined in this process by a transport
// pair: the greeting, the round and its mirror, hand-overs, chat, the face-up keys, lost
// connections, and what damaged or cut-up streams do to whole games. The framer, the chat box
// and the key sequence on their own are tested beside this file.
#include <gtest/gtest.h>

#include "core/computer_player.h"
#include "core/cp1251.h"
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
  bool TakeCaller(CallerId id) override { return Inner.TakeCaller(id); }
  void DropCaller(CallerId id) override { Inner.DropCaller(id); }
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
  for (int tick = 0; tick < kAnswerMs / kClockTickMs; ++tick)
    client.Session.ClockTick();
  EXPECT_TRUE(client.Events.Failures.empty());
  EXPECT_TRUE(pair.Client().IsOpen());
  client.Session.ClockTick();
  EXPECT_EQ(client.Events.Failures.size(), 1u);
  EXPECT_FALSE(pair.Client().IsOpen());

  // Once greeted, the seconds of the wait dialog change nothing.
  Game g;
  g.Greet();
  for (int tick = 0; tick < 3 * kAnswerMs / kClockTickMs; ++tick) {
    g.Client.Session.ClockTick();
    g.Server.Session.ClockTick();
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

// A first round whose deck repeats a card (and so lacks another) is refused at once with the
// cards named, whether it comes while the client waits for it or before its game has started.
TEST(PeerSession, ARoundThatRepeatsACardIsRefusedAtOnceEvenTheFirst) {
  for (bool beforeStart : {false, true}) {
    SCOPED_TRACE(beforeStart ? "held until the game starts" : "the client waits for it");
    Game g;
    g.Greet();
    if (!beforeStart) g.Client.StartGame(6);
    std::string round = DealtRound(4);
    const std::string first = round.substr(kRoundCardsAt, 2);
    const std::string lost = round.substr(kRoundCardsAt + 2 * 9, 2);
    round.replace(kRoundCardsAt + 2 * 9, 2, first);  // the tenth card is the first again
    g.Pair.Server().Send(round);
    g.Pair.Pump();
    if (beforeStart) g.Client.StartGame(6);
    ASSERT_EQ(g.Client.Events.Violations.size(), 1u);
    const std::string& reason = g.Client.Events.Violations[0];
    EXPECT_NE(reason.find(Cp1251ToUtf8(first) + " twice (places 1 and 10)"), std::string::npos)
        << reason;
    EXPECT_NE(reason.find("without " + Cp1251ToUtf8(lost)), std::string::npos) << reason;
    EXPECT_FALSE(g.Pair.Client().IsOpen());
    EXPECT_FALSE(g.Client.Driver.GameActive());
  }
}

// The server's answer is held to follow suit, else trump, as the client's own user is; a
// refused card is named and never reaches the table.
TEST(PeerSession, AnAnswerThatBreaksTheRulesEndsTheGame) {
  int refused = 0;
  for (std::uint64_t seed = 1; seed <= 40 && refused < 4; ++seed) {
    Game g;
    g.Greet();
    g.Client.StartGame(6);
    g.Server.StartGame(6);
    g.Server.Driver.Button7Click();
    while (g.Pair.Pump()) {
    }
    // The client leads; the server holds a card that would break the rules as an answer.
    if (g.Client.State.TurnState != kTurnSeat2) continue;
    const CardCode lead = g.Client.State.HandCard[kSeatMe][1];
    ASSERT_EQ(g.Client.Driver.HandClick(1, false), HandClickResult::Played);
    g.Pair.Pump();
    const TTableState& server = g.Server.State;
    CardCode wrong = EmptyCard;
    int why = kAnswerOk;
    for (int p = 1; p <= server.CardCount[kSeatMe] && wrong == EmptyCard; ++p) {
      why = CheckAnswer(server, p);
      if (why != kAnswerOk) wrong = server.HandCard[kSeatMe][p];
    }
    if (wrong == EmptyCard) continue;
    ++refused;
    const TTableState before = g.Client.State;
    g.Pair.Server().Send(MoveMessage(wrong));  // past the server's own driver
    g.Pair.Pump();
    ASSERT_EQ(g.Client.Events.Violations.size(), 1u) << CardToUtf8(lead) << CardToUtf8(wrong);
    const std::string expected = why == kAnswerMustFollow ? "that does not follow suit"
                                                          : "that neither follows suit nor trumps";
    EXPECT_NE(g.Client.Events.Violations[0].find("move " + CardToUtf8(wrong) + " " + expected),
              std::string::npos)
        << g.Client.Events.Violations[0];
    EXPECT_EQ(g.Client.State.TableCard, before.TableCard);
    EXPECT_EQ(g.Client.State.HandCard, before.HandCard);
    EXPECT_FALSE(g.Pair.Client().IsOpen());
  }
  EXPECT_EQ(refused, 4) << "too few deals where the server could cheat";
}

// Of a run of chat lines in one read, only the last four are shown: the box holds four, so a
// flood costs one box of lines per read. Lines on either side of a game text are runs of their
// own.
TEST(PeerSession, AChatFloodInOneReadShowsTheLastFourLines) {
  Game g;
  g.Start();
  for (int i = 0; i < 1000; ++i)
    g.Pair.Server().Send(ChatMessage("line " + std::to_string(i)));
  g.Pair.PumpJoined(g.Pair.Server());
  std::vector<std::string> shown;
  for (const auto& [line, received] : g.Client.Events.Chat)
    shown.push_back(line.Text);
  EXPECT_EQ(shown, (std::vector<std::string>{"line 996", "line 997", "line 998", "line 999"}));

  g.Client.Events.Chat.clear();
  for (int i = 0; i < 6; ++i)
    g.Pair.Server().Send(ChatMessage("a" + std::to_string(i)));
  g.Pair.Server().Send("abort");
  for (int i = 0; i < 2; ++i)
    g.Pair.Server().Send(ChatMessage("b" + std::to_string(i)));
  g.Pair.PumpJoined(g.Pair.Server());
  shown.clear();
  for (const auto& [line, received] : g.Client.Events.Chat)
    shown.push_back(line.Text);
  EXPECT_EQ(shown, (std::vector<std::string>{"a2", "a3", "a4", "a5", "b0", "b1"}));
}

// A listening server's callers as the session sees them, without sockets.
struct Switchboard : PeerTransport {
  TransportEvents* Events = nullptr;
  std::optional<CallerId> Peer;
  std::vector<CallerId> Dropped;
  std::vector<std::string> Sent;
  void SetEvents(TransportEvents* events) override { Events = events; }
  void Send(std::string_view bytes) override {
    if (Peer) Sent.emplace_back(bytes);
  }
  void Close() override { Peer.reset(); }
  bool IsOpen() const override { return true; }
  bool TakeCaller(CallerId id) override {
    if (Peer) return false;
    Peer = id;
    return true;
  }
  void DropCaller(CallerId id) override { Dropped.push_back(id); }
};

TEST(PeerSession, AServerTakesTheFirstCallerToGreetAndLetsTheSilentGo) {
  Switchboard board;
  Recorder events;
  PeerSession server(NetRole::Server, board, events, "Anna");
  board.SetEvents(&server);
  server.Start();
  constexpr int kTicksToGreet = kGreetingMs / kClockTickMs;
  // 1 is silent, 2 greets for another game, 3 greets right: 3 is the peer at once.
  for (CallerId id : {1, 2, 3})
    server.CallerConnected(id);
  server.CallerRead(2, GreetingMessage("Eve", 34));
  server.CallerRead(3, GreetingMessage("Boris").substr(0, 20));
  EXPECT_FALSE(board.Peer);
  server.CallerRead(3, GreetingMessage("Boris").substr(20) + ChatMessage("hi"));
  ASSERT_EQ(board.Peer, std::optional<CallerId>(3));
  EXPECT_EQ(events.Greeted, std::vector<std::string>{"Boris"});
  EXPECT_EQ(board.Sent, std::vector<std::string>{GreetingReplyMessage("Anna")});
  ASSERT_EQ(events.Chat.size(), 1u);  // what followed the greeting is the peer's
  EXPECT_EQ(server.Callers(), 2u);
  // 4 calls later and greets right too: heard, not answered.
  for (int tick = 0; tick < kTicksToGreet / 2; ++tick)
    server.ClockTick();
  server.CallerConnected(4);
  server.CallerRead(4, GreetingMessage("Clara"));
  EXPECT_EQ(board.Sent.size(), 1u);
  // The two first go at the tick that passes their time, not before; 4 stays a while longer.
  for (int tick = kTicksToGreet / 2; tick < kTicksToGreet; ++tick)
    server.ClockTick();
  EXPECT_TRUE(board.Dropped.empty());
  server.ClockTick();
  EXPECT_EQ(board.Dropped, (std::vector<CallerId>{1, 2}));
  // The peer leaves before the game begins: the caller that greeted meanwhile is taken.
  board.Peer.reset();
  server.Disconnected();
  EXPECT_EQ(events.LeftBeforeGame, 1);
  EXPECT_EQ(board.Peer, std::optional<CallerId>(4));
  EXPECT_EQ(events.Greeted, (std::vector<std::string>{"Boris", "Clara"}));
  EXPECT_EQ(server.Callers(), 0u);

  // One calling over and over holds at most kMaxCallers places; the oldest goes first.
  board.Dropped.clear();
  for (CallerId id = 10; id < 10 + kMaxCallers + 3; ++id)
    server.CallerConnected(id);
  EXPECT_EQ(server.Callers(), kMaxCallers);
  EXPECT_EQ(board.Dropped, (std::vector<CallerId>{10, 11, 12}));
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
