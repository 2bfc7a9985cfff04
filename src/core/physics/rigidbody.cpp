// Rigidbody: settings, velocities and forces, forwarded to the simulated body
// while one exists.
#include "core/physics/rigidbody.h"

#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Keeps a body's settings and velocities on the component and hands work to a simulated body while
// one is bound. Setters store the value first, then changed() tells the world if the component has
// joined one. Velocity reads prefer the bound body and fall back to the stored copy; forces have
// no such copy and are dropped while no body is bound. drawnPose() depends on noteStepStart() and
// noteStepEnd() having run around the step.
void Rigidbody::describe(TypeBuilder<Rigidbody>& b) {
  // A body lighter or heavier than this next to a car's 1,500 kg makes the
  // solver's mass ratios explode.
  b.field("mass", &Rigidbody::mass_).range(1e-3, 1e6);
  b.field("drag", &Rigidbody::drag_).range(0.0);
  b.field("angularDrag", &Rigidbody::angularDrag_).range(0.0);
  b.field("useGravity", &Rigidbody::useGravity_);
  b.field("isKinematic", &Rigidbody::isKinematic_);
  b.field("centerOfMass", &Rigidbody::centerOfMass_);
  b.field("interpolation", &Rigidbody::interpolation_);
}

void Rigidbody::noteStepStart() {
  const Transform& t = transform();
  stepStart_ = {t.position(), t.rotation()};
}

void Rigidbody::noteStepEnd() {
  const Transform& t = transform();
  stepEnd_ = {t.position(), t.rotation()};
  stepped_ = true;
}

bool Rigidbody::drawnPose(float blend, Vec3& position, Quat& rotation) const {
  if (!interpolation_ || !stepped_) return false;
  const Transform& t = transform();
  // Game code moved it since the step (a respawn): no blend across a jump.
  if (t.position() != stepEnd_.position || t.rotation() != stepEnd_.rotation) return false;
  // For x going from 2 to 4 over the step, a blend of 0.25 gives 2.5. The outputs are written on
  // this path alone, so a false return leaves the caller's values as they were.
  position = lerpUnclamped(stepStart_.position, stepEnd_.position, blend);
  rotation = slerp(stepStart_.rotation, stepEnd_.rotation, blend);
  return true;
}

std::string Rigidbody::checkSettings() const {
  // The limit is on the squared length: (6000, 8000, 0) gives 3.6e7 + 6.4e7 = 1e8 and just passes.
  // Negating the comparison also refuses NaN in y or z; NaN in x means no custom centre and skips
  // the test.
  if (hasCustomCenterOfMass() && !(centerOfMass_.sqrMagnitude() <= 1e8f))
    return "centerOfMass must lie within 10 km of the body";
  return {};
}

void Rigidbody::changed() {
  if (world_) world_->changed(*this);
}

void Rigidbody::setMass(float m) {
  mass_ = m;
  changed();
}

void Rigidbody::setDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  changed();
}

void Rigidbody::setAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  changed();
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  changed();
}

void Rigidbody::setIsKinematic(bool on) {
  isKinematic_ = on;
  changed();
}

Vec3 Rigidbody::velocity() const { return body_ ? body_->velocity() : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (body_) body_->setVelocity(v);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? body_->angularVelocity() : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (body_) body_->setAngularVelocity(w);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  // The spin's share is the cross product with the arm from the centre of mass. Spinning at (0, 2,
  // 0) rad/s, a point 3 m along z from it gains (6, 0, 0) m/s.
  return velocity() + cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::centerOfMass() const {
  if (body_) return body_->centerOfMass();
  return hasCustomCenterOfMass() ? centerOfMass_ : Vec3::zero();
}

void Rigidbody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  changed();
}

void Rigidbody::resetCenterOfMass() {
  centerOfMass_ = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  changed();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (body_) return body_->worldCenterOfMass();
  const Transform& t = transform();
  // Only rotation and position are applied, not scale. Without a body or a custom centre this is
  // the transform's position.
  return t.position() + t.rotation() * centerOfMass();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (body_) body_->addForce(force, mode);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  if (body_) body_->addForceAtPosition(force, worldPosition, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (body_) body_->addTorque(torque, mode);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(transform().rotation() * torque, mode); }

bool Rigidbody::isSleeping() const { return body_ && body_->isSleeping(); }

void Rigidbody::wakeUp() {
  if (body_) body_->wakeUp();
}

void Rigidbody::onEnable() {
  world_ = PhysicsWorld::of(engine());
  if (world_) world_->attach(*this);
}

void Rigidbody::onDisable() { leaveWorld(); }

void Rigidbody::onDestroy() { leaveWorld(); }

void Rigidbody::leaveWorld() {
  if (!world_) return;
  // The link is cleared before detach(), so a changed() or leaveWorld() call made during it does
  // nothing. Disable followed by destroy detaches once for the same reason.
  PhysicsWorld* w = world_;
  world_ = nullptr;
  w->detach(*this);
}

void Rigidbody::bindBody(PhysicsBody* body) {
  // Unbinding reads the old body, which must therefore still be alive here. Swapping one body for
  // another copies nothing.
  if (body_ && !body) {
    velocity_ = body_->velocity();
    angularVelocity_ = body_->angularVelocity();
  }
  body_ = body;
}

// Reads nothing from the body, unlike bindBody(nullptr), so velocities fall back to those last
// stored by a setter or an unbind.
void Rigidbody::worldClosed() {
  world_ = nullptr;
  body_ = nullptr;
}

}  // namespace skidpad
