// DriverHands: the driver's two hands on the steering wheel. Each frame the
// hand targets follow the car's steering-wheel angle: near the centre a hand
// grips and turns with the wheel; further out the hands let go one after the
// other, travel through waypoints and grip again, hand over hand, up to 340
// degrees either way. In the animator's IK pass the model's hands are pinned
// to the targets and its elbows bent towards the hints; the animator's bools
// "rightOpen" and "leftOpen" say when a hand is off the wheel.
//
// `hands9` follows the nearest `car9` on its object or its ancestors, `hands`
// the nearest `car`; both are DriverHandsOf<Car>.
#pragma once

#include "core/animation/animator.h"
#include "core/math.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/object/ref.h"
#include "core/registry/type_registry.h"
#include "vehicle/wheel_car.h"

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

 protected:
  // The car whose steering wheel the hands follow, or nullptr.
  virtual const WheelCar* findCar() const = 0;

  // Lists the fields in declaration order for a hands type T.
  template <class T>
  static void describeFields(TypeBuilder<T>& b);

 private:
  struct Hand;
  Hand rightHand();
  Hand leftHand();
  // Places one hand's target for the wheel angle s.
  void moveHand(const Hand& h, float s);
  // Every target, hint and the animator are there.
  bool ready() const;

  template <class T, class V>
  static void pub(TypeBuilder<T>& b, const char* name, V DriverHands::*m) {
    b.field(name, static_cast<V T::*>(m));
  }
  template <class T, class V>
  static void priv(TypeBuilder<T>& b, const char* name, V DriverHands::*m) {
    b.state(name, static_cast<V T::*>(m));
  }
};

template <class T>
void DriverHands::describeFields(TypeBuilder<T>& b) {
  priv(b, "anim", &DriverHands::anim);
  priv(b, "ikWeightLeft1", &DriverHands::ikWeightLeft1);
  priv(b, "ikWeightRight1", &DriverHands::ikWeightRight1);
  pub(b, "leftIkTarget", &DriverHands::leftIkTarget);
  pub(b, "leftIkTarget2", &DriverHands::leftIkTarget2);
  pub(b, "leftIkTarget3", &DriverHands::leftIkTarget3);
  pub(b, "leftIkTarget4", &DriverHands::leftIkTarget4);
  pub(b, "leftIkTarget5", &DriverHands::leftIkTarget5);
  pub(b, "rightIkTarget", &DriverHands::rightIkTarget);
  pub(b, "rightIkTarget2", &DriverHands::rightIkTarget2);
  pub(b, "rightIkTarget3", &DriverHands::rightIkTarget3);
  pub(b, "rightIkTarget4", &DriverHands::rightIkTarget4);
  pub(b, "rightIkTarget5", &DriverHands::rightIkTarget5);
  pub(b, "hintLeft", &DriverHands::hintLeft);
  pub(b, "hintRight", &DriverHands::hintRight);
  priv(b, "steerangle", &DriverHands::steerangle);
  priv(b, "rightHandAngle", &DriverHands::rightHandAngle);
  priv(b, "leftHandAngle", &DriverHands::leftHandAngle);
  priv(b, "test", &DriverHands::test);
  priv(b, "rightHandDefaulRot", &DriverHands::rightHandDefaulRot);
  priv(b, "rightHandDefaultPos", &DriverHands::rightHandDefaultPos);
  priv(b, "leftHandDefaulRot", &DriverHands::leftHandDefaulRot);
  priv(b, "leftHandDefaultPos", &DriverHands::leftHandDefaultPos);
  priv(b, "rightHandDefaulRot3", &DriverHands::rightHandDefaulRot3);
  priv(b, "rightHandDefaultPos3", &DriverHands::rightHandDefaultPos3);
  priv(b, "leftHandDefaulRot3", &DriverHands::leftHandDefaulRot3);
  priv(b, "leftHandDefaultPos3", &DriverHands::leftHandDefaultPos3);
  priv(b, "rightHandDefaulRot5", &DriverHands::rightHandDefaulRot5);
  priv(b, "rightHandDefaultPos5", &DriverHands::rightHandDefaultPos5);
  priv(b, "leftHandDefaulRot5", &DriverHands::leftHandDefaulRot5);
  priv(b, "leftHandDefaultPos5", &DriverHands::leftHandDefaultPos5);
}

// The hands for one car type.
template <class Car>
class DriverHandsOf final : public DriverHands {
 public:
  static void describe(TypeBuilder<DriverHandsOf>& b) { describeFields(b); }

 protected:
  const WheelCar* findCar() const override { return object().template getComponentInParent<Car>(); }
};

using hands9 = DriverHandsOf<car9>;
using hands = DriverHandsOf<car>;

}  // namespace skidpad
