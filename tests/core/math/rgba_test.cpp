// Tests of colour interpolation.
#include <gtest/gtest.h>

#include "core/math/rgba.h"

namespace skidpad {
namespace {

// Blends two colours channel by channel: at weight 0.25 green becomes 0.2 + 0.25 * 0.4 = 0.3,
// while weights outside 0 to 1 return an endpoint exactly.
TEST(RgbaLerp, BlendsEachChannelWithClampedWeight) {
  Rgba a{0, 0.2f, 1, 0};
  Rgba b{1, 0.6f, 0, 1};
  Rgba mid = lerp(a, b, 0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.25f);
  EXPECT_FLOAT_EQ(mid.g, 0.3f);
  EXPECT_FLOAT_EQ(mid.b, 0.75f);
  EXPECT_FLOAT_EQ(mid.a, 0.25f);
  EXPECT_EQ(lerp(a, b, -1), a);
  EXPECT_EQ(lerp(a, b, 2), b);
}

}  // namespace
}  // namespace skidpad
