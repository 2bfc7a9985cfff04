// Tests of rotations: Euler order and signs, the product order, Euler
// extraction, look rotations and interpolation.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/math/math_expect.h"

namespace skidpad {
namespace {

using test::angleNear;
using test::sameRotation;
using test::vecNear;

// Pins the rotation conventions by turning known directions and comparing the results within a
// tolerance. Euler angles turn about z, then x, then y, and in a product the right operand acts
// first; the later tests build their expected values from Quat::euler on that basis. Rotations are
// compared as rotations, because q and -q mean the same, while exact equality is kept for the
// identity and unchanged-input results.
TEST(QuatEuler, TurnsInZThenXThenYOrder) {
  struct Case {
    Vec3 euler, v, expected;
  };
  const Case cases[] = {
      {{90, 0, 0}, Vec3::forward(), Vec3::down()},  // pitch forward down
      {{-90, 0, 0}, Vec3::forward(), Vec3::up()},
      {{0, 90, 0}, Vec3::forward(), Vec3::right()},  // turn forward to the right
      {{0, 0, 90}, Vec3::right(), Vec3::up()},
      {{0, 180, 0}, Vec3::right(), Vec3::left()},
      // x before y: pitched down first, then the turn about y keeps it down.
      {{90, 90, 0}, Vec3::forward(), Vec3::down()},
      // z before y: up rolls to left, then turns to forward.
      {{0, 90, 90}, Vec3::up(), Vec3::forward()},
      // z before x: right rolls to up, then pitches to forward.
      {{90, 0, 90}, Vec3::right(), Vec3::forward()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(vecNear(Quat::euler(c.euler) * c.v, c.expected)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
  }
  // The same order written as a product: y stands on the left because it acts last. Three
  // different angles make a swapped pair show up.
  EXPECT_TRUE(sameRotation(Quat::euler(30, 50, 70),
                           Quat::euler(0, 50, 0) * Quat::euler(30, 0, 0) * Quat::euler(0, 0, 70)));
}

TEST(QuatProduct, AppliesTheRightOperandFirst) {
  Quat yaw = Quat::euler(0, 90, 0);
  Quat pitch = Quat::euler(90, 0, 0);
  // Pitch takes forward to down, and yaw about the vertical leaves it there. In the next line yaw
  // gives right first, and the pitch about x leaves that alone.
  EXPECT_TRUE(vecNear((yaw * pitch) * Vec3::forward(), Vec3::down()));
  EXPECT_TRUE(vecNear((pitch * yaw) * Vec3::forward(), Vec3::right()));
  Quat q = Quat::euler(10, 20, 30);
  Vec3 v{1, -2, 3};
  EXPECT_TRUE(vecNear((q * pitch) * v, q * (pitch * v)));
  EXPECT_TRUE(vecNear(q.inverse() * (q * v), v));
  EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));
}

TEST(QuatAngleAxis, MatchesEulerAndNormalisesTheAxis) {
  // The axis has length 5, so using it without normalising would give a quaternion that is not
  // unit.
  EXPECT_TRUE(sameRotation(Quat::angleAxis(90, {0, 5, 0}), Quat::euler(0, 90, 0)));
  EXPECT_TRUE(sameRotation(Quat::angleAxis(-30, Vec3::right()), Quat::euler(-30, 0, 0)));
  // A zero axis has no direction to normalise, and the result is exactly the identity instead of
  // NaN.
  EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

TEST(QuatEulerAngles, InvertsEulerWithin0To360) {
  struct Case {
    Vec3 in, expected;
  };
  // Angles outside the range wrap: 400 becomes 40 and -370 becomes 350. The x part stays within 90
  // degrees of level, so a pitch of 120 comes back as 60 with y and z turned by 180. Straight
  // down, only y minus z matters: 30 and 20 give 10 and 0. Straight up it is their sum.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 50, 70}, {30, 50, 70}},
      {{-30, -50, -70}, {330, 310, 290}},
      {{10, 200, 350}, {10, 200, 350}},
      {{89, 20, 30}, {89, 20, 30}},
      {{-89.5f, 100, 10}, {270.5f, 100, 10}},
      {{120, 0, 0}, {60, 180, 180}},
      {{400, -370, 725}, {40, 350, 5}},
      // Straight up or down the turns about y and z merge into y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 0, 45}, {270, 45, 0}},
  };
  for (const Case& c : cases) {
    Quat q = Quat::euler(c.in);
    Vec3 e = q.eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0);
      // 360 itself is excluded, which matters for a tiny negative angle that could round up to 360
      // when wrapped.
      EXPECT_LT(a, 360);
    }
    EXPECT_TRUE(angleNear(e.x, c.expected.x)) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_TRUE(angleNear(e.y, c.expected.y)) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_TRUE(angleNear(e.z, c.expected.z)) << c.in.x << " " << c.in.y << " " << c.in.z;
    // The angles may differ from the ones put in, but they must rebuild the same rotation.
    EXPECT_TRUE(sameRotation(Quat::euler(e), q, 1e-6f)) << c.in.x << " " << c.in.y << " " << c.in.z;
  }
}

