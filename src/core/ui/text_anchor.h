// TextAnchor: where text sits in its rectangle (upper left ... lower right),
// and where a rectangle sits on the screen.
#pragma once

#include "core/render/vec2.h"
#include "core/ui/rect.h"

#include <optional>
#include <string_view>

namespace skidpad {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// "upperLeft", "middleCenter", "lowerRight", ... (first letter in either case).
std::optional<TextAnchor> textAnchorFromName(std::string_view name);
std::string_view textAnchorName(TextAnchor anchor);
// Top left corner of a block of `size` placed in `rect` by `anchor`.
Vec2 placeInRect(const Rect& rect, Vec2 size, TextAnchor anchor);
// The point of `rect` that `anchor` names (its centre for MiddleCenter).
Vec2 anchorPoint(const Rect& rect, TextAnchor anchor);

}  // namespace skidpad
