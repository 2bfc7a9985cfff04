// PhysicsWorld: the physics module as game code sees it — ray casts, line
// casts and gravity — and the registration calls through which the physics
// components join and leave the simulation.
//
// Queries see the world as of the last physics step, plus colliders added and
// transforms moved since. Layers are 32-bit masks over the objects' layers.
#pragma once

#include "core/engine/engine_module.h"
#include "core/math.h"
#include "core/physics/layer_mask.h"
#include "core/physics/raycast_hit.h"

#include <limits>
#include <vector>

namespace skidpad {

class Collider;
class Engine;
class Rigidbody;
class WheelCollider;

class PhysicsWorld : public EngineModule {
 public:
  static constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

  // The engine's physics module, or nullptr when none is installed.
  static PhysicsWorld* of(const Engine& engine);

  // First collider on a layer of `layerMask` that the ray from `origin` along
  // `direction` meets within `maxDistance`. A zero direction hits nothing.
  virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                       QueryTriggers triggers = QueryTriggers::Ignore) = 0;
  // The same with unlimited distance and the default layers.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit) {
    return raycast(origin, direction, kUnlimitedDistance, kDefaultRaycastLayers, hit);
  }
  // First collider on the segment from `from` to `to`.
  bool linecast(Vec3 from, Vec3 to, uint32_t layerMask, RaycastHit& hit,
                QueryTriggers triggers = QueryTriggers::Ignore);
  bool linecast(Vec3 from, Vec3 to, RaycastHit& hit) { return linecast(from, to, kDefaultRaycastLayers, hit); }

  // Appends the bodies drawn with interpolation (Rigidbody::interpolation).
  virtual void interpolatedBodies(std::vector<const Rigidbody*>& out) const {}

  virtual Vec3 gravity() const = 0;
  virtual void setGravity(Vec3 g) = 0;

  // Registration, called by the components when they are enabled, changed or
  // disabled. A change takes effect before the next step or query.
  virtual void attach(Rigidbody& body) = 0;
  virtual void detach(Rigidbody& body) = 0;
  virtual void changed(Rigidbody& body) = 0;
  virtual void attach(Collider& collider) = 0;
  virtual void detach(Collider& collider) = 0;
  virtual void changed(Collider& collider) = 0;
  virtual void attach(WheelCollider& wheel) = 0;
  virtual void detach(WheelCollider& wheel) = 0;
};

}  // namespace skidpad
