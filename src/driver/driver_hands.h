// DriverHands: the driver's two hands on the steering wheel. Each frame the
// hand targets follow the car's steering-wheel angle: near the centre a hand
// grips and turns with the wheel; further out the hands let go one after the
// other, travel through waypoints and grip again, hand over hand, up to 340
// degrees either way. In the animator's IK pass the model's hands are pinned
// to the targets and its elbows bent towards the hints; the animator's bools
// "rightOpen" and "leftOpen" say when a hand is off the wheel.
//
// One class under two names: `hands9` follows the nearest `car9` on its
// object or its ancestors, `hands` the nearest `car`.
#pragma once

#include "core/animation/animator.h"
#include "core/math.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/object/ref.h"
#include "vehicle/wheel_car.h"

#include <array>

namespace skidpad {

class DriverHands : public Component {
 private:
  Ref<Animator> anim;
  float ikWeightLeft1 = 1.0f;
  float ikWeightRight1 = 1.0f;

 public:
  Ref<Transform> leftIkTarget;
  Ref<Transform> leftIkTarget2;
  Ref<Transform> leftIkTarget3;
  Ref<Transform> leftIkTarget4;
  Ref<Transform> leftIkTarget5;
  Ref<Transform> rightIkTarget;
  Ref<Transform> rightIkTarget2;
  Ref<Transform> rightIkTarget3;
  Ref<Transform> rightIkTarget4;
  Ref<Transform> rightIkTarget5;
  Ref<Transform> hintLeft;
  Ref<Transform> hintRight;

 private:
  float steerangle = 0;
  float rightHandAngle = 0;
  float leftHandAngle = 0;
  float test = 0;
  Quat rightHandDefaulRot;
  Vec3 rightHandDefaultPos;
  Quat leftHandDefaulRot;
  Vec3 leftHandDefaultPos;
  Quat rightHandDefaulRot3;
  Vec3 rightHandDefaultPos3;
  Quat leftHandDefaulRot3;
  Vec3 leftHandDefaultPos3;
  Quat rightHandDefaulRot5;
  Vec3 rightHandDefaultPos5;
  Quat leftHandDefaulRot5;
  Vec3 leftHandDefaultPos5;

 public:
  void beforeFirstFrame() override;
  void onFrame() override;
  void onIkPass(int layer) override;

  // Lists the fields in declaration order.
  static void describe(TypeBuilder<DriverHands>& b);

 private:
  // The car whose steering wheel the hands follow, or nullptr.
  const WheelCar* findCar() const;
  struct Hand;
  Hand rightHand();
  Hand leftHand();
  // Places one hand's target for the wheel angle s.
  void moveHand(const Hand& h, float s);
  // Every target, hint and the animator are there.
  bool ready() const;
};

inline constexpr std::array<CarCompanionKind, 2> kDriverHands{{{"hands9", "car9"}, {"hands", "car"}}};

}  // namespace skidpad
