// EnetTransport: NetTransport on ENet (UDP with reliable and unreliable
// channels). Packets above the game's largest message are refused by ENet
// itself, so a peer cannot make us buffer ENet's default 32 MB.
#pragma once

#include "core/net/net_transport.h"

#include <map>
#include <memory>

struct _ENetHost;
struct _ENetPeer;

namespace skidpad {

class EnetTransport final : public NetTransport {
 public:
  EnetTransport();
  ~EnetTransport() override;

  bool listen(uint16_t port, std::size_t maxConnections, std::string& error) override;
  bool connect(const std::string& host, uint16_t port, std::string& error) override;
  uint16_t boundPort() const override;
  void send(ConnectionId to, uint8_t channel, std::span<const uint8_t> packet) override;
  void disconnect(ConnectionId who) override;
  void poll(std::vector<NetEvent>& out) override;

 private:
  bool makeHost(const void* address, std::size_t peers, std::string& error);

  _ENetHost* host_ = nullptr;
  bool isServer_ = false;
  std::map<ConnectionId, _ENetPeer*> peers_;
  ConnectionId nextId_ = 1;
};

std::unique_ptr<NetTransport> makeEnetTransport();

}  // namespace skidpad
