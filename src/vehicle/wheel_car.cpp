// WheelCar: drag, torque, brakes, steering, brake lights, wheel models,
// camera cycle and pick-up count of the player's car, and the table of
// differences between the four car types.
#include "vehicle/wheel_car.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/ui/ui_text.h"

namespace skidpad {

const WheelCarVariant car9::kVariant = {
    CarInput::Virtual, CarInput::Virtual, CameraButton::Virtual, CarInput::Virtual, "hands9", false, true, 30,
    "levelMenuMo"};
const WheelCarVariant car9TV::kVariant = {
    CarInput::Device, CarInput::Device, CameraButton::Device, CarInput::Device, "hands", false, true, 28,
    "levelMenuMo"};
const WheelCarVariant carDPAD1::kVariant = {
    CarInput::Virtual, CarInput::Device, CameraButton::Virtual, CarInput::Virtual, "hands", false, true, 30,
    "levelMenuMo"};
const WheelCarVariant car::kVariant = {
    CarInput::Device, CarInput::Device, CameraButton::KeyOrPads, CarInput::Device, "hands", true, false, 30, "Win"};

namespace {

// Below this speed along its axis (km/h) the car stands, as the hand brake counts it.
constexpr float kStandingKmh = 1;

// Registers a field of the shared car state as a field of car type T.
template <class T, class V>
void pub(TypeBuilder<T>& b, const char* name, V WheelCar::*m) {
  b.field(name, static_cast<V T::*>(m));
}
template <class T, class V>
void priv(TypeBuilder<T>& b, const char* name, V WheelCar::*m) {
  b.state(name, static_cast<V T::*>(m));
}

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

template <class T>
void WheelCar::describeFields(TypeBuilder<T>& b, const WheelCarVariant& v) {
  pub(b, "controlled", &WheelCar::controlled);
  pub(b, "fourWheelDrive", &WheelCar::fourWheelDrive);
  pub(b, "countText", &WheelCar::countText);
  pub(b, "winText", &WheelCar::winText);
  priv(b, "count", &WheelCar::count);
  pub(b, "centerOfMass", &WheelCar::centerOfMass);
  pub(b, "steerWheel", &WheelCar::steerWheel);
  pub(b, "cams", &WheelCar::cams);
  pub(b, "backLights", &WheelCar::backLights);
  pub(b, v.handsField, &WheelCar::hands);
  if (v.driverModels) {
    pub(b, "pointl", &WheelCar::pointl);
    pub(b, "driver1", &WheelCar::driver1);
  }
  pub(b, "color", &WheelCar::color);
  pub(b, "Cdrag", &WheelCar::Cdrag);
  pub(b, "Fdrag", &WheelCar::Fdrag);
  pub(b, "maxTorque", &WheelCar::maxTorque);
  pub(b, "maxBrakeTorque", &WheelCar::maxBrakeTorque);
  pub(b, "lowestSpeedAtSteer", &WheelCar::lowestSpeedAtSteer);
  pub(b, "lowSpeedSteerAngle", &WheelCar::lowSpeedSteerAngle);
  pub(b, "highSpeedSteerAngle", &WheelCar::highSpeedSteerAngle);
  pub(b, "torque", &WheelCar::torque);
  pub(b, "steerWheelAngle", &WheelCar::steerWheelAngle);
  pub(b, "steerWheelRotateFactor", &WheelCar::steerWheelRotateFactor);
  pub(b, "MaxBackwardSpeed", &WheelCar::MaxBackwardSpeed);
  pub(b, "braked", &WheelCar::braked);
  priv(b, "backWardBrake", &WheelCar::backWardBrake);
  pub(b, "WheelFrontRight", &WheelCar::WheelFrontRight);
  pub(b, "WheelFrontLeft", &WheelCar::WheelFrontLeft);
  pub(b, "WheelRearRight", &WheelCar::WheelRearRight);
  pub(b, "WheelRearLeft", &WheelCar::WheelRearLeft);
  pub(b, "wheelFR", &WheelCar::wheelFR);
  pub(b, "wheelFL", &WheelCar::wheelFL);
  pub(b, "wheelRR", &WheelCar::wheelRR);
  pub(b, "wheelRL", &WheelCar::wheelRL);
  priv(b, "speed", &WheelCar::speed);
  priv(b, "oldAngle", &WheelCar::oldAngle);
  priv(b, "newAngle", &WheelCar::newAngle);
  priv(b, "timer", &WheelCar::timer);
  priv(b, "angleChangeTimer", &WheelCar::angleChangeTimer);
  priv(b, "steerwheelOffset", &WheelCar::steerwheelOffset);
  priv(b, "i", &WheelCar::i);
  priv(b, "rot", &WheelCar::rot);
}

void car9::describe(TypeBuilder<car9>& b) { describeFields(b, kVariant); }
void car9TV::describe(TypeBuilder<car9TV>& b) { describeFields(b, kVariant); }
void carDPAD1::describe(TypeBuilder<carDPAD1>& b) { describeFields(b, kVariant); }
void car::describe(TypeBuilder<car>& b) { describeFields(b, kVariant); }

Rigidbody* WheelCar::body() const { return object().getComponent<Rigidbody>(); }

float WheelCar::verticalAxis() const {
  const Input& in = engine().input();
  return variant_.vertical == CarInput::Virtual ? in.virtualAxis("Vertical") : in.getAxis("Vertical");
}

float WheelCar::horizontalAxis() const {
  const Input& in = engine().input();
  return variant_.horizontal == CarInput::Virtual ? in.virtualAxis("Horizontal") : in.getAxis("Horizontal");
}

bool WheelCar::cameraPressed() const {
  const Input& in = engine().input();
  switch (variant_.cameraButton) {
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
  return variant_.jump == CarInput::Virtual ? in.virtualButton("Jump") : in.getButton("Jump");
}

void WheelCar::beforeFirstFrame() {
  if (variant_.resetsTexts) {
    count = 0;
    SetCountText();
    if (winText) winText->text = "";
  }
  if (Rigidbody* rb = body(); rb && centerOfMass) rb->setCenterOfMass(centerOfMass->localPosition());
  if (!backLights.empty())
    if (MeshRenderer* r = rendererOf(backLights[0])) color = r->material().color("_TintColor");
  if (steerWheel) rot = steerWheel->localRotation();
  setActive(hands, false);
  if (variant_.driverModels) {
    setActive(pointl, false);
    setActive(driver1, true);
  }
  for (std::size_t k = 1; k < cams.size(); ++k) {
    setActive(cams[k], false);
    if (variant_.driverModels) setActive(driver1, true);
  }
}

void WheelCar::onFrame() {
  backWardBrake = false;
  if (speed > 10) {
    Rigidbody* rb = body();
    float d = rb ? dot(transform().forward(), rb->velocity()) : 0;
    if (std::fabs(d) * kMsToKmh < kStandingKmh) {
      // Set to rest since the last frame (a respawn): the last frame's speed
      // would make a drag that drives the standing car on by itself.
      Fdrag = 0;
    } else if (d > 0) {
      Fdrag = Cdrag * speed * speed;
      if (verticalAxis() < 0) backWardBrake = true;
    } else {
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
  o.setActive(false);
  count = count + 1;
  SetCountText();
}

void WheelCar::SetCountText() {
  if (countText) countText->text = "Count; " + std::to_string(count);
  if (count >= variant_.winCount) {
    if (winText) winText->text = "--You Win--";
    engine().scenes().loadScene(variant_.winScene);
  }
}

void WheelCar::control() {
  float vertical = verticalAxis();
  torque = maxTorque * vertical;
  if (vertical < 0 && speed > MaxBackwardSpeed) torque = 0;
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
  if (angleChangeTimer < 0) {
    steerwheelOffset = random.range(-0.4f, 0.4f) * speed;
    angleChangeTimer = angleChangeTimer + random.range(0.2f, 1.0f);
  }
  // At or above lowestSpeedAtSteer the lock is the high-speed one. Only a
  // threshold of 0 needs a guard (the high-speed lock everywhere); a negative
  // one follows the formula, which gives the low-speed lock.
  float weight = lowestSpeedAtSteer != 0 ? (speed / 3.6f) / lowestSpeedAtSteer : 1.0f;
  float s = lerp(lowSpeedSteerAngle, highSpeedSteerAngle, weight);
  s = s * horizontalAxis();
  if (WheelFrontRight) WheelFrontRight->setSteerAngle(s);
  if (WheelFrontLeft) WheelFrontLeft->setSteerAngle(s);
  timer = timer + dt * steerWheelRotateFactor;
  newAngle = steerWheelAngle = lerp(oldAngle, s * 10 + steerwheelOffset, timer);
  if (steerWheel) steerWheel->setLocalRotation(rot * Quat::euler(0, steerWheelAngle, 0));
  oldAngle = steerWheelAngle;
  if (steerWheelAngle == newAngle) timer = 0;
  angleChangeTimer = angleChangeTimer - dt;
}

void WheelCar::HandBrake() {
  if (jumpHeld() || (verticalAxis() == 0 && truncToInt(speed) == 0) || backWardBrake) {
    braked = true;
    setBrake(WheelRearLeft, maxBrakeTorque);
    setBrake(WheelRearRight, maxBrakeTorque);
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
    setBrake(WheelFrontLeft, 0);
    setBrake(WheelFrontRight, 0);
    color.a = 0.5f;
  }
}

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
    if (variant_.driverModels) setActive(driver1, i == 1);
    i = i + 1;
    if (i >= n) i = 0;
    setActive(cams[static_cast<std::size_t>(i)], true);
    setActive(hands, i == 1);
    if (variant_.driverModels) setActive(pointl, i == 1);
  }
  if (i == 1 && n > 1 && cams[1]) {
    Transform& rig = cams[1]->transform();
    main->transform().setPositionAndRotation(rig.position(), rig.rotation());
    // The cabin rig rides on the car: drawn moved with the car's interpolation.
    if (Rigidbody* rb = body()) main->placedFrom(rb->transform(), true);
  }
}

}  // namespace skidpad
