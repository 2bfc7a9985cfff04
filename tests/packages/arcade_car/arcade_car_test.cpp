// The arcade car: throttle, brake and reverse from one signed value, the top
// speed, gears and revs, steering, traction control and setting checks.
#include "packages/arcade_car/arcade_car.h"

#include "core/log.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"
#include "packages/arcade_car/arcade_car_types.h"
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Drives a physics car on flat ground through ArcadeCar::Move and checks what comes out at the
// wheel colliders and in the car's motion. The fixture collects the wheels, then runs one second
// so that the car has settled before a test measures it. Move is called again at each physics step
// of a run, and its results are read from the colliders or from the car's own speed, gear, revs
// and torque. One test builds the same kind of car from scene JSON instead, to cover the type
// registration and the settings read from a file.
struct ArcadeScene : PhysicsScene {
  TestCar car;
  ArcadeCar* arcade = nullptr;
  ArcadeScene() {
    ground();
    car = PhysicsScene::car();
    arcade = &car.root->addComponent<ArcadeCar>();
    for (WheelCollider* w : car.wheels) arcade->wheels.push_back(Ref<WheelCollider>(w));
    run(1);
  }
  // Calls Move each physics step with one signed axis, the way the game's input component does.
  void drive(float seconds, float steering, float axis) {
    // The same axis goes in as throttle and as brake, so it is left to Move to tell them apart by
    // the sign.
    run(seconds, [&] { arcade->Move(steering, axis, axis, 0); });
  }
};

TEST(ArcadeCar, ThrottleBrakeAndReverseComeFromOneSignedValue) {
  ArcadeScene s;
  s.drive(5, 0, 1);
  float fast = s.car.forwardSpeed();
  EXPECT_GT(fast, 20);
  // Pushing back while rolling forwards brakes; the car stops, then backs up.
  s.run(0.5f, [&] { s.arcade->Move(0, -1, -1, 0); });
  EXPECT_LT(s.car.forwardSpeed(), fast - 3);
  EXPECT_GT(s.car.rearLeft().brakeTorque(), 0);
  EXPECT_EQ(s.car.rearLeft().motorTorque(), 0);
  float lowest = fast;
  // The input stays at -1 throughout. It brakes while the car still rolls forwards and turns into
  // reverse torque once it has stopped, so the brake must be back at 0 by the end.
  s.run(10, [&] {
    s.arcade->Move(0, -1, -1, 0);
    lowest = std::min(lowest, s.car.forwardSpeed());
  });
  EXPECT_LT(lowest, -3);
  EXPECT_LT(s.car.rearLeft().motorTorque(), 0);
  EXPECT_EQ(s.car.rearLeft().brakeTorque(), 0);
  // With no input nothing drives or brakes.
  s.arcade->Move(0, 0, 0, 0);
  // No physics step has run since Move, so these zeros show that Move itself writes to the
  // colliders.
  for (WheelCollider* w : s.car.wheels) {
    EXPECT_EQ(w->motorTorque(), 0);
    EXPECT_EQ(w->brakeTorque(), 0);
    EXPECT_EQ(w->steerAngle(), 0);
  }
}

TEST(ArcadeCar, TopSpeedCapsTheCarAndGearsRiseWithSpeed) {
  ArcadeScene s;
  s.arcade->topSpeed = 90;
  int gearAtStart = -1, gearAtTop = -1;
  // The two start at the opposite ends of the range, so the first reading can replace either of
  // them.
  float fastest = 0, lowRevs = 1, highRevs = 0;
  s.run(20, [&] {
    s.arcade->Move(0, 1, 1, 0);
    fastest = std::max(fastest, s.arcade->currentSpeed());
    // Gears count from 0, so -1 marks that no gear was read yet and only the first step is kept.
    if (gearAtStart < 0) gearAtStart = s.arcade->currentGear();
    gearAtTop = s.arcade->currentGear();
    lowRevs = std::min(lowRevs, s.arcade->revs());
    highRevs = std::max(highRevs, s.arcade->revs());
  });
  EXPECT_LE(fastest, 90.01f);
  // The rigid body's speed is in metres per second: 90 km/h is 25 m/s. This shows that the car
  // reaches the cap, where the check above shows that it does not pass it.
  EXPECT_NEAR(s.car.speed() * kMsToKmh, 90, 1);
  EXPECT_EQ(gearAtStart, 0);
  EXPECT_EQ(gearAtTop, s.arcade->numberOfGears - 1);
  EXPECT_GE(lowRevs, 0);
  EXPECT_LE(highRevs, 1);
  EXPECT_GT(highRevs, 0.8f);
}

