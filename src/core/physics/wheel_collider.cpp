// WheelCollider: settings, setting checks and the results of the last step.
#include "core/physics/wheel_collider.h"

#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Registers a wheel's settings, checks them, and ties the wheel to the physics world while it is
// enabled. The result getters do no simulation of their own: they convert or copy what was last
// written to sim_. Disabling and destroying share leaveWorld(), which does nothing once the link
// is gone.
void WheelCollider::describe(TypeBuilder<WheelCollider>& b) {
  b.field("motorTorque", &WheelCollider::motorTorque_);
  b.field("brakeTorque", &WheelCollider::brakeTorque_).range(0.0);
  b.field("steerAngle", &WheelCollider::steerAngle_);
  b.field("mass", &WheelCollider::mass_).range(1e-3, 1e4);
  b.field("radius", &WheelCollider::radius_).range(1e-4);
  b.field("wheelDampingRate", &WheelCollider::wheelDampingRate_).range(0.0);
  b.field("suspensionDistance", &WheelCollider::suspensionDistance_).range(0.0);
  b.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance_);
  b.field("center", &WheelCollider::center_);
  b.field("suspensionSpring", &WheelCollider::spring_);
  b.field("forwardFriction", &WheelCollider::forwardFriction_);
  b.field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
}

std::string WheelCollider::checkSettings() const {
  // The first problem found is returned with its field's name in front, as in "suspensionSpring:
  // targetPosition must lie in 0..1".
  if (std::string e = spring_.check(); !e.empty()) return "suspensionSpring: " + e;
  if (std::string e = forwardFriction_.check(); !e.empty()) return "forwardFriction: " + e;
  if (std::string e = sidewaysFriction_.check(); !e.empty()) return "sidewaysFriction: " + e;
  if (!attachedRigidbody()) return "a WheelCollider needs a Rigidbody on its object or an ancestor";
  return {};
}

// A turn is 2π rad and a minute 60 s, so 10 rad/s reads as about 95.5 rpm.
float WheelCollider::rpm() const { return sim_.spinRate * (60.0f / 6.2831853f); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!sim_.grounded) {
    hit = WheelHit{};
    return false;
  }
  hit = sim_.hit;
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // Until the simulation has started, the wheel is placed at full extension. With up along y and
  // the centre at y = 1, an extension of 0.3 puts it at y = 0.7.
  float extension = sim_.started ? sim_.extension : suspensionDistance_;
  position = t.transformPoint(center_) - t.up() * extension;
  rotation = t.rotation() * Quat::euler(sim_.spinAngle, steerAngle_, 0);
}

Rigidbody* WheelCollider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void WheelCollider::onEnable() {
  world_ = PhysicsWorld::of(engine());
  if (world_) world_->attach(*this);
}

void WheelCollider::onDisable() { leaveWorld(); }

void WheelCollider::onDestroy() { leaveWorld(); }

void WheelCollider::leaveWorld() {
  if (!world_) return;
  PhysicsWorld* w = world_;
  world_ = nullptr;
  w->detach(*this);
  // Clears the contact so a disabled wheel doesn't go on reporting ground. The rest of sim_, spin
  // rate included, keeps its last values.
  sim_.grounded = false;
  sim_.hit = WheelHit{};
}

}  // namespace skidpad
