// ArcadeCar: a ready-made car for levels that want easy driving. It sits on
// the car's object next to its Rigidbody and drives four WheelColliders with
// its own engine torque, automatic gears (which set the engine revs), a top
// speed, traction control, a steering helper and reverse. Input arrives
// through Move once per physics step.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/physics/wheel_collider.h"

#include <string>
#include <vector>

namespace skidpad {

class Rigidbody;

class ArcadeCar : public Component {
 public:
  static void describe(TypeBuilder<ArcadeCar>& b);
  // An empty string when the settings are usable, else what is wrong with them.
  std::string checkSettings() const;

  // Drives for this physics step. steering: -1 (left) to 1 (right); accel:
  // throttle 0..1 (values below 0 count as 0); footbrake: -1..0, braking
  // while the car rolls forwards and reversing once it stands; handbrake:
  // 0..1 on the rear wheels. Passing one signed axis as both accel and
  // footbrake gives throttle, brake and reverse from one value.
  void Move(float steering, float accel, float footbrake, float handbrake);

  // Speed in km/h, the gear (0 = first), engine revs 0..1 and the inputs of the last Move.
  float currentSpeed() const { return speed_; }
  int currentGear() const { return gear_; }
  float revs() const { return revs_; }
  float accelInput() const { return accelInput_; }
  float brakeInput() const { return brakeInput_; }
  float currentSteerAngle() const { return steerAngle_; }
  // Engine torque over all driven wheels after traction control, N·m.
  float currentTorque() const { return torque_; }

  void onCreate() override;
  void onFrame() override;

  // Scene settings.
  // Front left, front right, rear left, rear right.
  std::vector<Ref<WheelCollider>> wheels;
  // Models that follow the wheels' world poses, in the same order (optional).
  std::vector<Ref<Object>> wheelModels;
  // Which wheels the engine drives.
  enum class DriveType { FrontWheelDrive, RearWheelDrive, FourWheelDrive };
  DriveType driveType = DriveType::FourWheelDrive;
  float maximumSteerAngle = 25;
  // 0: plain physics; 1: the velocity turns fully with the car's heading.
  float steerHelper = 0.6f;
  // 0: off; 1: full cut of torque while a driven wheel spins.
  float tractionControl = 1;
  float fullTorqueOverAllWheels = 2500;
  float reverseTorque = 500;
  float maxHandbrakeTorque = 10000;
  float brakeTorque = 1200;
  // Downward force per m/s of speed, newtons.
  float downforce = 100;
  // km/h.
  float topSpeed = 200;
  int numberOfGears = 5;
  // Share of the revs range a gear sweeps (0..1).
  float revRangeBoundary = 1;
  // Forward slip (m/s) of a driven wheel at which traction control cuts in.
  float slipLimit = 0.35f;

 private:
  bool driven(std::size_t wheel) const;
  void drive(float accel, float footbrake, float forwardSpeed);
  void capSpeed();
  void helpSteering();
  void controlTraction();
  void shiftAndRev();

  Ref<Rigidbody> body_;
  float speed_ = 0;
  int gear_ = 0;
  float gearFactor_ = 0;
  float revs_ = 0;
  float accelInput_ = 0;
  float brakeInput_ = 0;
  float steerAngle_ = 0;
  float torque_ = -1;
  float oldYaw_ = 0;
  bool yawKnown_ = false;
};

}  // namespace skidpad
