// The built-in text size estimate and UTF-8 helpers.
#include "core/ui/text_metrics.h"

#include <algorithm>

namespace skidpad {

// Counts a code point for each byte that is not a UTF-8 continuation byte (10xxxxxx); measure
// turns that count into a line width at 0.55 of the font size per code point.
std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view utf8DropLast(std::string_view text) {
  if (text.empty()) return text;
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return text.substr(0, i);
}

Vec2 TextMetrics::measure(std::string_view text, float fontSize) const {
  float widest = 0;
  int lines = 1;
  std::size_t start = 0;
  // Runs one step past the end so that the last line is measured too. "ab\ncde" at size 20 gives a
  // width of 3 * 20 * 0.55 = 33 and, with the built-in line height, a height of 2 * 24 = 48.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      widest = std::max(widest, static_cast<float>(utf8Length(text.substr(start, i - start))) * fontSize * 0.55f);
      if (i < text.size()) ++lines;
      start = i + 1;
    }
  }
  return {widest, static_cast<float>(lines) * lineHeight(fontSize)};
}

}  // namespace skidpad
