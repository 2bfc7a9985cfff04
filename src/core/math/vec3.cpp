// Vector helpers: normalisation, distance, interpolation, angles and projection.
#include "core/math/vec3.h"

#include "core/math/scalar.h"

namespace skidpad {

Vec3 Vec3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}

float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

float angleBetween(Vec3 from, Vec3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  return std::acos(clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 to = target - current;
  float sqr = to.sqrMagnitude();
  // Squaring loses the sign of maxDelta, hence the separate test; a negative one moves away from
  // target. The zero test prevents a division by zero below.
  if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
  return current + to / std::sqrt(sqr) * maxDelta;
}

// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
Vec3 project(Vec3 v, Vec3 onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return Vec3::zero();
  return onNormal * (dot(v, onNormal) / sqr);
}

}  // namespace skidpad
