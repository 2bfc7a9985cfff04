// Two-bone IK on a small arm: reaching, clamping out of reach, bending towards
// the hint and blending by weight, with the bone lengths kept.
#include "core/animation/two_bone_ik.h"

#include "arm_fixture.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Poses a fresh arm for each case, runs the two-bone solver once and measures where the hand and
// elbow ended up. Targets are given as offsets from the shoulder in the body's turned axes and
// converted to world space before the call, since the solver works on world positions. The helpers
// compare points, check that the solver only turned the bones, and take away the part of a vector
// along an axis, which must have unit length.
Vec3 squareTo(Vec3 v, Vec3 axis) { return v - axis * dot(v, axis); }

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_LT(distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Measures world distances between the joints, so a solver that reached the goal by moving or
// stretching a bone would fail here.
void expectBoneLengthsKept(const Arm& arm) {
  EXPECT_NEAR(distance(arm.shoulder(), arm.fore.position()), Arm::kUpper, 1e-4f);
  EXPECT_NEAR(distance(arm.fore.position(), arm.hand.position()), Arm::kFore, 1e-4f);
}

TEST(IkTwoBone, HandReachesAReachableGoal) {
  // Each offset lies between the nearest reach of 0.05 m and the farthest of 0.55 m; the closest
  // one is about 0.07 m away. The last lies along the straight arm, so with the hint weight at 0
  // neither the goal nor the pose says which way to bend.
  for (Vec3 offset : {Vec3{0.4f, 0.1f, 0}, Vec3{0.1f, -0.3f, 0.2f}, Vec3{-0.2f, 0.2f, 0.1f}, Vec3{0.05f, 0, 0.05f},
                      Vec3{0.5f, 0, 0}}) {
    TestEngine e;
    Arm arm = Arm::build(*e);
    const Vec3 goal = arm.fromShoulder(offset);
    solveTwoBoneIk(arm.upper, arm.fore, arm.hand, goal, 1, arm.fromShoulder({0, 1, 0}), 0);
    expectNear(arm.hand.position(), goal, 1e-3f, "hand");
    expectBoneLengthsKept(arm);
  }
}

TEST(IkTwoBone, GoalOutOfReachIsClampedAlongTheLineToIt) {
  struct Case {
    Vec3 offset;
    float handDistance;
  };
  // Too far: the arm straightens towards it; too near: it folds as far as it can.
  for (Case c : {Case{{1, 0.5f, 0}, Arm::kUpper + Arm::kFore}, Case{{0.01f, 0, 0.01f}, Arm::kUpper - Arm::kFore}}) {
    TestEngine e;
    Arm arm = Arm::build(*e);
    const Vec3 goal = arm.fromShoulder(c.offset);
    solveTwoBoneIk(arm.upper, arm.fore, arm.hand, goal, 1, arm.fromShoulder({0, 1, 0}), 1);
    // The direction to the goal is kept and only the distance changes. The far goal is about 1.12
    // m away and leaves the hand at 0.55 m; the near one is about 0.014 m away and leaves it at
    // 0.05 m.
    const Vec3 expected = arm.shoulder() + (goal - arm.shoulder()).normalized() * c.handDistance;
    expectNear(arm.hand.position(), expected, 1e-3f, "clamped hand");
    expectBoneLengthsKept(arm);
  }
}

TEST(IkTwoBone, ElbowBendsTowardsTheHint) {
  struct Case {
    Vec3 hintOffset;
    float hintWeight;
    Vec3 expectedSide;  // body axes
  };
  // The upper arm starts raised, so the elbow is on the body's +y side.
  const Case cases[] = {
      {{0.2f, 1, 0}, 1, {0, 1, 0}},
      {{0.2f, -1, 0}, 1, {0, -1, 0}},
      {{0.2f, 0, 1}, 1, {0, 0, 1}},
      {{0.2f, -1, 0}, 0, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    TestEngine e;
    Arm arm = Arm::build(*e);
    // Raising the arm by 20 degrees lifts the elbow about 0.1 m, which gives the pose a bend side
    // of its own. The case with hint weight 0 depends on it: the elbow must stay on +y although
    // the hint points to -y.
    arm.upper.setLocalRotation(Quat::angleAxis(20, {0, 0, 1}));
    ASSERT_GT(dot(arm.body.inverseTransformDirection(arm.fore.position() - arm.shoulder()), Vec3::up()), 0.05f);
    const Vec3 goal = arm.fromShoulder({0.4f, 0, 0});
    solveTwoBoneIk(arm.upper, arm.fore, arm.hand, goal, 1, arm.fromShoulder(c.hintOffset), c.hintWeight);
    expectNear(arm.hand.position(), goal, 1e-3f, "hand");
    const Vec3 axis = (goal - arm.shoulder()).normalized();
    // Removing the part along the line from shoulder to goal leaves just the direction in which
    // the elbow sticks out. A dot product above 0.99 allows it to be about 8 degrees off.
    const Vec3 side = squareTo(arm.fore.position() - arm.shoulder(), axis).normalized();
    EXPECT_GT(dot(side, arm.body.transformDirection(c.expectedSide)), 0.99f)
        << "hint (" << c.hintOffset.x << ", " << c.hintOffset.y << ", " << c.hintOffset.z << ") weight "
        << c.hintWeight;
  }
}

TEST(IkTwoBone, WeightBlendsFromTheCurrentHandToTheGoal) {
  for (float weight : {0.0f, 0.5f, 1.0f}) {
    TestEngine e;
    Arm arm = Arm::build(*e);
    const Vec3 start = arm.hand.position();
    const Quat upperBefore = arm.upper.localRotation(), foreBefore = arm.fore.localRotation();
    const Vec3 goal = arm.fromShoulder({0.2f, 0.3f, 0});
    solveTwoBoneIk(arm.upper, arm.fore, arm.hand, goal, weight, arm.fromShoulder({0, 1, 0}), 1);
    expectNear(arm.hand.position(), lerp(start, goal, weight), 1e-3f, "weight " + std::to_string(weight));
    // The hint still has full weight here, so this also checks that a hint alone does not turn the
    // arm when the position weight is 0.
    if (weight == 0) {
      EXPECT_EQ(arm.upper.localRotation(), upperBefore);
      EXPECT_EQ(arm.fore.localRotation(), foreBefore);
    }
  }
}

}  // namespace
}  // namespace skidpad::test
