// NetworkIdentity: its fields, as scene files and run reports name them.
#include "core/net/network_identity.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void NetworkIdentity::describe(TypeBuilder<NetworkIdentity>& b) {
  b.state("netId", &NetworkIdentity::netId_)
      .state("isServer", &NetworkIdentity::isServer_)
      .state("isLocalPlayer", &NetworkIdentity::isLocalPlayer_)
      .state("owner", &NetworkIdentity::owner_);
}

}  // namespace skidpad
