// ChaseCamera: direction smoothing each frame, camera placement after the
// frame's updates.
#include "cameras/chase_camera.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/physics/physics_fields.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"

#include <algorithm>

namespace skidpad {

namespace {

// Speed at which the view is widest and the camera closest, m/s.
constexpr float kFullEffectSpeed = 60;
constexpr float kMinSpeedFactor = 0.01f;
constexpr float kNarrowFieldOfView = 40;
constexpr float kWideFieldOfView = 65;
constexpr float kFarDistance = 7.5f;
constexpr float kNearDistance = 6.5f;
// Below this speed (m/s) the smoothed direction stays as it is.
constexpr float kRestSpeed = 0.01f;
// Rate per second at which the smoothed velocity follows the car's.
constexpr float kSmoothingRate = 3;

}  // namespace

Rigidbody* ChaseCamera::body() const {
  return target ? target->root()->object().getComponent<Rigidbody>() : nullptr;
}

void ChaseCamera::beforeFirstFrame() {
  raycastLayers = ~ignoreLayers;
}

void ChaseCamera::onFrame() {
  if (!car1 || !car1->controlled) return;
  Rigidbody* rb = body();
  if (!rb) return;
  const Vec3 v = rb->velocity();
  velocityDamping = v.magnitude() < kRestSpeed ? 0.0f : kSmoothingRate;
  const float k = clamp01(velocityDamping * engine().clock().deltaTime);
  Vec3 c = prevVelocity + (v - prevVelocity) * k;
  c.y = 0;
  currentVelocity = c;
  prevVelocity = c;
}

void ChaseCamera::afterFrame() {
  Rigidbody* rb = body();
  if (!car1 || !rb) return;
  Camera* cam = Camera::main(engine());
  if (!cam) {
    Log::info(kNoCameraMessage);
    return;
  }
  if (!car1->controlled) return;

  float f = clamp(rb->velocity().magnitude() / kFullEffectSpeed, 0.0f, 1.0f);
  f = std::max(f, kMinSpeedFactor);
  cam->fieldOfView = kNarrowFieldOfView + (kWideFieldOfView - kNarrowFieldOfView) * f;
  const float d = kFarDistance + (kNearDistance - kFarDistance) * f;

  currentVelocity = currentVelocity.normalized();
  const Vec3 look = target->position() + Vec3(0, height, 0);
  Vec3 place = look - currentVelocity * d;
  place.y = look.y;

  if (PhysicsWorld* world = PhysicsWorld::of(engine()))
    if (world->raycast(look, place - look, d, raycastLayers, hit)) place = hit.point;

  Transform& camTransform = cam->transform();
  camTransform.setPosition(place);
  camTransform.lookAt(look, Vec3::up());
  // Placed from the car's position: drawn moved with the car's interpolation.
  cam->placedFrom(rb->transform(), false);
}

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& b) {
  b.field("car1", &ChaseCamera::car1)
      .accepts({b.row<CarCompanionKind>().car})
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

}  // namespace skidpad
