// The player car on a small rig without a physics module: drag and brake
// table, steering, brake lights, camera cycle, pick-up win, the car that is
// not controlled, and the differences between the four car types.
#include "vehicle/car_fixture.h"

#include "core/log.h"
#include "core/math/math_expect.h"
#include "core/physics/box_collider.h"
#include "core/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace skidpad::test {
namespace {

// One engine with the vehicle types registered. Tests that follow a single car use it directly;
// those that run a table build a new engine per row, because drag, steering and camera state stay
// in the car from frame to frame. The cars are driven by setting a speed and the inputs and then
// running frames.
struct CarTest : ::testing::Test {
  CarTest() { registerVehicleTypes(e->types()); }
  Input& input() { return e->input(); }
  TestEngine e;
};

// ---- Drag and brakes ---------------------------------------------------------

struct DragCase {
  const char* name;
  float kmh;  // negative: moving backwards
  float vertical;
  bool jump;
  bool fourWheelDrive;
  // Set by the hand brake, by throttle against the direction of travel, or by no throttle at less
  // than 1 km/h.
  bool braked;
  // 0.2 × speed² in km/h, with the sign of the speed: 20 gives 80, -30 gives -180.
  float fdrag;
  // Throttle × 1000 minus the drag: full throttle at 20 km/h gives 1000 - 80 = 920. With negative
  // throttle beyond the backward speed limit the throttle part drops out, so at -40 what remains
  // is 0 + 320, which slows the car.
  float torque;
  // The torque while the car is not braked, else 0; the torque field itself keeps its value while
  // braking.
  float rearMotor;
  float frontMotor;
  float rearBrake;
  // The front wheels drive and brake along with the rear ones only in four-wheel drive; otherwise
  // they stay at 0.
  float frontBrake;
};

TEST_F(CarTest, DragAndBrakeTable) {
  const DragCase cases[] = {
      {"standstill hold", 0, 0, false, false, true, 0, 0, 0, 0, 1000, 0},
      {"any throttle releases the hold", 0, 0.05f, false, false, false, 0, 50, 50, 0, 0, 0},
      {"below 1 km/h holds", 0.9f, 0, false, false, true, 0, 0, 0, 0, 1000, 0},
      {"above 1 km/h rolls free", 1.5f, 0, false, false, false, 0, 0, 0, 0, 0, 0},
      {"forwards 20 pushing back", 20, -1, false, false, true, 80, -1080, 0, 0, 1000, 0},
      {"forwards 20 pushing back, 4wd", 20, -1, false, true, true, 80, -1080, 0, 0, 1000, 1000},
      {"forwards 20 on throttle", 20, 1, false, false, false, 80, 920, 920, 0, 0, 0},
      {"forwards 20 on throttle, 4wd", 20, 1, false, true, false, 80, 920, 920, 920, 0, 0},
      {"backwards 20 pushing forwards", -20, 1, false, false, true, -80, 1080, 0, 0, 1000, 0},
      {"backwards 30 reversing", -30, -1, false, false, false, -180, -820, -820, 0, 0, 0},
      {"backwards 40 reversing past the limit", -40, -1, false, false, false, -320, 320, 320, 0, 0, 0},
      {"backwards 40 reversing, 4wd", -40, -1, false, true, false, -320, 320, 320, 320, 0, 0},
      {"forwards 40 pushing back", 40, -1, false, false, true, 320, -320, 0, 0, 1000, 0},
      {"hand brake on throttle", 20, 1, true, false, true, 80, 920, 0, 0, 1000, 0},
  };
  for (const DragCase& c : cases) {
    // A new engine per row, so no drag, brake state or input is left from the row before.
    TestEngine engine;
    registerVehicleTypes(engine->types());
    CarParts p = buildCar(*engine, "car9");
    p.car->fourWheelDrive = c.fourWheelDrive;
    p.setSpeed(c.kmh);
    engine->input().setVirtualAxis("Vertical", c.vertical);
    engine->input().setVirtualButton("Jump", c.jump);
    frame(*engine);  // the first frame reads the speed that the second one uses
    frame(*engine);
    SCOPED_TRACE(c.name);
    const WheelCar& car = *p.car;
    EXPECT_EQ(car.braked, c.braked);
    // The brake lights take their brightness from this alpha: 1 while braked, 0.5 otherwise.
    EXPECT_EQ(car.color.a, c.braked ? 1.0f : 0.5f);
    EXPECT_NEAR(car.Fdrag, c.fdrag, 1e-2);
    EXPECT_NEAR(car.torque, c.torque, 1e-2);
    EXPECT_NEAR(p.rearRight().motorTorque(), c.rearMotor, 1e-2);
    EXPECT_NEAR(p.rearLeft().motorTorque(), c.rearMotor, 1e-2);
    EXPECT_NEAR(p.frontRight().motorTorque(), c.frontMotor, 1e-2);
    EXPECT_NEAR(p.frontLeft().motorTorque(), c.frontMotor, 1e-2);
    EXPECT_EQ(p.rearRight().brakeTorque(), c.rearBrake);
    EXPECT_EQ(p.rearLeft().brakeTorque(), c.rearBrake);
    EXPECT_EQ(p.frontRight().brakeTorque(), c.frontBrake);
    EXPECT_EQ(p.frontLeft().brakeTorque(), c.frontBrake);
  }
}

// The metres per second whose speed reads exactly `kmh`.
float exactSpeed(float kmh) {
  // Dividing and multiplying by the factor again may miss the target by a rounding step.
  float v = kmh / 3.6f;
  // Moves one representable float at a time, up when the speed reads too low and down when it
  // reads too high, for at most 8 steps. The result may still miss, so the caller asserts the
  // match. Meant for positive speeds.
  for (int k = 0; k < 8 && v * kMsToKmh != kmh; ++k) v = std::nextafter(v, v * kMsToKmh < kmh ? 1e9f : 0.0f);
  return v;
}

TEST_F(CarTest, DragKeepsItsValueAtExactlyTenKmh) {
  CarParts p = buildCar(*e, "car9");
  input().setVirtualAxis("Vertical", 1);
  // First brings the drag to a known value, 0.2 × 20² = 80, which must survive the change to 10
  // km/h.
  p.setSpeed(20);
  frame(*e);
  frame(*e);
  ASSERT_NEAR(p.car->Fdrag, 80, 1e-2);

  const float ten = exactSpeed(10);
  ASSERT_EQ(ten * kMsToKmh, 10.0f);
  // Set on the body directly, so that the exact float arrives without another conversion from
  // km/h.
  p.body->setVelocity({0, 0, ten});
  frame(*e);
  frame(*e);
  EXPECT_EQ(fieldOf(*p.car, "speed").get<float>(), 10.0f);
  EXPECT_NEAR(p.car->Fdrag, 80, 1e-2) << "not recomputed at 10 km/h";
  // The torque is still worked out with the kept drag: 1000 - 80.
  EXPECT_NEAR(p.car->torque, 920, 1e-2);

  // Climbs to the first float that reads more than 10 km/h, the smallest speed at which the drag
  // is computed again: 0.2 × 10² = 20.
  float above = ten;
  while (above * kMsToKmh <= 10.0f) above = std::nextafter(above, 1e9f);
  p.body->setVelocity({0, 0, above});
  frame(*e);
  frame(*e);
  EXPECT_NEAR(p.car->Fdrag, 20, 1e-3) << "recomputed just above 10 km/h";
}

// ---- Steering ------------------------------------------------------------------

TEST_F(CarTest, SteerLockFallsWithSpeed) {
  // The lock goes from 32 degrees at standstill to 1 degree at the threshold, which is in metres
  // per second: 45 m/s is 162 km/h. At 81 km/h half of it is reached, so 32 - 31 × 0.5 = 16.5, and
  // above the threshold it stays at 1. The axis scales the result: -0.5 × 32 = -16.
  struct Case {
    float kmh;
    float horizontal;
    float lock;
    float lowest = 45;
  };
  // A threshold of 0 gives the high-speed lock; a negative one the low-speed lock.
  for (Case c : {Case{0, 1, 32}, Case{0, -0.5f, -16}, Case{81, 1, 16.5f}, Case{162, 1, 1}, Case{300, 1, 1},
                 Case{81, 1, 1, 0}, Case{81, 1, 32, -45}, Case{0, 1, 32, -45}}) {
    TestEngine engine;
    registerVehicleTypes(engine->types());
    CarParts p = buildCar(*engine, "car9");
    p.car->lowestSpeedAtSteer = c.lowest;
    p.setSpeed(c.kmh);
    engine->input().setVirtualAxis("Horizontal", c.horizontal);
    // The first of the two frames reads the speed, the second steers by it.
    frame(*engine);
    frame(*engine);
    EXPECT_NEAR(p.frontRight().steerAngle(), c.lock, 1e-3) << c.kmh << " km/h, threshold " << c.lowest;
    EXPECT_NEAR(p.frontLeft().steerAngle(), c.lock, 1e-3) << c.kmh << " km/h, threshold " << c.lowest;
    EXPECT_EQ(p.rearRight().steerAngle(), 0);
  }
}

TEST_F(CarTest, SteeringWheelTurnsTenTimesTheWheelsFromItsRestPose) {
  CarParts p = buildCar(*e, "car9");
  input().setVirtualAxis("Horizontal", 1);
  input().setVirtualAxis("Vertical", 0.5f);
  frame(*e);
  // Each frame it moves 0.02 of the way to 10 × 32 degrees.
  EXPECT_NEAR(p.car->steerWheelAngle, 6.4f, 1e-4);
  frame(*e);
  // The second frame covers 0.02 of what is left: 6.4 + 313.6 × 0.02 = 12.672. The angle
  // approaches 320 without jumping to it.
  const float angle = 6.4f + (320 - 6.4f) * 0.02f;
  EXPECT_NEAR(p.car->steerWheelAngle, angle, 1e-3);
  // The rest pose comes first in the product, so the turn is about the steering wheel's own tilted
  // axis; the other order would swing it about the upright axis.
  EXPECT_TRUE(sameRotation(p.steerWheel->transform().localRotation(),
                           Quat::euler(20, 0, 0) * Quat::euler(0, p.car->steerWheelAngle, 0)));
  EXPECT_EQ(fieldOf(*p.car, "timer").get<float>(), 0);
}

TEST_F(CarTest, WobbleIsDrawnFromTheSecondFrameAndGrowsWithSpeed) {
  CarParts p = buildCar(*e, "car9");
  p.setSpeed(50);
  input().setVirtualAxis("Vertical", 0.5f);
  frame(*e);
  EXPECT_EQ(fieldOf(*p.car, "steerwheelOffset").get<float>(), 0) << "no offset in the first call";
  // Enough frames for the timer to run out and the offset to be drawn again several times; the
  // loop checks limits, because the values themselves are random.
  for (int k = 0; k < 200; ++k) {
    frame(*e);
    const float offset = fieldOf(*p.car, "steerwheelOffset").get<float>();
    const float timer = fieldOf(*p.car, "angleChangeTimer").get<float>();
    // The offset may reach 0.4 per km/h to either side, so 20 at this speed.
    ASSERT_LE(std::fabs(offset), 0.4f * 50 + 1e-3f);
    // The timer counts down and may pass zero by at most one frame before it is set again, to no
    // more than 1.
    ASSERT_GE(timer, -kFrame - 1e-4f);
    ASSERT_LE(timer, 1.0f);
  }
  EXPECT_NE(fieldOf(*p.car, "steerwheelOffset").get<float>(), 0);
}

// ---- Brake lights ----------------------------------------------------------------

TEST_F(CarTest, BrakeLightsTakeTheFirstLightsColourAndLastFramesBrakeState) {
  CarParts p = buildCar(*e, "car9");
  // Taken before the first frame, so it is the material that the rig gave the light, and it can be
  // checked later for staying unchanged.
  std::shared_ptr<Material> shared = p.lights[0]->getComponent<MeshRenderer>()->sharedMaterial();
  auto tint = [&](int k) {
    // Reads the light's own material, which is the one the car colours.
    return p.lights[static_cast<std::size_t>(k)]->getComponent<MeshRenderer>()->material().color("_TintColor");
  };
  // Two frames, because the lights show the brake state of the frame before: the first sets it,
  // the second paints it.
  frame(*e);  // standing still: braked
  frame(*e);
  // The lights keep the colour they had in the scene; the car changes nothing but the alpha.
  const Rgba braked{kLightColor.r, kLightColor.g, kLightColor.b, 1};
  EXPECT_EQ(tint(0), braked);
  EXPECT_EQ(tint(1), braked);
  EXPECT_EQ(shared->color("_TintColor"), kLightColor) << "each light changes its own material";

  input().setVirtualAxis("Vertical", 1);
  // This frame releases the brake but still paints the old state, so the alpha drops to 0.5 one
  // frame later.
  frame(*e);
  EXPECT_EQ(tint(0).a, 1) << "the physics step shows the previous frame's brakes";
  frame(*e);
  EXPECT_EQ(tint(0).a, 0.5f);
  EXPECT_EQ(tint(1).a, 0.5f);
}

// ---- Cameras -------------------------------------------------------------------

void press(Engine& e, std::string_view button) {
  // Down for one frame and up for the next, so that each call counts as one new press.
  e.input().setVirtualButton(button, true);
  frame(e);
  e.input().setVirtualButton(button, false);
  frame(e);
}

TEST_F(CarTest, CameraCycleWithOneAndTwoRigs) {
  struct Case {
    int rigs;
    // Expected rig after each press. With one rig the cycle wraps to 0 every time; with two it
    // alternates 1, 0, 1.
    std::vector<int> afterPresses;
  };
  for (const Case& c : {Case{1, {0, 0, 0}}, Case{2, {1, 0, 1}}}) {
    TestEngine engine;
    registerVehicleTypes(engine->types());
    CarParts p = buildCar(*engine, "car9", c.rigs);
    // The first frame already puts the rigs in order: rig 0 on, the other one off, the hands
    // hidden.
    frame(*engine);
    EXPECT_TRUE(p.cams[0]->activeSelf());
    if (c.rigs > 1) {
      EXPECT_FALSE(p.cams[1]->activeSelf());
    }
    EXPECT_FALSE(p.hands->activeSelf());
    for (int expected : c.afterPresses) {
      press(*engine, "C");
      SCOPED_TRACE(std::to_string(c.rigs) + " rigs");
      EXPECT_EQ(fieldOf(*p.car, "i").get<int>(), expected);
      for (int k = 0; k < c.rigs; ++k) EXPECT_EQ(p.cams[static_cast<std::size_t>(k)]->activeSelf(), k == expected);
      // The hands belong to the cabin view, rig 1, and are hidden in any other view.
      EXPECT_EQ(p.hands->activeSelf(), expected == 1);
    }
  }
}

TEST_F(CarTest, MainCameraRidesWithTheCabinRig) {
  CarParts p = buildCar(*e, "car9");
  frame(*e);
  press(*e, "C");
  // The car moves after the switch, so matching poses show that the main camera is carried along
  // each frame and not just placed once at the press.
  p.root->transform().setPosition({5, 0, 7});
  frame(*e);
  EXPECT_TRUE(vecNear(p.mainCamera->transform().position(), p.cams[1]->transform().position()));
  EXPECT_TRUE(sameRotation(p.mainCamera->transform().rotation(), p.cams[1]->transform().rotation()));
  // Back to rig 0, where the main camera no longer takes the pose of the cabin rig.
  press(*e, "C");
  p.root->transform().setPosition({9, 0, 9});
  frame(*e);
  EXPECT_FALSE(vecNear(p.mainCamera->transform().position(), p.cams[1]->transform().position()));
}

TEST_F(CarTest, MissingMainCameraIsLoggedEachControlledFrame) {
  CarParts p = buildCar(*e, "car9", 2, false);
  // Emptied after the car is built, so the count below covers the two frames alone.
  Log::clear();
  frame(*e);
  frame(*e);
  ASSERT_EQ(Log::lines().size(), 2u);
  EXPECT_EQ(Log::lines()[0].text, "please add a camera to the scene with tag 'MainCamera' ");
  EXPECT_EQ(Log::lines()[0].level, LogLevel::Info);
  // A car that is not controlled does not look for the camera, so the count stays at 2.
  p.car->controlled = false;
  frame(*e);
  EXPECT_EQ(Log::lines().size(), 2u);
}

// ---- Not controlled --------------------------------------------------------------

TEST_F(CarTest, CarThatIsNotControlledIgnoresInputButKeepsItsWheelModels) {
  CarParts p = buildCar(*e, "car9");
  input().setVirtualAxis("Vertical", 1);
  p.setSpeed(20);
  frame(*e);
  frame(*e);
  // The starting point for the frozen values: 1000 - 80 of drag at 20 km/h.
  ASSERT_NEAR(p.car->torque, 920, 1e-2);
  const Rgba lightBefore = p.lights[1]->getComponent<MeshRenderer>()->material().color("_TintColor");

  p.car->controlled = false;
  // Every input now contradicts the state before, so a car that still listened would brake, steer
  // and change its torque.
  input().setVirtualAxis("Vertical", -1);
  input().setVirtualAxis("Horizontal", 1);
  input().setVirtualButton("Jump", true);
  // The body moves at 60 km/h while the car's speed field must stay at 20, the last value read
  // under control.
  p.setSpeed(60);
  // Moved and turned, so the wheel models can match the wheels only if the car goes on placing
  // them without being controlled.
  p.root->transform().setPosition({3, 1, -2});
  p.root->transform().setRotation(Quat::euler(0, 30, 0));
  frame(*e);
  frame(*e);
  EXPECT_NEAR(p.car->torque, 920, 1e-2);
  EXPECT_NEAR(p.rearLeft().motorTorque(), 920, 1e-2);
  EXPECT_EQ(p.rearLeft().brakeTorque(), 0);
  EXPECT_EQ(p.frontLeft().steerAngle(), 0);
  EXPECT_FALSE(p.car->braked);
  EXPECT_NEAR(fieldOf(*p.car, "speed").get<float>(), 20, 1e-3);
  EXPECT_EQ(p.lights[1]->getComponent<MeshRenderer>()->material().color("_TintColor"), lightBefore);
  for (std::size_t k = 0; k < 4; ++k) {
    Vec3 pos;
    Quat rot;
    p.wheels[k]->getWorldPose(pos, rot);
    EXPECT_TRUE(vecNear(p.models[k]->transform().position(), pos));
    EXPECT_TRUE(sameRotation(p.models[k]->transform().rotation(), rot));
  }
}

// ---- Pick-ups ----------------------------------------------------------------------

const char* kBuild = R"({"scenes": [{"name": "Level", "file": "scenes/empty.json"},
  {"name": "levelMenuMo", "file": "scenes/empty.json"}, {"name": "Win", "file": "scenes/empty.json"}]})";

