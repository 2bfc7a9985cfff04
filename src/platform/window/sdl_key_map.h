// Maps SDL keyboard scancodes and game-controller buttons to the game's key codes.
#pragma once

#include "core/input/key_code.h"

#include <SDL.h>

#include <optional>

namespace skidpad {

std::optional<KeyCode> keyFromScancode(SDL_Scancode code);
// The "joystick button N" of a controller button, in the common pad layout:
// A 0, B 1, X 2, Y 3, left shoulder 4, right shoulder 5, back 6, start 7,
// left stick 8, right stick 9, guide 10, d-pad up 11, down 12, left 13, right 14.
std::optional<KeyCode> keyFromControllerButton(Uint8 button);

}  // namespace skidpad