TEST(QuatLookRotation, PutsForwardAlongTheDirectionWithWorldUp) {
  struct Case {
    Vec3 dir, euler;
  };
  // The length of the direction has no effect, as the doubled back vector shows. Looking upwards
  // is a negative x angle: {1, 1, 0} rises by 45 degrees, hence -45.
  const Case cases[] = {
      {Vec3::forward(), {0, 0, 0}}, {Vec3::right(), {0, 90, 0}},  {Vec3::back() * 2, {0, 180, 0}},
      {Vec3::left(), {0, 270, 0}},  {{0, -1, 1}, {45, 0, 0}},     {{1, 1, 0}, {-45, 90, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameRotation(Quat::lookRotation(c.dir), Quat::euler(c.euler))) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
  }
  // Along world up there is no sideways axis: the view just pitches.
  EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::up()), Quat::euler(-90, 0, 0)));
  EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::down() * 3), Quat::euler(90, 0, 0)));
  // With no direction at all there is nothing to look along, so the rotation is left at the
  // identity.
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}

TEST(QuatFromToRotation, TurnsTheShortWay) {
  EXPECT_TRUE(sameRotation(Quat::fromToRotation(Vec3::forward(), Vec3::right() * 4), Quat::euler(0, 90, 0)));
  EXPECT_TRUE(sameRotation(Quat::fromToRotation(Vec3::up(), Vec3::up()), Quat::identity()));
  // Opposite vectors have a zero cross product and many valid half turns. The test therefore
  // checks where the vector ends up and not which axis was chosen.
  for (Vec3 from : {Vec3::forward(), Vec3::right(), Vec3{1, 2, 3}}) {
    Quat q = Quat::fromToRotation(from, -from);
    EXPECT_TRUE(vecNear(q * from.normalized(), -from.normalized())) << from.x << " " << from.y << " " << from.z;
  }
  EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(QuatInterpolation, ClampsTakesTheShortWayAndStaysUnit) {
  Quat a = Quat::identity();
  Quat b = Quat::euler(0, 90, 0);
  // The same rotation as b with the sign flipped. Blending towards it without correcting the sign
  // would go the long way round.
  Quat minusB{-b.x, -b.y, -b.z, -b.w};
  using Blend = Quat (*)(const Quat&, const Quat&, float);
  // Naming the function type picks the quaternion versions of lerp and slerp and lets both run
  // through the same checks.
  for (Blend f : std::initializer_list<Blend>{lerp, slerp}) {
    EXPECT_TRUE(sameRotation(f(a, b, -0.5f), a));
    EXPECT_TRUE(sameRotation(f(a, b, 1.5f), b));
    // Halfway, both blends agree by symmetry, so one expected value serves for both.
    EXPECT_TRUE(sameRotation(f(a, b, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(f(a, minusB, 0.5f), Quat::euler(0, 45, 0)));
  }
  // The linear blend is not uniform in angle; slerp is.
  EXPECT_TRUE(sameRotation(slerp(a, b, 0.25f), Quat::euler(0, 22.5f, 0)));
  // At a quarter the normalised linear blend reaches about 21.6 degrees instead of 22.5. The
  // tighter tolerance makes sure that this counts as different.
  EXPECT_FALSE(sameRotation(lerp(a, b, 0.25f), Quat::euler(0, 22.5f, 0), 1e-7f));
}

TEST(QuatAngleBetween, IgnoresTheSignOfTheQuaternion) {
  Quat b = Quat::euler(0, 90, 0);
  EXPECT_NEAR(angleBetween(Quat::identity(), b), 90, 1e-3f);
  EXPECT_NEAR(angleBetween(b, Quat{-b.x, -b.y, -b.z, -b.w}), 0, 1e-3f);
  // Small angles are the hard case, since the cosine is then very close to 1 and loses precision
  // in float.
  EXPECT_NEAR(angleBetween(Quat::euler(10, 0, 0), Quat::euler(10.5f, 0, 0)), 0.5f, 1e-3f);
}

TEST(QuatRotateTowards, StepsByAtMostTheGivenAngle) {
  Quat to = Quat::euler(0, 90, 0);
  EXPECT_TRUE(sameRotation(rotateTowards(Quat::identity(), to, 30), Quat::euler(0, 30, 0)));
  // A step larger than the remaining 90 degrees stops at the target.
  EXPECT_TRUE(sameRotation(rotateTowards(Quat::identity(), to, 200), to));
  // With no angle left the target comes back exactly, without dividing by a zero angle.
  EXPECT_EQ(rotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace skidpad
