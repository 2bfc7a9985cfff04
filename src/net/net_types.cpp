// Registration of the networked mode's component types.
#include "net/net_types.h"

#include "core/net/network_identity.h"
#include "core/net/network_transform.h"
#include "core/registry/type_registry.h"
#include "net/setup_local_player.h"
#include "net/spawn_on_start.h"

namespace skidpad {

// Makes the networked components available by name, two from the core layer and two from the game.
// "SetupLocalPlayer" is also the name that class gives the session in its onCreate.
void registerNetTypes(TypeRegistry& registry) {
  registry.add<NetworkIdentity>("NetworkIdentity");
  registry.add<NetworkTransform>("NetworkTransform");
  registry.add<SetupLocalPlayer>("SetupLocalPlayer");
  registry.add<SpawnOnStart>("SpawnOnStart");
}

}  // namespace skidpad
