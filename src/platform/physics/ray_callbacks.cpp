// Ray-test callbacks: filtering by layer, trigger flag and owning body, and
// finding the collider of a compound child that was hit.
#include "platform/physics/ray_callbacks.h"

#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/layer_mask.h"
#include "platform/physics/collision_proxy.h"

namespace skidpad {

namespace {

// Decides which Bullet objects a ray or sweep may touch and records the closest accepted hit.
// needsCollision() filters whole objects before their shapes are tested, and addSingleResult()
// then judges or stores single hits. The filters find the game side through the CollisionProxy in
// the object's user pointer and reject an object without one. The two ray callbacks overwrite
// their earlier hit, relying on the caller to offer only nearer ones.
const CollisionProxy* proxyOf(const btCollisionObject* o) {
  return static_cast<const CollisionProxy*>(o->getUserPointer());
}

bool isTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The collider a ray result landed on: compound children report their index
// as the triangle index.
Collider* colliderOf(const btCollisionWorld::LocalRayResult& r) {
  const CollisionProxy* p = proxyOf(r.m_collisionObject);
  if (!p) return nullptr;
  int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  return p->colliderAt(part);
}

btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorldSpace) {
  btVector3 n = inWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  btScalar len = n.length();
  // A zero-length normal cannot be normalised, so straight up takes its place.
  return len > 0 ? n / len : btVector3(0, 1, 0);
}

}  // namespace

bool QueryRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!RayResultCallback::needsCollision(proxy)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!hitTriggers && isTriggerObject(o)) return false;
  const CollisionProxy* p = proxyOf(o);
  if (!p) return false;
  // With a single collider known up front, the layer can rule the object out before its shape is
  // tested. Everything else passes and is checked for each hit in addSingleResult().
  if (p->kind != CollisionProxy::Kind::Body && p->collider)
    return maskHasLayer(layerMask, p->collider->object().layer());
  return true;
}

btScalar QueryRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  Collider* c = colliderOf(r);
  // Returning the old fraction keeps the ray at its present length, so a rejected hit does not
  // hide a collider behind it.
  if (!c || !maskHasLayer(layerMask, c->object().layer())) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  collider = c;
  normal = worldNormal(r, normalInWorldSpace);
  return r.m_hitFraction;
}

bool WheelRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!RayResultCallback::needsCollision(proxy)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (isTriggerObject(o)) return false;
  const CollisionProxy* p = proxyOf(o);
  // Compares the owning body, so every object whose proxy names the car is skipped, not just one
  // collision object.
  return p && p->body != car;
}

btScalar WheelRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  // Unlike in the query ray, a hit counts even if no collider is found for it, so collider can be
  // null.
  collider = colliderOf(r);
  normal = worldNormal(r, normalInWorldSpace);
  return r.m_hitFraction;
}

bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (isTriggerObject(o)) return false;
  const CollisionProxy* p = proxyOf(o);
  return p && p->body != body;
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  // A surface met from behind (the sphere leaving it) does not stop the body.
  const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // A sweep sliding along the surface gives 0 and is ignored too. A step of (0, -1, 0) onto a
  // floor with normal (0, 1, 0) gives -1 and is kept.
  if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return m_closestHitFraction;
  return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
}

}  // namespace skidpad
