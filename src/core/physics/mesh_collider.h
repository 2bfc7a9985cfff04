// MeshCollider: a triangle mesh in the object's local space, for ground and
// tracks. It collides only as a static or kinematic shape.
#pragma once

#include "core/math.h"
#include "core/physics/collider.h"

#include <vector>

namespace skidpad {

class MeshCollider : public Collider {
 public:
  static void describe(TypeBuilder<MeshCollider>& b);
  std::string checkSettings() const override;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  // Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace skidpad
