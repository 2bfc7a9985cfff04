// Rect: a screen rectangle in pixels, x to the right and y down from the top
// left corner of the screen.
#pragma once

#include "core/math/vec3.h"

namespace skidpad {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }
  // Whether a screen point (z ignored) lies inside; the right and bottom edges are outside.
  constexpr bool contains(Vec3 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace skidpad
