// The connection to the other machine, seen from the protocol: bytes out, and events for what
// the connection did. The window owns one transport per game (a SocketTransport), makes it listen
// (server) or connect (client), and hands it to a PeerSession, which it also registers as the
// transport's events; the session then sends through it and closes it when the game is over.
// Tests join two sessions with a TransportPair instead of sockets.
//
// A listening server does not choose its peer: every connection it accepts is a caller, heard
// through the Caller events, until the session takes the first that greets correctly as the peer
// (TakeCaller). Only the peer is written to; the others are let go (DropCaller).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::net {

// A connection accepted by a listening server, until it is taken as the peer or let go.
using CallerId = std::uint64_t;

class TransportEvents {
 public:
  virtual ~TransportEvents() = default;
  // The client's connection is up.
  virtual void Connected() = 0;
  // The bytes one read of the peer connection delivered, as they came.
  virtual void DataRead(std::string_view bytes) = 0;
  // The peer connection closed (never after Close on this side).
  virtual void Disconnected() = 0;
  // A connection attempt or the listening socket failed (refused, unreachable, port in use).
  virtual void Failed(std::string_view reason) = 0;

  // Server: a caller connected, sent bytes (one read), or left (never after DropCaller).
  virtual void CallerConnected(CallerId) {}
  virtual void CallerRead(CallerId, std::string_view) {}
  virtual void CallerLeft(CallerId) {}
};

class PeerTransport {
 public:
  virtual ~PeerTransport() = default;
  // Where the events go; null silences them.
  virtual void SetEvents(TransportEvents* events) = 0;
  // One write of `bytes` to the peer connection; dropped when there is none.
  virtual void Send(std::string_view bytes) = 0;
  // Stops listening or connecting and closes the peer connection, without reporting
  // Disconnected. Closing a closed transport does nothing.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Server: the caller becomes the peer connection (Send writes to it; its reads and its end
  // come as DataRead and Disconnected). False when there is a peer already or no such caller.
  virtual bool TakeCaller(CallerId) { return false; }
  // Server: closes a caller that is not the peer, without reporting CallerLeft.
  virtual void DropCaller(CallerId) {}
};

// Two transports joined in this process: what one sends the other reads, one read per Send
// unless a test splits or joins them. Delivery waits for Pump, so a handler never runs inside
// the sender's call. The client end calls the server end: each Connect is a new caller there,
// which hears nothing from the server until it is taken as the peer.
class TransportPair {
 public:
  class End : public PeerTransport {
   public:
    void SetEvents(TransportEvents* events) override { events_ = events; }
    void Send(std::string_view bytes) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool TakeCaller(CallerId id) override;
    void DropCaller(CallerId id) override;

   private:
    friend class TransportPair;
    TransportPair* pair_ = nullptr;
    End* other_ = nullptr;
    TransportEvents* events_ = nullptr;
    bool open_ = false;
    bool hangUp_ = false;  // closed: the other end is told at the next delivery
    bool isServer_ = false;
    CallerId caller_ = 0;            // server: the connection's caller id
    bool taken_ = false;             // server: the caller is the peer
    std::string outbox_;             // bytes sent and not yet delivered
    std::vector<std::size_t> cuts_;  // where one write ended, in outbox_
  };

  TransportPair();
  End& Server() { return server_; }
  End& Client() { return client_; }

  // Opens both ends: Connected on the client, a new caller on the server.
  void Connect();
  // The server end's caller id of the current connection.
  CallerId Caller() const { return server_.caller_; }
  // Delivers what is waiting, one read per write; returns whether anything was delivered.
  bool Pump();
  // Delivers everything waiting from `from` as one read (joined writes).
  bool PumpJoined(End& from);
  // Delivers the waiting bytes from `from` in reads of at most `size` bytes (split writes).
  bool PumpSplit(End& from, std::size_t size);
  // The peer of `end` drops the connection: `end` is told Disconnected.
  void DropFrom(End& end);

 private:
  bool Deliver(End& from, std::size_t splitSize, bool joined);

  End server_;
  End client_;
  CallerId nextCaller_ = 1;
};

}  // namespace tarnel::net
