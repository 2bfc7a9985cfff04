// The engine's configured input buttons and device axes: their names and the
// keys a player expects behind them, with the smoothing constants of the axes.
#pragma once

#include "core/input/key_code.h"

#include <string_view>
#include <vector>

namespace skidpad {

// Keyboard axes move towards their target at this rate per second...
inline constexpr float kAxisSensitivity = 3.0f;
// ...and fall back to 0 at this rate per second once the keys are let go.
inline constexpr float kAxisGravity = 3.0f;
// Mouse motion in pixels and wheel notches are scaled by this into axis units.
inline constexpr float kMouseSensitivity = 0.1f;
// Game-pad stick deflections below this read 0; the rest is rescaled to 0..1.
inline constexpr float kGamepadDeadZone = 0.19f;

// What the player tunes: stick deflections below `deadZone` read 0 and the
// rest is rescaled to 0..1, then multiplied by `padSensitivity` (at most 1);
// the keyboard's "Horizontal" axis eases at kAxisSensitivity times
// `steerSensitivity` per second.
struct InputTuning {
  float deadZone = kGamepadDeadZone;
  float padSensitivity = 1;
  float steerSensitivity = 1;
};

// An input button is held while any of its keys is.
struct InputButtonBinding {
  std::string_view name;
  std::vector<KeyCode> keys;
};

enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

// A device axis: keyboard keys for each direction (a game-pad stick can feed
// the keyboard axes too), or the mouse motion or scroll wheel.
struct DeviceAxisBinding {
  std::string_view name;
  AxisSource source;
  std::vector<KeyCode> negative;
  std::vector<KeyCode> positive;
};

// "Fire1", "Fire2", "Jump", "Submit", "Cancel", "C", "reset", "Pause", "Screenshot".
const std::vector<InputButtonBinding>& inputButtonBindings();
// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
const std::vector<DeviceAxisBinding>& deviceAxisBindings();

bool isInputButtonName(std::string_view name);
bool isDeviceAxisName(std::string_view name);

}  // namespace skidpad
