// Collider: shared settings, the attached rigid body and joining the physics world.
#include "core/physics/collider.h"

#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"

namespace skidpad {

// Setters store a value and then notify the physics world, which is known only between enabling
// and disabling; outside that span the notice is dropped. Enabling looks the world up and
// attaches.
void Collider::setIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider::setFriction(float f) {
  friction_ = f < 0 ? 0 : f;
  shapeChanged();
}

void Collider::setBounciness(float b) {
  bounciness_ = clamp01(b);
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void Collider::shapeChanged() {
  if (world_) world_->changed(*this);
}

void Collider::onEnable() {
  world_ = PhysicsWorld::of(engine());
  if (world_) world_->attach(*this);
}

void Collider::onDisable() { leaveWorld(); }

void Collider::onDestroy() { leaveWorld(); }

void Collider::leaveWorld() {
  if (!world_) return;
  // Clearing the link before detaching makes a destroy after a disable do nothing, and stops
  // shapeChanged() reaching the world during the detach.
  PhysicsWorld* w = world_;
  world_ = nullptr;
  w->detach(*this);
}

}  // namespace skidpad
