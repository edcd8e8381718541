// A tournament table in this process: it deals every round to both seats, passes the seats'
// frames on and ends the game as the tournament server does, so two sessions play whole games
// without sockets. What a seat sends waits until Pump delivers it; the seat's user acts between
// pumps.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/null_presenter.h"
#include "core/random_source.h"
#include "core/turn_driver.h"
#include "tournament/auto_seat.h"
#include "tournament/tour_frames.h"
#include "tournament/tour_session.h"

namespace tarnel::tournament::test {

struct Recorder : TourSessionEvents {
  int Begun = 0;
  std::vector<std::pair<int, int>> Clocks;  // seat, seconds
  std::vector<bool> Running;
  std::vector<std::string> Cues;
  std::vector<std::pair<net::ChatLine, bool>> Chat;
  int ChatOff = 0;
  std::vector<EarlyEnd> Ended;
  int Failed = 0;

  void GameBegins() override { ++Begun; }
  void ShowClock(int seat, int seconds) override { Clocks.emplace_back(seat, seconds); }
  void ClockRunning(bool running) override { Running.push_back(running); }
  void PlayCue(std::string_view name) override { Cues.emplace_back(name); }
  void ChatLineShown(const net::ChatLine& line, bool received) override {
    Chat.emplace_back(line, received);
  }
  void ChatDisabled() override { ++ChatOff; }
  void EndedEarly(EarlyEnd why) override { Ended.push_back(why); }
  void ConnectionFailed() override { ++Failed; }
};

// The seat's connection: what the session sends is kept for the relay (and the test).
struct FakePort : TourPort {
  bool IsOpen = false;
  int Opens = 0, Closes = 0;
  std::string Host;
  std::uint16_t PortNumber = 0;
  std::vector<std::string> Sent;  // one entry per write
  std::string Outbox;             // not yet taken by the relay

  void Open(const std::string& host, std::uint16_t port) override {
    IsOpen = true;
    ++Opens;
    Host = host;
    PortNumber = port;
  }
  void Send(std::string_view bytes) override {
    if (!IsOpen) return;
    Sent.emplace_back(bytes);
    Outbox.append(bytes);
  }
  void Close() override {
    if (IsOpen) ++Closes;
    IsOpen = false;
  }
};

// One program at a seat: its table, its session and a user played by the computer.
struct Seat {
  TTableState State;
  NullTablePresenter Presenter;
  SeededRandom Random;
  TurnDriver Driver{State, Presenter, Random};
  FakePort Port;
  Recorder Events;
  TourSession Session{Port, Events};
  AutoSeat User{Driver, State, Presenter, Random};

  explicit Seat(std::uint64_t seed) : Random(seed) {
    Presenter.KeepCalls = false;
    Session.Attach(Driver, State);
  }
};

class Relay {
 public:
  // How the relay's writes reach a seat: one read per frame, all waiting frames in one read, or
  // reads of a few bytes.
  enum class Reads { PerFrame, Joined, Split };

  Relay(Seat& first, Seat& second, int table, std::uint64_t seed, Reads reads = Reads::PerFrame)
      : table_(table), random_(seed), reads_(reads) {
    seats_[1] = &first;
    seats_[2] = &second;
  }

  // Both seats take their places and connect.
  void TakeSeat(int seat) {
    seats_[seat]->Session.Take(table_, seat, "127.0.0.1",
                               static_cast<std::uint16_t>(25700 + table_));
    seats_[seat]->Session.Connected();
  }

  // Takes what the seats sent and delivers what the table answers. True when anything moved.
  bool Pump() {
    bool moved = false;
    for (int s : {1, 2}) {
      FakePort& port = seats_[s]->Port;
      if (!port.Outbox.empty()) {
        inbox_[s] += port.Outbox;
        port.Outbox.clear();
      }
      while (inbox_[s].size() >= kFrameLength) {
        const std::string frame = inbox_[s].substr(0, kFrameLength);
        inbox_[s].erase(0, kFrameLength);
        Hear(s, frame);
        moved = true;
      }
      // A seat that closed its connection during a game has left it.
      if (!port.IsOpen && connected_[s] && !ended_) {
        connected_[s] = false;
        ended_ = true;
        To(3 - s, Frame("a", s));
      }
    }
    for (int s : {1, 2})
      moved = Deliver(s) || moved;
    return moved;
  }

  // Pumps, letting both users act in between, until nothing moves.
  void Run(int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      for (int s : {1, 2})
        seats_[s]->User.Act();
      if (!Pump()) return;
    }
  }

  int Rounds() const { return rounds_; }
  bool Ended() const { return ended_; }
  // The frames the table heard from a seat, in order.
  const std::vector<std::string>& Heard(int seat) const { return heard_[seat]; }

 private:
  void To(int seat, const std::string& frame) { outbox_[seat].push_back(frame); }

  void Hear(int s, const std::string& frame) {
    heard_[s].push_back(frame);
    const int other = 3 - s;
    if (frame.rfind("connect", 0) == 0) {
      connected_[s] = true;
      if (connected_[1] && connected_[2]) Deal();
    } else if (frame.rfind(kNextRoundText, 0) == 0) {
      if (s == 1 && !ended_) Deal();
    } else if (frame[0] == kResultTag) {
      if (s != 1 || ended_) return;
      ended_ = true;
      // Each seat's end carries its opponent's digit.
      To(1, Frame("e", 2));
      To(2, Frame("e", 1));
    } else if (frame.rfind(kTimeOutText, 0) == 0) {
      if (ended_) return;
      ended_ = true;
      To(other, Frame("T", s));
    } else if (frame.rfind(kLeaveText, 0) == 0) {
      if (ended_) return;
      ended_ = true;
      To(other, Frame("a", s));
    } else if (!ended_) {
      To(other, frame);
    }
  }

  void Deal() {
    TTableState deck;
    Shuffle(deck, random_);
    std::string frame = "b";
    for (int i = 1; i <= 36; ++i)
      frame += deck.DeckCard[i].Bytes();
    for (int i = 1; i <= 36; ++i)
      frame += std::to_string(deck.DeckRank[i]);
    ++rounds_;
    To(1, frame);
    To(2, frame);
  }

  bool Deliver(int s) {
    if (outbox_[s].empty()) return false;
    FakePort& port = seats_[s]->Port;
    std::string bytes;
    if (reads_ == Reads::PerFrame) {
      bytes = outbox_[s].front();
      outbox_[s].pop_front();
    } else {
      for (const std::string& f : outbox_[s])
        bytes += f;
      outbox_[s].clear();
    }
    if (!port.IsOpen) return true;
    if (reads_ == Reads::Split) {
      for (std::size_t at = 0; at < bytes.size(); at += 7)
        seats_[s]->Session.DataRead(std::string_view(bytes).substr(at, 7));
    } else {
      seats_[s]->Session.DataRead(bytes);
    }
    return true;
  }

  tarnel::tournament::test::Seat* seats_[3] = {};
  int table_;
  SeededRandom random_;
  Reads reads_;
  std::string inbox_[3];
  std::deque<std::string> outbox_[3];
  std::vector<std::string> heard_[3];
  bool connected_[3] = {};
  bool ended_ = false;
  int rounds_ = 0;
};

}  // namespace tarnel::tournament::test
