// Orbit camera: the angle clamp, the pointer speeds, the clamp after the
// smoothing, the zoom without limit, and idling while the car is not controlled.
#include "cameras/orbit_camera.h"

#include "cameras/camera_types.h"
#include "core/render/camera.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Gives pointer and wheel input to an orbit camera and checks its wanted angles, its smoothed
// angles and the main camera's place around the target. Input changes x, y and distance; tempX and
// tempY follow the wanted angles over several frames, and the camera is placed from them. The tilt
// is clamped only after the smoothing has used it, so a first frame can head for a value outside
// the limits. The starting angles come from the orbit object's own transform.
constexpr float kDt = 0.02f;

struct OrbitRig {
  TestEngine e;
  WheelCar* car = nullptr;
  Transform* target = nullptr;
  Object* mainCamera = nullptr;
  OrbitCamera* orbit = nullptr;

  explicit OrbitRig(Vec3 startAngles = {}) {
    registerVehicleTypes(e->types());
    registerCameraTypes(e->types());
    Object& carObject = e->createObject("Car");
    carObject.transform().setPosition({2, 0, 3});
    car = &carObject.addRegistered<WheelCar>("car9");
    car->setEnabled(false);
    target = &e->createObject("Target", &carObject.transform()).transform();
    target->setLocalPosition({0, 1, 0});
    mainCamera = &e->createObject("Main Camera");
    mainCamera->setTag("MainCamera");
    mainCamera->addComponent<Camera>();
    Object& rig = e->createObject("Orbit");
    // Set before the component is added and before any frame, so the camera starts from these
    // angles.
    rig.transform().setEulerAngles(startAngles);
    orbit = &rig.addRegistered<OrbitCamera>("cameraControl9");
    orbit->car1 = car;
    orbit->target = target;
  }
  float state(const char* f) const { return orbit->type()->field(f)->read(*orbit).get<float>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->runFrame(kDt);
  }
  // A length is never negative, so a zoom past the target shows here as a positive value while the
  // distance field is below zero.
  float cameraDistance() const { return (mainCamera->transform().position() - target->position()).magnitude(); }
};

TEST(OrbitCamera, ClampAngleWrapsOnceThenClamps) {
  // A full turn is taken off or added only beyond 360 either way: 370 becomes 10 and -370 becomes
  // -10. 200 is inside that range, so it is cut to 80 and not read as -160.
  struct Case {
    float in, out;
  } cases[] = {{370, 10}, {-370, -10}, {200, 80}, {-100, -20}, {30, 30}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(c.in, -20, 80), c.out) << c.in;
}

TEST(OrbitCamera, WithZeroSpeedsOnlyTheScrollWheelChangesTheView) {
  OrbitRig r({20, 40, 0});
  // The smoothed angles start at 0 and need time to reach 20 and 40; without this wait their
  // movement would look like a reaction to the pointer.
  r.frames(60);
  const Quat settled = r.mainCamera->transform().rotation();
  EXPECT_NEAR(r.cameraDistance(), 5, 1e-3f);
  r.e->input().addMouseMotion(300, -200);
  r.frames(1);
  EXPECT_LT(angleBetween(r.mainCamera->transform().rotation(), settled), 0.01f);
  r.e->input().setAxisOverride("Mouse ScrollWheel", 10);
  r.frames(1);
  // The wheel is scaled by 0.1, so 10 brings the camera 1 closer in a frame.
  EXPECT_NEAR(r.state("distance"), 5 - 10 * 0.1f, 1e-4f);
  // The override stays on, so the distance falls by 1 a frame and is near 4 - 40 = -36 at the end.
  r.frames(40);
  EXPECT_LT(r.state("distance"), 0) << "no limit: the camera passes the target";
  EXPECT_NEAR(r.cameraDistance(), -r.state("distance"), 1e-3f);
}

TEST(OrbitCamera, PointerTurnsAndTiltsWithinTheLimitsAfterSmoothing) {
  OrbitRig r;
  r.orbit->xSpeed = 2;
  r.orbit->ySpeed = 2;
  r.e->input().setAxisOverride("Mouse X", 10);
  r.e->input().setAxisOverride("Mouse Y", -100);
  r.frames(1);
  // Axis times speed with no frame time in it: 10 * 2 = 20. Mouse Y counts the other way round, so
  // -100 asks for a tilt of 200, which the clamp cuts to 80.
  EXPECT_FLOAT_EQ(r.state("x"), 20);
  EXPECT_FLOAT_EQ(r.state("y"), 80) << "the wanted tilt is clamped at the end of the frame";
  EXPECT_GT(r.state("tempY"), 0);
  EXPECT_LT(r.state("tempY"), 80) << "the smoothed tilt only heads there";
  // Overrides last until changed; left on, the first would add another 20 degrees of turn each
  // frame.
  r.e->input().setAxisOverride("Mouse X", 0);
  r.e->input().setAxisOverride("Mouse Y", 0);
  r.frames(100);
  EXPECT_NEAR(r.state("tempX"), 20, 0.01f);
  EXPECT_NEAR(r.state("tempY"), 80, 0.01f);
  // Five back along -z, turned by the settled tilt and yaw, then moved to the target.
  const Vec3 expected = Quat::euler(80, 20, 0) * Vec3{0, 0, -5} + r.target->position();
  EXPECT_LT((r.mainCamera->transform().position() - expected).magnitude(), 0.02f);
}

TEST(OrbitCamera, AStartingTiltOf350IsClampedTo80NotWrapped) {
  OrbitRig r({-10, 0, 0});
  // A transform gives its angles from 0 to 360, so the -10 set above is read back as 350.
  EXPECT_NEAR(r.orbit->transform().eulerAngles().x, 350, 1e-3f);
  r.frames(1);
  EXPECT_FLOAT_EQ(r.state("y"), 80);
  // A start understood as -10 would make the smoothed tilt go below zero instead.
  EXPECT_GT(r.state("tempY"), 0) << "the first frame swings from 0 towards 350";
}

TEST(OrbitCamera, IdleWhileTheCarIsNotControlled) {
  // Angles other than 0, so smoothing that ran in spite of the flag would move tempX away from 0.
  OrbitRig r({10, 10, 0});
  r.car->controlled = false;
  r.mainCamera->transform().setPosition({0, 50, 0});
  r.frames(5);
  EXPECT_EQ(r.mainCamera->transform().position(), Vec3(0, 50, 0));
  EXPECT_FLOAT_EQ(r.state("tempX"), 0);
}

}  // namespace
}  // namespace skidpad::test
