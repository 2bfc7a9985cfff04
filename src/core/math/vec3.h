// Vec3: a 3D vector of 32-bit floats in the game's left-handed, y-up world.
#pragma once

#include <cmath>

namespace skidpad {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  // Length and squared length.
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; the zero vector when the length is 1e-5 or less.
  Vec3 normalized() const;
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Dot and cross products (cross follows the left-handed convention of the world:
// cross(right, up) = forward).
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float distance(Vec3 a, Vec3 b);
// Linear interpolation with the weight clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Unsigned angle between two directions in degrees (0 when either is near zero).
float angleBetween(Vec3 from, Vec3 to);
// Moves `current` towards `target` by at most `maxDelta`.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Component of `v` along `onNormal`.
Vec3 project(Vec3 v, Vec3 onNormal);

}  // namespace skidpad
