// ArcadeCar: steering, engine and brakes on the wheels, the speed cap, the
// steering helper, traction control, and gears with engine revs.
#include "packages/arcade_car/arcade_car.h"

#include "core/engine/engine.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {

// Below this forward speed (m/s) the foot brake reverses instead of braking.
constexpr float kReverseBelow = 1.0f;
// Traction control: share of torque cut per step while spinning, share of
// full torque given back per step otherwise.
constexpr float kTractionCut = 0.1f;
constexpr float kTractionRecover = 0.02f;
// Largest heading change per step (degrees) the steering helper follows;
// beyond it the car is spinning and is left alone.
constexpr float kHelperLimit = 10;

}  // namespace

void ArcadeCar::describe(TypeBuilder<ArcadeCar>& b) {
  b.field("wheels", &ArcadeCar::wheels);
  b.field("wheelModels", &ArcadeCar::wheelModels);
  b.field("driveType", &ArcadeCar::driveType)
      .choices({{"FrontWheelDrive", static_cast<int>(DriveType::FrontWheelDrive)},
                {"RearWheelDrive", static_cast<int>(DriveType::RearWheelDrive)},
                {"FourWheelDrive", static_cast<int>(DriveType::FourWheelDrive)}});
  b.field("maximumSteerAngle", &ArcadeCar::maximumSteerAngle).range(0.0, 90.0);
  b.field("steerHelper", &ArcadeCar::steerHelper).range(0.0, 1.0);
  b.field("tractionControl", &ArcadeCar::tractionControl).range(0.0, 1.0);
  b.field("fullTorqueOverAllWheels", &ArcadeCar::fullTorqueOverAllWheels).range(0.0);
  b.field("reverseTorque", &ArcadeCar::reverseTorque).range(0.0);
  b.field("maxHandbrakeTorque", &ArcadeCar::maxHandbrakeTorque).range(0.0);
  b.field("brakeTorque", &ArcadeCar::brakeTorque).range(0.0);
  b.field("downforce", &ArcadeCar::downforce).range(0.0);
  b.field("topSpeed", &ArcadeCar::topSpeed).range(1e-3);
  b.field("numberOfGears", &ArcadeCar::numberOfGears).range(1.0);
  b.field("revRangeBoundary", &ArcadeCar::revRangeBoundary).range(0.0, 1.0);
  b.field("slipLimit", &ArcadeCar::slipLimit).range(0.0);
  b.state("speed", &ArcadeCar::speed_);
  b.state("gear", &ArcadeCar::gear_);
  b.state("revs", &ArcadeCar::revs_);
  b.state("torque", &ArcadeCar::torque_);
  b.state("steerAngle", &ArcadeCar::steerAngle_);
}

std::string ArcadeCar::checkSettings() const {
  if (wheels.size() != 4) return "wheels must list four WheelColliders: front left, front right, rear left, rear right";
  for (std::size_t i = 0; i < wheels.size(); ++i)
    if (!wheels[i]) return "wheels entry " + std::to_string(i) + " is not set";
  if (!wheelModels.empty() && wheelModels.size() != 4) return "wheelModels must be empty or list four objects";
  if (!object().getComponent<Rigidbody>()) return "an ArcadeCar needs a Rigidbody on its object";
  return {};
}

void ArcadeCar::onCreate() {
  body_ = Ref<Rigidbody>(object().getComponent<Rigidbody>());
  if (torque_ < 0) torque_ = fullTorqueOverAllWheels;
}

bool ArcadeCar::driven(std::size_t wheel) const {
  if (driveType == DriveType::FrontWheelDrive) return wheel < 2;
  if (driveType == DriveType::RearWheelDrive) return wheel >= 2;
  return true;
}

void ArcadeCar::Move(float steering, float accel, float footbrake, float handbrake) {
  Rigidbody* body = body_.get();
  if (!body || wheels.size() != 4) return;
  steering = clamp(steering, -1.0f, 1.0f);
  accelInput_ = accel = clamp(accel, 0.0f, 1.0f);
  brakeInput_ = footbrake = -clamp(footbrake, -1.0f, 0.0f);
  handbrake = clamp(handbrake, 0.0f, 1.0f);

  steerAngle_ = steering * maximumSteerAngle;
  for (std::size_t i = 0; i < 2; ++i)
    if (WheelCollider* w = wheels[i].get()) w->setSteerAngle(steerAngle_);

  helpSteering();
  float forwardSpeed = dot(body->velocity(), transform().forward());
  drive(accel, footbrake, forwardSpeed);
  capSpeed();
  if (handbrake > 0)
    for (std::size_t i = 2; i < 4; ++i)
      if (WheelCollider* w = wheels[i].get())
        w->setBrakeTorque(std::max(w->brakeTorque(), handbrake * maxHandbrakeTorque));
  shiftAndRev();
  body->addForce(transform().up() * (-downforce * body->velocity().magnitude()));
  controlTraction();
}

