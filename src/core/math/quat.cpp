// Rotation quaternions: construction from Euler angles, axes and directions,
// the rotation product, vector rotation, Euler extraction and interpolation.
#include "core/math/quat.h"

#include <algorithm>
#include <cmath>

#include "core/math/scalar.h"

namespace skidpad {

namespace {

constexpr double kHalfDegToRad = 3.14159265358979323846 / 360.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360).
float wrapDegrees(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f;
}

Quat blend(const Quat& a, float wa, const Quat& b, float wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Rotation whose axes x, y, z map onto the orthonormal columns r, u, f.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
  float m00 = r.x, m10 = r.y, m20 = r.z;
  float m01 = u.x, m11 = u.y, m21 = u.z;
  float m02 = f.x, m12 = f.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Spherical interpolation along the shorter way without clamping the weight.
Quat slerpUnclamped(const Quat& a, Quat b, float t) {
  double d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995) return blend(a, 1.0f - t, b, t).normalized();
  double theta = std::acos(std::min(d, 1.0));
  double s = std::sin(theta);
  float wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
  float wb = static_cast<float>(std::sin(t * theta) / s);
  return blend(a, wa, b, wb).normalized();
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  double hx = xDeg * kHalfDegToRad, hy = yDeg * kHalfDegToRad, hz = zDeg * kHalfDegToRad;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // Closed form of qy * qx * qz.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n == Vec3::zero()) return identity();
  double half = deg * kHalfDegToRad;
  float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f == Vec3::zero()) return identity();
  Vec3 r = cross(up, f).normalized();
  // Looking straight along the up axis leaves no sideways axis: turn forward
  // onto the direction the short way instead.
  if (r == Vec3::zero()) return fromToRotation(Vec3::forward(), f);
  return fromBasis(r, cross(f, r), f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 f = from.normalized();
  Vec3 t = to.normalized();
  if (f == Vec3::zero() || t == Vec3::zero()) return identity();
  float d = dot(f, t);
  if (d < -0.999999f) {
    // Opposite directions: half a turn about any axis square to them.
    Vec3 axis = cross(Vec3::right(), f);
    if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vec3::up(), f);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(f, t);
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  float len = std::sqrt(dot(*this, *this));
  if (len < 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::eulerAngles() const {
  double len = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                         static_cast<double>(w) * w);
  if (len == 0) return Vec3::zero();
  double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  // The entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
  double m12 = 2 * (qy * qz - qw * qx);
  double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
  double cosX = std::sqrt(m02 * m02 + m22 * m22);
  double ax = std::atan2(-m12, cosX);
  double ay, az;
  if (cosX > 1e-6) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Pitched straight up or down: the turns about y and z share one axis,
    // so all of it goes to y.
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  return {wrapDegrees(ax * kRadToDegD), wrapDegrees(ay * kRadToDegD), wrapDegrees(az * kRadToDegD)};
}

float angleBetween(const Quat& a, const Quat& b) {
  Quat r = a.inverse() * b;
  double v = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                       static_cast<double>(r.z) * r.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(static_cast<double>(r.w))) * kRadToDegD);
}

Quat lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  float wb = dot(a, b) < 0 ? -t : t;
  return blend(a, 1.0f - t, b, wb).normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
  float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  return slerpUnclamped(from, to, std::min(1.0f, maxDeg / angle));
}

}  // namespace skidpad
