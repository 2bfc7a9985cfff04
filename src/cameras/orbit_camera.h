// OrbitCamera: a free view around the player's car. Dragging the pointer
// turns and tilts the main camera around a target point (the tilt within
// limits), the scroll wheel moves it nearer or farther, and both angles are
// smoothed. It works only while the car is controlled and a target is set;
// its own object's orientation at the start gives the wanted angles.
//
// One class under two names: `cameraControl9` (orbiting a `car9`) and
// `cameraControl` (orbiting a `car`).
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"
#include "vehicle/wheel_car.h"

#include <array>

namespace skidpad {

class OrbitCamera final : public Component {
 public:
  Ref<WheelCar> car1;
  Ref<Transform> target;
  float xSpeed = 0;
  float ySpeed = 0;
  float zoomSpeed = 0.1f;
  float minValueY = -20;
  float maxValueY = 80;
  float smoothTime = 0.1f;

  void beforeFirstFrame() override;
  void onFrame() override;

  // Wraps an angle once into -360..360 and clamps it to min..max.
  static float ClampAngle(float angle, float min, float max);

  static void describe(TypeBuilder<OrbitCamera>& b);

 private:
  Quat rotation{0, 0, 0, 0};
  Vec3 position;
  float distance = 5.0f;
  float x = 0;
  float y = 0;
  float tempX = 0;
  float tempY = 0;
  float xSmooth = 0;
  float ySmooth = 0;
};

inline constexpr std::array<CarCompanionKind, 2> kOrbitCameras{{{"cameraControl9", "car9"}, {"cameraControl", "car"}}};

}  // namespace skidpad
