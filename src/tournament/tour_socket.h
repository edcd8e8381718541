// The seat's connection to the tournament server over TCP with Qt's socket, event-driven on the
// thread that owns it (the UI thread). Closing lets what was sent go out first ("TOut", "disA"),
// then the socket goes; nothing of it is reported after that.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <functional>

#include "tournament/tour_session.h"

namespace tarnel::tournament {

class TourSocket : public QObject, public TourPort {
  Q_OBJECT
 public:
  // A server that floods is read in slices; the frames are short.
  static constexpr qint64 kReadSlice = 4096;

  explicit TourSocket(QObject* parent = nullptr);
  ~TourSocket() override;

  // Where the socket's events go (Connected, DataRead, Disconnected, SocketError).
  void SetSession(TourSession* session) { session_ = session; }
  // Every read and write, for tracing (`sent` true for writes); empty: none.
  std::function<void(std::string_view bytes, bool sent)> Trace;
  // After the session has heard each event of the socket; empty: nothing.
  std::function<void()> AfterEvent;

  void Open(const std::string& host, std::uint16_t port) override;
  void Send(std::string_view bytes) override;
  void Close() override;
  bool IsOpen() const { return socket_ != nullptr; }

 private:
  void ReadSlice();
  // The socket ended by itself: the session hears it once.
  void Lost(bool error);

  TourSession* session_ = nullptr;
  QPointer<QTcpSocket> socket_;
  bool up_ = false;
  bool sliceQueued_ = false;
};

}  // namespace tarnel::tournament
