// Driver hands: where the two hand targets go for a steering-wheel angle, hand
// over hand, which hands the animator shows open, and that a real animator
// pins the model's hands to the targets in its IK pass.
#include "driver/driver_hands.h"

#include "core/animation/animation_module.h"
#include "core/animation/animator.h"
#include "driver/driver_types.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"
#include "vehicle/wheel_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace skidpad::test {
namespace {

// A position and rotation in world space, the common form in which the tests compare targets,
// goals and bones.
struct Pose {
  Vec3 p;
  Quat q;
};

Pose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }
// The world pose of a local pose under `parent`.
Pose under(const Transform& parent, Vec3 p, Quat q) { return {parent.transformPoint(p), parent.rotation() * q}; }
// Expected pose of a hand on its way between two targets: 0 gives `a`, 1 gives `b`. Position and
// rotation use the same fraction.
Pose blend(Pose a, Pose b, float t) { return {a.p + (b.p - a.p) * t, lerp(a.q, b.q, t)}; }

::testing::AssertionResult samePose(const Pose& actual, const Pose& expected) {
  const float d = distance(actual.p, expected.p);
  // q and -q are the same rotation, so the sign of the dot product is dropped. For unit
  // quaternions it is the cosine of half the angle between them, so the limit of 1 - 1e-6 allows
  // about 0.16 degrees.
  const float q = std::abs(dot(actual.q, expected.q));
  if (d < 1e-5f && q > 1 - 1e-6f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "position off by " << d << ", rotation dot " << q;
}

// Captured local poses of the targets that share the wheel's frame.
struct LocalPose {
  Vec3 p;
  Quat q;
};
// Start poses of the targets that hang on the wheel. The left ones mirror the right ones, with x,
// yaw and roll negated and y, z and pitch kept. The expected poses are worked out from these
// constants and not from the targets, because the component moves the targets.
const LocalPose kRight{{0.17f, 0.02f, 0}, Quat::euler(5, -10, -80)};
const LocalPose kRight3{{0.06f, 0.12f, 0.01f}, Quat::euler(10, 20, 30)};
const LocalPose kRight5{{0.12f, -0.1f, 0}, Quat::euler(-15, 5, 60)};
const LocalPose kLeft{{-0.17f, 0.02f, 0}, Quat::euler(5, 10, 80)};
const LocalPose kLeft3{{-0.06f, 0.12f, 0.01f}, Quat::euler(10, -20, -30)};
const LocalPose kLeft5{{-0.12f, -0.1f, 0}, Quat::euler(-15, -5, -60)};

// A car (its own hooks off, so the test sets its steering-wheel angle) with a
// driver model of two arms, the tilted steering wheel holding the grip and
// re-grip targets, the waypoints and the elbow hints; hands9 in a car9 unless
// other registered types are named.
WheelCar& addCar(Engine& e, Object& o, const char* carType) {
  // Registers the vehicle types only if the engine does not know them yet. This runs while the
  // rig's members are being initialised, before the constructor body, so it cannot rely on
  // registrations made there.
  if (!e.types().find(carType)) registerVehicleTypes(e.types());
  return o.addRegistered<WheelCar>(carType);
}

// Member order matters here. The initialisers run from top to bottom, and `car` uses `carType`,
// `e` and `carObject`, so those three must stay above it. The raw pointers refer to objects in `e`
// and are valid only as long as the rig lives.
struct HandsRig {
  const char* handsType;
  const char* carType;
  TestEngine e;
  Object& carObject = e->createObject("Car");
  WheelCar& car = addCar(*e, carObject, carType);
  Object& driver = e->createObject("Driver", &carObject.transform());
  Transform& wheel = e->createObject("Wheel", &carObject.transform()).transform();
  Animator* animator = nullptr;
  DriverHands* hands = nullptr;
  Transform* rightBone = nullptr;
  Transform* leftBone = nullptr;

  explicit HandsRig(const char* handsType = "hands9", const char* carType = "car9")
      : handsType(handsType), carType(carType) {
    installAnimation(*e);
    registerAnimationTypes(e->types());
    registerDriverTypes(e->types());
    car.setEnabled(false);
    // The car stands off the origin and is turned, and the wheel is tilted, so a pose computed in
    // the wrong space does not match by chance.
    carObject.transform().setPosition({2, 0, 5});
    carObject.transform().setRotation(Quat::euler(0, 20, 0));
    driver.transform().setLocalPosition({0, 0.5f, 0});
    wheel.setLocalPosition({0, 1, 0.3f});
    wheel.setLocalRotation(Quat::euler(-25, 0, 0));

    animator = &driver.addComponent<Animator>();
    // Builds one arm as a chain of upper arm, forearm and hand, stores each bone in the animator's
    // reference passed in, and returns the hand. `side` is 1 or -1 and mirrors the shoulder. The
    // bones give a reach of 0.3 + 0.25 = 0.55; a target farther from the shoulder could not be met
    // by the hand bone, and the IK test would fail.
    auto arm = [&](const char* name, float side, Ref<Transform>& upper, Ref<Transform>& fore, Ref<Transform>& hand) {
      Transform& u = e->createObject(std::string(name) + "UpperArm", &driver.transform()).transform();
      u.setLocalPosition({0.2f * side, 0.5f, 0});
      Transform& f = e->createObject(std::string(name) + "Forearm", &u).transform();
      f.setLocalPosition({0, 0, 0.3f});
      Transform& h = e->createObject(std::string(name) + "Hand", &f).transform();
      h.setLocalPosition({0, 0, 0.25f});
      upper = &u;
      fore = &f;
      hand = &h;
      return &h;
    };
    rightBone = arm("Right", 1, animator->rightUpperArm, animator->rightForearm, animator->rightHand);
    leftBone = arm("Left", -1, animator->leftUpperArm, animator->leftForearm, animator->leftHand);

    hands = &driver.addRegistered<DriverHands>(handsType);
    // Targets made here are children of the wheel, so their local poses are in the wheel's frame
    // and go with it when it turns.
    auto onWheel = [&](const char* name, const LocalPose& pose) {
      Transform& t = e->createObject(name, &wheel).transform();
      t.setLocalPosition(pose.p);
      t.setLocalRotation(pose.q);
      return &t;
    };
    // Targets made here are children of the car, so they keep their place in the cabin whatever
    // the wheel does. These are the waypoints a free hand passes through, and the elbow hints.
    auto inCar = [&](const char* name, Vec3 p, Quat q) {
      Transform& t = e->createObject(name, &carObject.transform()).transform();
      t.setLocalPosition(p);
      t.setLocalRotation(q);
      return &t;
    };
    hands->rightIkTarget = onWheel("R1", kRight);
    hands->rightIkTarget3 = onWheel("R3", kRight3);
    hands->rightIkTarget5 = onWheel("R5", kRight5);
    hands->leftIkTarget = onWheel("L1", kLeft);
    hands->leftIkTarget3 = onWheel("L3", kLeft3);
    hands->leftIkTarget5 = onWheel("L5", kLeft5);
    hands->rightIkTarget2 = inCar("R2", {0.3f, 1.2f, 0.25f}, Quat::euler(30, -40, 10));
    hands->rightIkTarget4 = inCar("R4", {0.25f, 0.85f, 0.3f}, Quat::euler(-20, 60, 0));
    hands->leftIkTarget2 = inCar("L2", {-0.3f, 1.2f, 0.25f}, Quat::euler(30, 40, -10));
    hands->leftIkTarget4 = inCar("L4", {-0.25f, 0.85f, 0.3f}, Quat::euler(-20, -60, 0));
    hands->hintRight = inCar("HintR", {0.5f, 0.7f, 0.1f}, Quat());
    hands->hintLeft = inCar("HintL", {-0.5f, 0.7f, 0.1f}, Quat());
  }

  // Sets the angle and runs `frames` frames with it held. One frame is enough for most checks; a
  // second one shows effects that reach the hand a frame late.
  void steer(float angle, int frames = 1) {
    car.steerWheelAngle = angle;
    for (int i = 0; i < frames; ++i) e->runFrame(0.02f);
  }

  // World pose of a local pose in the wheel's frame.
  Pose onWheel(Vec3 p, Quat q) const { return under(wheel, p, q); }
  Pose at(const Ref<Transform>& t) const { return worldPose(*t); }
  // Reads a component field by its registered name, which also reaches fields the test could not
  // access directly. The name must exist, because the lookup result is used unchecked.
  float state(const char* field) const { return hands->type()->field(field)->read(*hands).template get<float>(); }
};

using Rig = HandsRig;

// Right hand gripping at its default pose turned by a, left by b (steps R1, L1).
Pose rightGrip(const Rig& r, float a) {
  // Each degree moves the hand 0.0013 along the wheel's x axis, pitches it by -1 and rolls it by
  // 0.5. At 60 the shift is 0.078, so x goes from 0.17 to 0.092, with pitch -60 and roll 30.
  return r.onWheel(kRight.p - Vec3(0.0013f * a, 0, 0), kRight.q * Quat::euler(-a, 0, 0.5f * a));
}
Pose leftGrip(const Rig& r, float b) {
  // Mirror of the right grip: x grows and the roll is negative. At 60, x goes from -0.17 to
  // -0.092.
  return r.onWheel(kLeft.p + Vec3(0.0013f * b, 0, 0), kLeft.q * Quat::euler(-b, 0, -0.5f * b));
}
// Re-grip poses relative to the third targets at their captured pose (R4, L4).
Pose rightRegrip(const Rig& r) {
  // The 0.078 is 0.0013 times 60, so this is the third target's pose turned by a full 60 degrees,
  // with the shift along z instead of x.
  return r.onWheel(kRight3.p + Vec3(0, 0, 0.078f), kRight3.q * Quat::euler(-60, 0, 30));
}
Pose leftRegrip(const Rig& r) {
  return r.onWheel(kLeft3.p + Vec3(0, 0, 0.078f), kLeft3.q * Quat::euler(-60, 0, -30));
}
// Turning back from the re-grip pose (R8 with angle a, L8 with angle b).
Pose rightReturn(const Rig& r, float a) {
  // Joins up with the re-grip pose: -60 gives a z shift of 0.078, pitch -60 and roll 30, the same
  // as rightRegrip, and 0 gives the third target's captured pose. As the wheel goes on from 200,
  // the angle runs from -60 up to 0; at 250 it is -10.
  return r.onWheel(kRight3.p - Vec3(0, 0, 0.0013f * a), kRight3.q * Quat::euler(a, 0, -0.5f * a));
}
Pose leftReturn(const Rig& r, float b) {
  // The left side counts down instead: 60 equals leftRegrip and 0 is the captured pose. At a wheel
  // angle of -250 it is 10.
  return r.onWheel(kLeft3.p + Vec3(0, 0, 0.0013f * b), kLeft3.q * Quat::euler(-b, 0, -0.5f * b));
}

// One wheel angle with everything expected after a single frame. The poses are functions because
// they depend on the transforms of the rig that each test builds for itself.
struct Row {
  float wheel;
  bool rightOpen, leftOpen;
  float rightAngle, leftAngle;
  std::function<Pose(const Rig&)> right, left;
};

// Shared by the two table tests, so a new row is checked both for the targets and for the
// animator's IK pass.
const std::vector<Row>& rows() {
  // Rows with opposite angles swap the hands. For positive angles the right hand is open and
  // travelling at 100 and 110, the left one at 130 and 190, and from 200 on both are closed; the
  // other hand holds the wheel meanwhile. The travelling hand is blended between two targets: at
  // 100 the fraction is 100 / 30 - 3, about 0.33 of the way from the second target to the third,
  // and at 110 it is about 0.67.
  static const std::vector<Row> kRows = {
      {0, false, false, 0, 0, [](const Rig& r) { return rightGrip(r, 0); },
       [](const Rig& r) { return leftGrip(r, 0); }},
      {60, false, false, 0, 20, [](const Rig& r) { return rightGrip(r, 0); },
       [](const Rig& r) { return leftGrip(r, 20); }},
      {100, true, false, 0, 60,
       [](const Rig& r) { return blend(r.at(r.hands->rightIkTarget2), r.at(r.hands->rightIkTarget3), 100.0f / 30 - 3); },
       [](const Rig& r) { return leftGrip(r, 60); }},
      {-100, false, true, 60, 0, [](const Rig& r) { return rightGrip(r, 60); },
       [](const Rig& r) { return blend(r.at(r.hands->leftIkTarget2), r.at(r.hands->leftIkTarget3), 100.0f / 30 - 3); }},
      {110, true, false, 0, 60,
       [](const Rig& r) { return blend(r.at(r.hands->rightIkTarget2), r.at(r.hands->rightIkTarget3), 110.0f / 30 - 3); },
       [](const Rig& r) { return leftGrip(r, 60); }},
      {-110, false, true, 60, 0, [](const Rig& r) { return rightGrip(r, 60); },
       [](const Rig& r) { return blend(r.at(r.hands->leftIkTarget2), r.at(r.hands->leftIkTarget3), 110.0f / 30 - 3); }},
      {-130, true, false, 60, 0,
       [](const Rig& r) { return blend(rightGrip(r, 60), r.at(r.hands->rightIkTarget4), 0.6f); },
       [](const Rig& r) { return leftRegrip(r); }},
      {130, false, true, 0, 60, [](const Rig& r) { return rightRegrip(r); },
       [](const Rig& r) { return blend(leftGrip(r, 60), r.at(r.hands->leftIkTarget4), 0.6f); }},
      {-190, true, false, 60, 0,
       [](const Rig& r) { return blend(r.at(r.hands->rightIkTarget4), r.at(r.hands->rightIkTarget5), 0.8f); },
       [](const Rig& r) { return leftRegrip(r); }},
      {190, false, true, 0, 60, [](const Rig& r) { return rightRegrip(r); },
       [](const Rig& r) { return blend(r.at(r.hands->leftIkTarget4), r.at(r.hands->leftIkTarget5), 0.8f); }},
      {200, false, false, 0, 0, [](const Rig& r) { return rightRegrip(r); },
       [](const Rig& r) { return r.onWheel(kLeft5.p, kLeft5.q); }},
      {201, false, false, -59, 0, [](const Rig& r) { return rightReturn(r, -59); },
       [](const Rig& r) { return r.onWheel(kLeft5.p, kLeft5.q); }},
      {250, false, false, -10, 0, [](const Rig& r) { return rightReturn(r, -10); },
       [](const Rig& r) { return r.onWheel(kLeft5.p, kLeft5.q); }},
      {-250, false, false, 0, 10, [](const Rig& r) { return r.onWheel(kRight5.p, kRight5.q); },
       [](const Rig& r) { return leftReturn(r, 10); }},
      // At the stops the far re-grip target turns with the wheel only after the
      // hand was blended onto it, so in the first frame the hand is at its captured pose.
      {340, false, false, 0, 60, [](const Rig& r) { return rightReturn(r, 0); },
       [](const Rig& r) { return r.onWheel(kLeft5.p, kLeft5.q); }},
      {400, false, false, 0, 60, [](const Rig& r) { return rightReturn(r, 0); },
       [](const Rig& r) { return r.onWheel(kLeft5.p, kLeft5.q); }},
      {-400, false, false, 60, 0, [](const Rig& r) { return r.onWheel(kRight5.p, kRight5.q); },
       [](const Rig& r) { return leftReturn(r, 0); }},
  };
  return kRows;
}

TEST(DriverHands, TargetsAndOpenHandsFollowTheWheelAngle) {
  for (const Row& row : rows()) {
    // A new rig for each row, because the component moves its targets and some of those changes
    // last into later frames.
    Rig r;
    r.steer(row.wheel);
    SCOPED_TRACE("steering-wheel angle " + std::to_string(row.wheel));
    EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget), row.right(r))) << "right hand";
    EXPECT_TRUE(samePose(r.at(r.hands->leftIkTarget), row.left(r))) << "left hand";
    EXPECT_EQ(r.animator->getBool("rightOpen"), row.rightOpen);
    EXPECT_EQ(r.animator->getBool("leftOpen"), row.leftOpen);
    EXPECT_FLOAT_EQ(r.state("rightHandAngle"), row.rightAngle);
    EXPECT_FLOAT_EQ(r.state("leftHandAngle"), row.leftAngle);
    // The stored angle stops at 340 either way, so the rows at 400 and -400 read 340 and -340.
    EXPECT_FLOAT_EQ(r.state("steerangle"), std::clamp(row.wheel, -340.0f, 340.0f));
  }
}

