// TextMetrics: how large a text is drawn at a font size, for GUI layout and
// alignment. The presentation installs the real font's metrics; the built-in
// estimate keeps layout working where no font is loaded.
#pragma once

#include "core/render/vec2.h"

#include <string_view>

namespace skidpad {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of the widest line and height of all lines, in pixels.
  virtual Vec2 measure(std::string_view text, float fontSize) const;
  // Height of one line, in pixels.
  virtual float lineHeight(float fontSize) const { return fontSize * 1.2f; }
};

// Number of code points in a UTF-8 string.
std::size_t utf8Length(std::string_view text);
// `text` without its last code point.
std::string_view utf8DropLast(std::string_view text);

}  // namespace skidpad
