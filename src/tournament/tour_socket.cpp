/*
 * Carries a TourSession's bytes over a QTcpSocket. Open makes a fresh socket, and every signal
 * handler first compares its own socket with socket_, so a socket that was closed or replaced
 * reports nothing. Incoming bytes go to the session's DataRead in slices of at most kReadSlice. A
 * socket that ends by itself goes through Lost, which reads what is left, drops socket_ and then
 * tells the session once. Close drops the socket without telling anyone. AfterEvent runs after
 * each event the session has heard.
 */
#include "tournament/tour_socket.h"

#include <QTimer>

namespace tarnel::tournament {

TourSocket::TourSocket(QObject* parent) : QObject(parent) {}

// The session is cleared and the socket's signals are cut before the socket is aborted and
// deleted, so nothing is reported during destruction.
TourSocket::~TourSocket() {
  session_ = nullptr;
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
    delete socket_.data();
  }
}

void TourSocket::Open(const std::string& host, std::uint16_t port) {
  Close();
  auto* socket = new QTcpSocket(this);
  socket_ = socket;
  up_ = false;
  socket->setReadBufferSize(64 * 1024);
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // Each handler captures its own socket; a signal from a socket that is no longer socket_ is
  // ignored.
  connect(socket, &QTcpSocket::connected, this, [this, socket] {
    if (socket != socket_) return;
    up_ = true;
    if (session_) session_->Connected();
    if (AfterEvent) AfterEvent();
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    // While a slice is queued, that queued ReadSlice also takes these bytes, so nothing new is
    // scheduled.
    if (socket == socket_ && !sliceQueued_) ReadSlice();
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    if (socket == socket_) Lost(false);
  });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
    // A connection that is up reports its end as a disconnect.
    if (socket != socket_ || socket->state() == QAbstractSocket::ConnectedState) return;
    // A connect that never came up reports SocketError; an error on a connection that was up
    // reaches Lost with error false and is reported as Disconnected.
    Lost(!up_);
  });
  socket->connectToHost(QString::fromStdString(host), port);
}

void TourSocket::ReadSlice() {
  sliceQueued_ = false;
  QTcpSocket* socket = socket_;
  if (!socket) return;
  // At most 4096 bytes per call; when more wait, the next slice runs on a later turn of the event
  // loop. A 40 KB burst takes ten turns, and other events run between them.
  const QByteArray bytes = socket->read(kReadSlice);
  if (socket->bytesAvailable() > 0) {
    sliceQueued_ = true;
    QTimer::singleShot(0, this, [this] { ReadSlice(); });
  }
  if (bytes.isEmpty()) return;
  const std::string_view read(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (Trace) Trace(read, false);
  if (session_) session_->DataRead(read);
  if (AfterEvent) AfterEvent();
}

void TourSocket::Lost(bool error) {
  QTcpSocket* socket = socket_;
  if (!socket) return;
  // What the server sent before it went is still read.
  if (up_ && socket->bytesAvailable() > 0) {
    const QByteArray rest = socket->readAll();
    const std::string_view read(rest.constData(), static_cast<std::size_t>(rest.size()));
    if (Trace) Trace(read, false);
    if (session_) session_->DataRead(read);
    // DataRead may have closed or reopened the port, for example when a frame ends the game; this
    // socket is then gone and nothing more is reported.
    if (socket != socket_) return;
  }
  // socket_ is cleared before the session hears of the loss, so an Open, Send or Close from its
  // handler does not touch this socket.
  socket_ = nullptr;
  socket->disconnect(this);
  socket->deleteLater();
  const bool wasUp = up_;
  up_ = false;
  if (!session_) return;
  if (error || !wasUp)
    session_->SocketError();
  else
    session_->Disconnected();
  if (AfterEvent) AfterEvent();
}

void TourSocket::Send(std::string_view bytes) {
  // Bytes sent while connecting, or after Close, are dropped.
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState || bytes.empty()) return;
  if (Trace) Trace(bytes, true);
  socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  socket_->flush();
}

void TourSocket::Close() {
  QTcpSocket* socket = socket_;
  if (!socket) return;
  socket_ = nullptr;
  up_ = false;
  socket->disconnect(this);
  if (socket->state() == QAbstractSocket::ConnectedState) {
    // What was written goes out before the connection ends.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The socket lives on until its disconnected signal, so written bytes can still go out. The
    // state check after the call covers a socket that became unconnected within the call.
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
  } else {
    // A socket that is still connecting or has failed has nothing to flush, so it is aborted at
    // once.
    socket->abort();
    socket->deleteLater();
  }
}

}  // namespace tarnel::tournament
