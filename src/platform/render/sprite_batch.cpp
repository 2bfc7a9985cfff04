// Sprite quads: building and drawing.
#include "platform/render/sprite_batch.h"

namespace skidpad {

// Position 3, colour 4, uv 2.
SpriteBatch::SpriteBatch() : vertexArray_({3, 4, 2}) {}

void SpriteBatch::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvC, Rgba k) {
  // Counts vertices, not floats, so the indices follow on from the quads already waiting.
  uint32_t base = static_cast<uint32_t>(vertices_.size() / kStride);
  // `uvA` belongs to corner a and `uvC` to the opposite corner c; b and d mix the two.
  const Vec2 uvs[4] = {uvA, {uvA.x, uvC.y}, uvC, {uvC.x, uvA.y}};
  const Vec3 ps[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)
    vertices_.insert(vertices_.end(), {ps[i].x, ps[i].y, ps[i].z, k.r, k.g, k.b, k.a, uvs[i].x, uvs[i].y});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Draws the waiting quads in one call, in the order added, then empties both lists so the next
// quad starts at vertex 0.
void SpriteBatch::flush() {
  if (indices_.empty()) return;
  vertexArray_.upload(vertices_, indices_, GL_STREAM_DRAW);
  vertexArray_.drawTriangles(static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace skidpad