TEST(DriverHands, AnimatorPinsBothHandsToTheTargetsInTheIkPass) {
  for (const Row& row : rows()) {
    Rig r;
    r.steer(row.wheel);
    SCOPED_TRACE("steering-wheel angle " + std::to_string(row.wheel));
    const Animator& a = *r.animator;
    // `target` points to the Ref held by the component, hence the double dereference below: once
    // to the Ref, once to the Transform.
    for (auto [goal, target, bone] : {std::tuple{AvatarGoal::RightHand, &r.hands->rightIkTarget, r.rightBone},
                                      std::tuple{AvatarGoal::LeftHand, &r.hands->leftIkTarget, r.leftBone}}) {
      EXPECT_TRUE(samePose({a.ikPosition(goal), a.ikRotation(goal)}, worldPose(**target)));
      EXPECT_FLOAT_EQ(a.ikPositionWeight(goal), 1);
      EXPECT_FLOAT_EQ(a.ikRotationWeight(goal), 1);
      // The bone gets a looser limit than the goal, since its pose is the result of solving the
      // arm chain and not the goal itself.
      EXPECT_LT(distance(bone->position(), (*target)->position()), 1e-3f);
      EXPECT_LT(angleBetween(bone->rotation(), (*target)->rotation()), 0.1f);
    }
    // The hints are compared in world space and exactly, with no tolerance.
    EXPECT_EQ(a.ikHintPosition(AvatarHint::RightElbow), r.hands->hintRight->position());
    EXPECT_EQ(a.ikHintPosition(AvatarHint::LeftElbow), r.hands->hintLeft->position());
    EXPECT_FLOAT_EQ(a.ikHintPositionWeight(AvatarHint::RightElbow), 1);
    EXPECT_FLOAT_EQ(a.ikHintPositionWeight(AvatarHint::LeftElbow), 1);
  }
}

