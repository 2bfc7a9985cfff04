// Pedal car: the pedals latch on a finger held still and release when it lifts
// over them, the brake pedal drives backwards, the device path with the hand
// brake, the speed caps, the gear table's pitch and gear, and the speed and
// gear boxes.
#include "vehicle/pedal_car.h"

#include "core/audio/audio_source.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/ui/gui.h"
#include "core/ui/screen_texture.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"

#include <gtest/gtest.h>

#include <functional>

namespace skidpad::test {
namespace {

// Length of one frame in seconds. The speed-cap test expects exactly one factor of 0.99 per frame,
// so a length at which the damping ran twice or not at all would break it.
constexpr float kStep = 0.02f;
// Factor from metres per second to miles per hour. The tests divide by it to turn a speed in mph
// into the velocity given to the body.
constexpr float kMph = CarControlCS::kMsToMph;

// Collects the texts of the GUI boxes drawn before it in each frame.
class GuiReader : public Component {
 public:
  std::vector<std::string> texts;
  // Reads what is already in the draw list at the moment of the call, so the reader has to be
  // called after the car has drawn its boxes.
  void onGui() override {
    texts.clear();
    // Commands without text are skipped, which leaves the box labels in drawing order for the
    // comparison with the expected list.
    for (const auto& c : Gui::of(engine()).drawList().commands())
      if (!c.text.empty()) texts.push_back(c.text);
  }
};

// A car on four wheel colliders with four on-screen pedals and no ground. Googletest builds a new
// fixture for each test, so latched inputs, speeds and gears never carry over. Tests feed touches,
// axes or a body velocity, run frames through step(), then look at the wheels, the sound, the box
// texts or the car's own fields.
struct PedalCar : ::testing::Test {
  TestEngine e;
  Object* root = nullptr;
  Rigidbody* body = nullptr;
  AudioSource* engineSound = nullptr;
  CarControlCS* car = nullptr;
  // Indices 0 and 1 are the front wheels, 2 and 3 the rear ones; even is left, odd is right.
  std::array<WheelCollider*, 4> wheels{};
  std::array<Object*, 4> tires{};
  GuiReader* gui = nullptr;

  PedalCar() {
    registerVehicleTypes(e->types());
    // Pedals 100 px square along the bottom of the 1280 x 720 screen.
    const char* names[4] = {"GasPedal", "BrakePedal", "LeftPedal", "RightPedal"};
    for (int k = 0; k < 4; ++k) {
      // Pedal k spans x from 100 + 200k to 200 + 200k and y from 600 to 700. For k = 1 that is 300
      // to 400, whose centre is the {350, 650} of brake(). A change here must be repeated in the
      // pedal centres below.
      auto& pedal = e->createObject(names[k]).addComponent<ScreenTexture>();
      pedal.x = 100.0f + 200.0f * static_cast<float>(k);
      pedal.y = 600;
      pedal.width = pedal.height = 100;
    }
    root = &e->createObject("Car");
    body = &root->addComponent<Rigidbody>();
    // There is no ground in this rig, so gravity would add a fall to the velocities that the speed
    // tests set.
    body->setUseGravity(false);
    engineSound = &root->addComponent<AudioSource>();
    car = &root->addComponent<CarControlCS>();
    for (std::size_t k = 0; k < 4; ++k) {
      Object& w = e->createObject("Wheel" + std::to_string(k), &root->transform());
      // The parity of k picks the side and k < 2 the axle: k = 2 gives {-0.8, 0, -1.3}, the rear
      // left wheel.
      w.transform().setLocalPosition({k % 2 ? 0.8f : -0.8f, 0, k < 2 ? 1.3f : -1.3f});
      wheels[k] = &w.addComponent<WheelCollider>();
      tires[k] = &e->createObject("Tire" + std::to_string(k));
      car->wheels[k] = wheels[k];
      car->tires[k] = tires[k];
    }
    // Selects the pedal path. Tests of the device axes switch it off before their first frame.
    car->mobileInput = true;
    // Speeds in mph at which the gears begin, in ascending order; the pitch and gear numbers
    // expected below are worked out from these three.
    car->GearRatio = {20, 40, 60};
    // Created after the car so that the car's boxes are already drawn when the reader collects
    // them.
    gui = &e->createObject("Reader").addComponent<GuiReader>();
  }

