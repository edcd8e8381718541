/*
 * Carries the peer connection over Qt TCP sockets, with a listening server that reports every
 * accepted socket as a caller until the session takes one as the peer. Each socket, peer or
 * caller, goes through Watch, which routes its reads to ReadSlice and its disconnects and errors
 * to Lost. ReadSlice reads at most kReadSlice bytes and queues the rest for a later turn of the
 * event loop, and a socket property keeps readyRead from starting a second read while a slice is
 * queued. Sockets leave through Lost, which reports, or through Abort, which cuts their signals
 * first, so nothing is reported. Close stops listening and aborts the peer and all callers.
 */
#include "net/socket_transport.h"

#include <QHostAddress>
#include <QTimer>
#include <algorithm>

namespace tarnel::net {
namespace {

// Set while a socket's next slice waits for the event loop.
constexpr char kSliceQueued[] = "tarnelSliceQueued";

}  // namespace

SocketTransport::SocketTransport(QObject* parent) : QObject(parent) {}

SocketTransport::~SocketTransport() {
  events_ = nullptr;
  Close();
}

bool SocketTransport::Listen(std::uint16_t port, std::string* reason) {
  // Listen starts from a closed transport: any earlier server, peer and callers are aborted first.
  Close();
  server_ = new QTcpServer(this);
  connect(server_, &QTcpServer::newConnection, this, &SocketTransport::OnNewConnection);
  if (!server_->listen(QHostAddress::AnyIPv4, port)) {
    if (reason) *reason = server_->errorString().toStdString();
    // On failure no server is kept, so ListeningPort gives 0 and listening_ stays false.
    server_->deleteLater();
    server_ = nullptr;
    return false;
  }
  listening_ = true;
  return true;
}

std::uint16_t SocketTransport::ListeningPort() const {
  return server_ && server_->isListening() ? server_->serverPort() : 0;
}

void SocketTransport::ConnectTo(const std::string& host, std::uint16_t port) {
  Close();
  auto* socket = new QTcpSocket(this);
  peer_ = socket;
  peerUp_ = false;
  // The peer gets the larger read buffer; beyond it Qt stops reading, and TCP holds the rest back.
  socket->setReadBufferSize(kPeerBuffer);
  Watch(socket);
  connect(socket, &QTcpSocket::connected, this, [this, socket] {
    // Only the socket that is still the peer may mark the connection as up.
    if (socket != peer_) return;
    peerUp_ = true;
    if (events_) events_->Connected();
  });
  socket->connectToHost(QString::fromStdString(host), port);
}

void SocketTransport::Watch(QTcpSocket* socket) {
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    // While a slice is queued, new data waits for that slice instead of starting a second read
    // chain.
    if (!socket->property(kSliceQueued).toBool()) ReadSlice(socket);
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Lost(socket, {}); });
  // A reset connection may end with an error and no disconnect; one that never came up fails.
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
    // An error reported while the socket still counts as connected does not end it here.
    if (socket->state() == QAbstractSocket::ConnectedState) return;
    Lost(socket, socket->errorString().toStdString());
  });
}

void SocketTransport::ReadSlice(QTcpSocket* socket) {
  // The mark is cleared first, so it is reset both for a slice read straight from readyRead and
  // for one run by the timer.
  socket->setProperty(kSliceQueued, false);
  const QByteArray bytes = socket->read(kReadSlice);
  if (socket->bytesAvailable() > 0) {
    // Queued before the bytes are handed on: their handler may let the socket go.
    socket->setProperty(kSliceQueued, true);
    // Because the timer's context object is the socket, Qt drops the queued call if the socket is
    // destroyed first.
    QTimer::singleShot(0, socket, [this, socket] { ReadSlice(socket); });
  }
  // Queued slices continue even when nothing is reported, because of an empty read or no events.
  if (!events_ || bytes.isEmpty()) return;
  const std::string_view read(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (socket == peer_) {
    events_->DataRead(read);
  } else if (auto it = FindCaller(socket); it != callers_.end()) {
    events_->CallerRead(it->Id, read);
  }
}

std::vector<SocketTransport::Caller>::iterator SocketTransport::FindCaller(
    const QTcpSocket* socket) {
  return std::find_if(callers_.begin(), callers_.end(),
                      [socket](const Caller& c) { return c.Socket == socket; });
}

void SocketTransport::Lost(QTcpSocket* socket, const std::string& reason) {
  if (auto it = FindCaller(socket); it != callers_.end()) {
    const CallerId id = it->Id;
    callers_.erase(it);
    socket->disconnect(this);
    socket->deleteLater();
    if (events_) events_->CallerLeft(id);
    return;
  }
  if (socket != peer_) return;
  // What the peer sent before it went is still its: the last slices are not left behind.
  if (events_ && peerUp_ && socket->bytesAvailable() > 0) {
    const QByteArray rest = socket->readAll();
    events_->DataRead(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())));
    // The DataRead handler may have closed or replaced the peer; that path has already let the
    // socket go, so nothing more is reported.
    if (socket != peer_) return;
  }
  // wasUp chooses the event: a refused connect never set peerUp_, so it reports Failed with Qt's
  // error text, or with the default text when there is none.
  bool wasUp = peerUp_;
  peer_ = nullptr;
  peerUp_ = false;
  socket->disconnect(this);
  socket->deleteLater();
  if (!events_) return;
  if (wasUp)
    events_->Disconnected();
  else
    events_->Failed(reason.empty() ? "the connection closed" : reason);
}