void ArcadeCar::drive(float accel, float footbrake, float forwardSpeed) {
  int drivenWheels = driveType == DriveType::FourWheelDrive ? 4 : 2;
  float thrust = accel * torque_ / static_cast<float>(drivenWheels);
  // The foot brake brakes a car rolling forwards and reverses a standing one;
  // throttle against backward motion brakes too.
  bool braking = (footbrake > 0 && forwardSpeed > kReverseBelow) || (accel > 0 && forwardSpeed < -kReverseBelow);
  float brake = braking ? brakeTorque * std::max(footbrake, accel) : 0;
  float reverse = !braking && footbrake > 0 ? -reverseTorque * footbrake / static_cast<float>(drivenWheels) : 0;
  for (std::size_t i = 0; i < 4; ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    w->setBrakeTorque(brake);
    float motor = braking ? 0 : thrust + reverse;
    w->setMotorTorque(driven(i) ? motor : 0);
  }
}

void ArcadeCar::capSpeed() {
  Rigidbody& body = *body_;
  Vec3 v = body.velocity();
  speed_ = v.magnitude() * kMsToKmh;
  if (speed_ > topSpeed) {
    body.setVelocity(v * (topSpeed / speed_));
    speed_ = topSpeed;
  }
}

void ArcadeCar::helpSteering() {
  // Only with all four tyres on the ground: in the air the car keeps its course.
  for (auto& w : wheels)
    if (!w || !w->isGrounded()) {
      yawKnown_ = false;
      return;
    }
  float yaw = transform().eulerAngles().y;
  if (yawKnown_) {
    float turned = deltaAngle(oldYaw_, yaw);
    if (std::fabs(turned) < kHelperLimit) {
      Rigidbody& body = *body_;
      body.setVelocity(Quat::angleAxis(turned * steerHelper, Vec3::up()) * body.velocity());
    }
  }
  oldYaw_ = yaw;
  yawKnown_ = true;
}

void ArcadeCar::controlTraction() {
  bool spinning = false;
  for (std::size_t i = 0; i < 4; ++i) {
    WheelHit hit;
    if (driven(i) && wheels[i] && wheels[i]->getGroundHit(hit) && std::fabs(hit.forwardSlip) >= slipLimit)
      spinning = true;
  }
  if (spinning)
    torque_ -= torque_ * kTractionCut * tractionControl;
  else
    torque_ = std::min(fullTorqueOverAllWheels, torque_ + fullTorqueOverAllWheels * kTractionRecover);
}

void ArcadeCar::shiftAndRev() {
  // Each gear covers an equal share of the top speed; the revs sweep up
  // through a gear and drop at each change.
  int gears = std::max(1, numberOfGears);
  float share = clamp01(speed_ / topSpeed);
  float low = static_cast<float>(gear_) / static_cast<float>(gears);
  float high = static_cast<float>(gear_ + 1) / static_cast<float>(gears);
  if (share > high && gear_ < gears - 1) ++gear_;
  if (share < low && gear_ > 0) --gear_;
  low = static_cast<float>(gear_) / static_cast<float>(gears);
  float within = clamp01((share - low) * static_cast<float>(gears));
  // The needle follows smoothly; higher gears start from higher revs unless
  // the boundary makes every gear sweep the whole range.
  gearFactor_ = lerp(gearFactor_, within, 0.1f);
  float floor = (1 - revRangeBoundary) * static_cast<float>(gear_) / static_cast<float>(gears);
  revs_ = lerp(floor, 1, gearFactor_);
}

void ArcadeCar::onFrame() {
  if (wheelModels.size() != wheels.size()) return;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    WheelCollider* w = wheels[i].get();
    Object* model = wheelModels[i].get();
    if (!w || !model) continue;
    Vec3 p;
    Quat q;
    w->getWorldPose(p, q);
    model->transform().setPositionAndRotation(p, q);
  }
}

}  // namespace skidpad