TEST(ArcadeCar, SteeringTurnsTheCar) {
  for (float steering : {1.0f, -1.0f}) {
    ArcadeScene s;
    s.drive(4, steering, 0.4f);
    // Full lock is 25 degrees, so the two runs expect 25 and -25.
    EXPECT_EQ(s.car.frontLeft().steerAngle(), 25 * steering);
    // A left turn of 50 degrees may read as 310. deltaAngle makes that -50, and multiplying by the
    // steering of -1 gives 50, so one check serves both directions.
    float turned = deltaAngle(0, s.car.root->transform().eulerAngles().y);
    EXPECT_GT(turned * steering, 45) << steering;
  }
}

TEST(ArcadeCar, TractionControlCutsTorqueWhileTheWheelsSpin) {
  struct Run {
    float worstSlip = 0, lowestTorque = 1e9f;
  };
  auto launch = [](float tractionControl) {
    ArcadeScene s;
    // Slippery tyres: full torque is far more than they can put down.
    WheelFrictionCurve ice{0.4f, 0.2f, 0.8f, 0.1f, 1};
    for (WheelCollider* w : s.car.wheels) w->setForwardFriction(ice);
    s.arcade->tractionControl = tractionControl;
    Run r;
    s.run(3, [&] {
      s.arcade->Move(0, 1, 1, 0);
      WheelHit hit;
      // A wheel in the air has no slip to report, so that step is left out.
      if (s.car.rearLeft().getGroundHit(hit)) r.worstSlip = std::max(r.worstSlip, std::fabs(hit.forwardSlip));
      r.lowestTorque = std::min(r.lowestTorque, s.arcade->currentTorque());
    });
    return r;
  };
  Run off = launch(0), on = launch(1);
  // The lowest torque of the whole run is still the full 2500, so nothing was cut at any step.
  // With control on, the same minimum must fall below 1500.
  EXPECT_EQ(off.lowestTorque, 2500);
  EXPECT_GT(off.worstSlip, 10);
  EXPECT_LT(on.lowestTorque, 1500);
  EXPECT_LT(on.worstSlip, off.worstSlip / 2);
}

TEST(ArcadeCar, SceneFilesDeclareItWithItsWheels) {
  std::string wheels;
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  // Positive z is the front and negative x the left, in the same order as the names.
  const float xs[4] = {-0.8f, 0.8f, -0.8f, 0.8f}, zs[4] = {1.3f, 1.3f, -1.3f, -1.3f};
  for (int i = 0; i < 4; ++i)
    wheels += std::string(i ? ", " : "") + R"({"name": ")" + names[i] + R"(", "position": [)" + std::to_string(xs[i]) +
              ", 0, " + std::to_string(zs[i]) + R"(], "components": [{"type": "WheelCollider", "radius": 0.35}]})";
  std::string scene = R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshCollider",
      "vertices": [[-500, 0, -500], [500, 0, -500], [500, 0, 500], [-500, 0, 500]], "triangles": [0, 2, 1, 0, 3, 2]}]},
    {"name": "Car", "position": [0, 0.5, 0], "components": [
      {"type": "Rigidbody", "mass": 1500, "centerOfMass": [0, 0, 0]},
      {"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.8, 0.6, 4.2]},
      {"type": "ArcadeCar", "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"], "driveType": "RearWheelDrive",
       "topSpeed": 120}],
     "children": [)" + wheels + "]}]}";
  std::string dir = writeTree({{"build.json", R"({"scenes": [{"name": "A", "file": "a.json"}]})"}, {"a.json", scene}});
  TestEngine engine(dir);
  installPhysics(*engine);
  // The scene names its components by type, so both sets of types are registered before it is
  // loaded.
  registerPhysicsTypes(engine->types());
  registerArcadeCarTypes(engine->types());
  engine->scenes().loadBuildList();
  ASSERT_TRUE(engine->scenes().loadNow("A")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  auto* arcade = engine->find("Car")->getComponent<ArcadeCar>();
  ASSERT_NE(arcade, nullptr);
  EXPECT_EQ(arcade->checkSettings(), "");
  for (int i = 0; i < 200; ++i) {
    arcade->Move(0, 1, 1, 0);
    engine->runFrame(kStep);
  }
  EXPECT_GT(engine->find("Car")->transform().position().z, 10);
  // Only the rear wheels may pull, which shows that driveType was read from the file.
  EXPECT_EQ(engine->find("Car/FL")->getComponent<WheelCollider>()->motorTorque(), 0);
  EXPECT_GT(engine->find("Car/RL")->getComponent<WheelCollider>()->motorTorque(), 0);
}

TEST(ArcadeCar, SettingsAreChecked) {
  ArcadeScene s;
  EXPECT_EQ(s.arcade->checkSettings(), "");
  s.arcade->wheels.pop_back();
  EXPECT_NE(s.arcade->checkSettings().find("four WheelColliders"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
