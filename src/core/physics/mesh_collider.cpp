// MeshCollider: replacing the mesh and checking its indices.
#include "core/physics/mesh_collider.h"

#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Validates an indexed triangle mesh and reports the first fault as text. An empty mesh passes, as
// does one with no rigid body on its object or ancestors.
std::string MeshCollider::checkSettings() const {
  if (triangles_.size() % 3 != 0) return "triangles must hold three indices per triangle";
  // With 4 vertices the valid indices are 0 to 3, so -1 or 4 is rejected and named with its place
  // in the list.
  for (std::size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] < 0 || static_cast<std::size_t>(triangles_[i]) >= vertices_.size())
      return "triangles entry " + std::to_string(i) + " (" + std::to_string(triangles_[i]) +
             ") is not a vertex index";
  for (const Vec3& v : vertices_)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "vertices must be finite";
  if (Rigidbody* body = attachedRigidbody(); body && !body->isKinematic())
    return "a MeshCollider cannot move with a non-kinematic Rigidbody";
  return {};
}

// Both arrays change before the one report, because the indices only make sense against their own
// vertices.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& b) {
  describeCommon(b);
  b.field("vertices", &MeshCollider::vertices_);
  b.field("triangles", &MeshCollider::triangles_);
}

}  // namespace skidpad
