// DriverHands: hand targets that follow the steering wheel, hand over hand,
// and the IK goals and hints that pin the driver model's arms to them.
#include "driver/driver_hands.h"

#include "core/registry/type_registry.h"

#include <algorithm>

namespace skidpad {

void DriverHands::describe(TypeBuilder<DriverHands>& b) {
  b.state("anim", &DriverHands::anim);
  b.state("ikWeightLeft1", &DriverHands::ikWeightLeft1);
  b.state("ikWeightRight1", &DriverHands::ikWeightRight1);
  b.field("leftIkTarget", &DriverHands::leftIkTarget);
  b.field("leftIkTarget2", &DriverHands::leftIkTarget2);
  b.field("leftIkTarget3", &DriverHands::leftIkTarget3);
  b.field("leftIkTarget4", &DriverHands::leftIkTarget4);
  b.field("leftIkTarget5", &DriverHands::leftIkTarget5);
  b.field("rightIkTarget", &DriverHands::rightIkTarget);
  b.field("rightIkTarget2", &DriverHands::rightIkTarget2);
  b.field("rightIkTarget3", &DriverHands::rightIkTarget3);
  b.field("rightIkTarget4", &DriverHands::rightIkTarget4);
  b.field("rightIkTarget5", &DriverHands::rightIkTarget5);
  b.field("hintLeft", &DriverHands::hintLeft);
  b.field("hintRight", &DriverHands::hintRight);
  b.state("steerangle", &DriverHands::steerangle);
  b.state("rightHandAngle", &DriverHands::rightHandAngle);
  b.state("leftHandAngle", &DriverHands::leftHandAngle);
  b.state("test", &DriverHands::test);
  b.state("rightHandDefaulRot", &DriverHands::rightHandDefaulRot);
  b.state("rightHandDefaultPos", &DriverHands::rightHandDefaultPos);
  b.state("leftHandDefaulRot", &DriverHands::leftHandDefaulRot);
  b.state("leftHandDefaultPos", &DriverHands::leftHandDefaultPos);
  b.state("rightHandDefaulRot3", &DriverHands::rightHandDefaulRot3);
  b.state("rightHandDefaultPos3", &DriverHands::rightHandDefaultPos3);
  b.state("leftHandDefaulRot3", &DriverHands::leftHandDefaulRot3);
  b.state("leftHandDefaultPos3", &DriverHands::leftHandDefaultPos3);
  b.state("rightHandDefaulRot5", &DriverHands::rightHandDefaulRot5);
  b.state("rightHandDefaultPos5", &DriverHands::rightHandDefaultPos5);
  b.state("leftHandDefaulRot5", &DriverHands::leftHandDefaulRot5);
  b.state("leftHandDefaultPos5", &DriverHands::leftHandDefaultPos5);
}

const WheelCar* DriverHands::findCar() const {
  const std::string& carType = row<CarCompanionKind>().car;
  for (const Object* o = &object(); o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    if (auto* car = dynamic_cast<const WheelCar*>(o->getComponent(carType))) return car;
  return nullptr;
}

// One hand's targets, captured poses and sense. The left hand is the mirror
// image of the right: it reads the wheel angle with the sign reversed, turns
// about its z axis the other way and shifts along x the other way. Every
// mirrored value comes out bit for bit as if written for that hand alone.
struct DriverHands::Hand {
  Transform& target;
  Transform& target2;
  Transform& target3;
  Transform& target4;
  Transform& target5;
  const Quat& defaultRot;
  const Vec3& defaultPos;
  const Quat& defaultRot3;
  const Vec3& defaultPos3;
  const Quat& defaultRot5;
  const Vec3& defaultPos5;
  float& angle;
  const char* openParameter;
  // +1 for the right hand, -1 for the left.
  float mirror;
};

namespace {

// T's world pose = A's + (B's - A's) x t, the rotation blended linearly and
// renormalised, t clamped to 0..1. A is read before T is written, as A may be T.
void blendWorldPose(Transform& t, const Transform& a, const Transform& b, float weight) {
  weight = clamp01(weight);
  const Vec3 fromPos = a.position();
  const Quat fromRot = a.rotation();
  t.setPositionAndRotation(fromPos + (b.position() - fromPos) * weight, lerp(fromRot, b.rotation(), weight));
}

}  // namespace

DriverHands::Hand DriverHands::rightHand() {
  return {*rightIkTarget,      *rightIkTarget2,      *rightIkTarget3,      *rightIkTarget4,     *rightIkTarget5,
          rightHandDefaulRot,  rightHandDefaultPos,  rightHandDefaulRot3,  rightHandDefaultPos3,
          rightHandDefaulRot5, rightHandDefaultPos5, rightHandAngle,       "rightOpen",          1.0f};
}

DriverHands::Hand DriverHands::leftHand() {
  return {*leftIkTarget,      *leftIkTarget2,      *leftIkTarget3,     *leftIkTarget4,     *leftIkTarget5,
          leftHandDefaulRot,  leftHandDefaultPos,  leftHandDefaulRot3, leftHandDefaultPos3,
          leftHandDefaulRot5, leftHandDefaultPos5, leftHandAngle,      "leftOpen",         -1.0f};
}

bool DriverHands::ready() const {
  return anim && leftIkTarget && leftIkTarget2 && leftIkTarget3 && leftIkTarget4 && leftIkTarget5 && rightIkTarget &&
         rightIkTarget2 && rightIkTarget3 && rightIkTarget4 && rightIkTarget5 && hintLeft && hintRight;
}

void DriverHands::beforeFirstFrame() {
  anim = object().getComponent<Animator>();
  if (!ready()) return;
  rightHandDefaulRot = rightIkTarget->localRotation();
  rightHandDefaultPos = rightIkTarget->localPosition();
  leftHandDefaulRot = leftIkTarget->localRotation();
  leftHandDefaultPos = leftIkTarget->localPosition();
  rightHandDefaulRot3 = rightIkTarget3->localRotation();
  rightHandDefaultPos3 = rightIkTarget3->localPosition();
  leftHandDefaulRot3 = leftIkTarget3->localRotation();
  leftHandDefaultPos3 = leftIkTarget3->localPosition();
  rightHandDefaulRot5 = rightIkTarget5->localRotation();
  rightHandDefaultPos5 = rightIkTarget5->localPosition();
  leftHandDefaulRot5 = leftIkTarget5->localRotation();
  leftHandDefaultPos5 = leftIkTarget5->localPosition();
}

void DriverHands::onFrame() {
  const WheelCar* car = findCar();
  if (!car || !ready()) return;
  steerangle = clamp(car->steerWheelAngle, -340.0f, 340.0f);
  moveHand(rightHand(), steerangle);
  moveHand(leftHand(), -steerangle);
}

// `s` is the wheel angle in this hand's sense: positive is the way in which
// this hand lets go first (past 60 degrees), negative the way it turns along.
void DriverHands::moveHand(const Hand& h, float s) {
  const float m = h.mirror;
  Transform& t = h.target;

  // Grip at the captured pose, turned with the wheel from 40 degrees on (from
  // 280 degrees once the hand has re-gripped beyond 190).
  const float k = s < -190 ? -280.0f : -40.0f;
  const float a = clamp(k - s, 0.0f, 60.0f);
  h.angle = a;
  t.setLocalRotation(h.defaultRot * Quat::euler(-a, 0, 0.5f * m * a));
  t.setLocalPosition(h.defaultPos - Vec3(0.0013f * m * a, 0, 0));

  // Let go and travel to the first waypoint, then on towards the re-grip pose.
  if (s > 60) {
    blendWorldPose(t, t, h.target2, s / 30 - 2);
    anim->setBool(h.openParameter, true);
  } else {
    anim->setBool(h.openParameter, false);
  }
  if (s > 90) blendWorldPose(t, h.target2, h.target3, s / 30 - 3);
  if (s > 110) {
    anim->setBool(h.openParameter, false);
    t.setLocalRotation(h.target3.localRotation() * Quat::euler(-60, 0, 30 * m));
    t.setLocalPosition(h.target3.localPosition() + Vec3(0, 0, 0.078f));
  }

  // The other way: let go late, travel to the far waypoint and the far re-grip pose.
  if (s < -110) {
    anim->setBool(h.openParameter, true);
    blendWorldPose(t, t, h.target4, s / -50 - 2);
  }
  if (s < -150) blendWorldPose(t, t, h.target5, s / -50 - 3);
  if (s < -190) {
    anim->setBool(h.openParameter, false);
    h.target5.setLocalRotation(h.defaultRot5 * Quat::euler(-a, 0, 0.5f * m * a));
    h.target5.setLocalPosition(h.defaultPos5 - Vec3(0, 0, 0.0016f * a));
  }

  // Re-gripped beyond 200: turn from the re-grip pose back to the captured one, reached at 260.
  if (s > 200) {
    const float turn = std::max(std::min(s - 260, 0.0f), -60.0f);
    h.angle = m * turn;
    t.setLocalRotation(h.defaultRot3 * Quat::euler(turn, 0, -0.5f * m * turn));
    t.setLocalPosition(h.defaultPos3 - Vec3(0, 0, 0.0013f * turn));
  }
}

void DriverHands::onIkPass(int) {
  if (!ready()) return;
  anim->setIkHintPositionWeight(AvatarHint::LeftElbow, ikWeightLeft1);
  anim->setIkHintPositionWeight(AvatarHint::RightElbow, ikWeightRight1);
  anim->setIkHintPosition(AvatarHint::LeftElbow, hintLeft->position());
  anim->setIkHintPosition(AvatarHint::RightElbow, hintRight->position());
  anim->setIkPositionWeight(AvatarGoal::LeftHand, ikWeightLeft1);
  anim->setIkPositionWeight(AvatarGoal::RightHand, ikWeightRight1);
  anim->setIkPosition(AvatarGoal::LeftHand, leftIkTarget->position());
  anim->setIkPosition(AvatarGoal::RightHand, rightIkTarget->position());
  anim->setIkRotationWeight(AvatarGoal::LeftHand, ikWeightLeft1);
  anim->setIkRotationWeight(AvatarGoal::RightHand, ikWeightRight1);
  anim->setIkRotation(AvatarGoal::LeftHand, leftIkTarget->rotation());
  anim->setIkRotation(AvatarGoal::RightHand, rightIkTarget->rotation());
}

}  // namespace skidpad
