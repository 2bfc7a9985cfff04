// Layout of a 3D text label: its lines of glyphs placed by the label's anchor
// in its object's x-y plane, as world-space quads ready to draw.
#pragma once

#include "core/math/rgba.h"
#include "core/render/vec2.h"
#include "core/math/vec3.h"

#include <vector>

namespace skidpad {

class GlyphSource;
class TextMesh;

struct GlyphQuad {
  // Corners: bottom left, top left, top right, bottom right.
  Vec3 corners[4];
  Vec2 uvBottomLeft, uvTopRight;
};

// Appends the quads of `label` to `out`.
void layoutText(const TextMesh& label, const GlyphSource& glyphs, std::vector<GlyphQuad>& out);

}  // namespace skidpad
