// Networked peers in one process (header only, for the net tests): game sessions on the networked scene,
// joined by a loopback hub, each transport recording what it sends.
#pragma once

#include "app/game_session.h"
#include "core/net/loopback_transport.h"
#include "core/net/net_message.h"
#include "core/net/net_session.h"
#include "core/net/network_identity.h"
#include "core/object/object.h"
#include "net/setup_local_player.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skidpad::test {

struct SentPacket {
  ConnectionId to;
  uint8_t channel;
  std::vector<uint8_t> bytes;
  uint16_t type() const { return bytes.size() >= 4 ? static_cast<uint16_t>(bytes[2] | (bytes[3] << 8)) : 0xFFFF; }
};

// A transport that passes everything to another and keeps a copy of what it sends.
class RecordingTransport final : public NetTransport {
 public:
  RecordingTransport(std::unique_ptr<NetTransport> inner, std::vector<SentPacket>& log)
      : inner_(std::move(inner)), log_(log) {}
  bool listen(uint16_t port, std::size_t max, std::string& error) override { return inner_->listen(port, max, error); }
  bool connect(const std::string& host, uint16_t port, std::string& error) override {
    return inner_->connect(host, port, error);
  }
  uint16_t boundPort() const override { return inner_->boundPort(); }
  void send(ConnectionId to, uint8_t channel, std::span<const uint8_t> packet) override {
    log_.push_back({to, channel, {packet.begin(), packet.end()}});
    inner_->send(to, channel, packet);
  }
  void disconnect(ConnectionId who) override { inner_->disconnect(who); }
  void poll(std::vector<NetEvent>& out) override { inner_->poll(out); }

 private:
  std::unique_ptr<NetTransport> inner_;
  std::vector<SentPacket>& log_;
};

struct NetPeer {
  std::unique_ptr<GameSession> session;
  std::vector<SentPacket> sent;
  Engine& engine() { return session->engine(); }
  NetSession& net() { return NetSession::of(engine()); }
  // The packets of one message type this peer sent.
  std::vector<SentPacket> sentOfType(NetMsg type) const;
  // This peer's copy of the object with network instance id `id`, or nullptr.
  SetupLocalPlayer* player(uint32_t id);
  SetupLocalPlayer* localPlayer();
};

class NetFixture {
 public:
  NetFixture();
  // A server (host = false) or host, started on the loopback hub.
  NetPeer& server(bool host, std::size_t maxPlayers = 64);
  NetPeer& client();
  // Runs `frames` frames of 1/60 s on every peer, in the order they were made.
  void run(int frames);
  uint16_t port() const { return port_; }

 private:
  NetPeer& makePeer();
  std::shared_ptr<LoopbackHub> hub_ = std::make_shared<LoopbackHub>();
  std::vector<std::unique_ptr<NetPeer>> peers_;
  uint16_t port_ = 0;
  std::string prefsDir_;
};

inline std::vector<SentPacket> NetPeer::sentOfType(NetMsg type) const {
  std::vector<SentPacket> out;
  for (const SentPacket& p : sent)
    if (p.type() == static_cast<uint16_t>(type)) out.push_back(p);
  return out;
}

inline SetupLocalPlayer* NetPeer::player(uint32_t id) {
  NetworkIdentity* identity = net().findObject(id);
  return identity ? identity->object().getComponent<SetupLocalPlayer>() : nullptr;
}

inline SetupLocalPlayer* NetPeer::localPlayer() {
  for (NetworkIdentity* id : net().objects())
    if (id->isLocalPlayer()) return id->object().getComponent<SetupLocalPlayer>();
  return nullptr;
}

inline NetFixture::NetFixture() : prefsDir_(writeTree({{"keep", ""}})) {}

inline NetPeer& NetFixture::makePeer() {
  RunOptions options;
  options.headless = true;
  options.prefsDir = prefsDir_;
  options.seed = peers_.size() + 1;
  PresentationOptions presentation;
  presentation.mode = PresentationMode::None;
  presentation.audio = false;
  auto peer = std::make_unique<NetPeer>();
  peer->session = std::make_unique<GameSession>(options, presentation);
  EXPECT_TRUE(peer->session->start("Net"));
  peers_.push_back(std::move(peer));
  return *peers_.back();
}

inline NetPeer& NetFixture::server(bool host, std::size_t maxPlayers) {
  NetPeer& p = makePeer();
  p.net().settings.maxPlayers = maxPlayers;
  auto transport = std::make_unique<RecordingTransport>(std::make_unique<LoopbackTransport>(hub_), p.sent);
  EXPECT_TRUE(p.net().startServer(std::move(transport), 0, host));
  port_ = p.net().port();
  return p;
}

inline NetPeer& NetFixture::client() {
  NetPeer& p = makePeer();
  auto transport = std::make_unique<RecordingTransport>(std::make_unique<LoopbackTransport>(hub_), p.sent);
  EXPECT_TRUE(p.net().startClient(std::move(transport), "127.0.0.1", port_));
  return p;
}

inline void NetFixture::run(int frames) {
  for (int i = 0; i < frames; ++i)
    for (auto& p : peers_) p->engine().runFrame(1.0f / 60.0f);
}

}  // namespace skidpad::test
