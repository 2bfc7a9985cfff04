// CarControlCS: pedals and device input, the speed caps, wheel models, engine
// pitch and the speed and gear boxes.
#include "vehicle/pedal_car.h"

#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/registry/type_registry.h"
#include "core/ui/gui.h"
#include "core/ui/screen_texture.h"

namespace skidpad {

namespace {

// Over a cap the velocity keeps this share each physics step.
constexpr float kCapDamping = 0.99f;
// Local forward speed (m/s) below which the car counts as reversing.
constexpr float kReversingBelow = -0.1f;
constexpr float kPitchFloor = 0.8f;

// Gives an empty reference when the object is absent or carries no ScreenTexture; setPedalShown
// and pedalTouch both skip such a pedal.
Ref<ScreenTexture> pedalNamed(Engine& engine, const char* name) {
  Object* o = engine.find(name);
  return Ref<ScreenTexture>(o ? o->getComponent<ScreenTexture>() : nullptr);
}

void setPedalShown(const Ref<ScreenTexture>& pedal, bool on) {
  if (pedal) pedal->object().setActive(on);
}

// What a touch does to one pedal: `pressed` while a finger rests on it, 0 when it lifts over it.
void pedalTouch(const Touch& t, const Ref<ScreenTexture>& pedal, int pressed, int& input) {
  // Only the stationary and ended phases over the pedal write `input`. In any other case it keeps
  // its value, so a pressed pedal stays pressed from one step to the next.
  if (!pedal) return;
  if (t.phase == TouchPhase::Stationary && pedal->hitTest(t.position))
    input = pressed;
  else if (t.phase == TouchPhase::Ended && pedal->hitTest(t.position))
    input = 0;
}

}  // namespace

void CarControlCS::describe(TypeBuilder<CarControlCS>& b) {
  b.field("wheels", &CarControlCS::wheels)
      .field("tires", &CarControlCS::tires)
      .field("centerOfGravity", &CarControlCS::centerOfGravity)
      .field("gasPedal", &CarControlCS::gasPedal)
      .field("brakePedal", &CarControlCS::brakePedal)
      .field("leftPedal", &CarControlCS::leftPedal)
      .field("rightPedal", &CarControlCS::rightPedal)
      .field("maxTorque", &CarControlCS::maxTorque)
      .field("maxReverseSpeed", &CarControlCS::maxReverseSpeed)
      .field("handBrakeTorque", &CarControlCS::handBrakeTorque)
      .field("maxSteer", &CarControlCS::maxSteer)
      .field("mobileInput", &CarControlCS::mobileInput)
      .field("GearRatio", &CarControlCS::GearRatio)
      .state("throttleInput", &CarControlCS::throttleInput)
      .state("steerInput", &CarControlCS::steerInput)
      .state("reversing", &CarControlCS::reversing)
      .state("currentSpeed", &CarControlCS::currentSpeed)
      .field("maxSpeed", &CarControlCS::maxSpeed)
      .state("gear", &CarControlCS::gear);
}

// Returns an empty string when the settings are usable, else the first problem found. The strict
// ascent from above zero also keeps the divisor in EngineAudio from being zero: 20, 40, 40 is
// refused at entry 2.
std::string CarControlCS::checkSettings() const {
  if (wheels.size() != 4 || tires.size() != 4) return "wheels and tires must each list four entries";
  for (std::size_t i = 0; i < GearRatio.size(); ++i)
    if (GearRatio[i] <= (i == 0 ? 0.0f : GearRatio[i - 1]))
      return "GearRatio must be positive gear speeds in ascending order (entry " + std::to_string(i) + ")";
  if (!object().getComponent<Rigidbody>()) return "a CarControlCS needs a Rigidbody on its object";
  return {};
}

// The lookup replaces whatever the four pedal fields held, with an empty reference where a name is
// not found.
void CarControlCS::beforeFirstFrame() {
  gasPedal = pedalNamed(engine(), "GasPedal");
  brakePedal = pedalNamed(engine(), "BrakePedal");
  leftPedal = pedalNamed(engine(), "LeftPedal");
  rightPedal = pedalNamed(engine(), "RightPedal");
  if (Rigidbody* rb = object().getComponent<Rigidbody>()) rb->setCenterOfMass(centerOfGravity);
}

// CalculateAndCapSpeed must run before EngineAudio, which reads the currentSpeed it stores.
// DriveMobile and Drive both run each step, but mobileInput lets just one of them act.
void CarControlCS::onPhysicsStep() {
  AllignWheels();
  CalculateAndCapSpeed();
  GUIButtonControl();
  DriveMobile();
  Drive();
  EngineAudio();
}

void CarControlCS::AllignWheels() {
  for (std::size_t i = 0; i < 4 && i < wheels.size() && i < tires.size(); ++i) {
    if (!wheels[i] || !tires[i]) continue;
    Vec3 p;
    Quat q;
    // The pose comes from the collider in world space, so the model follows it whatever its own
    // parent is.
    wheels[i]->getWorldPose(p, q);
    tires[i]->transform().setPositionAndRotation(p, q);
  }
}

void CarControlCS::CalculateAndCapSpeed() {
  Rigidbody* rb = object().getComponent<Rigidbody>();
  if (!rb) return;
  currentSpeed = rb->velocity().magnitude() * kMsToMph;
  const Vec3 v = transform().inverseTransformDirection(rb->velocity());
  // The forward cap compares the whole speed, sideways and vertical motion included, while the
  // reverse cap looks at the local z part alone. Damping scales the full vector, so the direction
  // is kept: 160 mph becomes 158.4 in one step. currentSpeed still holds the value from before the
  // damping.
  if (currentSpeed > maxSpeed || v.z * kMsToMph < -maxReverseSpeed) rb->setVelocity(rb->velocity() * kCapDamping);
  reversing = v.z < kReversingBelow;
}

void CarControlCS::GUIButtonControl() {
  setPedalShown(gasPedal, mobileInput);
  setPedalShown(leftPedal, mobileInput);
  setPedalShown(rightPedal, mobileInput);
  setPedalShown(brakePedal, mobileInput);
}

// Works from throttleInput and steerInput, which persist between steps. The wheels are written
// inside the touch loop, so in a step without touches the colliders keep their last torque and
// angle. When two fingers rest on opposing pedals, the later touch in the list decides. The brake
// pedal applies negative motor torque, not brake torque.
void CarControlCS::DriveMobile() {
  if (!mobileInput) return;
  for (const Touch& t : engine().input().touches()) {
    pedalTouch(t, gasPedal, 1, throttleInput);
    pedalTouch(t, brakePedal, -1, throttleInput);
    pedalTouch(t, leftPedal, -1, steerInput);
    pedalTouch(t, rightPedal, 1, steerInput);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      WheelCollider* w = wheels[i].get();
      if (!w) continue;
      if (i < 2) w->setSteerAngle(maxSteer * static_cast<float>(steerInput));
      w->setMotorTorque(maxTorque * static_cast<float>(throttleInput));
    }
  }
}

