// Quat: a rotation quaternion of 32-bit floats, with Euler angles in degrees.
// Euler(x, y, z) turns by z about z, then by x about x, then by y about y; a
// positive turn about x pitches the forward axis down.
#pragma once

#include "core/math/vec3.h"

namespace skidpad {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation from Euler angles in degrees (z first, then x, then y).
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  // Rotation by `deg` degrees about `axis` (normalised here).
  static Quat angleAxis(float deg, Vec3 axis);
  // Rotation whose forward axis points along `forward` with `up` as up;
  // the identity for a zero direction.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  // Shortest rotation that turns direction `from` onto `to`.
  static Quat fromToRotation(Vec3 from, Vec3 to);

  // Rotation product: `o` applied first, then this, in this rotation's frame.
  Quat operator*(const Quat& o) const;
  // Rotates a vector.
  Vec3 operator*(Vec3 v) const;
  constexpr bool operator==(const Quat&) const = default;

  // Inverse of a unit rotation.
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // Euler angles in degrees, each in 0..360, such that euler(eulerAngles()) is this rotation.
  Vec3 eulerAngles() const;
};

constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Linear blend with the weight clamped to 0..1, along the shorter way, renormalised.
Quat lerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation with the weight clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
// Turns `from` towards `to` by at most `maxDeg` degrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg);

}  // namespace skidpad
