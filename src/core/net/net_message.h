// The layer's message types, channels and size limits. Every message is
// framed as [16-bit payload length][16-bit type][payload]; the command
// message's payload is fixed by the game, the others are the layer's own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skidpad {

enum class NetMsg : uint16_t {
  // server -> client: accepted; payload: protocol version (u16), scene name (string).
  Welcome = 1,
  // server -> client: refused or dropped; payload: reason (string).
  Refused = 2,
  // server -> client: an object appears; see NetSession::writeSpawn.
  Spawn = 3,
  // server -> client: changed component state of one object.
  Update = 4,
  // client -> server: a command; payload: packed hash, instance id, arguments.
  Command = 5,
  // server -> client: an object is gone; payload: instance id.
  Destroy = 6,
  // both ways: poses of objects driven by their owner; see NetSession::writePoses.
  Poses = 7,
};

inline constexpr uint16_t kNetProtocolVersion = 1;

// Channel 0 is reliable and ordered (commands, spawns, state); channel 1 is
// unreliable and sequenced (poses, where only the newest matters).
inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kPoseChannel = 1;
inline constexpr uint8_t kNetChannelCount = 2;

// Strings of this many UTF-8 bytes or more cannot be written (nor are read).
inline constexpr std::size_t kMaxNetStringBytes = 32768;
// The largest packet the game accepts: a 16-bit framed message is at most
// 65539 bytes, which also bounds a spawn with a long name.
inline constexpr std::size_t kMaxNetPacketBytes = 4 + 0xFFFF;

}  // namespace skidpad
