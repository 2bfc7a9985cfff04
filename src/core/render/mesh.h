// Mesh: triangle geometry that components build at run time (skid-mark
// sections) or that comes from a primitive or a mesh file. Every change bumps
// the version, so the renderer knows when to upload again.
#pragma once

#include "core/math/vec3.h"
#include "core/render/vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skidpad {

class Mesh {
 public:
  Mesh();

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }

  // Replaces the vertices; normals and UVs of another length are dropped.
  void setVertices(std::vector<Vec3> vertices);
  // Replaces the triangle list (three indices a triangle). A list whose length
  // is not a multiple of three or that names a missing vertex is refused:
  // the mesh keeps no triangles and false is returned.
  bool setTriangles(std::vector<int> triangles);
  // One UV per vertex; a list of another length is refused.
  bool setUvs(std::vector<Vec2> uvs);
  bool setNormals(std::vector<Vec3> normals);
  // Normals from the triangles: each vertex gets the normalised sum of the
  // area-weighted normals of the triangles that use it.
  void recalculateNormals();
  void clear();

  // Axis-aligned bounds of the vertices.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;

  uint64_t version() const { return version_; }
  // Unique per mesh, for caches keyed by mesh.
  uint64_t id() const { return id_; }

  std::string name;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  uint64_t version_ = 0;
  uint64_t id_;
};

}  // namespace skidpad
