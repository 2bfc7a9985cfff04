// GlyphSource: a font atlas the renderer can draw 3D text with. The GUI's
// font provides it, so labels in the scene and on the screen look alike.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace skidpad {

struct Glyph {
  // Quad corners in font pixels from the pen position (y down) and atlas UVs.
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  float advance;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual GLuint atlasTexture() const = 0;
  // Height of one line in font pixels.
  virtual float lineHeight() const = 0;
  virtual bool glyph(uint32_t codepoint, Glyph& out) const = 0;
};

}  // namespace skidpad
