// Chase camera: field of view and distance from the car's speed, the smoothed
// horizontal direction of travel, the obstacle ray cast with its layer mask,
// the message when the scene has no main camera, and idling while the car is
// not controlled.
#include "cameras/chase_camera.h"

#include "cameras/camera_types.h"
#include "core/log.h"
#include "core/physics/box_collider.h"
#include "core/physics/rigidbody.h"
#include "core/render/camera.h"
#include "core/scene/scene_manager.h"
#include "platform/physics/physics_module.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"
#include "vehicle/wheel_car.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Drives a car body at set velocities, runs frames, and compares the main camera's place,
// direction and field of view with values worked out by hand. In a frame the chase camera smooths
// the horizontal velocity, places the main camera behind the look point along that direction, and
// shortens the distance if its ray meets an obstacle. The rig sets the velocity before each frame
// and reads the look point after it, because the car may have moved. Smoothing carries over
// between frames, so most cases build a rig of their own.
constexpr float kDt = 0.02f;
// Compared as a whole, including the space at the end.
constexpr const char* kNoCamera = "please add a camera to the scene with tag 'MainCamera' ";
// Not the identity, so that a rotation left alone can be told from one that was reset.
const Quat kCameraStart = Quat::euler(10, 30, 0);

// A car body (its car component's own hooks off, so the test drives its
// velocity and `controlled` flag), the followed point on it, a main camera
// and the chase camera on an object of its own; a carCamera9 following a car9
// unless other registered types are named.
struct ChaseRig {
  TestEngine e;
  Object* carObject = nullptr;
  WheelCar* car = nullptr;
  Rigidbody* body = nullptr;
  Transform* target = nullptr;
  Object* cameraObject = nullptr;
  Camera* camera = nullptr;
  ChaseCamera* chase = nullptr;

  // Physics is off by default; only the obstacle test needs a working ray cast. The type names let
  // the same rig serve the other camera and car pair.
  explicit ChaseRig(bool physics = false, const char* camType = "carCamera9", const char* carType = "car9") {
    if (physics) {
      // Both come before any object is made, so the body and colliders added below meet an
      // installed module.
      registerPhysicsTypes(e->types());
      installPhysics(*e);
    }
    registerCameraTypes(e->types());
    registerVehicleTypes(e->types());
    carObject = &e->createObject("Car");
    carObject->transform().setPosition({3, 0, -2});
    // The obstacle cases ignore this layer to keep the ray off the car's own collider.
    carObject->setLayer(8);
    car = &carObject->addRegistered<WheelCar>(carType);
    car->setEnabled(false);
    body = &carObject->addComponent<Rigidbody>();
    // With physics on, gravity would add a downward part to the velocity the test sets.
    body->setUseGravity(false);
    if (physics) carObject->addComponent<BoxCollider>();
    // Has to hang below the car: the camera does not get the body through car1, and a target
    // outside the car leaves it idle.
    target = &e->createObject("Target", &carObject->transform()).transform();
    target->setLocalPosition({0, 0.5f, 0});

    cameraObject = &e->createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0, 10, 0});
    cameraObject->transform().setRotation(kCameraStart);
    camera = &cameraObject->addComponent<Camera>();

    chase = &e->createObject("Chase").addRegistered<ChaseCamera>(camType);
    chase->car1 = car;
    chase->target = target;
    // With the target at 0.5 this puts the look point 1.75 above the car's origin, at (3, 1.75,
    // -2) before it moves.
    chase->height = 1.25f;
  }

  void drive(Vec3 velocity, int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) {
      // Set again before each frame, so that nothing in the last step, such as a contact, changes
      // the speed under test.
      body->setVelocity(velocity);
      e->runFrame(dt);
    }
  }
  // Worked out afresh from the target on each call; a value kept from before a frame would be
  // stale once physics moves the car.
  Vec3 look() const { return target->position() + Vec3(0, chase->height, 0); }
  Vec3 cameraAt() const { return cameraObject->transform().position(); }
  // Reaches fields by their registered names, which lets the tests see the smoothing and the ray
  // hit as JSON.
  nlohmann::json state(const char* field) const { return chase->type()->field(field)->read(*chase); }
  Vec3 vec(const char* field) const {
    const nlohmann::json j = state(field);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }
};

using Rig = ChaseRig;

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_LT(distance(actual, expected), tolerance) << what << ": (" << actual.x << ", " << actual.y << ", "
                                                   << actual.z << ") vs (" << expected.x << ", " << expected.y
                                                   << ", " << expected.z << ")";
}

