// ChaseCamera: keeps the main camera behind the player's car, opposite its
// smoothed horizontal direction of travel and level with a look point just
// above the car. The faster the car, the wider the field of view and the
// closer the camera; a ray cast from the look point keeps the camera in front
// of obstacles on the tested layers. Idle while the car is not controlled.
//
// One class under two names: `carCamera9` (following a `car9`) and `carCamera`
// (following a `car`).
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/physics/layer_mask.h"
#include "core/physics/raycast_hit.h"
#include "vehicle/wheel_car.h"

#include <array>
#include <cstdint>

namespace skidpad {

class Rigidbody;

class ChaseCamera final : public Component {
 public:
  Ref<WheelCar> car1;
  Ref<Transform> target;
  float height = 1.0f;
  // Kept as a scene setting; nothing reads it.
  float positionDamping = 3.0f;
  // Rewritten every frame from the car's speed.
  float velocityDamping = 3.0f;
  // Kept as a scene setting; the camera distance follows from the speed.
  float distance = 4.0f;
  // Layers the obstacle ray cast looks through.
  uint32_t ignoreLayers = kAllLayers;

  static constexpr const char* kNoCameraMessage = "please add a camera to the scene with tag 'MainCamera' ";

  void beforeFirstFrame() override;
  void onFrame() override;
  void afterFrame() override;

  static void describe(TypeBuilder<ChaseCamera>& b);

 private:
  // The car's body: the rigid body on the root object of `target`, or nullptr.
  Rigidbody* body() const;

  RaycastHit hit;
  Vec3 prevVelocity;
  uint32_t raycastLayers = kAllLayers;
  Vec3 currentVelocity;
};

inline constexpr std::array<CarCompanionKind, 2> kChaseCameras{{{"carCamera9", "car9"}, {"carCamera", "car"}}};

}  // namespace skidpad