// What differs at the win: the count needed, the scene that is loaded, and whether the first frame
// overwrites the texts of the scene.
struct WinCase {
  const char* type;
  int winCount;
  const char* winScene;
  bool resetsTexts;
};

TEST(CarPickUps, CountToTheWinAndLoadTheMenuInTheSameFrame) {
  const WinCase cases[] = {
      {"car9", 30, "levelMenuMo", true},
      {"car9TV", 28, "levelMenuMo", true},
      {"carDPAD1", 30, "levelMenuMo", true},
      {"car", 30, "Win", false},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.type);
    // All three scenes share one empty file, since the test tells them apart by name alone.
    TestEngine e(writeTree({{"build.json", kBuild}, {"scenes/empty.json", R"({"objects": []})"}}));
    registerVehicleTypes(e->types());
    e->scenes().loadBuildList();
    // Starts in a scene other than the winning one, so that the change of the active scene at the
    // end is visible.
    ASSERT_TRUE(e->scenes().loadNow("Level"));
    CarParts p = buildCar(*e, c.type, 2, true);
    frame(*e);
    EXPECT_EQ(p.countText->text, c.resetsTexts ? "Count; 0" : "count from the scene");
    EXPECT_EQ(p.winText->text, c.resetsTexts ? "" : "win from the scene");

    auto touch = [&](const char* tag) {
      Object& o = e->createObject("PickUp");
      o.setTag(tag);
      // Called by hand, as no physics step runs here to report the contact.
      p.car->onTriggerEnter(o.addComponent<BoxCollider>());
      return &o;
    };
    EXPECT_TRUE(touch("Player")->activeSelf()) << "other tags are ignored";
    // Collects one less than the count needed, 29 for a win at 30, so the last pick-up can be
    // tested apart.
    for (int k = 1; k < c.winCount; ++k) {
      Object* pickUp = touch("Pick Up");
      ASSERT_FALSE(pickUp->activeSelf());
      p.car->onTriggerEnter(*pickUp->getComponent<BoxCollider>());  // reported again: counted once
    }
    EXPECT_EQ(p.countText->text, "Count; " + std::to_string(c.winCount - 1));
    EXPECT_FALSE(e->scenes().hasPending());
    EXPECT_NE(p.winText->text, "--You Win--");

    touch("Pick Up");
    EXPECT_EQ(p.countText->text, "Count; " + std::to_string(c.winCount));
    EXPECT_EQ(p.winText->text, "--You Win--");
    // The pick-up only asks for the scene; the change itself happens in the frame that follows.
    EXPECT_TRUE(e->scenes().hasPending());
    frame(*e);
    EXPECT_EQ(e->scenes().activeScene()->name(), c.winScene);
  }
}

