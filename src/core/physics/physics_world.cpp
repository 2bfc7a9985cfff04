// PhysicsWorld: lookup of the engine's physics module and line casts on top of ray casts.
#include "core/physics/physics_world.h"

#include "core/engine/engine.h"

namespace skidpad {

PhysicsWorld* PhysicsWorld::of(const Engine& engine) { return engine.module<PhysicsWorld>(); }

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
  Vec3 d = to - from;
  float length = d.magnitude();
  if (length <= 0) {
    hit = RaycastHit{};
    return false;
  }
  return raycast(from, d / length, length, layerMask, hit, triggers);
}

}  // namespace skidpad
