// ChaseCamera: keeps the main camera behind the player's car, opposite its
// smoothed horizontal direction of travel and level with a look point just
// above the car. The faster the car, the wider the field of view and the
// closer the camera; a ray cast from the look point keeps the camera in front
// of obstacles on the tested layers. Idle while the car is not controlled.
//
// `carCamera9` follows a `car9`, `carCamera` a `car`; both are ChaseCamera<Car>.
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/physics/layer_mask.h"
#include "core/physics/physics_fields.h"
#include "core/physics/raycast_hit.h"
#include "core/registry/type_registry.h"
#include "vehicle/wheel_car.h"

#include <cstdint>

namespace skidpad {

class Rigidbody;

template <class Car>
class ChaseCamera final : public Component {
 public:
  Ref<Car> car1;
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

  static void describe(TypeBuilder<ChaseCamera>& b) {
    b.field("car1", &ChaseCamera::car1)
        .field("target", &ChaseCamera::target)
        .field("height", &ChaseCamera::height)
        .field("positionDamping", &ChaseCamera::positionDamping)
        .field("velocityDamping", &ChaseCamera::velocityDamping)
        .field("distance", &ChaseCamera::distance)
        .field("ignoreLayers", &ChaseCamera::ignoreLayers)
        .state("hit", &ChaseCamera::hit)
        .state("prevVelocity", &ChaseCamera::prevVelocity)
        .state("raycastLayers", &ChaseCamera::raycastLayers)
        .state("currentVelocity", &ChaseCamera::currentVelocity);
  }

 private:
  // The car's body: the rigid body on the root object of `target`, or nullptr.
  Rigidbody* body() const;

  RaycastHit hit;
  Vec3 prevVelocity;
  uint32_t raycastLayers = kAllLayers;
  Vec3 currentVelocity;
};

extern template class ChaseCamera<car9>;
extern template class ChaseCamera<car>;

using carCamera9 = ChaseCamera<car9>;
using carCamera = ChaseCamera<car>;

}  // namespace skidpad