// ---- The four car types ------------------------------------------------------------

TEST_F(CarTest, FieldsInDeclarationOrder) {
  CarParts p = buildCar(*e, "car9");
  EXPECT_EQ(fieldNames(*p.car), (std::vector<std::string>{"controlled",
                                                          "fourWheelDrive",
                                                          "countText",
                                                          "winText",
                                                          "count",
                                                          "centerOfMass",
                                                          "steerWheel",
                                                          "cams",
                                                          "backLights",
                                                          "hands9",
                                                          "color",
                                                          "Cdrag",
                                                          "Fdrag",
                                                          "maxTorque",
                                                          "maxBrakeTorque",
                                                          "lowestSpeedAtSteer",
                                                          "lowSpeedSteerAngle",
                                                          "highSpeedSteerAngle",
                                                          "torque",
                                                          "steerWheelAngle",
                                                          "steerWheelRotateFactor",
                                                          "MaxBackwardSpeed",
                                                          "braked",
                                                          "backWardBrake",
                                                          "WheelFrontRight",
                                                          "WheelFrontLeft",
                                                          "WheelRearRight",
                                                          "WheelRearLeft",
                                                          "wheelFR",
                                                          "wheelFL",
                                                          "wheelRR",
                                                          "wheelRL",
                                                          "speed",
                                                          "oldAngle",
                                                          "newAngle",
                                                          "timer",
                                                          "angleChangeTimer",
                                                          "steerwheelOffset",
                                                          "i",
                                                          "rot"}));
  EXPECT_FALSE(p.car->type()->field("count")->isPublic);
  EXPECT_TRUE(p.car->type()->field("Fdrag")->isPublic);

  // The names strictly between "backLights" and "color", the stretch in which the four types
  // differ. Both names must be present.
  auto around = [](const Component& c) {
    std::vector<std::string> names = fieldNames(c);
    auto at = std::find(names.begin(), names.end(), "backLights");
    return std::vector<std::string>(at + 1, std::find(names.begin(), names.end(), "color"));
  };
  EXPECT_EQ(around(*buildCar(*e, "car9TV").car), std::vector<std::string>{"hands"});
  EXPECT_EQ(around(*buildCar(*e, "carDPAD1").car), std::vector<std::string>{"hands"});
  EXPECT_EQ(around(*buildCar(*e, "car").car), (std::vector<std::string>{"hands", "pointl", "driver1"}));
  // In place of the one field hands9 the type has three: hands, pointl and driver1.
  EXPECT_EQ(e->types().find("car")->fields.size(), e->types().find("car9")->fields.size() + 2);
}

