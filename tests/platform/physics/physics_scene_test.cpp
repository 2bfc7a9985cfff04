// Physics in scene files: a car scene with a body, colliders, a trigger and
// wheels loads and drives headless, and again after a scene change; bad
// settings fail the load by name.
#include "platform/physics/physics_fixture.h"

#include "core/log.h"
#include "core/physics/raycast_hit.h"
#include "core/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace skidpad::test {
namespace {

// Only the content of bad.json varies between tests; it is passed to Loaded.
const char* kBuild = R"({"scenes": [{"name": "Drive", "file": "drive.json"}, {"name": "Bad", "file": "bad.json"}]})";

// JSON for one wheel, a child of the car, with x and z in the car's local space. The sideways
// friction leaves out asymptoteSlip on purpose of the check in ACarSceneLoadsAndDrives, which
// expects 0.5 for it.
std::string wheel(const char* name, float x, float z) {
  return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) +
         R"(], "components": [{"type": "WheelCollider", "radius": 0.35, "mass": 25,
            "suspensionDistance": 0.3, "suspensionSpring": {"spring": 35000, "damper": 4500, "targetPosition": 0.5},
            "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1},
            "sidewaysFriction": {"extremumSlip": 0.2, "asymptoteValue": 0.75}}]})";
}

// The car starts at z = 0 facing the gate, which fills z = 19.5 to 20.5. Its Rigidbody and probe
// sit on the root, while the box that touches the gate sits on the child Body.
std::string driveScene() {
  return R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshCollider",
      "vertices": [[-500, 0, -500], [500, 0, -500], [500, 0, 500], [-500, 0, 500]],
      "triangles": [0, 2, 1, 0, 3, 2]}]},
    {"name": "Gate", "tag": "checkpoint", "position": [0, 1, 20], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [10, 2, 1]}, {"type": "Probe", "label": "gate"}]},
    {"name": "Car", "position": [0, 0.5, 0], "components": [
      {"type": "Rigidbody", "mass": 1500, "centerOfMass": [0, 0, 0]}, {"type": "Probe", "label": "car"}],
     "children": [
      {"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.8, 0.6, 4.2]}]},
      )" + wheel("FL", -0.8f, 1.3f) + ",\n" + wheel("FR", 0.8f, 1.3f) + ",\n" + wheel("RL", -0.8f, -1.3f) + ",\n" +
         wheel("RR", 0.8f, -1.3f) + "]}]}";
}

// A fresh engine on the scene files, with physics and the probe.
struct Loaded {
  // Physics and its component types are registered before a test loads a scene that names them.
  // The log and the probe calls are shared between engines, so both are cleared here; otherwise
  // lines and events of an earlier Loaded would be counted.
  explicit Loaded(const std::string& bad = "{}")
      : dir(writeTree({{"build.json", kBuild}, {"drive.json", driveScene()}, {"bad.json", bad}})), engine(dir) {
    installPhysics(*engine);
    registerPhysicsTypes(engine->types());
    engine->scenes().loadBuildList();
    Log::clear();
    probeCalls().clear();
  }
  // Must stay declared before the engine, which is constructed from this path: members are
  // initialised in order of declaration.
  std::string dir;
  TestEngine engine;
};

TEST(PhysicsScene, ACarSceneLoadsAndDrives) {
  Loaded l;
  Engine& e = *l.engine;
  ASSERT_TRUE(e.scenes().loadNow("Drive")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  Object* car = e.find("Car");
  ASSERT_NE(car, nullptr);
  auto* body = car->getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 1500);
  auto* rearLeft = e.find("Car/RL")->getComponent<WheelCollider>();
  auto* rearRight = e.find("Car/RR")->getComponent<WheelCollider>();
  EXPECT_EQ(rearLeft->mass(), 25);
  EXPECT_EQ(rearLeft->sidewaysFriction().asymptoteValue, 0.75f);
  // Not given in the scene, so this checks that a partly filled friction object keeps the default
  // for a missing key.
  EXPECT_EQ(rearLeft->sidewaysFriction().asymptoteSlip, 0.5f);
  for (int i = 0; i < 250; ++i) {
    rearLeft->setMotorTorque(600);
    rearRight->setMotorTorque(600);
    e.runFrame(kStep);
  }
  // 250 steps of 0.02 s make 5 s. Two wheels at 600 Nm and 0.35 m radius push with about 3430 N,
  // or 2.3 m/s² for 1500 kg, which covers about 28 m. The chassis box reaches 2.1 m behind the
  // origin, so it has left the gate once z passes 22.6; beyond 25 the exit event must have come.
  EXPECT_GT(car->transform().position().z, 25);
  WheelHit hit;
  ASSERT_TRUE(rearLeft->getGroundHit(hit));
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  // The gate and the car both heard the car's body pass through.
  auto& calls = probeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "gate:enter"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "gate:exit"), 1);
  // The probe is on the root and the collider on its child, so this holds only if the event
  // reaches the object that carries the Rigidbody.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "car:enter"), 1);
}

// Drives the car of the open scene for five seconds.
void drive(Engine& e) {
  // Looked up afresh on each call, because a scene change replaces the car and pointers to the old
  // wheels would dangle.
  auto* rearLeft = e.find("Car/RL")->getComponent<WheelCollider>();
  auto* rearRight = e.find("Car/RR")->getComponent<WheelCollider>();
  for (int i = 0; i < 250; ++i) {
    rearLeft->setMotorTorque(600);
    rearRight->setMotorTorque(600);
    e.runFrame(kStep);
  }
}