  // Pedal centres.
  static Vec3 gas() { return {150, 650, 0}; }
  static Vec3 brake() { return {350, 650, 0}; }
  static Vec3 left() { return {550, 650, 0}; }
  static Vec3 right() { return {750, 650, 0}; }

  void step() { e->runFrame(kStep); }
  // A finger goes down at p and rests there for a frame (began, then stationary).
  void hold(int id, Vec3 p) {
    // Two frames are needed because a finger that has just come down does not engage a pedal. The
    // touch stays in place afterwards, so a second hold() with another id leaves two fingers
    // resting.
    e->input().setTouch(id, p, TouchPhase::Began);
    step();
    e->input().setTouch(id, p, TouchPhase::Stationary);
    step();
  }
  // The position matters: a pedal releases when the finger ends over it, and keeps its input when
  // the finger ends elsewhere.
  void lift(int id, Vec3 p) {
    e->input().setTouch(id, p, TouchPhase::Ended);
    step();
  }
  // Goes through the type's field table, which also reaches working state that the class does not
  // expose. The name must be one that the type has registered.
  int state(const char* field) const { return car->type()->field(field)->read(*car).get<int>(); }
  bool flag(const char* field) const { return car->type()->field(field)->read(*car).get<bool>(); }
  void expectTorque(float t) const {
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->motorTorque(), t);
  }
};

TEST_F(PedalCar, PedalEngagesOnlyOnceTheFingerRestsAndReleasesWhenLiftedOverIt) {
  e->input().setTouch(1, gas(), TouchPhase::Began);
  step();
  expectTorque(0);
  EXPECT_EQ(state("throttleInput"), 0) << "a finger that has just come down does nothing";
  // Five pixels to the right is x = 155, still inside the pedal's 100 to 200, so the phase is the
  // one thing that can hold the throttle back.
  e->input().setTouch(1, gas() + Vec3{5, 0, 0}, TouchPhase::Moved);
  step();
  EXPECT_EQ(state("throttleInput"), 0) << "nor a moving one";
  // No new touch is set here: the input itself turns a moved finger into a resting one on the
  // following frame.
  step();  // the finger now rests
  EXPECT_EQ(state("throttleInput"), 1);
  expectTorque(1000);
  lift(1, gas());
  EXPECT_EQ(state("throttleInput"), 0);
  expectTorque(0);
}

TEST_F(PedalCar, AFingerLiftedOffThePedalLeavesTheInputSet) {
  hold(1, right());
  EXPECT_EQ(state("steerInput"), 1);
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), 25);
  EXPECT_FLOAT_EQ(wheels[1]->steerAngle(), 25);
  EXPECT_FLOAT_EQ(wheels[2]->steerAngle(), 0) << "the rear wheels do not steer";
  // y = 300 is far outside the pedals' 600 to 700, so the finger slides off and later ends over no
  // pedal at all.
  e->input().setTouch(1, {640, 300, 0}, TouchPhase::Moved);
  step();
  lift(1, {640, 300, 0});
  EXPECT_EQ(state("steerInput"), 1);
  step();  // a frame without touches writes nothing
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), 25);
}

TEST_F(PedalCar, BrakePedalDrivesBackwardsWithoutBrakeTorque) {
  hold(2, brake());
  EXPECT_EQ(state("throttleInput"), -1);
  expectTorque(-1000);
  for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), 0);
  // A second finger under its own id, while finger 2 stays on the brake pedal; both inputs have to
  // hold together.
  hold(3, left());
  EXPECT_EQ(state("steerInput"), -1);
  EXPECT_FLOAT_EQ(wheels[1]->steerAngle(), -25);
  expectTorque(-1000);  // the brake finger still rests
}

TEST_F(PedalCar, PedalsShowOnlyInThePedalMode) {
  std::vector<Object*> pedals;
  // The pointers are collected before anything is hidden, so the second check does not depend on
  // looking up inactive objects.
  for (const char* n : {"GasPedal", "BrakePedal", "LeftPedal", "RightPedal"}) pedals.push_back(e->find(n));
  step();
  for (Object* p : pedals) EXPECT_TRUE(p->activeSelf()) << p->name();
  car->mobileInput = false;
  step();
  for (Object* p : pedals) EXPECT_FALSE(p->activeSelf()) << p->name();
}