// What each car type answers to, in the order car9, car9TV, carDPAD1, car.
struct InputRow {
  float torque;  // on-screen throttle 0.5, device axis 1
  float steer;   // on-screen steering 0.5, device axis 1, standing still
  bool onScreenC;
  bool keyC;
  bool returnKey;  // "Submit"
  bool pad0;       // "joystick button 0"
  bool onScreenJump;
  bool spaceKey;  // "Jump"
};
// The rows belong to fourCars() by index, so both must keep the same order. The third car mixes
// its sources: throttle from the screen, 0.5 × 1000 = 500, but steering from the device, 1 × 32.
const InputRow kInputRows[4] = {
    {500, 16, true, true, false, false, true, true},
    {1000, 32, false, true, false, false, false, true},
    {500, 32, true, true, false, false, true, true},
    {1000, 32, false, true, true, true, false, true},
};

std::array<CarParts, 4> fourCars(Engine& e) {
  registerVehicleTypes(e.types());
  // This order is the one that the rows of kInputRows stand in.
  return {buildCar(e, "car9"), buildCar(e, "car9TV"), buildCar(e, "carDPAD1"), buildCar(e, "car")};
}

TEST(CarTypes, AxesComeFromTheOnScreenControlsOrTheDevices) {
  TestEngine e;
  std::array<CarParts, 4> cars = fourCars(*e);
  // The two sources hold different values, so the result tells which one a car has read: steering
  // gives 16 from the screen and 32 from the device.
  e->input().setVirtualAxis("Vertical", 0.5f);
  e->input().setAxisOverride("Vertical", 1);
  e->input().setVirtualAxis("Horizontal", 0.5f);
  e->input().setAxisOverride("Horizontal", 1);
  // One frame is enough, since at standstill there is no drag and the steering lock is the full 32
  // degrees.
  frame(*e);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(cars[k].car->typeName());
    EXPECT_NEAR(cars[k].rearLeft().motorTorque(), kInputRows[k].torque, 1e-3);
    EXPECT_NEAR(cars[k].frontLeft().steerAngle(), kInputRows[k].steer, 1e-3);
    EXPECT_FALSE(cars[k].car->braked);
  }
}

