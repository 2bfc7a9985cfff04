// SpriteBatch: textured, coloured quads built on the CPU each frame and
// drawn in one call per texture — particles and 3D text.
#pragma once

#include "core/math/rgba.h"
#include "core/math/vec3.h"
#include "core/render/vec2.h"
#include "platform/render/gl_vertex_array.h"

#include <epoxy/gl.h>

#include <vector>

namespace skidpad {

class SpriteBatch {
 public:
  SpriteBatch();

  // Corners a, b, c, d in order around the quad, with their UVs.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvC, Rgba color);
  // Uploads and draws what was added since the last flush, then empties the batch.
  void flush();
  std::size_t quadCount() const { return vertices_.size() / (kStride * 4); }

 private:
  static constexpr int kStride = 9;
  GlVertexArray vertexArray_;
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace skidpad