void SocketTransport::OnNewConnection() {
  // All pending connections are drained in one signal, and the loop stops if a handler's Close has
  // removed the server.
  while (QTcpSocket* socket = server_ ? server_->nextPendingConnection() : nullptr) {
    // The socket is reparented to this transport, so destroying the transport also destroys the
    // socket.
    socket->setParent(this);
    // Callers get the small 4096-byte buffer until they are taken.
    socket->setReadBufferSize(kCallerBuffer);
    const CallerId id = nextCaller_++;
    callers_.push_back(Caller{id, socket});
    Watch(socket);
    if (events_) events_->CallerConnected(id);
  }
}

bool SocketTransport::TakeCaller(CallerId id) {
  // There is one peer at a time, so a transport that already has a peer, including a connecting
  // client, refuses.
  if (peer_) return false;
  auto it =
      std::find_if(callers_.begin(), callers_.end(), [id](const Caller& c) { return c.Id == id; });
  // A caller whose socket is gone (QPointer cleared) or no longer connected cannot become the
  // peer; it stays listed until Lost or DropCaller removes it.
  if (it == callers_.end() || !it->Socket || it->Socket->state() != QAbstractSocket::ConnectedState)
    return false;
  QTcpSocket* socket = it->Socket;
  // The signals set up by Watch remain; once the socket is out of callers_, ReadSlice and Lost
  // treat it as peer_.
  callers_.erase(it);
  peer_ = socket;
  peerUp_ = true;
  socket->setReadBufferSize(kPeerBuffer);
  return true;
}

void SocketTransport::DropCaller(CallerId id) {
  auto it =
      std::find_if(callers_.begin(), callers_.end(), [id](const Caller& c) { return c.Id == id; });
  if (it == callers_.end()) return;
  // Held by QPointer because the socket may already have been destroyed.
  QPointer<QTcpSocket> socket = it->Socket;
  callers_.erase(it);
  if (socket) Abort(socket);
}

void SocketTransport::Abort(QTcpSocket* socket) {
  // The signals are cut before the abort, so the abort's disconnect is reported as neither
  // CallerLeft nor Disconnected.
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void SocketTransport::AbortPeer() {
  if (QTcpSocket* socket = peer_) {
    peer_ = nullptr;
    peerUp_ = false;
    Abort(socket);
  }
}

void SocketTransport::Send(std::string_view bytes) {
  // Writes are dropped while there is no peer or while the client's connection is not yet up.
  if (!peer_ || peer_->state() != QAbstractSocket::ConnectedState || bytes.empty()) return;
  peer_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  // flush hands the bytes to the operating system at once instead of waiting for the event loop.
  peer_->flush();
}

void SocketTransport::StopListening() {
  if (server_) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
  listening_ = false;
}

void SocketTransport::Close() {
  StopListening();
  AbortPeer();
  // The list is moved out, so callers_ is already empty while the sockets are aborted.
  std::vector<Caller> callers = std::move(callers_);
  callers_.clear();
  for (const Caller& caller : callers)
    if (caller.Socket) Abort(caller.Socket);
}

bool SocketTransport::IsOpen() const {
  // A client that is still connecting counts as open, because ConnectTo sets peer_ at once.
  return listening_ || peer_;
}

}  // namespace tarnel::net
