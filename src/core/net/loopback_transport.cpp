// LoopbackTransport: in-process packet queues.
#include "core/net/loopback_transport.h"

namespace skidpad {

LoopbackTransport* LoopbackHub::listener(uint16_t port) const {
  auto it = listeners_.find(port);
  return it == listeners_.end() ? nullptr : it->second;
}

LoopbackTransport::LoopbackTransport(std::shared_ptr<LoopbackHub> hub) : hub_(std::move(hub)) {}

// disconnect() erases the link it is given, so the loop takes the first one afresh each time. The
// peers must drop their links here because they hold plain pointers to this object.
LoopbackTransport::~LoopbackTransport() {
  while (!links_.empty()) disconnect(links_.begin()->first);
  // Only this transport's own registration is removed.
  if (port_ && hub_->listener(port_) == this) hub_->listeners_.erase(port_);
}

// Port 0 asks for a free port: the search skips those already registered, and the chosen one ends
// up in port_.
bool LoopbackTransport::listen(uint16_t port, std::size_t maxConnections, std::string& error) {
  if (port == 0)
    while (hub_->listener(hub_->nextFreePort_)) ++hub_->nextFreePort_;
  uint16_t p = port ? port : hub_->nextFreePort_++;
  if (hub_->listener(p)) {
    error = "port " + std::to_string(p) + " is in use";
    return false;
  }
  hub_->listeners_[p] = this;
  port_ = p;
  maxConnections_ = maxConnections;
  return true;
}

// Returns true even when nobody listens or the server is full, so callers learn the outcome from
// the events.
bool LoopbackTransport::connect(const std::string& host, uint16_t port, std::string& error) {
  LoopbackTransport* server = hub_->listener(port);
  if (!server || server->links_.size() >= server->maxConnections_) {
    // Like a real network: the attempt fails later, as a disconnect.
    deliver({NetEvent::Kind::Disconnected, kServerConnection, 0, {}});
    return true;
  }
  // Each end names the link by its own id and stores the id the other end uses. Both links are in
  // place before either side is told.
  ConnectionId there = server->nextId_++;
  links_[kServerConnection] = {server, there};
  server->links_[there] = {this, kServerConnection};
  deliver({NetEvent::Kind::Connected, kServerConnection, 0, {}});
  server->deliver({NetEvent::Kind::Connected, there, 0, {}});
  return true;
}

// An unknown id drops the packet silently. The bytes are copied into the event, labelled with the
// receiver's id for this link.
void LoopbackTransport::send(ConnectionId to, uint8_t channel, std::span<const uint8_t> packet) {
  auto it = links_.find(to);
  if (it == links_.end()) return;
  bytesSent += packet.size();
  it->second.peer->bytesReceived += packet.size();
  it->second.peer->deliver({NetEvent::Kind::Received, it->second.idThere, channel, {packet.begin(), packet.end()}});
}

// The erase result guards the event, so an id with no link reports nothing.
void LoopbackTransport::dropPeer(ConnectionId id) {
  if (links_.erase(id)) deliver({NetEvent::Kind::Disconnected, id, 0, {}});
}

void LoopbackTransport::disconnect(ConnectionId who) {
  auto it = links_.find(who);
  if (it == links_.end()) return;
  // Copied first, because erasing invalidates the iterator. Only the peer gets a Disconnected
  // event; the caller's side gets none.
  Link link = it->second;
  links_.erase(it);
  link.peer->dropPeer(link.idThere);
}

// Appends to out without clearing it, and moves each event so packet data is not copied again.
void LoopbackTransport::poll(std::vector<NetEvent>& out) {
  while (!inbox_.empty()) {
    out.push_back(std::move(inbox_.front()));
    inbox_.pop_front();
  }
}

}  // namespace skidpad
