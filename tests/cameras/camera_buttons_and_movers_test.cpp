// The three camera buttons, and the prop movers: per-frame spins that follow
// the frame rate, a climb that does not, and objects that keep looking at the
// main camera or a target.
#include "cameras/camera_buttons.h"
#include "cameras/camera_types.h"
#include "cameras/prop_movers.h"
#include "core/render/camera.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Sets up small scenes by hand, calls button handlers or runs frames, and compares the cameras'
// enabled flags and the objects' transforms with worked values. The button test needs no frame,
// because the handlers act at once. The mover tests place their objects first and then run frames
// of chosen length, which tells movement per frame from movement per second.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).magnitude() < eps; }

TEST(CMM, EachButtonEnablesItsCameraAndDisablesTheOtherTwo) {
  TestEngine e;
  std::vector<Camera*> cams;
  CMM& cmm = e->createObject("Buttons").addComponent<CMM>();
  // The order is the contract: the handlers pick cameras by index, with the rig at 0, B at 1 and F
  // at 2.
  for (const char* n : {"Rig", "B", "F"}) {
    cams.push_back(&e->createObject(n).addComponent<Camera>());
    cmm.cams.emplace_back(cams.back());
  }
  struct Case {
    void (CMM::*handler)();
    std::array<bool, 3> enabled;
  } cases[] = {{&CMM::CameraB, {false, true, false}},
               {&CMM::CameraF, {false, false, true}},
               {&CMM::CameraRig, {true, false, false}}};
  // The cases share one scene, so each starts from the state the last one left. CameraF, for
  // example, has to switch off the B camera that the first case switched on.
  for (const Case& c : cases) {
    (cmm.*c.handler)();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cams[i]->enabled(), c.enabled[i]) << i;
  }
  // Drops the reference to the third camera but not the camera itself. The rig camera is still on
  // from the last case, so finding it off shows that the handler got that far.
  cmm.cams.pop_back();
  cmm.CameraF();  // a scene with two cameras: both are switched off, then it stops
  EXPECT_FALSE(cams[0]->enabled());
  EXPECT_FALSE(cams[1]->enabled());
}

TEST(PropMovers, SpinsArePerFrameAndTheClimbIsPerSecond) {
  TestEngine e;
  Object& spinner = e->createObject("Spinner");
  spinner.addComponent<Rotate>().speed = {0, 90, 0};
  Object& slow = e->createObject("Slow");
  slow.addComponent<GRCamRotate>();
  Object& lift = e->createObject("Lift");
  lift.addComponent<SMM>().verticalSpeed = 2;
  e->runFrame(0.01f);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 90, 1e-3f) << "a quarter turn in a frame";
  // Twenty times as long as the first frame, yet the spinner must turn by the same 90 degrees.
  e->runFrame(0.2f);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 180, 1e-3f) << "whatever the frame's length";
  // Two frames at the component's own default speed, so 0.3 degrees a frame.
  EXPECT_NEAR(slow.transform().eulerAngles().y, 0.6f, 1e-3f);
  // Both frames together last 0.01 + 0.2 = 0.21 s, so the lift rises 0.42; a climb per frame would
  // give 4.
  EXPECT_NEAR(lift.transform().position().y, 2 * 0.21f, 1e-4f) << "2 m a second";
}

TEST(PropMovers, BillboardFacesTheMainCameraAndTheTargetWatcherItsTarget) {
  TestEngine e;
  Object& cam = e->createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({0, 0, 10});
  Object& sign = e->createObject("Sign");
  sign.transform().setPosition({10, 0, 10});
  sign.addComponent<faceCamera>();
  Object& target = e->createObject("Target");
  target.transform().setPosition({0, 5, 5});
  Object& watcher = e->createObject("Watcher");
  // Despite its name, m_TargetOffset refers to the object to look at, not to an offset.
  watcher.addComponent<CameraTarget>().m_TargetOffset = Ref<Transform>(&target.transform(), target.lifeToken());
  e->runFrame(0.02f);
  // From the sign at (10, 0, 10) the camera at (0, 0, 10) lies straight along -x.
  EXPECT_TRUE(near(sign.transform().forward(), {-1, 0, 0}));
  EXPECT_TRUE(near(watcher.transform().forward(), Vec3(0, 1, 1).normalized()));
}

}  // namespace
}  // namespace skidpad::test
