// KeyCode: every keyboard key, mouse button and game-pad button the game can
// ask for, with the lower-case names scenes and input timelines use for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace skidpad {

enum class KeyCode : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape,
  Space,
  Return,
  KeypadEnter,
  Backspace,
  Tab,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Mouse0,
  Mouse1,
  Mouse2,
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::JoystickButton19) + 1;
inline constexpr int kMouseButtonCount = 3;
inline constexpr int kJoystickButtonCount = 20;

// The key for mouse button `n` (0 left, 1 right, 2 middle); nullopt outside 0..2.
constexpr std::optional<KeyCode> mouseButtonKey(int n) {
  if (n < 0 || n >= kMouseButtonCount) return std::nullopt;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + n);
}
// The key for game-pad button `n`; nullopt outside 0..19.
constexpr std::optional<KeyCode> joystickButtonKey(int n) {
  if (n < 0 || n >= kJoystickButtonCount) return std::nullopt;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n);
}

// The key with this name ("a", "f9", "escape", "left shift", "joystick button 8",
// "mouse 1", ...), ignoring ASCII case; nullopt for an unknown name.
std::optional<KeyCode> keyFromName(std::string_view name);
// The lower-case name of a key; keyFromName(keyName(k)) == k.
std::string_view keyName(KeyCode key);

}  // namespace skidpad