TEST(DriverHands, FarRegripTargetTurnsWithTheWheelAndKeepsItsPose) {
  Rig r;
  // Two frames at the stop: the first brings the hand to the fifth target and then turns that
  // target, the second brings the hand to where the target now stands.
  r.steer(-340, 2);
  // This target moves 0.0016 per degree, not 0.0013 like the grips, so 60 degrees shift it by
  // 0.096 along z.
  const Pose turned = r.onWheel(kRight5.p - Vec3(0, 0, 0.0016f * 60), kRight5.q * Quat::euler(-60, 0, 30));
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget5), turned));
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget), turned)) << "the second frame reaches the turned target";
  r.steer(0);
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget5), turned)) << "nothing resets it at the centre";
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget), rightGrip(r, 0)));
  // Short of the stop the target is written again without any turn, which puts it back at its
  // captured pose.
  r.steer(-250);
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget5), r.onWheel(kRight5.p, kRight5.q)));
}

TEST(DriverHands, RegripPoseFollowsTheThirdTargetAsItStands) {
  // The re-grip pose is taken from the third target's current local pose each frame.
  Rig r;
  // Only the position changes, so the expected rotation still starts from kRight3. The expected z
  // is the new 0.02 plus the re-grip shift of 0.078. An angle of 150 lies where the right hand
  // holds its re-grip pose, as in the rows at 130 and 190.
  r.hands->rightIkTarget3->setLocalPosition({0.04f, 0.1f, 0.02f});
  r.steer(150);
  EXPECT_TRUE(samePose(r.at(r.hands->rightIkTarget),
                       r.onWheel(Vec3(0.04f, 0.1f, 0.02f + 0.078f), kRight3.q * Quat::euler(-60, 0, 30))));
}

