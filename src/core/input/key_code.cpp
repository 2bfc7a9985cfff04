// Name tables for KeyCode, built once on first use.
#include "core/input/key_code.h"

#include <array>
#include <string>
#include <unordered_map>

namespace skidpad {
namespace {

using NameTable = std::array<std::string, kKeyCodeCount>;

// Names are stored at the enumerator's own number, so a name follows its key if KeyCode is
// reordered.
void put(NameTable& names, KeyCode key, std::string name) { names[static_cast<int>(key)] = std::move(name); }

// A KeyCode that gets no entry here keeps an empty name, which keyName() then returns, so a new
// enumerator needs a line of its own.
NameTable buildNames() {
  NameTable names;
  // Counts up from the first enumerator of the run, so A to Z must stay consecutive in KeyCode; i
  // = 2 gives C the name "c". The digit and function-key loops rely on the same.
  for (int i = 0; i < 26; ++i) put(names, static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, char('a' + i)));
  for (int i = 0; i < 10; ++i) put(names, static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), std::string(1, char('0' + i)));
  for (int i = 0; i < 12; ++i) put(names, static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "f" + std::to_string(i + 1));
  put(names, KeyCode::Escape, "escape");
  put(names, KeyCode::Space, "space");
  put(names, KeyCode::Return, "return");
  put(names, KeyCode::KeypadEnter, "enter");
  put(names, KeyCode::Backspace, "backspace");
  put(names, KeyCode::Tab, "tab");
  put(names, KeyCode::UpArrow, "up");
  put(names, KeyCode::DownArrow, "down");
  put(names, KeyCode::LeftArrow, "left");
  put(names, KeyCode::RightArrow, "right");
  put(names, KeyCode::LeftShift, "left shift");
  put(names, KeyCode::RightShift, "right shift");
  put(names, KeyCode::LeftControl, "left ctrl");
  put(names, KeyCode::RightControl, "right ctrl");
  put(names, KeyCode::LeftAlt, "left alt");
  put(names, KeyCode::RightAlt, "right alt");
  // The dereference needs no check because i stays below the same count that mouseButtonKey()
  // tests.
  for (int i = 0; i < kMouseButtonCount; ++i) put(names, *mouseButtonKey(i), "mouse " + std::to_string(i));
  for (int i = 0; i < kJoystickButtonCount; ++i) put(names, *joystickButtonKey(i), "joystick button " + std::to_string(i));
  return names;
}

const NameTable& names() {
  static const NameTable table = buildNames();
  return table;
}

// Derived from names(), so both directions agree. emplace keeps the first entry, so of two keys
// sharing a name only the lower-numbered one could be found.
const std::unordered_map<std::string, KeyCode>& keysByName() {
  static const auto table = [] {
    std::unordered_map<std::string, KeyCode> byName;
    for (int i = 0; i < kKeyCodeCount; ++i) byName.emplace(names()[i], static_cast<KeyCode>(i));
    return byName;
  }();
  return table;
}

}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  auto it = keysByName().find(lower);
  if (it == keysByName().end()) return std::nullopt;
  return it->second;
}

// The view points into the static table, not into a temporary, so callers may hold on to it.
std::string_view keyName(KeyCode key) {
  int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCodeCount) return {};
  return names()[index];
}

}  // namespace skidpad
