// Bullet ray-test callbacks: the game's ray casts (layer masks, triggers and
// the collider hit) and the wheels' ground casts (everything solid except the
// car's own body).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace skidpad {

class BulletBody;
class Collider;

// Closest hit of a game ray cast.
struct QueryRayCallback : btCollisionWorld::RayResultCallback {
  QueryRayCallback(uint32_t layerMask, bool hitTriggers) : layerMask(layerMask), hitTriggers(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  uint32_t layerMask;
  bool hitTriggers;
  Collider* collider = nullptr;
  btVector3 normal;
};

// Closest solid ground under a wheel.
struct WheelRayCallback : btCollisionWorld::RayResultCallback {
  explicit WheelRayCallback(const BulletBody* car) : car(car) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  const BulletBody* car;
  Collider* collider = nullptr;
  btVector3 normal;
};

// Sweep of a body's inner sphere along its step: the first solid surface met
// head-on, ignoring the body itself, what rides on it and triggers.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const BulletBody* body, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), body(body) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  const BulletBody* body;
};

}  // namespace skidpad
