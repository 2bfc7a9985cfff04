// PhysicsBody: the physics module's side of one rigid body, through which a
// Rigidbody component reads and changes the simulated motion.
#pragma once

#include "core/math.h"
#include "core/physics/force_mode.h"

namespace skidpad {

class PhysicsBody {
 public:
  virtual ~PhysicsBody() = default;

  // Linear velocity of the centre of mass and angular velocity (radians per
  // second), world space.
  virtual Vec3 velocity() const = 0;
  virtual void setVelocity(Vec3 v) = 0;
  virtual Vec3 angularVelocity() const = 0;
  virtual void setAngularVelocity(Vec3 w) = 0;
  // Centre of mass in the body object's local space, as simulated.
  virtual Vec3 centerOfMass() const = 0;
  // Centre of mass in world space, as simulated.
  virtual Vec3 worldCenterOfMass() const = 0;

  // Forces act at the centre of mass unless a world position is given; a
  // force or acceleration lasts for the next physics step.
  virtual void addForce(Vec3 force, ForceMode mode) = 0;
  virtual void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) = 0;
  virtual void addTorque(Vec3 torque, ForceMode mode) = 0;

  virtual bool isSleeping() const = 0;
  virtual void wakeUp() = 0;
};

}  // namespace skidpad
