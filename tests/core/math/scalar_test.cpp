// Tests of the scalar helpers: clamped interpolation, angle wrapping, smooth
// damping and integer conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/math/scalar.h"

namespace skidpad {
namespace {

struct Ternary {
  float a, b, c, expected;
};

TEST(ScalarLerp, ClampsTheWeight) {
  for (const Ternary& t : {Ternary{0, 10, 0.25f, 2.5f}, {0, 10, -0.5f, 0}, {0, 10, 1.5f, 10}, {4, -4, 0.5f, 0}}) {
    EXPECT_FLOAT_EQ(lerp(t.a, t.b, t.c), t.expected) << t.a << " " << t.b << " " << t.c;
  }
  EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, -0.5f), -5);
}

TEST(ScalarInverseLerp, ClampsAndHandlesEqualBounds) {
  for (const Ternary& t : {Ternary{0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 20, 1}, {10, 0, 2.5f, 0.75f},
                           {2, 2, 5, 0}, {2, 2, 2, 0}, {2, 2, -1, 0}}) {
    EXPECT_FLOAT_EQ(inverseLerp(t.a, t.b, t.c), t.expected) << t.a << " " << t.b << " " << t.c;
  }
}

TEST(ScalarRepeat, WrapsIntoRangeIncludingNegatives) {
  struct Case {
    float t, length, expected;
  };
  for (const Case& c : {Case{370, 360, 10}, {-10, 360, 350}, {-370, 360, 350}, {720, 360, 0}, {-720, 360, 0},
                        {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}}) {
    EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.expected) << c.t << " " << c.length;
  }
}

TEST(ScalarDeltaAngle, TakesTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  for (const Case& c : {Case{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 0, 0},
                        {-30, 30, 60}, {0, -540, 180}}) {
    EXPECT_FLOAT_EQ(deltaAngle(c.current, c.target), c.expected) << c.current << " " << c.target;
  }
  EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(lerpAngle(350, 10, 2), 370);
}

TEST(ScalarMoveTowards, StopsAtTheTarget) {
  for (const Ternary& t : {Ternary{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}}) {
    EXPECT_FLOAT_EQ(moveTowards(t.a, t.b, t.c), t.expected) << t.a << " " << t.b << " " << t.c;
  }
}

TEST(ScalarSmoothDamp, FollowsTheCriticallyDampedStep) {
  // Every case uses T = 1 and dt = 0.1, so w = 2, x = 0.2 and
  // e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189472.
  struct Case {
    const char* name;
    float current, target, velocity, maxSpeed, expectedOut, expectedVelocity;
  };
  const Case cases[] = {
      // c = -10, k = -2: out = 10 - 12e, v = 4e.
      {"unlimited", 0, 10, 0, kUnlimited, 0.1726341f, 3.2757886f},
      // c limited to -5 so t' = 5, k = -1: out = 5 - 6e, v = 2e.
      {"speed limit", 0, 10, 0, 5, 0.0863170f, 1.6378943f},
      // out = 10 + 4.88e would pass the target: snap to it and stop.
      {"overshoot snap", 9.9f, 10, 50, kUnlimited, 10, 0},
      // c limited to -1 so t' = 1; out = 1 + 0.8e passes t' but not the real
      // target, so it is kept: v = 16.4e.
      {"limit keeps real target", 0, 10, 20, 1, 1.6551577f, 13.4307334f},
  };
  for (const Case& c : cases) {
    float v = c.velocity;
    EXPECT_NEAR(smoothDamp(c.current, c.target, v, 1, c.maxSpeed, 0.1f), c.expectedOut, 1e-5f) << c.name;
    EXPECT_NEAR(v, c.expectedVelocity, 1e-5f) << c.name;
  }
}

TEST(ScalarSmoothDamp, ZeroSmoothTimeUsesTheFloor) {
  // T' = 0.0001: w = 20000, x = 400, e = 6.614981e-8, k = -400;
  // out = 1 - 401e stays just short of the target and v = 8e6 * e.
  float v = 0;
  EXPECT_NEAR(smoothDamp(0, 1, v, 0, kUnlimited, 0.02f), 0.9999735f, 1e-6f);
  EXPECT_NEAR(v, 0.5291985f, 1e-5f);
}

TEST(ScalarSmoothDampAngle, CrossesTheSeam) {
  // 350 towards 10 is 350 towards 370: c = -20, k = -4, out = 370 - 24e, v = 8e.
  float v = 0;
  EXPECT_NEAR(smoothDampAngle(350, 10, v, 1, kUnlimited, 0.1f), 350.3452681f, 1e-4f);
  EXPECT_NEAR(v, 6.5515773f, 1e-5f);
  v = 0;
  EXPECT_NEAR(smoothDampAngle(10, 350, v, 1, kUnlimited, 0.1f), 9.6547319f, 1e-4f);
  EXPECT_NEAR(v, -6.5515773f, 1e-5f);
}

TEST(ScalarIntegers, TruncatesTowardZeroAndRoundsHalvesToEven) {
  struct Case {
    float v;
    int32_t trunc, round;
  };
  const Case cases[] = {{2.7f, 2, 3},   {-2.7f, -2, -3}, {2.5f, 2, 2},      {3.5f, 3, 4},      {-2.5f, -2, -2},
                        {-3.5f, -3, -4}, {0.5f, 0, 0},   {-0.5f, 0, 0},     {1.5f, 1, 2},      {2.4999f, 2, 2},
                        {2.5001f, 2, 3}, {-0.2f, 0, 0},  {1e20f, INT32_MAX, INT32_MAX}, {-1e20f, INT32_MIN, INT32_MIN}};
  for (const Case& c : cases) {
    EXPECT_EQ(truncToInt(c.v), c.trunc) << c.v;
    EXPECT_EQ(roundToInt(c.v), c.round) << c.v;
  }
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(truncToInt(nan), 0);
  EXPECT_EQ(roundToInt(nan), 0);
}

TEST(ScalarApproximately, ToleratesRoundingOnly) {
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(approximately(0.0f, 0.0f));
  EXPECT_FALSE(approximately(1.0f, 1.00001f));
  EXPECT_FALSE(approximately(0.0f, 1e-30f));
}

}  // namespace
}  // namespace skidpad
