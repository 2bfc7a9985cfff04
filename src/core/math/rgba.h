// Rgba: a colour of four 32-bit floats in 0..1.
#pragma once

namespace skidpad {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;

  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
  static constexpr Rgba clear() { return {0, 0, 0, 0}; }
};

// Linear interpolation of each channel with the weight clamped to 0..1.
Rgba lerp(const Rgba& a, const Rgba& b, float t);

}  // namespace skidpad