void CarControlCS::Drive() {
  if (mobileInput) return;
  const Input& in = engine().input();
  // The brake torque is written every step, zero included; otherwise the wheels would stay braked
  // after the button is let go.
  const float brake = in.getButton("Jump") ? handBrakeTorque : 0;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    w->setMotorTorque(maxTorque * in.getAxis("Vertical"));
    if (i < 2) w->setSteerAngle(maxSteer * in.getAxis("Horizontal"));
    w->setBrakeTorque(brake);
  }
}

// Walks up the table and stops at the first gear speed above currentSpeed, so the last entry
// already reached sets pitch and gear. With 20, 40, 60 at 50 mph, entry 1 gives (50 - 20) / 20 +
// 0.8 = 2.3 and gear 1. Below the first entry neither value changes.
void CarControlCS::EngineAudio() {
  AudioSource* source = object().getComponent<AudioSource>();
  for (std::size_t i = 0; i < GearRatio.size(); ++i) {
    if (GearRatio[i] > currentSpeed) break;
    const float lower = i == 0 ? 0.0f : GearRatio[i - 1];
    if (source) source->setPitch((currentSpeed - lower) / (GearRatio[i] - lower) + kPitchFloor);
    gear = static_cast<int>(i);
  }
}

void CarControlCS::onGui() {
  Gui& gui = Gui::of(engine());
  const Rigidbody* rb = object().getComponent<Rigidbody>();
  // Read afresh from the body, so the box shows the speed after any damping, unlike currentSpeed.
  // The gear shown is the zero-based table index.
  const float mph = rb ? rb->velocity().magnitude() * kMsToMph : 0;
  gui.box(Rect(10, 10, 70, 30), "MPH: " + std::to_string(roundToInt(mph)));
  gui.box(Rect(10, 70, 70, 30), reversing ? std::string("Gear: R") : "Gear: " + std::to_string(gear));
}

}  // namespace skidpad
