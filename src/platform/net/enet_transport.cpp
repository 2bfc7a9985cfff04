// EnetTransport: ENet hosts, peers and packets.
#include "platform/net/enet_transport.h"

#include "core/net/net_message.h"

#include <enet/enet.h>

#include <cstdint>
#include <mutex>

namespace skidpad {

namespace {

// Carries game messages over one ENet host, which either listens as a server or holds a single
// client connection. makeHost creates the host for both roles, peers_ maps connection ids to ENet
// peers, and each peer's `data` field holds the id for the way back. send and disconnect look
// peers up by id, while poll drives the network and turns ENet events into NetEvents, so it has to
// be called regularly. ENet itself is started once per process and shut down at exit.
void initialiseEnetOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() == 0) std::atexit(enet_deinitialize);
  });
}

ConnectionId idOf(ENetPeer* peer) { return static_cast<ConnectionId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

EnetTransport::EnetTransport() { initialiseEnetOnce(); }

EnetTransport::~EnetTransport() {
  if (!host_) return;
  // This sends the notice at once and waits for no answer, since nothing will service the host
  // afterwards.
  for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

// Creates the host for either role and refuses when one exists. `address` is an ENetAddress to
// bind, or null for a client that accepts no incoming connections.
bool EnetTransport::makeHost(const void* address, std::size_t peers, std::string& error) {
  if (host_) {
    error = "the network is already in use";
    return false;
  }
  host_ = enet_host_create(static_cast<const ENetAddress*>(address), peers, kNetChannelCount, 0, 0);
  if (!host_) {
    error = "cannot open a UDP socket";
    return false;
  }
  // ENet would otherwise accept and reassemble packets of up to 32 MB.
  host_->maximumPacketSize = kMaxNetPacketBytes;
  // This limits the data a peer may have waiting for delivery, here four messages of the largest
  // size.
  host_->maximumWaitingData = 4 * kMaxNetPacketBytes;
  return true;
}

bool EnetTransport::listen(uint16_t port, std::size_t maxConnections, std::string& error) {
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  if (!makeHost(&address, maxConnections, error)) {
    error = "cannot listen on port " + std::to_string(port) + " (in use?)";
    return false;
  }
  isServer_ = true;
  return true;
}

// Success means only that the attempt has begun; the Connected event from poll tells when the link
// is up.
bool EnetTransport::connect(const std::string& host, uint16_t port, std::string& error) {
  if (!makeHost(nullptr, 1, error)) return false;
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) {
    error = "unknown host \"" + host + "\"";
    return false;
  }
  address.port = port;
  // The protocol version travels as ENet's connect data.
  ENetPeer* peer = enet_host_connect(host_, &address, kNetChannelCount, kNetProtocolVersion);
  if (!peer) {
    error = "cannot start a connection";
    return false;
  }
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(kServerConnection));
  peers_[kServerConnection] = peer;
  return true;
}

uint16_t EnetTransport::boundPort() const { return host_ ? host_->address.port : 0; }

void EnetTransport::send(ConnectionId to, uint8_t channel, std::span<const uint8_t> data) {
  auto it = peers_.find(to);
  if (it == peers_.end() || !host_) return;
  enet_uint32 flags = channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
  if (!packet) return;
  // ENet refuses a packet when the peer is not connected yet, the channel is out of range or the
  // size is above the host's limit. It takes ownership only on success, so a refused packet is
  // freed here.
  if (enet_peer_send(it->second, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return;
  }
  bytesSent += data.size();
}

void EnetTransport::disconnect(ConnectionId who) {
  auto it = peers_.find(who);
  if (it == peers_.end()) return;
  // Packets already queued are still delivered before the link closes.
  enet_peer_disconnect_later(it->second, 0);
  // With the id gone from the peer and the map, later events from this peer are dropped by poll,
  // so no Disconnected event follows a local disconnect.
  it->second->data = nullptr;
  peers_.erase(it);
}

void EnetTransport::poll(std::vector<NetEvent>& out) {
  if (!host_) return;
  ENetEvent ev;
  // A timeout of 0 handles what has already arrived and never blocks the caller.
  while (enet_host_service(host_, &ev, 0) > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (isServer_) {
          // Ids start at 1, so a null `data` can mean that the peer has no id.
          ConnectionId id = nextId_++;
          ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
          peers_[id] = ev.peer;
          out.push_back({NetEvent::Kind::Connected, id, 0, {}});
        } else {
          out.push_back({NetEvent::Kind::Connected, kServerConnection, 0, {}});
        }
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        bool known = isServer_ ? ev.peer->data != nullptr : peers_.count(kServerConnection) != 0;
        if (known) {
          ConnectionId id = idOf(ev.peer);
          peers_.erase(id);
          out.push_back({NetEvent::Kind::Disconnected, id, 0, {}});
        }
        // ENet reuses peer slots, so the old id must not remain for the next connection.
        ev.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        bool known = isServer_ ? ev.peer->data != nullptr : peers_.count(kServerConnection) != 0;
        if (known) {
          bytesReceived += ev.packet->dataLength;
          // The bytes are copied into the event because the packet is destroyed just below.
          out.push_back({NetEvent::Kind::Received, idOf(ev.peer), ev.channelID,
                         {ev.packet->data, ev.packet->data + ev.packet->dataLength}});
        }
        enet_packet_destroy(ev.packet);
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  // Sends what is queued now instead of at the next service call.
  enet_host_flush(host_);
}

std::unique_ptr<NetTransport> makeEnetTransport() { return std::make_unique<EnetTransport>(); }

}  // namespace skidpad
