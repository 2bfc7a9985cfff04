// ForceMode: how a force added to a rigid body is applied.
#pragma once

namespace skidpad {

enum class ForceMode {
  Force,           // newtons, over the physics step, scaled by 1 / mass
  Acceleration,    // metres per second squared, over the physics step, mass ignored
  Impulse,         // newton-seconds, at once, scaled by 1 / mass
  VelocityChange,  // metres per second, at once, mass ignored
};

}  // namespace skidpad
