// FrameClock: the engine's time values — the frame step, the global time scale,
// the fixed physics step and the clocks of game and real time.
#pragma once

#include <cstdint>

namespace skidpad {

struct FrameClock {
  // Step of the current frame in game time (the physics step inside a physics step).
  float deltaTime = 0;
  // Step of the current frame in real time.
  float unscaledDeltaTime = 0;
  // Global time scale; survives scene loads. 0 freezes game time.
  float timeScale = 1;
  // Fixed physics step in game time.
  float fixedDeltaTime = 0.02f;
  // Longest frame step; physics catches up on all of it, beyond it game time
  // is dropped.
  float maximumDeltaTime = 1.0f / 3.0f;
  // Game time and real time since the engine started.
  double time = 0;
  double unscaledTime = 0;
  // Frames run so far; the current frame's number during a frame.
  int64_t frameCount = 0;
  bool inPhysicsStep = false;
  // How far the frame's time has run past the last physics step, in fixed
  // steps (0..1): the blend of interpolated bodies between their last two states.
  float physicsBlend = 0;
};

}  // namespace skidpad