TEST_F(PedalCar, DevicePathDrivesFromTheAxesAndHoldsAllFourWheelsWithJump) {
  car->mobileInput = false;
  e->input().setAxisOverride("Vertical", 0.5f);
  e->input().setAxisOverride("Horizontal", -1.0f);
  e->input().setButtonOverride("Jump", true);
  step();
  // Half throttle gives 0.5 × 1000. The motor torque stays on while Jump holds the wheels with 500
  // each.
  expectTorque(500);
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), -25);
  for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), 500);
  e->input().setButtonOverride("Jump", false);
  step();
  for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), 0);
}

TEST_F(PedalCar, SpeedsOverTheCapsLoseOnePercentEachStep) {
  struct Case {
    float forwardMph;
    bool damped;
    bool reversing;
  } cases[] = {{160, true, false}, {140, false, false}, {-55, true, true}, {-45, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forwardMph);
    const Vec3 v{0, 0, c.forwardMph / kMph};
    // Set afresh for each case, so the damping of one case does not reach the next. At 160 mph one
    // step leaves 158.4.
    body->setVelocity(v);
    step();
    EXPECT_NEAR(body->velocity().z, c.damped ? v.z * 0.99f : v.z, 1e-4f);
    EXPECT_EQ(flag("reversing"), c.reversing);
  }
  body->setVelocity({0, 0, -0.05f});
  step();
  EXPECT_FALSE(flag("reversing")) << "0.05 m/s backwards is under the threshold";
}

TEST_F(PedalCar, GearTableSetsPitchAndGearFromTheBandBelow) {
  car->mobileInput = false;
  body->setVelocity({0, 0, 10 / kMph});
  step();
  EXPECT_FLOAT_EQ(engineSound->pitch(), 1) << "below the first entry nothing is written";
  EXPECT_EQ(state("gear"), 0);
  body->setVelocity({0, 0, 30 / kMph});
  step();
  // The first entry, 20, is passed, so the gear is 0 and its band runs from 0 to 20: 30 / 20 + 0.8
  // = 2.3.
  EXPECT_NEAR(engineSound->pitch(), 2.3f, 1e-4f);
  EXPECT_EQ(state("gear"), 0);
  body->setVelocity({0, 0, 50 / kMph});
  step();
  // Entry 40 is passed, so the gear is 1 and the band runs from 20 to 40: (50 - 20) / (40 - 20) +
  // 0.8, again 2.3.
  EXPECT_NEAR(engineSound->pitch(), 30.0f / 20 + 0.8f, 1e-4f);
  EXPECT_EQ(state("gear"), 1);
}

TEST_F(PedalCar, BoxesShowRoundedMphAndTheGearOrR) {
  step();
  EXPECT_EQ(gui->texts, (std::vector<std::string>{"MPH: 0", "Gear: 0"}));
  // 44.6 rounds up to 45 and lies past the table's second entry, 40, hence gear 1.
  body->setVelocity({0, 0, 44.6f / kMph});
  step();
  EXPECT_EQ(gui->texts, (std::vector<std::string>{"MPH: 45", "Gear: 1"}));
  // The box shows the size of the speed without its sign; going backwards shows up as R in place
  // of a gear number.
  body->setVelocity({0, 0, -12.4f / kMph});
  step();
  EXPECT_EQ(gui->texts, (std::vector<std::string>{"MPH: 12", "Gear: R"}));
}

TEST_F(PedalCar, SettingsCheckRejectsAGearTableThatDoesNotAscend) {
  EXPECT_EQ(car->checkSettings(), "");
  // Two equal neighbours are enough to be refused, so the table must rise strictly.
  car->GearRatio = {20, 20, 60};
  EXPECT_NE(car->checkSettings().find("ascending"), std::string::npos);
  // A valid table again, though shorter, so that the message checked next comes from the missing
  // wheel.
  car->GearRatio = {20, 40};
  car->wheels.pop_back();
  EXPECT_NE(car->checkSettings().find("four"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
