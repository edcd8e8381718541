/*
 * Keeps every connection as a Slot in slots_, which also appears by pointer in its address's Peer,
 * and guards all of this with one mutex. Opened applies the caps, and HeadersIn, RequestIn and
 * Answered move a slot through its stages. Sweep and Close only mark a slot and fire the callback.
 * The slot stays in place until its owner calls Closed, which erases it through the iterator it
 * holds to itself.
 */
#include "connection_limits.h"

namespace tarnel::server {

ConnectionLimits::ConnectionLimits(Settings settings, std::function<void(int socket)> close)
    : settings_(settings), close_(std::move(close)) {}

bool ConnectionLimits::Evictable(const Slot& slot) const {
  return !slot.Closing && slot.Now != Stage::kAnswering;
}

ConnectionLimits::Slot* ConnectionLimits::Older(Slot* oldest, Slot& slot, const Slot* spare) const {
  if (&slot == spare || !Evictable(slot)) return oldest;
  if (!oldest) return &slot;
  // Unanswered slots go before answered ones, and the earlier Since breaks ties: an unanswered
  // slot waiting since 9s is chosen over an answered one waiting since 1s.
  if (slot.Answered != oldest->Answered) return slot.Answered ? oldest : &slot;
  return slot.Since < oldest->Since ? &slot : oldest;
}

bool ConnectionLimits::EvictOldest(const std::string* address, const Slot* spare) {
  Slot* oldest = nullptr;
  if (address) {
    for (Slot* slot : peers_[*address].Slots)
      oldest = Older(oldest, *slot, spare);
  } else {
    for (Slot& slot : slots_)
      oldest = Older(oldest, slot, spare);
  }
  if (!oldest) return false;
  Close(*oldest);
  return true;
}

// The counts drop here rather than in Closed, so a slot that is marked but not yet gone holds no
// place under either cap. The Closing flag keeps a second call from counting it twice.
void ConnectionLimits::Close(Slot& slot) {
  if (slot.Closing) return;
  slot.Closing = true;
  --open_;
  --peers_[slot.Address].Open;
  close_(slot.Socket);
}

ConnectionLimits::Slot* ConnectionLimits::Opened(int socket, const std::string& address,
                                                 Clock::time_point now) {
  std::lock_guard lock(mutex_);
  slots_.emplace_back();
  Slot& slot = slots_.back();
  slot.Socket = socket;
  slot.Address = address;
  slot.Since = now;
  slot.Self = std::prev(slots_.end());
  Peer& peer = peers_[address];
  slot.PeerIndex = peer.Slots.size();
  peer.Slots.push_back(&slot);
  ++peer.Open;
  ++open_;
  // The address cap is checked first. When no other connection from that address can go, the
  // newcomer itself is closed and the total cap is skipped.
  if (peer.Open > settings_.PerAddress && !EvictOldest(&address, &slot)) Close(slot);
  if (!slot.Closing && open_ > settings_.Total && !EvictOldest(nullptr, &slot)) Close(slot);
  return &slot;
}

void ConnectionLimits::HeadersIn(Slot* slot) {
  std::lock_guard lock(mutex_);
  if (slot->Now == Stage::kWaiting) slot->Now = Stage::kReceiving;
}

void ConnectionLimits::RequestIn(Slot* slot) {
  std::lock_guard lock(mutex_);
  slot->Now = Stage::kAnswering;
}

void ConnectionLimits::Answered(Slot* slot, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  slot->Now = Stage::kWaiting;
  slot->Since = now;
  slot->Answered = true;
}

void ConnectionLimits::Closed(Slot* slot) {
  std::lock_guard lock(mutex_);
  auto found = peers_.find(slot->Address);
  Peer& peer = found->second;
  if (!slot->Closing) {
    --open_;
    --peer.Open;
  }
  // This is a swap-remove: the last pointer takes the leaving slot's index, so removing A from [A,
  // B, C] leaves [C, B]. A slot that is already last is written over itself and then popped.
  Slot* last = peer.Slots.back();
  last->PeerIndex = slot->PeerIndex;
  peer.Slots[slot->PeerIndex] = last;
  peer.Slots.pop_back();
  if (peer.Slots.empty()) peers_.erase(found);
  slots_.erase(slot->Self);
}

void ConnectionLimits::Sweep(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  for (Slot& slot : slots_)
    if (Evictable(slot) && now - slot.Since > settings_.RequestDeadline) Close(slot);
}

std::size_t ConnectionLimits::Open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

std::size_t ConnectionLimits::Answering() const {
  std::lock_guard lock(mutex_);
  std::size_t answering = 0;
  for (const Slot& slot : slots_)
    answering += !slot.Closing && slot.Now == Stage::kAnswering;
  return answering;
}

std::size_t ConnectionLimits::OpenFrom(const std::string& address) const {
  std::lock_guard lock(mutex_);
  auto found = peers_.find(address);
  return found == peers_.end() ? 0 : found->second.Open;
}

}  // namespace tarnel::server