TEST(ChaseCamera, FieldOfViewAndDistanceFollowTheSpeed) {
  struct Case {
    Vec3 velocity;
    float fieldOfView;
    float distance;
    Vec3 direction;  // horizontal direction of travel
  };
  // The factor is speed / 60 held between 0.01 and 1; the field of view is 40 + 25 * factor and
  // the distance 7.5 - factor. At 30 m/s the factor is 0.5, giving 52.5 and 7.0. The climb has
  // speed sqrt(40² + 30²) = 50, and the slanted case sqrt(18² + 24²) = 30.
  const Case cases[] = {
      {{0, 0, 30}, 52.5f, 7.0f, {0, 0, 1}},
      {{0, 0, 60}, 65, 6.5f, {0, 0, 1}},
      {{0, 0, 90}, 65, 6.5f, {0, 0, 1}},
      {{0, 0, 0.3f}, 40.25f, 7.49f, {0, 0, 1}},  // the speed factor never drops below 0.01
      {{-18, 0, 24}, 52.5f, 7.0f, {-0.6f, 0, 0.8f}},
      // A climb adds to the speed but does not tilt the camera.
      {{0, 40, 30}, 40 + 25 * (50.0f / 60), 7.5f - 50.0f / 60, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // A fresh rig starts with no smoothed velocity, so one frame only scales the car's own
    // direction and the camera is behind it at once. A reused rig would mix in the direction of
    // the last case.
    Rig r;
    r.drive(c.velocity);
    SCOPED_TRACE("velocity z " + std::to_string(c.velocity.z) + ", y " + std::to_string(c.velocity.y));
    EXPECT_NEAR(r.camera->fieldOfView, c.fieldOfView, 1e-4f);
    expectNear(r.cameraAt(), r.look() - c.direction * c.distance, 1e-4f, "camera position");
    expectNear(r.cameraObject->transform().forward(), c.direction, 1e-4f, "camera looks at the look point");
    EXPECT_FLOAT_EQ(r.state("velocityDamping").get<float>(), 3);
  }
}

TEST(ChaseCamera, AtRestFromTheStartTheCameraSitsAtTheLookPoint) {
  Rig r;
  // A value the component has to overwrite: it becomes 0 at rest and 3 while the car moves.
  r.chase->velocityDamping = 5;
  r.drive({0, 0, 0}, 3);
  // Exact equality holds because the smoothed direction is the zero vector, so the distance is
  // multiplied by nothing.
  EXPECT_EQ(r.cameraAt(), r.look());
  EXPECT_EQ(r.cameraObject->transform().rotation(), kCameraStart) << "no direction to look along";
  // The lowest factor still counts at rest: 40 + 25 * 0.01 = 40.25.
  EXPECT_NEAR(r.camera->fieldOfView, 40.25f, 1e-5f);
  EXPECT_FLOAT_EQ(r.state("velocityDamping").get<float>(), 0);
  r.drive({5, 0, 0});
  expectNear(r.cameraAt(), r.look() - Vec3(7.5f - 5.0f / 60, 0, 0), 1e-4f, "behind the car once it moves");
}

TEST(ChaseCamera, SmoothedVelocityChasesTheCarsAtThreePerSecond) {
  struct Case {
    float dt;
    std::vector<Vec3> velocities;
    Vec3 smoothed;
  };
  // The weight is 3 * dt, at most 1. At 0.02 s it is 0.06, so 10 m/s gives 0.6 after one frame;
  // with a turn to +z in the second, x keeps 0.6 * 0.94 = 0.564 and z gains 0.6. At 0.5 s the
  // weight would be 1.5, so it stops at 1 and the velocity is taken over whole.
  const Case cases[] = {
      {kDt, {{10, 0, 0}}, {0.6f, 0, 0}},
      {kDt, {{10, 0, 0}, {0, 0, 10}}, {0.564f, 0, 0.6f}},
      {kDt, {{0, -20, 10}}, {0, 0, 0.6f}},  // the vertical part is dropped
      {0.5f, {{4, 7, -2}}, {4, 0, -2}},     // the weight stops at 1
      {kDt, {{10, 0, 0}, {0.005f, 0, 0.005f}}, {0.6f, 0, 0}},  // below 0.01 m/s nothing changes
  };
  for (const Case& c : cases) {
    Rig r;
    for (Vec3 v : c.velocities) r.drive(v, 1, c.dt);
    SCOPED_TRACE("case with " + std::to_string(c.velocities.size()) + " frames, dt " + std::to_string(c.dt));
    expectNear(r.vec("prevVelocity"), c.smoothed, 1e-5f, "prevVelocity");
    // After a frame prevVelocity holds the smoothed velocity with its length, and currentVelocity
    // only its direction.
    expectNear(r.vec("currentVelocity"), c.smoothed.normalized(), 1e-5f, "currentVelocity as placed");
    // Gets the speed factor back from the field of view, so the distance needs no second sum from
    // the car's speed.
    const float d = 7.5f - (r.camera->fieldOfView - 40) / 25;
    expectNear(r.cameraAt(), r.look() - c.smoothed.normalized() * d, 1e-4f, "opposite the smoothed direction");
  }
}

TEST(ChaseCamera, StoppedCarKeepsTheLastDirectionAndReversingSwingsTheCameraRound) {
  Rig r;
  // Four seconds leave the smoothed velocity at practically the full 10 m/s along +z.
  r.drive({0, 0, 10}, 200);
  // A speed below 0.01 m/s leaves the smoothed velocity alone. If it faded to zero instead, the
  // camera would lose its direction and slide into the look point.
  r.drive({0, 0, 0}, 50);
  const float restDistance = 7.5f - 0.01f;
  expectNear(r.cameraAt(), r.look() - Vec3(0, 0, restDistance), 1e-3f, "still behind after stopping");

  // The smoothed z goes from 10 to 10 * 0.94 - 10 * 0.06 = 8.8, still forwards.
  r.drive({0, 0, -10}, 1);
  EXPECT_LT(r.cameraAt().z, r.look().z) << "one frame of reversing does not turn the camera yet";
  // The sign turns once 0.94^n falls below a half, at the 12th frame of reversing, so 150 more
  // leave a wide margin.
  r.drive({0, 0, -10}, 150);
  EXPECT_GT(r.cameraAt().z, r.look().z) << "the camera follows the travel, now at the front of the car";
}

TEST(ChaseCamera, ObstacleOnATestedLayerCutsTheCameraDistance) {
  // The car drives slowly along +z; a wall stands behind it. Distance at 1 m/s: 7.5 - 1/60.
  struct Case {
    uint32_t ignoreLayers;
    int wallLayer;
    float wallFaceBehind;  // metres behind the look point
    bool hit;
  };
  // The mask lists the layers to ignore and the ray tests the rest, so this value leaves layer 9
  // as the only one tested.
  const uint32_t seeThroughAllButWall = ~layerBit(9);
  const Case cases[] = {
      {kAllLayers, 9, 3.5f, false},  // the default tests no layer at all
      {seeThroughAllButWall, 9, 3.5f, true},
      {seeThroughAllButWall, 10, 3.5f, false},
      {layerBit(8), 9, 3.5f, true},  // everything but the car's own layer is tested
      {seeThroughAllButWall, 9, 8.0f, false},  // beyond the camera distance
  };
  for (const Case& c : cases) {
    Rig r(true);
    r.chase->ignoreLayers = c.ignoreLayers;
    Object& wall = r.e->createObject("Wall");
    wall.setLayer(c.wallLayer);
    const Vec3 start = r.target->position() + Vec3(0, r.chase->height, 0);
    // The position is the box's centre and the box is 1 thick, so the extra 0.5 puts the near face
    // exactly wallFaceBehind from the starting look point.
    wall.transform().setPosition(start - Vec3(0, 0, c.wallFaceBehind + 0.5f));
    wall.addComponent<BoxCollider>().setSize({6, 6, 1});
    // The car moves about 0.1 m away from the wall in these frames, which is why the look point is
    // read again below while the wall's face is taken from the start.
    r.drive({0, 0, 1}, 5);
    SCOPED_TRACE("wall on layer " + std::to_string(c.wallLayer) + ", ignore mask " + std::to_string(c.ignoreLayers));
    const Vec3 L = r.look();
    const float d = 7.5f - 1.0f / 60;
    const float wallFace = start.z - c.wallFaceBehind;
    if (c.hit) {
      expectNear(r.cameraAt(), {L.x, L.y, wallFace}, 2e-3f, "on the wall's face");
      auto point = r.state("hit")["point"];
      // The wall check above allows for physics rounding; this one shows that the camera is put on
      // the reported point itself, with no gap added.
      EXPECT_EQ(r.cameraAt(), Vec3(point[0].get<float>(), point[1].get<float>(), point[2].get<float>()))
          << "exactly at the hit point";
      EXPECT_EQ(r.state("hit")["collider"], "Wall");
    } else {
      expectNear(r.cameraAt(), L - Vec3(0, 0, d), 1e-3f, "at full distance");
      // A ray that meets nothing leaves no collider in the stored hit.
      EXPECT_TRUE(r.state("hit")["collider"].is_null());
    }
  }
}

// Runs three frames at speed for each combination of the car's flag and a
// main camera, and checks the log, the camera and the smoothing.
void checkControlAndMissingCamera(const char* camType, const char* carType) {
  struct Case {
    bool controlled;
    bool mainCamera;
    int messages;
    bool moved;
  };
  // The message comes once a frame even when the car is not controlled, so the main camera is
  // looked up before the flag stops the rest.
  const Case cases[] = {
      {true, true, 0, true},
      {false, true, 0, false},
      {true, false, 3, false},
      {false, false, 3, false},
  };
  for (const Case& c : cases) {
    ChaseRig r(false, camType, carType);
    r.car->controlled = c.controlled;
    // Hides the camera from the tag lookup but keeps the object, so the checks can still show that
    // it was left alone.
    if (!c.mainCamera) r.cameraObject->setTag("Untagged");
    const Vec3 before = r.cameraAt();
    const float fovBefore = r.camera->fieldOfView;
    // Building the rig may have logged lines of its own, so counting starts here.
    Log::clear();
    r.drive({0, 0, 30}, 3);
    SCOPED_TRACE(std::string("controlled ") + (c.controlled ? "yes" : "no") + ", main camera " +
                 (c.mainCamera ? "yes" : "no"));
    int messages = 0;
    for (const LogLine& line : Log::lines())
      if (line.text == kNoCamera && line.level == LogLevel::Info) ++messages;
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(r.cameraAt() != before, c.moved);
    EXPECT_EQ(r.camera->fieldOfView != fovBefore, c.moved);
    // Smoothing runs whenever the car is controlled, camera or not.
    EXPECT_EQ(r.vec("prevVelocity") != Vec3::zero(), c.controlled);
  }
}

TEST(ChaseCamera, IdlesWhileTheCarIsNotControlledAndLogsAMissingCamera) {
  checkControlAndMissingCamera("carCamera9", "car9");
}

// The pair registered without the 9 must behave the same in all four cases.
TEST(ChaseCamera, TwinFollowsACar) { checkControlAndMissingCamera("carCamera", "car"); }

TEST(ChaseCamera, MissingCarOrBodyLeavesTheCameraAlone) {
  {
    Rig r;
    r.chase->car1 = nullptr;
    r.drive({0, 0, 30}, 2);
    EXPECT_EQ(r.cameraAt(), Vec3(0, 10, 0));
  }
  {
    Rig r;
    // Neither this object nor a parent has a body. car1 is still set, so it is the missing body
    // that stops the camera, before any smoothing is done.
    r.chase->target = &r.e->createObject("Loose").transform();
    r.drive({0, 0, 30}, 2);
    EXPECT_EQ(r.cameraAt(), Vec3(0, 10, 0));
    EXPECT_EQ(r.vec("prevVelocity"), Vec3::zero());
  }
}

TEST(ChaseCamera, SceneFileSetsTheFollowedCarAndTheMask) {
  // The mask 4294967039 is 2^32 - 1 - 256, all bits but bit 8. It needs an unsigned 32-bit value,
  // as it is too large for a signed one.
  const char* scene = R"({"objects": [
    {"name": "Car", "components": [{"type": "car9", "controlled": false}, {"type": "Rigidbody"}],
     "children": [{"name": "Look"}]},
    {"name": "Rig", "components": [{"type": "carCamera9", "car1": {"object": "Car", "component": "car9"},
      "target": "Car/Look", "height": 2, "ignoreLayers": 4294967039}]}]})";
  TestEngine e(writeTree({{"build.json", R"({"scenes": [{"name": "Level", "file": "scenes/level.json"}]})"},
                          {"scenes/level.json", scene}}));
  // The scene file names its components by these registered types, so registration has to come
  // before the load.
  registerPhysicsTypes(e->types());
  registerVehicleTypes(e->types());
  registerCameraTypes(e->types());
  // Makes the name "Level" known from build.json; loadNow below uses that name, not the file's
  // path.
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("Level")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  auto* chase = e->find("Rig")->getComponent<ChaseCamera>();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->car1.get(), e->find("Car")->getComponent<WheelCar>());
  EXPECT_EQ(chase->target.get(), &e->find("Car/Look")->transform());
  EXPECT_FLOAT_EQ(chase->height, 2);
  // The component's hooks get a frame before the derived mask is read. The check then expects the
  // complement of ignoreLayers, which is layer 8 alone.
  e->runFrame(kDt);
  EXPECT_EQ(chase->type()->field("raycastLayers")->read(*chase), layerBit(8));
}

}  // namespace
}  // namespace skidpad::test
