// Smooth follow camera: idle without a target, damped following at the speed
// limit to the wanted distance and height, swinging behind on "Fire2", and
// the upward tilt when the followed object rises above the screen line.
#include "cameras/smooth_camera_follow.h"

#include "cameras/camera_types.h"
#include "core/render/camera.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

constexpr float kDt = 0.02f;

struct FollowRig {
  TestEngine e;
  Transform* followed = nullptr;
  Transform* cam = nullptr;
  SmoothCameraFollow* follow = nullptr;

  FollowRig() {
    registerCameraTypes(e->types());
    followed = &e->createObject("Player").transform();
    Object& c = e->createObject("Main Camera");
    c.addComponent<Camera>();
    follow = &c.addComponent<SmoothCameraFollow>();
    cam = &c.transform();
    cam->setPosition({0, 1, -20});
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e->runFrame(kDt);
  }
  float horizontalDistance() const {
    Vec3 d = cam->position() - followed->position();
    d.y = 0;
    return d.magnitude();
  }
  bool snapping() const { return follow->type()->field("isSnapping")->read(*follow).get<bool>(); }
};

TEST(SmoothCameraFollow, WithoutATargetTheCameraStaysPut) {
  FollowRig rig;
  rig.run(10);
  EXPECT_EQ(rig.cam->position(), Vec3(0, 1, -20));
}

TEST(SmoothCameraFollow, FollowsAtNoMoreThanMaxSpeedToTheWantedDistanceAndHeight) {
  FollowRig rig;
  SmoothCameraFollow::SetTarget(*rig.e, rig.followed);
  Vec3 last = rig.cam->position();
  for (int i = 0; i < 200; ++i) {
    rig.run(1);
    // Each axis is limited to maxSpeed, so the step is at most sqrt(3) times it.
    EXPECT_LE(distance(rig.cam->position(), last), rig.follow->maxSpeed * kDt * 1.7321f + 1e-4f);
    last = rig.cam->position();
  }
  EXPECT_NEAR(rig.horizontalDistance(), 4.0f, 0.01f);
  EXPECT_NEAR(rig.cam->position().y, 1.0f, 0.01f);
  // It kept its direction from the object (behind it, along -z) and faces it, pitched down.
  EXPECT_NEAR(rig.cam->position().x, 0, 1e-3f);
  EXPECT_NEAR(rig.cam->eulerAngles().y, 0, 0.01f);
  EXPECT_NEAR(rig.cam->eulerAngles().x, 14.04f, 0.05f);
}

TEST(SmoothCameraFollow, Fire2SwingsBehindTheObjectUntilWithinThreeDegrees) {
  FollowRig rig;
  SmoothCameraFollow::SetTarget(*rig.e, rig.followed);
  rig.followed->setEulerAngles({0, 90, 0});
  rig.run(100);
  rig.e->input().setButtonOverride("Fire2", true);
  rig.run(1);
  rig.e->input().setButtonOverride("Fire2", false);
  EXPECT_TRUE(rig.snapping());
  // Letting go does not end the swing; reaching the heading does.
  int frames = 0;
  while (rig.snapping() && frames < 500) {
    rig.run(1);
    ++frames;
  }
  EXPECT_LT(frames, 500);
  // Behind an object heading +x is at -x.
  EXPECT_LT(rig.cam->position().x, -3.5f);
  EXPECT_NEAR(rig.horizontalDistance(), 4.0f, 0.3f);
}

TEST(SmoothCameraFollow, TiltsUpWhenTheObjectRisesAboveTheScreenLine) {
  FollowRig rig;
  SmoothCameraFollow::SetTarget(*rig.e, rig.followed);
  rig.run(300);
  float settledPitch = rig.cam->eulerAngles().x;
  // A jump: the camera's height lags behind, so the object shows high on the screen.
  rig.followed->setPosition({0, 6, 0});
  rig.run(1);
  float pitch = rig.cam->eulerAngles().x;
  if (pitch > 180) pitch -= 360;
  EXPECT_LT(pitch, settledPitch - 1.0f);
  rig.run(300);
  EXPECT_NEAR(rig.cam->eulerAngles().x, settledPitch, 0.05f);
}

}  // namespace
}  // namespace skidpad::test
