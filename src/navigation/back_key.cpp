// Back-key queries.
#include "navigation/back_key.h"

#include "core/input/input.h"

namespace skidpad {

// Answers from the current frame's input alone; the wider query builds on the narrower one, so a
// key added there reaches both.
bool backKeyDown(const Input& input) { return input.getKeyDown(KeyCode::Escape) || input.getButtonDown("Cancel"); }

bool backKeyOrGamepadDown(const Input& input) {
  return backKeyDown(input) || input.getKeyDown(std::string_view("joystick button 1"));
}

}  // namespace skidpad
