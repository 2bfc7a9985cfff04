// DemoScene: the two buttons set the main camera's pitch to 45 and 90 degrees,
// keeping yaw and roll; the camera is the one that was main at the start.
#include "effects/demo_scene.h"

#include "core/render/camera.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skidpad::test {
namespace {

// Same rotation, whichever sign the quaternion has.
bool sameRotation(Quat a, Quat b) { return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.99999f; }

struct DemoFixture {
  TestEngine e;
  Transform* cam = nullptr;
  UiButton* b45 = nullptr;
  UiButton* b90 = nullptr;
  DemoScene* demo = nullptr;

  // `start` is the camera's local rotation in degrees, before any button is pressed. Tag, camera
  // and button references are all in place before the first frame, when the demo picks up the main
  // camera.
  explicit DemoFixture(Vec3 start = {10, 30, 5}) {
    Object& c = e->createObject("Main Camera");
    c.setTag("MainCamera");
    c.addComponent<Camera>();
    cam = &c.transform();
    cam->setLocalEulerAngles(start);
    Object& ui = e->createObject("Canvas");
    b45 = &e->createObject("45", &ui.transform()).addComponent<UiButton>();
    b90 = &e->createObject("90", &ui.transform()).addComponent<UiButton>();
    demo = &e->createObject("Demo").addComponent<DemoScene>();
    demo->btn45 = Ref<UiButton>(b45);
    demo->btn90 = Ref<UiButton>(b90);
  }
};

TEST(DemoScene, ButtonsSetThePitchAndKeepYawAndRoll) {
  // Presses are applied in order and each sets the pitch outright instead of adding to it: 45
  // twice stays 45, and 90 followed by 45 ends at 45.
  struct Case {
    Vec3 start;
    std::vector<int> presses;
    Vec3 end;
  };
  // Roll 0 where the pitch passes 90: there yaw and roll cannot be told apart.
  for (const Case& c : {Case{{10, 30, 5}, {45}, {45, 30, 5}}, Case{{10, 30, 0}, {90}, {90, 30, 0}},
                        Case{{10, 30, 0}, {45, 90}, {90, 30, 0}}, Case{{10, 30, 0}, {90, 45}, {45, 30, 0}},
                        Case{{-20, 200, 5}, {45, 45}, {45, 200, 5}}}) {
    DemoFixture f(c.start);
    // The demo needs a frame to start before the buttons have any effect.
    f.e->runFrame(0.1f);
    for (int p : c.presses) (p == 45 ? f.b45 : f.b90)->click();
    EXPECT_TRUE(sameRotation(f.cam->localRotation(), Quat::euler(c.end))) << "last press " << c.presses.back();
  }
}

TEST(DemoScene, KeepsTheCameraThatWasMainAtTheStart) {
  DemoFixture f;
  f.e->runFrame(0.1f);
  // The tag moves to another camera after the start. The click must still tilt the first one and
  // leave the new one unrotated, which fails if the main camera is looked up on each click.
  f.cam->object().setTag("Untagged");
  Object& other = f.e->createObject("Other Camera");
  other.setTag("MainCamera");
  other.addComponent<Camera>();
  f.b45->click();
  EXPECT_TRUE(sameRotation(f.cam->localRotation(), Quat::euler(45, 30, 5)));
  EXPECT_TRUE(sameRotation(other.transform().localRotation(), Quat::identity()));
}

TEST(DemoScene, ClicksAfterTheCameraOrTheComponentIsGoneDoNothing) {
  DemoFixture f;
  f.e->runFrame(0.1f);
  // The button outlives the demo. After the frame that follows, a click must no longer reach the
  // destroyed component or turn the camera.
  f.e->destroy(f.demo->object());
  f.e->runFrame(0.1f);
  f.b45->click();
  EXPECT_TRUE(sameRotation(f.cam->localRotation(), Quat::euler(10, 30, 5))) << "component gone";

  DemoFixture g;
  g.e->runFrame(0.1f);
  // The reverse case: the demo is still there but its camera is gone. There is no rotation left to
  // compare, so the test passes if the click returns normally.
  g.e->destroy(g.cam->object());
  g.e->runFrame(0.1f);
  g.b90->click();
  SUCCEED() << "no camera to tilt";
}

TEST(DemoScene, NoMainCameraLeavesTheButtonsInert) {
  DemoFixture f;
  // Untagged before the first frame, so the demo finds no main camera at its start, and the click
  // leaves the start rotation as it was.
  f.cam->object().setTag("Untagged");
  f.e->runFrame(0.1f);
  f.b90->click();
  EXPECT_TRUE(sameRotation(f.cam->localRotation(), Quat::euler(10, 30, 5)));
}

}  // namespace
}  // namespace skidpad::test
