// WheelCar: drag, torque, brakes, steering, brake lights, wheel models,
// camera cycle and pick-up count of the player's car.
#include "vehicle/wheel_car.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/random.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_text.h"

namespace skidpad {

namespace {

// Below this speed along its axis (km/h) the car stands, as the hand brake counts it.
constexpr float kStandingKmh = 1;

// Does nothing for an empty reference, as do the helpers below, so a car whose scene leaves out a
// light, wheel or camera rig still runs with the parts it has.
void setActive(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}

MeshRenderer* rendererOf(const Ref<Object>& o) { return o ? o->getComponent<MeshRenderer>() : nullptr; }

void setMotor(const Ref<WheelCollider>& w, float t) {
  if (w) w->setMotorTorque(t);
}

void setBrake(const Ref<WheelCollider>& w, float t) {
  if (w) w->setBrakeTorque(t);
}

}  // namespace

// The hands object is registered under the name in the row, so "hands9" in a car9 scene and
// "hands" in the others fill the same member. pointl and driver1 are registered only for rows with
// driverModels, and the rest of the class touches them only behind that same check.
void WheelCar::describe(TypeBuilder<WheelCar>& b) {
  const WheelCarVariant& v = b.row<WheelCarVariant>();
  b.field("controlled", &WheelCar::controlled);
  b.field("fourWheelDrive", &WheelCar::fourWheelDrive);
  b.field("countText", &WheelCar::countText);
  b.field("winText", &WheelCar::winText);
  b.state("count", &WheelCar::count);
  b.field("centerOfMass", &WheelCar::centerOfMass);
  b.field("steerWheel", &WheelCar::steerWheel);
  b.field("cams", &WheelCar::cams);
  b.field("backLights", &WheelCar::backLights);
  b.field(v.handsField, &WheelCar::hands);
  if (v.driverModels) {
    b.field("pointl", &WheelCar::pointl);
    b.field("driver1", &WheelCar::driver1);
  }
  b.field("color", &WheelCar::color);
  b.field("Cdrag", &WheelCar::Cdrag);
  b.field("Fdrag", &WheelCar::Fdrag);
  b.field("maxTorque", &WheelCar::maxTorque);
  b.field("maxBrakeTorque", &WheelCar::maxBrakeTorque);
  b.field("lowestSpeedAtSteer", &WheelCar::lowestSpeedAtSteer);
  b.field("lowSpeedSteerAngle", &WheelCar::lowSpeedSteerAngle);
  b.field("highSpeedSteerAngle", &WheelCar::highSpeedSteerAngle);
  b.field("torque", &WheelCar::torque);
  b.field("steerWheelAngle", &WheelCar::steerWheelAngle);
  b.field("steerWheelRotateFactor", &WheelCar::steerWheelRotateFactor);
  b.field("MaxBackwardSpeed", &WheelCar::MaxBackwardSpeed);
  b.field("braked", &WheelCar::braked);
  b.state("backWardBrake", &WheelCar::backWardBrake);
  b.field("WheelFrontRight", &WheelCar::WheelFrontRight);
  b.field("WheelFrontLeft", &WheelCar::WheelFrontLeft);
  b.field("WheelRearRight", &WheelCar::WheelRearRight);
  b.field("WheelRearLeft", &WheelCar::WheelRearLeft);
  b.field("wheelFR", &WheelCar::wheelFR);
  b.field("wheelFL", &WheelCar::wheelFL);
  b.field("wheelRR", &WheelCar::wheelRR);
  b.field("wheelRL", &WheelCar::wheelRL);
  b.state("speed", &WheelCar::speed);
  b.state("oldAngle", &WheelCar::oldAngle);
  b.state("newAngle", &WheelCar::newAngle);
  b.state("timer", &WheelCar::timer);
  b.state("angleChangeTimer", &WheelCar::angleChangeTimer);
  b.state("steerwheelOffset", &WheelCar::steerwheelOffset);
  b.state("i", &WheelCar::i);
  b.state("rot", &WheelCar::rot);
}

// Looked up again on every call and null when the car has no Rigidbody, so callers must test the
// result.
Rigidbody* WheelCar::body() const { return object().getComponent<Rigidbody>(); }

// Throttle and steering choose their source separately, because a row may mix them: carDPAD1 reads
// this axis from the on-screen controls and the horizontal one from the device.
float WheelCar::verticalAxis() const {
  const Input& in = engine().input();
  return variant().vertical == CarInput::Virtual ? in.virtualAxis("Vertical") : in.getAxis("Vertical");
}

float WheelCar::horizontalAxis() const {
  const Input& in = engine().input();
  return variant().horizontal == CarInput::Virtual ? in.virtualAxis("Horizontal") : in.getAxis("Horizontal");
}

bool WheelCar::cameraPressed() const {
  const Input& in = engine().input();
  switch (variant().cameraButton) {
    case CameraButton::Virtual:
      return in.virtualButtonDown("C");
    case CameraButton::Device:
      return in.getButtonDown("C");
    case CameraButton::KeyOrPads:
      return in.getKeyDown(KeyCode::C) || in.getButtonDown("Submit") || in.getKeyDown("joystick button 0");
  }
  return false;
}

bool WheelCar::jumpHeld() const {
  const Input& in = engine().input();
  return variant().jump == CarInput::Virtual ? in.virtualButton("Jump") : in.getButton("Jump");
}

void WheelCar::beforeFirstFrame() {
  if (variant().resetsTexts) {
    count = 0;
    SetCountText();
    if (winText) winText->text = "";
  }
  if (Rigidbody* rb = body(); rb && centerOfMass) rb->setCenterOfMass(centerOfMass->localPosition());
  // The first light's colour stands for all of them: HandBrake changes only its alpha, and
  // onPhysicsStep writes the result to every light.
  if (!backLights.empty())
    if (MeshRenderer* r = rendererOf(backLights[0])) color = r->material().color("_TintColor");
  // Keeps the model's resting rotation, since SteerWheelControl sets the whole local rotation each
  // frame and would otherwise lose the wheel's tilt.
  if (steerWheel) rot = steerWheel->localRotation();
  setActive(hands, false);
  if (variant().driverModels) {
    setActive(pointl, false);
    setActive(driver1, true);
  }
  // Starts at 1 because rig 0 is the one in use while i is 0.
  for (std::size_t k = 1; k < cams.size(); ++k) {
    setActive(cams[k], false);
    if (variant().driverModels) setActive(driver1, true);
  }
}

// Drag is worked out from the speed measured in the previous frame. control() then uses that drag,
// the speed is measured anew, and HandBrake comes last so that it can override the torque
// control() has set. An uncontrolled car gets no new torque, brake or speed here, but its wheel
// models still follow their colliders.
void WheelCar::onFrame() {
  backWardBrake = false;
  // Braking against the direction of travel starts only above 10 km/h. Below that, opposite
  // throttle simply drives the car the other way.
  if (speed > 10) {
    Rigidbody* rb = body();
    float d = rb ? dot(transform().forward(), rb->velocity()) : 0;
    if (std::fabs(d) * kMsToKmh < kStandingKmh) {
      // Set to rest since the last frame (a respawn): the last frame's speed
      // would make a drag that drives the standing car on by itself.
      Fdrag = 0;
    } else if (d > 0) {
      // With the default Cdrag of 0.2, 50 km/h gives 0.2 * 50 * 50 = 500, half of the default
      // maxTorque. Full throttle and drag cancel out near 71 km/h.
      Fdrag = Cdrag * speed * speed;
      if (verticalAxis() < 0) backWardBrake = true;
    } else {
      // Negative because control() subtracts Fdrag: rolling backwards at 30 km/h under full
      // reverse gives -1000 + 180 = -820.
      Fdrag = -(Cdrag * speed * speed);
      if (verticalAxis() > 0) backWardBrake = true;
    }
  }
  if (controlled) {
    CameraSwitch();
    control();
    Rigidbody* rb = body();
    speed = rb ? rb->velocity().magnitude() * kMsToKmh : 0;
    HandBrake();
  }
  WheelOffset(wheelFL, WheelFrontLeft);
  WheelOffset(wheelFR, WheelFrontRight);
  WheelOffset(wheelRL, WheelRearLeft);
  WheelOffset(wheelRR, WheelRearRight);
}

// Passes on the colour whose alpha HandBrake chose, so a brake light changes with the next physics
// step rather than at once.
void WheelCar::onPhysicsStep() {
  if (!controlled) return;
  for (const Ref<Object>& light : backLights)
    if (MeshRenderer* r = rendererOf(light)) r->material().setColor("_TintColor", color);
}

void WheelCar::onTriggerEnter(Collider& other) {
  Object& o = other.object();
  // A pick-up already collected this step can still report through another of
  // the car's colliders; it counts once.
  if (!o.compareTag("Pick Up") || !o.activeInHierarchy()) return;
  // Must come before anything else can report the same object: being inactive is what makes the
  // check above reject a second contact.
  o.setActive(false);
  count = count + 1;
  SetCountText();
}

// Also runs from beforeFirstFrame with a count of 0, so a row that resets its texts needs a
// winCount above 0, or the level would be won at its start.
void WheelCar::SetCountText() {
  if (countText) countText->text = "Count; " + std::to_string(count);
  if (count >= variant().winCount) {
    if (winText) winText->text = "--You Win--";
    engine().scenes().loadScene(variant().winScene);
  }
}

void WheelCar::control() {
  float vertical = verticalAxis();
  torque = maxTorque * vertical;
  // Compares speed without direction. Reversing at 36 km/h with the default limit of 35 leaves no
  // throttle, only the drag of about 259 that slows the car.
  if (vertical < 0 && speed > MaxBackwardSpeed) torque = 0;
  // Drag acts through the driven wheels, not as a force on the body, so fourWheelDrive applies it
  // at four wheels instead of two.
  torque = torque - Fdrag;
  setMotor(WheelRearRight, torque);
  setMotor(WheelRearLeft, torque);
  if (fourWheelDrive) {
    setMotor(WheelFrontLeft, torque);
    setMotor(WheelFrontRight, torque);
  }
  SteerWheelControl();
}

void WheelCar::SteerWheelControl() {
  Random& random = engine().random();
  float dt = engine().clock().deltaTime;
  // Picks a new wobble for the steering-wheel model every 0.2 to 1 second or so. It grows with
  // speed, up to 20 degrees either way at 50 km/h, and is 0 at rest; the road wheels don't get it.
  if (angleChangeTimer < 0) {
    steerwheelOffset = random.range(-0.4f, 0.4f) * speed;
    angleChangeTimer = angleChangeTimer + random.range(0.2f, 1.0f);
  }
  // At or above lowestSpeedAtSteer the lock is the high-speed one. Only a
  // threshold of 0 needs a guard (the high-speed lock everywhere); a negative
  // one follows the formula, which gives the low-speed lock.
  float weight = lowestSpeedAtSteer != 0 ? (speed / 3.6f) / lowestSpeedAtSteer : 1.0f;
  // The division by 3.6 turns km/h into m/s, so lowestSpeedAtSteer is in m/s: the default 45 is
  // 162 km/h. At 81 km/h the weight is 0.5 and the lock is 16.5 degrees, halfway from 32 to 1.
  float s = lerp(lowSpeedSteerAngle, highSpeedSteerAngle, weight);
  s = s * horizontalAxis();
  if (WheelFrontRight) WheelFrontRight->setSteerAngle(s);
  if (WheelFrontLeft) WheelFrontLeft->setSteerAngle(s);
  timer = timer + dt * steerWheelRotateFactor;
  // The model turns ten times as far as the road wheels and covers a share of dt *
  // steerWheelRotateFactor of the remaining way each frame. With s = 10, no wobble, factor 1 and
  // dt 0.02 it goes from 0 to 2 degrees, then to 3.96.
  newAngle = steerWheelAngle = lerp(oldAngle, s * 10 + steerwheelOffset, timer);
  if (steerWheel) steerWheel->setLocalRotation(rot * Quat::euler(0, steerWheelAngle, 0));
  oldAngle = steerWheelAngle;
  if (steerWheelAngle == newAngle) timer = 0;
  angleChangeTimer = angleChangeTimer - dt;
}

void WheelCar::HandBrake() {
  // Truncation makes any speed below 1 km/h count as standing, so 0.9 holds the car and 1.2 lets
  // it roll. The hold also needs an axis of exactly 0.
  if (jumpHeld() || (verticalAxis() == 0 && truncToInt(speed) == 0) || backWardBrake) {
    braked = true;
    setBrake(WheelRearLeft, maxBrakeTorque);
    setBrake(WheelRearRight, maxBrakeTorque);
    // Clears the torque that control() set earlier in this frame, so the motor doesn't push
    // against the brake.
    setMotor(WheelRearRight, 0);
    setMotor(WheelRearLeft, 0);
    if (fourWheelDrive) {
      setBrake(WheelFrontLeft, maxBrakeTorque);
      setBrake(WheelFrontRight, maxBrakeTorque);
      setMotor(WheelFrontLeft, 0);
      setMotor(WheelFrontRight, 0);
    }
    color.a = 1;
  } else {
    braked = false;
    setBrake(WheelRearLeft, 0);
    setBrake(WheelRearRight, 0);
    // Released without asking for fourWheelDrive, so no front brake stays on if that flag is
    // turned off while braking.
    setBrake(WheelFrontLeft, 0);
    setBrake(WheelFrontRight, 0);
    color.a = 0.5f;
  }
}

// Copies the collider's pose, with its suspension travel, steering and spin, to the visible wheel.
void WheelCar::WheelOffset(const Ref<Object>& model, const Ref<WheelCollider>& collider) {
  if (!model || !collider) return;
  Vec3 position;
  Quat rotation;
  collider->getWorldPose(position, rotation);
  model->transform().setPositionAndRotation(position, rotation);
}

void WheelCar::CameraSwitch() {
  Camera* main = Camera::main(engine());
  if (!main) {
    Log::info("please add a camera to the scene with tag 'MainCamera' ");
    return;
  }
  const int n = static_cast<int>(cams.size());
  // With no rigs there is nothing to cycle.
  if (n > 0 && cameraPressed()) {
    if (i < n) setActive(cams[static_cast<std::size_t>(i)], false);
    // Tested before i moves on, unlike the hands below: going from rig 0 to rig 1 hides driver1,
    // and leaving rig 1 shows it again.
    if (variant().driverModels) setActive(driver1, i == 1);
    i = i + 1;
    if (i >= n) i = 0;
    setActive(cams[static_cast<std::size_t>(i)], true);
    setActive(hands, i == 1);
    if (variant().driverModels) setActive(pointl, i == 1);
  }
  // Runs every frame, not just on a press, because the main camera has to follow rig 1 as the car
  // moves.
  if (i == 1 && n > 1 && cams[1]) {
    Transform& rig = cams[1]->transform();
    main->transform().setPositionAndRotation(rig.position(), rig.rotation());
    // The cabin rig rides on the car: drawn moved with the car's interpolation.
    if (Rigidbody* rb = body()) main->placedFrom(rb->transform(), true);
  }
}

}  // namespace skidpad
