// NetworkBehaviour and NetworkIdentity: what a networked component asks of
// its object and of the session.
#include "core/net/network_behaviour.h"

#include "core/log.h"
#include "core/net/net_session.h"
#include "core/object/object.h"

namespace skidpad {

// Answers a component's questions afresh on each call: those about this copy of the object come
// from the NetworkIdentity beside it, those about the peer from the engine's session.
std::vector<NetworkBehaviour*> NetworkIdentity::behaviours() const {
  return object().getComponents<NetworkBehaviour>();
}

NetworkIdentity* NetworkBehaviour::identity() const { return object().getComponent<NetworkIdentity>(); }

NetSession& NetworkBehaviour::session() const { return NetSession::of(engine()); }

bool NetworkBehaviour::isClient() const { return session().isClient(); }
bool NetworkBehaviour::isServer() const { return session().isServer(); }

// Asks about the copy where isServer() asks about the peer; an object without an identity gives
// false.
bool NetworkBehaviour::isOnServer() const {
  NetworkIdentity* id = identity();
  return id && id->isServer();
}

bool NetworkBehaviour::isLocalPlayer() const {
  NetworkIdentity* id = identity();
  return id && id->isLocalPlayer();
}

// An identity's id also starts at 0, so 0 does not prove that the identity is missing.
uint32_t NetworkBehaviour::netId() const {
  NetworkIdentity* id = identity();
  return id ? id->netId() : 0;
}

bool NetworkBehaviour::sendCommand(NetWriter& message, uint8_t channel, std::string_view name) {
  return session().sendCommand(*this, message, channel, name);
}

}  // namespace skidpad
