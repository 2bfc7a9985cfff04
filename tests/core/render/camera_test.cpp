// Camera lookup by tag and the rays through screen and viewport points,
// computed from the transform and the screen size alone.
#include "core/render/camera.h"
#include "core/render/screen.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, MainCameraIsTheEnabledCameraTaggedMainCamera) {
  TestEngine e;
  Object& other = e->createObject("Other");
  auto& free = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(*e), nullptr);
  Object& main = e->createObject("Main");
  main.setTag("MainCamera");
  auto& cam = main.addComponent<Camera>();
  EXPECT_EQ(Camera::main(*e), &cam);
  cam.setEnabled(false);
  EXPECT_EQ(Camera::main(*e), nullptr);
  EXPECT_EQ(Camera::rendering(*e), &free);
}

TEST(Camera, ViewportCentreRayRunsAlongTheForwardAxisFromTheNearPlane) {
  TestEngine e;
  Object& o = e->createObject("Cam");
  o.transform().setPosition({1, 2, 3});
  o.transform().setEulerAngles({0, 90, 0});
  auto& cam = o.addComponent<Camera>();
  Ray r = cam.viewportPointToRay({0.5f, 0.5f, 1});
  expectNear(r.direction, {1, 0, 0});
  expectNear(r.origin, {1.3f, 2, 3});
}

TEST(Camera, ScreenPointsCountFromTheTopLeftAndViewportPointsFromTheBottomLeft) {
  TestEngine e;
  Screen::of(*e) = {1920, 1080};
  auto& cam = e->createObject("Cam").addComponent<Camera>();
  cam.fieldOfView = 90;
  // Top edge of the screen: 45 degrees up.
  Ray top = cam.screenPointToRay({960, 0, 0});
  expectNear(top.direction, Vec3{0, 1, 1}.normalized());
  Ray bottom = cam.viewportPointToRay({0.5f, 0, 0});
  expectNear(bottom.direction, Vec3{0, -1, 1}.normalized());
  // The right edge is wider by the aspect ratio.
  Ray right = cam.viewportPointToRay({1, 0.5f, 0});
  expectNear(right.direction, Vec3{16.0f / 9, 0, 1}.normalized());
  Vec3 back = cam.worldToScreenPoint(right.getPoint(10));
  EXPECT_NEAR(back.x, 1920, 0.05f);
  EXPECT_NEAR(back.y, 540, 0.05f);
}

}  // namespace
}  // namespace skidpad::test