TEST(DriverHands, TwinFollowsTheNearestCarOfItsOwnType) {
  {
    // hands9 takes the car9 on its own object over the one on the car's root.
    Rig r;
    r.car.steerWheelAngle = 100;
    // Sits on the same object as the hands and so is nearer than the car on the root. Both angles,
    // 100 and -130, open the right hand; it is the left target that tells the cars apart, being at
    // the re-grip pose for -130 and at the grip turned by 60 for 100.
    auto& nearer = r.driver.addRegistered<WheelCar>("car9");
    nearer.setEnabled(false);
    nearer.steerWheelAngle = -130;
    r.e->runFrame(0.02f);
    EXPECT_TRUE(r.animator->getBool("rightOpen"));
    EXPECT_TRUE(samePose(r.at(r.hands->leftIkTarget), leftRegrip(r)));
  }
  {
    // hands reads the `car` and ignores a car9 in between.
    HandsRig r("hands", "car");
    auto& other = r.driver.addRegistered<WheelCar>("car9");
    other.setEnabled(false);
    other.steerWheelAngle = -130;
    r.steer(100);
    EXPECT_TRUE(r.animator->getBool("rightOpen"));
    // The left grip turned by 60, written out: 0.0013 times 60 is 0.078. Had the car9 with -130
    // been read, the left hand would be at its re-grip pose.
    EXPECT_TRUE(samePose(r.at(r.hands->leftIkTarget),
                         under(r.wheel, kLeft.p + Vec3(0.078f, 0, 0), kLeft.q * Quat::euler(-60, 0, -30))));
  }
}

