// Tests of the vector helpers.
#include <gtest/gtest.h>

#include "core/math/math_expect.h"

namespace skidpad {
namespace {

using test::vecNear;

// Checks the vector helpers on small inputs worked by hand, with a tolerance where results are
// rounded and exact equality where an endpoint or the zero vector must come back. The normalising
// cases close in on length 1e-5: at that length the result is zero, while 1.1e-5 still gives a
// unit vector.
TEST(Vec3Normalized, ZeroAtOrBelowTheThreshold) {
  struct Case {
    Vec3 v, expected;
  };
  const Case cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
      {{0, 0, -7}, {0, 0, -1}},
      {{1e-5f, 0, 0}, Vec3::zero()},
      {{1.1e-5f, 0, 0}, {1, 0, 0}},
      {{0, -2e-6f, 0}, Vec3::zero()},
      {Vec3::zero(), Vec3::zero()},
  };
  for (const Case& c : cases) EXPECT_TRUE(vecNear(c.v.normalized(), c.expected)) << c.v.x << " " << c.v.y << " " << c.v.z;
}

TEST(Vec3Cross, IsLeftHanded) {
  EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
  EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
}

TEST(Vec3Lerp, ClampsTheWeight) {
  Vec3 a{0, 2, -4};
  Vec3 b{4, 2, 0};
  EXPECT_TRUE(vecNear(lerp(a, b, 0.25f), {1, 2, -3}));
  EXPECT_EQ(lerp(a, b, -0.5f), a);
  EXPECT_EQ(lerp(a, b, 1.5f), b);
  // Weight 1.5 runs past b: x is 0 + 1.5 * 4 = 6 and z is -4 + 1.5 * 4 = 2.
  EXPECT_TRUE(vecNear(lerpUnclamped(a, b, 1.5f), {6, 2, 2}));
}

TEST(Vec3AngleBetween, InDegreesAndZeroForNullVectors) {
  EXPECT_NEAR(angleBetween(Vec3::forward(), Vec3::right() * 3), 90, 1e-4f);
  EXPECT_NEAR(angleBetween(Vec3::forward(), Vec3::back()), 180, 1e-4f);
  EXPECT_NEAR(angleBetween(Vec3{1, 1, 0}, Vec3::right()), 45, 1e-4f);
  EXPECT_EQ(angleBetween(Vec3::zero(), Vec3::forward()), 0);
}

TEST(Vec3MoveTowards, StepsByAtMostTheDistance) {
  EXPECT_TRUE(vecNear(moveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
  EXPECT_EQ(moveTowards({0, 0, 0}, {3, 4, 0}, 6), Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(distance({1, 1, 1}, {4, 5, 1}), 5);
}

TEST(Vec3Project, OntoANormalOrZero) {
  // The normal has length 2, so its squared length must be divided out: 4 * 2 / 4 = 2, and 2 * (0,
  // 2, 0) gives y = 4.
  EXPECT_TRUE(vecNear(project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_EQ(project({3, 4, 5}, Vec3::zero()), Vec3::zero());
}

}  // namespace
}  // namespace skidpad
