// 3D text layout: lines laid out in font pixels first, to know the block's
// size, then anchored and carried into the label's plane.
#include "platform/render/text_layout.h"

#include "core/object/object.h"
#include "core/render/text_mesh.h"
#include "core/ui/text_anchor.h"
#include "platform/render/glyph_source.h"

#include <algorithm>
#include <string>

namespace skidpad {

namespace {

// Turns a label's UTF-8 text into world-space quads in two passes. The first decodes code points
// and records glyphs with their pen positions in font pixels, y growing downwards, while measuring
// the block. The anchor offset depends on that size, so only the second pass can shift, scale and
// transform the corners, appending them to the caller's list.
uint32_t nextCodepoint(const std::string& s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  // The lead byte keeps 5, 4 or 3 payload bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

struct Placed {
  Glyph g;
  float penX, penY;
};

}  // namespace

void layoutText(const TextMesh& label, const GlyphSource& glyphs, std::vector<GlyphQuad>& out) {
  if (label.text.empty()) return;
  const float lineHeight = glyphs.lineHeight();
  std::vector<Placed> placed;
  float penX = 0, penY = 0, widest = 0;
  for (std::size_t i = 0; i < label.text.size();) {
    uint32_t cp = nextCodepoint(label.text, i);
    if (cp == '\n') {
      widest = std::max(widest, penX);
      penX = 0;
      penY += lineHeight;
      continue;
    }
    Glyph g{};
    // A glyph the source cannot give leaves no gap, since the pen stays put.
    if (!glyphs.glyph(cp, g)) continue;
    placed.push_back({g, penX, penY});
    penX += g.advance;
  }
  widest = std::max(widest, penX);
  const float blockH = penY + lineHeight;
  TextAnchor a = textAnchorFromName(label.anchor).value_or(TextAnchor::MiddleCenter);
  const Vec2 origin = placeInRect({0, 0, 0, 0}, {widest, blockH}, a);
  // Scales one line to characterSize: 2 over a line height of 32 gives 0.0625 per font pixel.
  const float k = label.characterSize / lineHeight;
  const Transform& t = label.transform();
  auto world = [&](float x, float y) { return t.transformPoint({(origin.x + x) * k, -(origin.y + y) * k, 0}); };
  for (const Placed& p : placed) {
    const Glyph& g = p.g;
    out.push_back({{world(p.penX + g.x0, p.penY + g.y1), world(p.penX + g.x0, p.penY + g.y0),
                    world(p.penX + g.x1, p.penY + g.y0), world(p.penX + g.x1, p.penY + g.y1)},
                   {g.u0, g.v1},
                   {g.u1, g.v0}});
  }
}

}  // namespace skidpad
