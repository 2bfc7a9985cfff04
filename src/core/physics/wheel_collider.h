// WheelCollider: a physics wheel. It sits on its own object below the car's
// rigid body; the object's position (plus `center`) is the wheel centre with
// the suspension fully compressed and its down axis is the suspension travel.
// The physics module casts the wheel onto the ground each physics step and
// pushes the body with suspension and tyre forces; the wheel itself spins
// under motor and brake torque.
#pragma once

#include "core/object/component.h"
#include "core/physics/suspension_spring.h"
#include "core/physics/wheel_friction_curve.h"
#include "core/physics/wheel_hit.h"

#include <string>

namespace skidpad {

class PhysicsWorld;
class Rigidbody;

class WheelCollider : public Component {
 public:
  static void describe(TypeBuilder<WheelCollider>& b);
  // An empty string when the settings are usable, else what is wrong with them.
  // A single number's limits are its field's registered range (describe), checked
  // at load; this checks only what a range cannot say.
  std::string checkSettings() const;

  // Driving inputs: torque about the axle (N·m, positive drives forwards),
  // brake torque (N·m, 0 and up) and steer angle (degrees about the wheel's
  // up axis, positive to the right).
  float motorTorque() const { return motorTorque_; }
  void setMotorTorque(float t) { motorTorque_ = t; }
  float brakeTorque() const { return brakeTorque_; }
  void setBrakeTorque(float t) { brakeTorque_ = t > 0 ? t : 0; }
  float steerAngle() const { return steerAngle_; }
  void setSteerAngle(float deg) { steerAngle_ = deg; }

  // Geometry and mass.
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; }
  float mass() const { return mass_; }
  void setMass(float m) { mass_ = m; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }
  // Torque that slows a freely spinning wheel, per rad/s.
  float wheelDampingRate() const { return wheelDampingRate_; }
  void setWheelDampingRate(float r) { wheelDampingRate_ = r; }
  // Suspension travel in metres and its spring.
  float suspensionDistance() const { return suspensionDistance_; }
  void setSuspensionDistance(float d) { suspensionDistance_ = d; }
  const SuspensionSpring& suspensionSpring() const { return spring_; }
  void setSuspensionSpring(const SuspensionSpring& s) { spring_ = s; }
  // Height above the contact point where tyre forces act; raising it lowers body roll.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void setForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
  const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
  void setForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
  const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
  void setSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }

  // Results of the last physics step.
  // Revolutions per minute, positive rolling forwards.
  float rpm() const;
  bool isGrounded() const { return sim_.grounded; }
  // The ground contact; false (and an empty hit) in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Wheel centre with the suspension's travel, and its rotation with steer and spin.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  // Share of the body's mass this wheel carries at rest, kilograms.
  float sprungMass() const { return sim_.sprungMass; }
  Rigidbody* attachedRigidbody() const;

  // Simulation state, written by the physics module each physics step.
  struct Simulation {
    // Suspension extension from full compression, metres.
    float extension = 0;
    // Spin rate (rad/s) and spin angle (degrees, 0..360).
    float spinRate = 0;
    float spinAngle = 0;
    float sprungMass = 0;
    bool grounded = false;
    bool started = false;
    WheelHit hit;
    // Tyre and brake impulses of the step, where the next step's solve starts.
    float forwardImpulse = 0;
    float sideImpulse = 0;
    float brakeImpulse = 0;
  };
  Simulation& simulation() { return sim_; }
  const Simulation& simulation() const { return sim_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Links kept by the physics module.
  uint64_t physicsSerial() const { return serial_; }
  void setPhysicsSerial(uint64_t s) { serial_ = s; }
  // The module is going away: forget it without calling it.
  void worldClosed() { world_ = nullptr; }

 private:
  void leaveWorld();

  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;
  float mass_ = 20;
  float radius_ = 0.5f;
  float wheelDampingRate_ = 0.25f;
  float suspensionDistance_ = 0.3f;
  float forceAppPointDistance_ = 0;
  Vec3 center_;
  SuspensionSpring spring_;
  WheelFrictionCurve forwardFriction_;
  WheelFrictionCurve sidewaysFriction_ = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  Simulation sim_;
  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace skidpad
