// NetworkIdentity: marks an object that the network session spawned. It holds
// the object's network instance id, which connection owns it, and where this
// copy lives (on the server, the local player's). The session sets it before
// the object's creation hooks run.
#pragma once

#include "core/net/net_transport.h"
#include "core/object/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skidpad {

class NetworkBehaviour;

// The owner of objects that the host's own player drives.
inline constexpr ConnectionId kLocalConnection = 0xFFFFFFFFu;

class NetworkIdentity final : public Component {
 public:
  uint32_t netId() const { return netId_; }
  // True on a server's copy (a dedicated server or a host).
  bool isServer() const { return isServer_; }
  // True on the copy that this peer's player drives.
  bool isLocalPlayer() const { return isLocalPlayer_; }
  ConnectionId owner() const { return owner_; }
  const std::string& templateName() const { return template_; }

  // The networked components of the object, in component order.
  std::vector<NetworkBehaviour*> behaviours() const;

  static void describe(TypeBuilder<NetworkIdentity>& b);

 private:
  friend class NetSession;
  uint32_t netId_ = 0;
  bool isServer_ = false;
  bool isLocalPlayer_ = false;
  ConnectionId owner_ = 0;
  std::string template_;
};

}  // namespace skidpad