TEST(CarTypes, ButtonsComeFromTheOnScreenControlsOrTheDevices) {
  struct Feed {
    const char* name;
    // Points to the column of kInputRows that holds the expected answer for this button.
    bool InputRow::*expected;
    std::function<void(Input&, bool)> set;
    bool held;  // a held button (hand brake) rather than a press (camera)
  };
  const Feed feeds[] = {
      {"on-screen C", &InputRow::onScreenC, [](Input& in, bool on) { in.setVirtualButton("C", on); }, false},
      {"key C", &InputRow::keyC, [](Input& in, bool on) { in.setKey(KeyCode::C, on); }, false},
      {"Return", &InputRow::returnKey, [](Input& in, bool on) { in.setKey(KeyCode::Return, on); }, false},
      {"joystick button 0", &InputRow::pad0, [](Input& in, bool on) { in.setKey(KeyCode::JoystickButton0, on); },
       false},
      {"on-screen Jump", &InputRow::onScreenJump, [](Input& in, bool on) { in.setVirtualButton("Jump", on); }, true},
      {"Space", &InputRow::spaceKey, [](Input& in, bool on) { in.setKey(KeyCode::Space, on); }, true},
  };
  for (const Feed& f : feeds) {
    // A new engine per button, so every car starts again at its first camera with no button down.
    TestEngine e;
    std::array<CarParts, 4> cars = fourCars(*e);
    e->input().setVirtualAxis("Vertical", 0.5f);  // no standstill hold, whichever axis a car reads
    e->input().setAxisOverride("Vertical", 1);
    frame(*e);
    f.set(e->input(), true);
    frame(*e);
    // A press is released and judged afterwards, as the camera change remains. A held button is
    // judged while it is down, because the brake ends with it.
    if (!f.held) {
      f.set(e->input(), false);
      frame(*e);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(cars[k].car->typeName() + " on " + f.name);
      const bool expected = kInputRows[k].*f.expected;
      if (f.held)
        EXPECT_EQ(cars[k].car->braked, expected);
      else
        EXPECT_EQ(fieldOf(*cars[k].car, "i").get<int>(), expected ? 1 : 0);
    }
  }
}

