// Default bindings: arrows and WASD steer, space is "Jump", escape "Cancel",
// return "Submit", the right mouse button "Fire2", C changes the camera, P
// pauses and F9 takes a screenshot. The player's bindings (assets/bindings.json
// and the stored overrides) replace the keys of these at start.
#include "core/input/input_bindings.h"

#include <algorithm>

namespace skidpad {

const std::vector<InputButtonBinding>& inputButtonBindings() {
  static const std::vector<InputButtonBinding> bindings = {
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
      {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
      {"Jump", {KeyCode::Space}},
      {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
      {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
      {"C", {KeyCode::C}},
      {"reset", {KeyCode::R}},
      {"Pause", {KeyCode::P, KeyCode::JoystickButton8}},
      {"Screenshot", {KeyCode::F9}},
  };
  return bindings;
}

const std::vector<DeviceAxisBinding>& deviceAxisBindings() {
  static const std::vector<DeviceAxisBinding> bindings = {
      {"Horizontal", AxisSource::Keys, {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
      {"Vertical", AxisSource::Keys, {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}},
      {"Mouse X", AxisSource::MouseX, {}, {}},
      {"Mouse Y", AxisSource::MouseY, {}, {}},
      {"Mouse ScrollWheel", AxisSource::ScrollWheel, {}, {}},
  };
  return bindings;
}

bool isInputButtonName(std::string_view name) {
  const auto& all = inputButtonBindings();
  return std::any_of(all.begin(), all.end(), [&](const InputButtonBinding& b) { return b.name == name; });
}

bool isDeviceAxisName(std::string_view name) {
  const auto& all = deviceAxisBindings();
  return std::any_of(all.begin(), all.end(), [&](const DeviceAxisBinding& b) { return b.name == name; });
}

}  // namespace skidpad
