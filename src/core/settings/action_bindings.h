// ActionBindings: the player's driving and menu actions (throttle, steer,
// pause, ...) as data. Each action drives one engine input button, or one side
// of a keyboard axis, and has keyboard keys and game-pad buttons. The defaults
// come from a bindings file (assets/bindings.json); the player's rebindings
// replace one action's keys or pad buttons, and a key that another action
// already uses is refused.
//
// File: {"actions": [{"name": "throttle", "label": "Throttle",
//                     "axis": "Vertical", "direction": 1,     (or "button": NAME)
//                     "keys": ["up", "w"], "pad": ["joystick button 5"]}, ...]}
#pragma once

#include "core/input/key_code.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Input;

// Which of an action's two sets of keys a rebinding replaces.
enum class BindingSlot { Keys, Pad };

struct PlayerAction {
  std::string name;
  std::string label;
  std::string button;  // the input button it holds, or empty...
  std::string axis;    // ...the keyboard axis it pushes
  int direction = 1;   // towards -1 or +1
  std::vector<KeyCode> keys;
  std::vector<KeyCode> pad;

  std::vector<KeyCode>& slot(BindingSlot s) { return s == BindingSlot::Keys ? keys : pad; }
  const std::vector<KeyCode>& slot(BindingSlot s) const { return s == BindingSlot::Keys ? keys : pad; }
};

// Game-pad buttons go in the pad slot, everything else in the keys slot.
bool isPadKey(KeyCode key);

class ActionBindings {
 public:
  ActionBindings() = default;
  // Reads a bindings file; throws JsonError ("file:line: what") on any fault,
  // and checks each target against `input`'s buttons and axes.
  static ActionBindings load(const std::string& path, const Input& input);

  const std::vector<PlayerAction>& actions() const { return actions_; }
  const PlayerAction* find(std::string_view name) const;

  // The action other than `action` that already uses `key`, if any.
  const PlayerAction* conflict(std::string_view action, KeyCode key) const;
  // Binds `key` as the only key of the slot its kind belongs in. Refused
  // (false) for an unknown action or a key another action uses; `conflictWith`
  // then names that action.
  bool rebind(std::string_view action, KeyCode key, std::string* conflictWith = nullptr);
  // Replaces a slot without checks (stored overrides on load).
  void setSlot(std::string_view action, BindingSlot slot, std::vector<KeyCode> keys);

  // Sets the keys of every targeted button and axis side in `input`.
  void apply(Input& input) const;

 private:
  PlayerAction* findMutable(std::string_view name);
  std::vector<PlayerAction> actions_;
};

// A key as the player reads it: "Up", "F9", "A" and "Start" for pad buttons.
std::string keyLabel(KeyCode key);
// "Up, W" for a list of keys, or "none".
std::string keyListText(const std::vector<KeyCode>& keys);

}  // namespace skidpad
