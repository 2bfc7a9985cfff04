// Frustum: the six planes of a view-projection matrix, for dropping what the
// camera (or the sun's shadow box) cannot see before it costs a draw call.
#pragma once

#include "core/math/vec3.h"
#include "platform/render/mat4.h"

#include <array>
#include <vector>

namespace skidpad {

// A sphere that bounds a mesh, in the mesh's own space.
struct BoundingSphere {
  Vec3 centre;
  float radius = 0;
};

class Frustum {
 public:
  // The clip volume of `viewProj` (depth -1..1, as GL has it).
  explicit Frustum(const Mat4& viewProj);

  // False only when the sphere lies wholly outside one of the planes.
  bool mayContain(Vec3 centre, float radius) const;

 private:
  struct Plane {
    Vec3 normal;
    float offset;
  };
  std::array<Plane, 6> planes_;
};

// The sphere around `points` (the centre of their box; empty gives radius 0).
BoundingSphere boundingSphere(const std::vector<Vec3>& points);

}  // namespace skidpad
