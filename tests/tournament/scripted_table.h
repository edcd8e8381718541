// A tournament table over TCP in the test process, standing in for the tournament server: it
// listens on a loopback port, takes the two seats' connections, deals every round to both,
// passes the seats' frames on and ends the game as the server does ("e" after the first seat's
// result, "T" after a time-out, "a" when a seat leaves).
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <string>
#include <vector>

#include "core/dealing.h"
#include "core/random_source.h"
#include "tournament/tour_frames.h"

namespace tarnel::tournament::test {

class ScriptedTable : public QObject {
 public:
  explicit ScriptedTable(std::uint64_t seed = 1) : random_(seed) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
  }
  std::uint16_t Port() const { return server_.serverPort(); }
  int Rounds() const { return rounds_; }
  bool Ended() const { return ended_; }
  // Every frame heard, with its seat ("1:hhod...").
  const std::vector<std::string>& Heard() const { return heard_; }
  // How the game ended: 'e', 'T', 'a' or 0 while it runs.
  char End() const { return end_; }

 private:
  struct Seat {
    QTcpSocket* Socket = nullptr;
    std::string Inbox;
  };

  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      pending_.push_back(socket);
      QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Left(socket); });
    }
  }

  int SeatOf(QTcpSocket* socket) const {
    for (int s : {1, 2})
      if (seats_[s].Socket == socket) return s;
    return 0;
  }

  void Read(QTcpSocket* socket) {
    const QByteArray bytes = socket->readAll();
    int s = SeatOf(socket);
    std::string& inbox = s ? seats_[s].Inbox : loose_[socket];
    inbox.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    while (inbox.size() >= kFrameLength) {
      const std::string frame = inbox.substr(0, kFrameLength);
      inbox.erase(0, kFrameLength);
      if (!s) {
        // The first frame names the seat: "connect" and its digit.
        if (frame.rfind("connect", 0) != 0) continue;
        s = frame[7] == '2' ? 2 : 1;
        seats_[s].Socket = socket;
        seats_[s].Inbox = inbox;
        loose_.erase(socket);
        heard_.push_back(std::to_string(s) + ":" + frame);
        if (seats_[1].Socket && seats_[2].Socket) Deal();
        Read(socket);
        return;
      }
      Hear(s, frame);
    }
  }

  void Hear(int s, const std::string& frame) {
    heard_.push_back(std::to_string(s) + ":" + frame);
    const int other = 3 - s;
    if (ended_) return;
    if (frame.rfind(kNextRoundText, 0) == 0) {
      if (s == 1) Deal();
    } else if (frame[0] == kResultTag) {
      if (s != 1) return;
      Finish('e');
      Send(1, Frame("e", 2));
      Send(2, Frame("e", 1));
    } else if (frame.rfind(kTimeOutText, 0) == 0) {
      Finish('T');
      Send(other, Frame("T", s));
    } else if (frame.rfind(kLeaveText, 0) == 0) {
      Finish('a');
      Send(other, Frame("a", s));
    } else {
      Send(other, frame);
    }
  }

  void Left(QTcpSocket* socket) {
    const int s = SeatOf(socket);
    if (!s) return;
    seats_[s].Socket = nullptr;
    if (ended_ || rounds_ == 0) return;
    Finish('a');
    Send(3 - s, Frame("a", s));
  }

  void Finish(char end) {
    ended_ = true;
    end_ = end;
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
    Send(1, frame);
    Send(2, frame);
  }

  void Send(int s, const std::string& bytes) {
    if (QTcpSocket* socket = seats_[s].Socket) {
      socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
      socket->flush();
    }
  }

  QTcpServer server_;
  SeededRandom random_;
  Seat seats_[3];
  std::vector<QTcpSocket*> pending_;
  std::map<QTcpSocket*, std::string> loose_;
  std::vector<std::string> heard_;
  bool ended_ = false;
  char end_ = 0;
  int rounds_ = 0;
};

}  // namespace tarnel::tournament::test
