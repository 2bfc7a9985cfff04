// Anchor names and placement.
#include "core/ui/text_anchor.h"

#include <array>
#include <cctype>
#include <string>

namespace skidpad {

namespace {
// Converts anchor names to enum values and back, and places blocks by the enum's number. The names
// must keep the enum's order, since conversion uses their index. Placement reads the same number
// as a cell in a grid of three columns and three rows.
constexpr std::array<std::string_view, 9> kNames = {"upperLeft", "upperCenter", "upperRight",
                                                    "middleLeft", "middleCenter", "middleRight",
                                                    "lowerLeft", "lowerCenter", "lowerRight"};
}

std::optional<TextAnchor> textAnchorFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string lowered(name);
  lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == lowered) return static_cast<TextAnchor>(i);
  return std::nullopt;
}

std::string_view textAnchorName(TextAnchor anchor) { return kNames[static_cast<std::size_t>(anchor)]; }

Vec2 placeInRect(const Rect& rect, Vec2 size, TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  int col = i % 3, row = i / 3;
  // LowerCenter is 7, so column 1, row 2: a 20 by 10 block in a 100 by 50 rectangle at the origin
  // lands at 40, 40.
  float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(col);
  float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
  return {x, y};
}

Vec2 anchorPoint(const Rect& rect, TextAnchor anchor) { return placeInRect(rect, {0, 0}, anchor); }

}  // namespace skidpad
