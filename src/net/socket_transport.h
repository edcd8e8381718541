// The peer connection over TCP with Qt's sockets, event-driven on the thread that owns it (the
// UI thread). The window makes one per network game: Listen for the server's role, ConnectTo
// for the client's, then hands it to the PeerSession (transport.SetEvents(&session)).
//
// A listening server reports every connection it accepts as a caller and reads them all; the
// session takes the first that greets correctly as the peer and lets the others go. Every
// connection is read in slices of at most kReadSlice bytes, one slice per turn of the event loop,
// so a peer that floods cannot keep the window from its other events; TCP holds the rest back.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <string>
#include <vector>

#include "net/peer_transport.h"

namespace tarnel::net {

class SocketTransport : public QObject, public PeerTransport {
  Q_OBJECT

 public:
  static constexpr qint64 kCallerBuffer = 4096;
  static constexpr qint64 kPeerBuffer = 64 * 1024;
  // Every message of the game is far shorter; a flood of chat takes many turns.
  static constexpr qint64 kReadSlice = 4096;

  explicit SocketTransport(QObject* parent = nullptr);
  ~SocketTransport() override;

  // Server: listens on `port` of every IPv4 address (0: any free port). False, with a reason,
  // when the port cannot be had.
  bool Listen(std::uint16_t port, std::string* reason = nullptr);
  // The port it listens on (the chosen one when 0 was asked).
  std::uint16_t ListeningPort() const;
  // Client: starts connecting; Connected or Failed follows.
  void ConnectTo(const std::string& host, std::uint16_t port);

  void SetEvents(TransportEvents* events) override { events_ = events; }
  void Send(std::string_view bytes) override;
  void Close() override;
  bool IsOpen() const override;
  // Stops listening but keeps the peer connection.
  void StopListening();
  bool TakeCaller(CallerId id) override;
  void DropCaller(CallerId id) override;
  // Server: connections accepted and neither taken nor let go.
  std::size_t Callers() const { return callers_.size(); }

 private:
  struct Caller {
    CallerId Id = 0;
    QPointer<QTcpSocket> Socket;
  };

  // The peer's socket goes at once; its signals no longer reach us.
  void AbortPeer();
  void Abort(QTcpSocket* socket);
  // Reads, disconnects and errors of `socket`, peer or caller.
  void Watch(QTcpSocket* socket);
  // One slice of what `socket` has; the rest at the next turn of the event loop.
  void ReadSlice(QTcpSocket* socket);
  void OnNewConnection();
  // `socket` ended: for the peer Disconnected when it had come up, else Failed; for a caller
  // CallerLeft.
  void Lost(QTcpSocket* socket, const std::string& reason);
  std::vector<Caller>::iterator FindCaller(const QTcpSocket* socket);

  QTcpServer* server_ = nullptr;
  QPointer<QTcpSocket> peer_;
  std::vector<Caller> callers_;
  CallerId nextCaller_ = 1;
  TransportEvents* events_ = nullptr;
  bool listening_ = false;
  bool peerUp_ = false;
};

}  // namespace tarnel::net
