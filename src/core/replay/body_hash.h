// Body hashes: one 64-bit number for the state of every rigid body in the
// open scenes (pose and velocities, bit for bit), so two runs can be compared
// without keeping their states. Recordings keep one per second of run time.
#pragma once

#include <cstdint>

namespace skidpad {

class Engine;
struct FrameClock;

uint64_t hashBodies(Engine& engine);

// Hashes are due after the frame in which a new whole second of unscaled run
// time begins; `lastSecond` is the caller's memory of the last such second.
bool bodyHashDue(const FrameClock& clock, int64_t& lastSecond);

}  // namespace skidpad
