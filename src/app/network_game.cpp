/*
 * Runs a network game's connection for the main window. Connect drops any earlier session, builds
 * a socket transport and a peer session for the client or server role, and starts the session and
 * the clock. It then runs the wait dialog modally until the peer greets or the user cancels. While
 * the dialog runs, wait_ points at it so session events such as a greeting or a departure can
 * update it. Session events reach the window through the optional Hooks, and Drop tears everything
 * down in order: clock, transport events, socket, session, transport.
 */
#include "app/network_game.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "club/club_addresses.h"
#include "core/number_text.h"
#include "net/player_dialog.h"
#include "net/socket_transport.h"
#include "net/t_form_wait.h"

namespace tarnel {

std::string RouterHelpAddress() {
  return BuiltInClubServer() + "/help/router.html";
}

NetworkGame::NetworkGame(Hooks hooks, QWidget* window) : hooks_(std::move(hooks)), window_(window) {
  // Callers that never greet are let go, during the wait dialog and during the game alike.
  clock_.setInterval(net::kClockTickMs);
  connect(&clock_, &QTimer::timeout, this, [this] {
    // The tick is forwarded only while a session exists, so after Drop the lambda does nothing.
    if (session_) session_->ClockTick();
  });
}

NetworkGame::~NetworkGame() {
  Drop();
}

void NetworkGame::Drop() {
  clock_.stop();
  if (transport_) {
    // The session is detached from the transport before the close, so nothing the close reports
    // reaches a session that is reset next.
    transport_->SetEvents(nullptr);
    transport_->Close();
  }
  // The session goes before the transport it was built over.
  session_.reset();
  transport_.reset();
}

bool NetworkGame::Connect(int role, const std::string& address, const std::string& port,
                          const std::string& playerName) {
  Drop();
  // The player dialog lets only ports 1-65535 through; 0 is a server's "any free port" (tests).
  const std::optional<std::uint16_t> portNumber = ParseInteger<std::uint16_t>(port);
  if (!portNumber) return false;
  const bool client = role == kClientRole;
  transport_ = std::make_unique<net::SocketTransport>();
  session_ = std::make_unique<net::PeerSession>(
      client ? net::NetRole::Client : net::NetRole::Server, *transport_, *this, playerName);
  transport_->SetEvents(session_.get());
  // A client waits both for the greeting and for its first round; a server waits for neither.
  clientWaiting_ = client;
  awaitingRound_ = client;
  session_->Start();

  TFormWait wait(role, hooks_.Language ? hooks_.Language() : 0,
                 {[this] { return clientWaiting_; },
                  [this] {
                    if (session_) session_->Cancel();
                  }},
                 window_);
  if (hooks_.NewButtons) wait.SetNewButtons(hooks_.NewButtons());
  wait_ = &wait;
  clock_.start();
  if (client) {
    transport_->ConnectTo(address, *portNumber);
  } else if (!transport_->Listen(*portNumber)) {
    // The port is taken: the server waits in vain until the user cancels, as for a refused client.
  }
  // Without a dialog runner the wait dialog never runs and its result stays at QDialog's initial
  // rejected value, so Connect drops and returns false.
  if (hooks_.RunDialog) hooks_.RunDialog(wait);
  // Cleared before the local dialog is destroyed at the end of the function, so later events find
  // no dialog.
  wait_ = nullptr;
  const bool ok = wait.result() == QDialog::Accepted;
  if (!ok) Drop();
  return ok;
}

std::uint16_t NetworkGame::ListeningPort() const {
  return transport_ ? transport_->ListeningPort() : 0;
}

void NetworkGame::GameEnded() {
  if (session_) session_->GameEnded();
}

void NetworkGame::MenuTick() {
  if (session_) session_->MenuTick();
}

void NetworkGame::PeerGreeted(const std::string&) {
  clientWaiting_ = false;
  if (!wait_) return;
  if (session_->Role() == net::NetRole::Server)
    wait_->PeerGreeted();
  else
    wait_->GreetingCompleted();
}

void NetworkGame::ChatLineShown(const net::ChatLine& line, bool received) {
  if (hooks_.Chat) hooks_.Chat(line, received);
}

void NetworkGame::FaceUpSwitched(bool on) {
  if (hooks_.FaceUp) hooks_.FaceUp(on);
}

void NetworkGame::Lose(net::NetRole peerRole, bool brokeRules) {
  // The message box runs its own loop: not inside the socket's signal.
  QTimer::singleShot(0, this, [this, peerRole, brokeRules] {
    if (hooks_.Lost) hooks_.Lost(peerRole, brokeRules);
  });
}

void NetworkGame::ConnectionLost(net::NetRole peerRole) {
  Lose(peerRole, false);
}

void NetworkGame::ProtocolViolation(const std::string&) {
  // The rule breaker is the other side: a server blames the client, and a client, or a missing
  // session, blames the server.
  const net::NetRole peer = session_ && session_->Role() == net::NetRole::Server
                                ? net::NetRole::Client
                                : net::NetRole::Server;
  Lose(peer, true);
}

void NetworkGame::ChatDisabled() {
  if (hooks_.ChatDisabled) hooks_.ChatDisabled();
}

void NetworkGame::PeerLeftBeforeGame() {
  if (!wait_) return;
  // As before the greeting: nobody connected, OK off, Cancel on.
  wait_->SecondLine()->hide();
  wait_->OkButton()->setEnabled(false);
  wait_->CancelButton()->setEnabled(true);
}

void NetworkGame::ConnectFailed(const std::string&) {
  // A failed connect puts the client back to waiting, which the wait dialog reads through its
  // first callback.
  clientWaiting_ = true;
}

}  // namespace tarnel
