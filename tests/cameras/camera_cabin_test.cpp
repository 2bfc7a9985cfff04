// Cabin camera: the smoothing of a steady pointer movement, the yaw and pitch
// limits, the rotations it writes over the scene's, the main camera taking its
// pose, and the message when there is no main camera.
#include "cameras/camera_cabin.h"

#include "cameras/camera_types.h"
#include "core/log.h"
#include "core/render/camera.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Feeds pointer axes to a camera component inside a small car and checks its smoothed state and
// the transforms it writes. Yaw goes to the pivot and pitch to the eye below it, and the main
// camera then takes the eye's world pose. The component's inner values are read by name through
// its type's field table. Axis overrides stay in force from frame to frame until a test sets new
// ones.
bool sameRotationAs(Quat a, Quat b) { return angleBetween(a, b) < 0.01f; }

struct Cabin {
  TestEngine e;
  Object* pivot = nullptr;
  Object* eye = nullptr;
  CameraCabin* cabin = nullptr;
  Object* mainCamera = nullptr;

  explicit Cabin(bool withMainCamera = true) {
    registerCameraTypes(e->types());
    Object& car = e->createObject("Car");
    car.transform().setPosition({5, 0, 5});
    // The car's own turn makes local and world rotations differ, so a main camera given the eye's
    // local rotation would be noticed.
    car.transform().setRotation(Quat::euler(0, 30, 0));
    pivot = &e->createObject("Pivot", &car.transform());
    pivot->transform().setLocalPosition({-0.4f, 1.1f, 0});
    // This rotation and the eye's roll below are there to be overwritten: the tests expect pure
    // yaw on the pivot and pure pitch on the eye.
    pivot->transform().setLocalRotation(Quat::euler(7, 12, 3));
    eye = &e->createObject("Eye", &pivot->transform());
    eye->transform().setLocalRotation(Quat::euler(0, 0, 25));
    cabin = &eye->addComponent<CameraCabin>();
    // Without this object mainCamera stays null, so tests that pass false must not use it.
    if (withMainCamera) {
      mainCamera = &e->createObject("Main Camera");
      mainCamera->setTag("MainCamera");
      mainCamera->addComponent<Camera>();
    }
  }
  Vec2 read(const char* f) const {
    auto j = cabin->type()->field(f)->read(*cabin);
    return {j[0].get<float>(), j[1].get<float>()};
  }
};

TEST(CameraCabin, SteadyPointerMovementIsSmoothedAndTheYawStopsAt60) {
  Cabin c;
  c.e->input().setAxisOverride("Mouse X", 1);
  // Each frame covers a third of the way left to 3: 0 + 3/3 = 1, then 1 + 2/3 = 1.667, then 1.667
  // + 1.333/3 = 2.111.
  const float expected[] = {1, 1.6666667f, 2.1111112f};
  for (float v : expected) {
    c.e->runFrame(0.02f);
    EXPECT_NEAR(c.read("smoothV").x, v, 1e-5f);
  }
  // Enough frames for both checks: what is left of the smoothing shrinks by a third each time, and
  // the yaw has long met its limit.
  for (int i = 0; i < 40; ++i) c.e->runFrame(0.02f);
  EXPECT_FLOAT_EQ(c.read("mouseLook").x, 60);
  // The limit holds the angle only; the smoothed movement still settles at its full value.
  EXPECT_NEAR(c.read("smoothV").x, 3, 1e-4f);
  EXPECT_TRUE(sameRotationAs(c.pivot->transform().localRotation(), Quat::angleAxis(60, Vec3::up())));
}

TEST(CameraCabin, PitchIsLimitedTo15UpAnd5DownAndReplacesTheScenesRotations) {
  Cabin c;
  // Large enough to pass the 15 degree limit in a single frame in spite of the smoothing.
  c.e->input().setAxisOverride("Mouse Y", 50);
  c.e->runFrame(0.02f);
  EXPECT_FLOAT_EQ(c.read("mouseLook").y, 15);
  EXPECT_TRUE(sameRotationAs(c.eye->transform().localRotation(), Quat::angleAxis(-15, Vec3::right())))
      << "looking up is a negative turn about x; the scene's roll is gone";
  EXPECT_TRUE(sameRotationAs(c.pivot->transform().localRotation(), Quat::identity())) << "no yaw yet";
  // World rotations are compared, since the two objects have different parents.
  EXPECT_TRUE(sameRotationAs(c.mainCamera->transform().rotation(), c.eye->transform().rotation()));
  EXPECT_LT((c.mainCamera->transform().position() - c.eye->transform().position()).magnitude(), 1e-5f);
  c.e->input().setAxisOverride("Mouse Y", -50);
  // One frame may not be enough, because the smoothed movement still carries the upward push and
  // has to turn round first.
  for (int i = 0; i < 10; ++i) c.e->runFrame(0.02f);
  EXPECT_FLOAT_EQ(c.read("mouseLook").y, -5);
  EXPECT_TRUE(sameRotationAs(c.eye->transform().localRotation(), Quat::angleAxis(5, Vec3::right())));
}

TEST(CameraCabin, WithoutAMainCameraItSaysSoEachFrameAndMovesNothing) {
  Cabin c(false);
  // The log is shared by the whole process, so lines from earlier work would otherwise be counted.
  Log::clear();
  c.e->input().setAxisOverride("Mouse X", 1);
  c.e->runFrame(0.02f);
  c.e->runFrame(0.02f);
  int said = 0;
  // Adds 1 for each exact match; the space at the end belongs to the message.
  for (const LogLine& l : Log::lines()) said += l.text == "please add a camera to the scene with tag 'MainCamera' ";
  EXPECT_EQ(said, 2);
  // The pointer was pushed for two frames, yet no angle built up that a camera added later would
  // jump to.
  EXPECT_FLOAT_EQ(c.read("mouseLook").x, 0);
}

}  // namespace
}  // namespace skidpad::test
