// Colour interpolation.
#include "core/math/rgba.h"

#include "core/math/scalar.h"

namespace skidpad {

// Clamps the weight once, so every channel, alpha included, can use the unclamped blend.
Rgba lerp(const Rgba& a, const Rgba& b, float t) {
  t = clamp01(t);
  return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
          lerpUnclamped(a.a, b.a, t)};
}

}  // namespace skidpad
