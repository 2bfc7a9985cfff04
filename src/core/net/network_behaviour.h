// NetworkBehaviour: the base of a component whose state the server owns and
// the session copies to every client. The server calls serialize() when the
// object is spawned for a client (initialState) and whenever dirty bits are
// set; clients call deserialize() with what it wrote. deserialize() must read
// everything into locals before it changes anything, so that a malformed
// message (the reader throws NetReadError) leaves the component untouched.
#pragma once

#include "core/net/net_reader.h"
#include "core/net/net_writer.h"
#include "core/net/network_identity.h"
#include "core/object/component.h"

#include <cstdint>
#include <string_view>

namespace skidpad {

class NetSession;

class NetworkBehaviour : public Component {
 public:
  // Writes the state; returns whether anything changed.
  virtual bool serialize(NetWriter& writer, bool initialState) = 0;
  virtual void deserialize(NetReader& reader, bool initialState) = 0;

  uint32_t dirtyBits() const { return dirtyBits_; }
  void setDirtyBit(uint32_t bits) { dirtyBits_ |= bits; }
  void clearDirtyBits() { dirtyBits_ = 0; }

  // Whether this peer runs a client / a server (both on a host).
  bool isClient() const;
  bool isServer() const;
  // Whether this copy of the object is on the server / is the local player's.
  bool isOnServer() const;
  bool isLocalPlayer() const;
  uint32_t netId() const;
  NetworkIdentity* identity() const;
  NetSession& session() const;

 protected:
  // Hands a finished command message to the session for the server; false
  // (with the session's log line) when it cannot be sent.
  bool sendCommand(NetWriter& message, uint8_t channel, std::string_view name);

 private:
  uint32_t dirtyBits_ = 0;
};

}  // namespace skidpad
