// MeshData: triangle geometry on its way to the GPU — positions, normals,
// texture coordinates and 32-bit indices, with triangles wound clockwise as
// seen from the front, as in the rest of the left-handed world.
#pragma once

#include "core/math/vec3.h"
#include "core/render/vec2.h"

#include <cstdint>
#include <vector>

namespace skidpad {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
};

}  // namespace skidpad
