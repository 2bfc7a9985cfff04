// The back keys of the scene changers: Escape or the input button "Cancel",
// pressed this frame; some changers also take the game pad's button 1.
#pragma once

namespace skidpad {

class Input;

// Escape or "Cancel" went down this frame.
bool backKeyDown(const Input& input);
// The same, or the key "joystick button 1" went down this frame.
bool backKeyOrGamepadDown(const Input& input);

}  // namespace skidpad
