// Feeding and writing input changes.
#include "core/input/input_change.h"

#include "core/input/input.h"

#include <nlohmann/json.hpp>
#include <type_traits>

namespace skidpad {
namespace {

// Spells a phase with the same five words that the timeline reader's refusal of an unknown phase
// lists. The switch has no default, so a compiler can warn here when a phase is added to the enum.
const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  // Reached only by a value outside the enumerators.
  return "canceled";
}

}  // namespace

// Picks the Input setter from the type the variant holds, at compile time. The last branch takes
// whatever is left, today TouchChange; a new alternative without its own branch lands there and
// fails to compile unless it has id, position and phase.
void applyInputChange(const InputChange& change, Input& input) {
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, KeyChange>) {
          input.setKey(c.key, c.down);
        } else if constexpr (std::is_same_v<T, ButtonChange>) {
          input.setButtonOverride(c.name, c.down);
        } else if constexpr (std::is_same_v<T, AxisChange>) {
          // An empty value passes through as nullopt, which lifts the override rather than holding
          // the axis at 0.
          input.setAxisOverride(c.name, c.value);
        } else if constexpr (std::is_same_v<T, GamepadAxisChange>) {
          input.setGamepadAxis(c.name, c.value);
        } else if constexpr (std::is_same_v<T, MouseMotionChange>) {
          input.addMouseMotion(c.dx, c.dy);
        } else if constexpr (std::is_same_v<T, ScrollChange>) {
          input.addScroll(c.notches);
        } else if constexpr (std::is_same_v<T, VirtualAxisChange>) {
          input.setVirtualAxis(c.name, c.value);
        } else if constexpr (std::is_same_v<T, VirtualButtonChange>) {
          input.setVirtualButton(c.name, c.down);
        } else if constexpr (std::is_same_v<T, PointerChange>) {
          input.setPointer(c.position);
          // The position is fed before the button, so a press belongs to the new spot. Without
          // `down`, button 0 keeps its state and the change is a plain move.
          if (c.down) input.setPointerButton(0, *c.down);
        } else if constexpr (std::is_same_v<T, TypedTextChange>) {
          input.addTypedText(c.text);
        } else {
          input.setTouch(c.id, c.position, c.phase);
        }
      },
      change);
}

// Writes the field names that the timeline reader accepts, so an event reads back once the caller
// adds "t". In these nested braces, a list made only of pairs that start with a string becomes an
// object; other lists become arrays.
nlohmann::json inputChangeJson(const InputChange& change) {
  using nlohmann::json;
  return std::visit(
      [](const auto& c) -> json {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, KeyChange>) {
          return {{"key", std::string(keyName(c.key))}, {"down", c.down}};
        } else if constexpr (std::is_same_v<T, ButtonChange>) {
          return {{"button", c.name}, {"down", c.down}};
        } else if constexpr (std::is_same_v<T, AxisChange>) {
          // Null stands for a lifted override, and the reader turns it back into nullopt.
          return {{"axis", c.name}, {"value", c.value ? json(*c.value) : json(nullptr)}};
        } else if constexpr (std::is_same_v<T, GamepadAxisChange>) {
          return {{"gamepad_axis", c.name}, {"value", c.value}};
        } else if constexpr (std::is_same_v<T, MouseMotionChange>) {
          // The inner pair starts with a number and so becomes an array: a motion of 3 and -2
          // gives {"mouse_motion": [3, -2]}.
          return {{"mouse_motion", {c.dx, c.dy}}};
        } else if constexpr (std::is_same_v<T, ScrollChange>) {
          return {{"scroll", c.notches}};
        } else if constexpr (std::is_same_v<T, VirtualAxisChange>) {
          return {{"virtual_axis", c.name}, {"value", c.value}};
        } else if constexpr (std::is_same_v<T, VirtualButtonChange>) {
          return {{"virtual_button", c.name}, {"down", c.down}};
        } else if constexpr (std::is_same_v<T, PointerChange>) {
          json e = {{"pointer", {c.position.x, c.position.y}}};
          // Left out when the change has no button state, since the reader tells a move from a
          // press or release by the presence of "down".
          if (c.down) e["down"] = *c.down;
          return e;
        } else if constexpr (std::is_same_v<T, TypedTextChange>) {
          return {{"text", c.text}};
        } else {
          return {{"touch", c.id}, {"pos", {c.position.x, c.position.y}}, {"phase", touchPhaseName(c.phase)}};
        }
      },
      change);
}

}  // namespace skidpad
