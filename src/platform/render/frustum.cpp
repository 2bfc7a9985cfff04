// Planes from the rows of the clip matrix, normalised so distances are true.
#include "platform/render/frustum.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

Frustum::Frustum(const Mat4& m) {
  // Inside: -w <= x, y, z <= w, i.e. (row3 + row_i) . p >= 0 and (row3 - row_i) . p >= 0.
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      const float s = side == 0 ? 1.0f : -1.0f;
      Vec3 n{m.at(3, 0) + s * m.at(i, 0), m.at(3, 1) + s * m.at(i, 1), m.at(3, 2) + s * m.at(i, 2)};
      float d = m.at(3, 3) + s * m.at(i, 3);
      const float length = n.magnitude();
      if (length > 0) n = n / length, d /= length;
      planes_[static_cast<std::size_t>(i * 2 + side)] = {n, d};
    }
}

bool Frustum::mayContain(Vec3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (dot(p.normal, centre) + p.offset < -radius) return false;
  return true;
}

BoundingSphere boundingSphere(const std::vector<Vec3>& points) {
  if (points.empty()) return {};
  Vec3 lo = points[0], hi = points[0];
  for (Vec3 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  BoundingSphere s{(lo + hi) * 0.5f, 0};
  for (Vec3 p : points) s.radius = std::max(s.radius, (p - s.centre).magnitude());
  return s;
}

}  // namespace skidpad
