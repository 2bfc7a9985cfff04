// Rigidbody: makes its object move under physics. Its colliders are the ones
// on its object and on descendants that have no rigid body of their own.
// Kinematic bodies follow their transform and push dynamic bodies aside.
#pragma once

#include "core/object/component.h"
#include "core/physics/force_mode.h"
#include "core/physics/physics_body.h"

#include <cmath>
#include <limits>
#include <string>

namespace skidpad {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  static void describe(TypeBuilder<Rigidbody>& b);
  // An empty string when the settings are usable, else what is wrong with them.
  // A single number's limits are its field's registered range (describe), checked
  // at load; this checks only what a range cannot say.
  std::string checkSettings() const;

  // Mass in kilograms (above 0).
  float mass() const { return mass_; }
  void setMass(float m);
  // Linear and angular drag: the share of velocity lost per second, roughly.
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);

  // Velocity of the centre of mass (m/s) and angular velocity (rad/s), world space.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // Velocity of the body at a world point.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  // Centre of mass in the object's local space. Unless set, it is the volume
  // centre of the body's colliders.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  // Goes back to the centre worked out from the colliders.
  void resetCenterOfMass();
  bool hasCustomCenterOfMass() const { return !std::isnan(centerOfMass_.x); }
  // The centre of mass that was set (meaningful only when hasCustomCenterOfMass()).
  Vec3 customCenterOfMass() const { return centerOfMass_; }
  Vec3 worldCenterOfMass() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A force given in the object's local axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  // Drawn between its last two physics states, so its motion looks smooth at
  // any frame rate; what is simulated is not touched. A scene setting.
  bool interpolation() const { return interpolation_; }
  void setInterpolation(bool on) { interpolation_ = on; }
  // The physics module notes the pose before and after each of its steps.
  void noteStepStart();
  void noteStepEnd();
  // The pose to draw at `blend` (0..1) of the way from the state before the
  // last step to the state after it. False when the body is drawn where its
  // transform is: interpolation off, no step yet, or moved since the step.
  bool drawnPose(float blend, Vec3& position, Quat& rotation) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Links kept by the physics module.
  PhysicsBody* body() const { return body_; }
  // Binds the simulated body, or unbinds it (keeping its last velocities).
  void bindBody(PhysicsBody* body);
  // The module is going away: forget it without calling it.
  void worldClosed();

 private:
  void changed();
  void leaveWorld();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolation_ = false;
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  Pose stepStart_, stepEnd_;
  bool stepped_ = false;
  // NaN while the centre of mass comes from the colliders.
  Vec3 centerOfMass_ = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  // Velocities kept while no simulated body exists.
  Vec3 velocity_;
  Vec3 angularVelocity_;
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace skidpad