// Loads the drive scene, drives through the gate, loads the same scene again and repeats the
// drive. Anything left over from the first round would show up in the ray, in the car's position
// or in the gate's event counts.
TEST(PhysicsScene, AfterASceneChangeOnlyTheNewSceneIsInTheWorld) {
  // With a second scene open beside it, its post outlives the first scene's
  // objects and the world is emptied object by object instead of at once.
  for (bool secondScene : {false, true}) {
    SCOPED_TRACE(secondScene ? "with a second scene" : "alone");
    Loaded l(R"({"objects": [{"name": "Post", "position": [3, 1, 40],
      "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]}]})");
    Engine& e = *l.engine;
    ASSERT_TRUE(e.scenes().loadNow("Drive"));
    // The second argument opens the scene beside the current one; the later load without it
    // replaces both.
    if (secondScene) ASSERT_TRUE(e.scenes().loadNow("Bad", true));
    drive(e);
    ASSERT_TRUE(e.scenes().loadNow("Drive"));
    PhysicsWorld& world = *PhysicsWorld::of(e);
    RaycastHit hit;
    // The ray falls from y = 5 exactly over the post, whose top is at y = 2. A post left in the
    // world would be hit first, so reaching the ground at y = 0 shows it is gone.
    ASSERT_TRUE(world.raycast({3, 5, 40}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // The new car stands where the scene puts it and drives through the gate.
    Object* car = e.find("Car");
    EXPECT_NEAR(car->transform().position().z, 0, 0.05f);
    drive(e);
    EXPECT_GT(car->transform().position().z, 25);
    auto& calls = probeCalls();
    // The calls are cleared only when Loaded is built, so the total covers both drives: one enter
    // and one exit each, and none added by the scene change itself.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "gate:enter"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "gate:exit"), 2);
  }
}

TEST(PhysicsScene, BadSettingsFailTheLoadWithTheirName) {
  struct Case {
    const char* components;
    const char* message;
  };
  // Each message is a fragment to be found in the log. Wheel cases include a Rigidbody, except the
  // one that tests its absence, so that the wheel's own setting is what fails. 1e39 exceeds the
  // largest float, about 3.4e38, and is refused as a number, while 1e30 fits a float and is
  // refused by the range rule. 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits.
  const Case cases[] = {
      {R"([{"type": "Rigidbody", "mass": -5}])", "\"mass\" of Rigidbody must be at least"},
      {R"([{"type": "Rigidbody"}, {"type": "WheelCollider", "radius": 0}])", "\"radius\" of WheelCollider must be at least"},
      {R"([{"type": "WheelCollider"}])", "needs a Rigidbody"},
      {R"([{"type": "Rigidbody"}, {"type": "WheelCollider", "suspensionSpring": {"targetPosition": 2}}])",
       "targetPosition"},
      {R"([{"type": "Rigidbody"}, {"type": "WheelCollider", "forwardFriction": {"grip": 1}}])", "unknown key \"grip\""},
      {R"([{"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]}])", "not a vertex index"},
      {R"([{"type": "SphereCollider", "radius": 0}])", "\"radius\" of SphereCollider must be at least"},
      // Values a car cannot live with, and numbers beyond a float.
      {R"([{"type": "Rigidbody", "mass": 1e38}])", "\"mass\" of Rigidbody must be at most"},
      {R"([{"type": "Rigidbody", "mass": 1e-7}])", "\"mass\" of Rigidbody must be at least"},
      {R"([{"type": "Rigidbody", "centerOfMass": [0, 1e39, 0]}])", "\"centerOfMass\" of Rigidbody is too large for a float"},
      {R"([{"type": "Rigidbody", "centerOfMass": [0, 1e30, 0]}])", "centerOfMass must lie within 10 km"},
      {R"([{"type": "Rigidbody"}, {"type": "WheelCollider", "suspensionSpring": {"spring": 1e38}}])",
       "spring must lie in 0..10,000,000"},
      {R"([{"type": "Rigidbody"}, {"type": "WheelCollider", "suspensionSpring": {"damper": 1e20}}])",
       "damper must lie in 0..1,000,000"},
      {R"([{"type": "HeightFieldCollider", "size": [1e39, 1, 1]}])", "\"size\" of HeightFieldCollider is too large"},
      {R"([{"type": "HeightFieldCollider", "size": [1e30, 1, 1]}])", "size must be at most 1,000,000 metres"},
      // The sample count of a huge grid is told right, not wrapped around.
      {R"([{"type": "HeightFieldCollider", "columns": 65536, "rows": 65536, "heights": [0, 0, 0, 0]}])",
       "columns × rows = 4294967296 samples, not 4"},
  };
  for (const Case& c : cases) {
    // A fresh engine and an empty log for each case, so a message found below comes from this load
    // and not from the case before.
    Loaded l(std::string(R"({"objects": [{"name": "Thing", "components": )") + c.components + "}]}");
    EXPECT_FALSE(l.engine->scenes().loadNow("Bad")) << c.components;
    std::string log;
    for (auto& line : Log::lines()) log += line.text + "\n";
    EXPECT_NE(log.find(c.message), std::string::npos) << c.components << "\n" << log;
  }
}

}  // namespace
}  // namespace skidpad::test
