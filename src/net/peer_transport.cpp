/*
 * Joins two in-process transport ends. Send only queues bytes in the sender's outbox and records
 * where each write ended; the pair's pump calls later hand them to the other end's events as one
 * read per write, all as one read, or in pieces of a fixed size. Close only marks the end for
 * hanging up, so the other side hears of it at the next delivery. Connect must come before any
 * traffic: it opens both ends, clears their queues and gives the server end a fresh caller id.
 * Until TakeCaller succeeds, the server end's reads arrive as CallerRead and its own sends are
 * dropped.
 */
#include "net/peer_transport.h"

#include <algorithm>

namespace tarnel::net {

namespace {

// What one end hears: a server end hears its caller until it has taken it as the peer.
void Tell(TransportEvents* events, bool caller, CallerId id, std::string_view read) {
  if (!events) return;
  if (caller)
    events->CallerRead(id, read);
  else
    events->DataRead(read);
}

void TellGone(TransportEvents* events, bool caller, CallerId id) {
  if (!events) return;
  if (caller)
    events->CallerLeft(id);
  else
    events->Disconnected();
}

}  // namespace

void TransportPair::End::Send(std::string_view bytes) {
  // A server writes to its peer only.
  if (!open_ || bytes.empty() || (isServer_ && !taken_)) return;
  outbox_.append(bytes);
  // Each cut is the outbox length after this write, so Deliver can slice the reads back out write
  // by write; sending "ab" then "cde" leaves cuts 2 and 5.
  cuts_.push_back(outbox_.size());
}

void TransportPair::End::Close() {
  if (!open_) return;
  open_ = false;
  hangUp_ = true;
}

bool TransportPair::End::TakeCaller(CallerId id) {
  // Only the server end's current caller can be taken, and only once per Connect.
  if (!isServer_ || !open_ || taken_ || id != caller_) return false;
  taken_ = true;
  return true;
}

void TransportPair::End::DropCaller(CallerId id) {
  if (isServer_ && !taken_ && id == caller_) Close();
}

TransportPair::TransportPair() {
  server_.isServer_ = true;
  server_.pair_ = this;
  server_.other_ = &client_;
  client_.pair_ = this;
  client_.other_ = &server_;
}

void TransportPair::Connect() {
  for (End* end : {&server_, &client_}) {
    end->open_ = true;
    end->hangUp_ = false;
    end->outbox_.clear();
    end->cuts_.clear();
  }
  server_.caller_ = nextCaller_++;
  server_.taken_ = false;
  if (client_.events_) client_.events_->Connected();
  if (server_.events_) server_.events_->CallerConnected(server_.caller_);
}

// Takes the waiting bytes out first: the reader's handlers may send again.
bool TransportPair::Deliver(End& from, std::size_t splitSize, bool joined) {
  End& to = *from.other_;
  // The bytes are moved out and cleared before anyone is told, so bytes a handler sends during
  // this delivery wait for the next pump instead of being delivered twice.
  std::string bytes = std::move(from.outbox_);
  std::vector<std::size_t> cuts = std::move(from.cuts_);
  from.outbox_.clear();
  from.cuts_.clear();
  bool delivered = false;
  if (!bytes.empty() && to.open_) {
    std::vector<std::string> reads;
    if (joined) {
      reads.push_back(bytes);
    } else if (splitSize > 0) {
      for (std::size_t i = 0; i < bytes.size(); i += splitSize)
        reads.push_back(bytes.substr(i, splitSize));
    } else {
      std::size_t begin = 0;
      for (std::size_t cut : cuts) {
        reads.push_back(bytes.substr(begin, cut - begin));
        begin = cut;
      }
    }
    for (const std::string& read : reads) {
      // A handler may close the receiving end in the middle of a delivery; the reads after that
      // are dropped.
      if (!to.open_) break;
      Tell(to.events_, to.isServer_ && !to.taken_, to.caller_, read);
      delivered = true;
    }
  }
  // The hang-up is reported after the bytes, so the reader gets the data before the end; clearing
  // hangUp_ makes it tell only once.
  if (from.hangUp_) {
    from.hangUp_ = false;
    if (to.open_) {
      to.open_ = false;
      TellGone(to.events_, to.isServer_ && !to.taken_, to.caller_);
    }
    delivered = true;
  }
  return delivered;
}

bool TransportPair::Pump() {
  bool a = Deliver(server_, 0, false);
  bool b = Deliver(client_, 0, false);
  return a || b;
}

bool TransportPair::PumpJoined(End& from) {
  return Deliver(from, 0, true);
}

bool TransportPair::PumpSplit(End& from, std::size_t size) {
  // A size of 0 is raised to 1, because a split size of 0 would choose the one-read-per-write path
  // in Deliver.
  return Deliver(from, std::max<std::size_t>(size, 1), false);
}

void TransportPair::DropFrom(End& end) {
  End& other = *end.other_;
  // The other end is closed silently, with its pending hang-up cleared, so only `end` hears of the
  // drop.
  other.open_ = false;
  other.hangUp_ = false;
  if (end.open_) {
    end.open_ = false;
    TellGone(end.events_, end.isServer_ && !end.taken_, end.caller_);
  }
}

}  // namespace tarnel::net