TEST(DriverHands, MissingCarOrTargetLeavesEverythingWhereItIs) {
  {
    // The rig's only car is of type `car`, so hands9 finds none to read. The angle set below has
    // no effect: the targets keep their captured poses and no hand opens.
    HandsRig r("hands9", "car");  // no car9 anywhere
    r.steer(100);
    EXPECT_TRUE(samePose(r.at(r.hands->leftIkTarget), under(r.wheel, kLeft.p, kLeft.q)));
    EXPECT_FALSE(r.animator->getBool("rightOpen"));
    EXPECT_FLOAT_EQ(r.animator->ikPositionWeight(AvatarGoal::RightHand), 1) << "the IK pass needs no car";
  }
  {
    Rig r;
    // Cleared before the first frame. At -130 the right hand would be heading for this very
    // target, but the gap stops the left hand's update as well.
    r.hands->rightIkTarget4 = nullptr;
    const Vec3 rest = r.rightBone->position();
    r.steer(-130);
    EXPECT_TRUE(samePose(r.at(r.hands->leftIkTarget), under(r.wheel, kLeft.p, kLeft.q)));
    // Unlike a missing car, a missing target also keeps the IK pass from setting its goals. The
    // weight stays 0 and the bone stays exactly where it was at rest.
    EXPECT_FLOAT_EQ(r.animator->ikPositionWeight(AvatarGoal::RightHand), 0);
    EXPECT_EQ(r.rightBone->position(), rest);
  }
}

}  // namespace
}  // namespace skidpad::test
