// InputChange: one thing fed to Input from outside a frame (a key, a button,
// an axis, the pointer, a finger, typed text, ...), as input timelines and recordings
// hold them. applyInputChange() feeds one to an Input; inputChangeJson()
// writes one as the fields of a timeline event (without its "t").
#pragma once

#include "core/input/key_code.h"
#include "core/input/touch.h"
#include "core/math/vec3.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <variant>

namespace skidpad {

class Input;

struct KeyChange {
  KeyCode key;
  bool down;
};
struct ButtonChange {
  std::string name;
  bool down;
};
struct AxisChange {
  std::string name;
  std::optional<float> value;
};
struct GamepadAxisChange {
  std::string name;
  float value;
};
struct MouseMotionChange {
  float dx, dy;
};
struct ScrollChange {
  float notches;
};
struct VirtualAxisChange {
  std::string name;
  float value;
};
struct VirtualButtonChange {
  std::string name;
  bool down;
};
struct PointerChange {
  Vec3 position;
  std::optional<bool> down;
};
struct TouchChange {
  int id;
  Vec3 position;
  TouchPhase phase;
};
struct TypedTextChange {
  std::string text;
};
using InputChange = std::variant<KeyChange, ButtonChange, AxisChange, GamepadAxisChange, MouseMotionChange, ScrollChange,
                                 VirtualAxisChange, VirtualButtonChange, PointerChange, TouchChange, TypedTextChange>;

void applyInputChange(const InputChange& change, Input& input);
nlohmann::json inputChangeJson(const InputChange& change);

}  // namespace skidpad