TEST_F(CarTest, CarShowsTheDriverOutsideAndHandsAndPointerInTheCabin) {
  CarParts p = buildCar(*e, "car");
  // Both start opposite to the outside view, so the first frame has to set them and cannot pass by
  // leaving them alone.
  p.pointl->setActive(true);
  p.driver1->setActive(false);
  frame(*e);
  EXPECT_FALSE(p.hands->activeSelf());
  EXPECT_FALSE(p.pointl->activeSelf());
  EXPECT_TRUE(p.driver1->activeSelf());
  EXPECT_FALSE(p.cams[1]->activeSelf());

  auto pressC = [&] {
    // Uses the key, as this type does not answer to the on-screen C.
    input().setKey(KeyCode::C, true);
    frame(*e);
    input().setKey(KeyCode::C, false);
    frame(*e);
  };
  pressC();
  EXPECT_TRUE(p.cams[1]->activeSelf());
  EXPECT_FALSE(p.driver1->activeSelf());
  EXPECT_TRUE(p.hands->activeSelf());
  EXPECT_TRUE(p.pointl->activeSelf());
  // The second press wraps round to the outside view, and driver, hands and pointer must all
  // return with it.
  pressC();
  EXPECT_TRUE(p.cams[0]->activeSelf());
  EXPECT_TRUE(p.driver1->activeSelf());
  EXPECT_FALSE(p.hands->activeSelf());
  EXPECT_FALSE(p.pointl->activeSelf());
}

TEST_F(CarTest, MissingReferencesDoNotStopTheCar) {
  Object& root = e->createObject("Bare");
  // Nothing but a body: no wheels, rigs, texts, lights or steering wheel are assigned.
  root.addComponent<Rigidbody>();
  WheelCar& bare = root.addRegistered<WheelCar>("car9");
  Object& main = e->createObject("Main Camera");
  // The camera is present, so the frames also run the part that works with the main camera while
  // there are no rigs.
  main.setTag("MainCamera");
  main.addComponent<Camera>();
  input().setVirtualAxis("Vertical", 1);
  input().setVirtualButton("C", true);
  frame(*e);
  frame(*e);
  // Full throttle at standstill without drag; the torque is computed even though there is no wheel
  // to take it.
  EXPECT_EQ(bare.torque, 1000);
  // With no rigs to cycle through, the press must leave the value at 0.
  EXPECT_EQ(fieldOf(bare, "i").get<int>(), 0);
}

}  // namespace
}  // namespace skidpad::test
