// GearBox: an automatic gearbox for the engine sound and the dials only.
// From the car's speed and the throttle it derives the engine revolutions as
// an audio pitch factor between 1 and maxPitch, runs the half-second gear
// changes, and turns the speed and revolution needles. Gear n spans the speeds
// from totalSteps[n] to totalSteps[n + 1] in km/h. It never touches the wheels.
//
// One class under two names: GearBox9 (beside a car9) and GearBox (beside a car).
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include "vehicle/wheel_car.h"

#include <array>
#include <vector>

namespace skidpad {


class GearBox : public Component {
 public:
  Ref<WheelCar> car1;
  Ref<Object> pointerSpeed;
  Ref<Object> pointerRPM;
  float maxPitch = 2.4f;
  std::vector<float> totalSteps;
  float currentPitch = 1;
  float speed = 0;
  bool shiftinGear = false;

  void onFrame() override;
  void onPhysicsStep() override;

  static void describe(TypeBuilder<GearBox>& b);

 private:
  void Transmission();
  // The whole percent that `firstValue` is of `secondValue`, truncated toward zero.
  static float ProcentOfValue(float firstValue, float secondValue);

  float procentPitch = 0;
  float timeToShift = 0;
  int currentGear = 1;
};

inline constexpr std::array<CarCompanionKind, 2> kGearBoxes{{{"GearBox9", "car9"}, {"GearBox", "car"}}};

}  // namespace skidpad
