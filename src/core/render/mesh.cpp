// Mesh geometry edits, normal recalculation and bounds.
#include "core/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace skidpad {

Mesh::Mesh() {
  // Ids are batch keys and meshes are made on the loading worker too: atomic,
  // so no two meshes share one.
  static std::atomic<uint64_t> next{1};
  id_ = next.fetch_add(1, std::memory_order_relaxed);
}

// The other lists are checked against the new vertices, so set vertices first when building a
// mesh. Normals and UVs of equal length survive, even if the shape changed; call
// recalculateNormals() to refresh the normals.
void Mesh::setVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  // One index past the new end drops the whole triangle list, which keeps every stored index valid
  // for recalculateNormals().
  for (int i : triangles_)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size()) {
      triangles_.clear();
      break;
    }
  ++version_;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
  // Bumped before the checks because a refused list also changes the mesh, by emptying its
  // triangles.
  ++version_;
  bool ok = triangles.size() % 3 == 0;
  for (int i : triangles)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size()) ok = false;
  if (!ok) {
    triangles_.clear();
    return false;
  }
  triangles_ = std::move(triangles);
  return true;
}

bool Mesh::setUvs(std::vector<Vec2> uvs) {
  // Unlike setTriangles(), a refusal here keeps the old list and the version.
  if (uvs.size() != vertices_.size()) return false;
  uvs_ = std::move(uvs);
  ++version_;
  return true;
}

bool Mesh::setNormals(std::vector<Vec3> normals) {
  if (normals.size() != vertices_.size()) return false;
  normals_ = std::move(normals);
  ++version_;
  return true;
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> n(vertices_.size());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Left-handed world with clockwise front faces: (b - a) x (c - a) points out.
    Vec3 face = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles pull the shared normal further towards their own.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  ++version_;
}

void Mesh::clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uvs_.clear();
  ++version_;
}

Vec3 Mesh::boundsMin() const {
  if (vertices_.empty()) return {};
  // Starts from a real vertex, not zero: a mesh spanning x 3 to 5 would otherwise report a minimum
  // of 0. An empty mesh returns a default vector.
  Vec3 m = vertices_[0];
  for (auto& v : vertices_) m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
  return m;
}

Vec3 Mesh::boundsMax() const {
  if (vertices_.empty()) return {};
  Vec3 m = vertices_[0];
  for (auto& v : vertices_) m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
  return m;
}

}  // namespace skidpad
