// LoopbackTransport: peers in one process, joined through a LoopbackHub by
// port number; packets are delivered on the receiver's next poll, in order.
// Tests use it to run a server and its clients as engines side by side.
#pragma once

#include "core/net/net_transport.h"

#include <deque>
#include <map>
#include <memory>

namespace skidpad {

class LoopbackHub;

class LoopbackTransport final : public NetTransport {
 public:
  explicit LoopbackTransport(std::shared_ptr<LoopbackHub> hub);
  ~LoopbackTransport() override;

  bool listen(uint16_t port, std::size_t maxConnections, std::string& error) override;
  bool connect(const std::string& host, uint16_t port, std::string& error) override;
  uint16_t boundPort() const override { return port_; }
  void send(ConnectionId to, uint8_t channel, std::span<const uint8_t> packet) override;
  void disconnect(ConnectionId who) override;
  void poll(std::vector<NetEvent>& out) override;

 private:
  friend class LoopbackHub;
  void deliver(NetEvent event) { inbox_.push_back(std::move(event)); }
  void dropPeer(ConnectionId id);

  std::shared_ptr<LoopbackHub> hub_;
  uint16_t port_ = 0;
  std::size_t maxConnections_ = 0;
  // connection id on this side -> (peer transport, the id this side has there)
  struct Link {
    LoopbackTransport* peer;
    ConnectionId idThere;
  };
  std::map<ConnectionId, Link> links_;
  ConnectionId nextId_ = 1;
  std::deque<NetEvent> inbox_;
};

// The ports of the loopback "network".
class LoopbackHub {
 public:
  LoopbackTransport* listener(uint16_t port) const;

 private:
  friend class LoopbackTransport;
  std::map<uint16_t, LoopbackTransport*> listeners_;
  uint16_t nextFreePort_ = 40000;
};

}  // namespace skidpad
