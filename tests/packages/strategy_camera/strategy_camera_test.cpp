// Strategy camera: pan by mouse drag, finger drag and keys, zoom by scroll and
// pinch within limits, bounds, and following a target that a click selects
// (a click on the ground clears it, one on the sky leaves it).
#include "packages/strategy_camera/strategy_camera.h"

#include "cameras/camera_types.h"
#include "cameras/target_selector.h"
#include "core/physics/box_collider.h"
#include "core/render/camera.h"
#include "platform/physics/physics_module.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

constexpr float kDt = 1 / 60.0f;

struct Yard {
  TestEngine e;
  Object* rig = nullptr;
  StrategyCamera* cam = nullptr;

  explicit Yard(bool physics = false) {
    if (physics) {
      installPhysics(*e);
      registerPhysicsTypes(e->types());
    }
    registerCameraTypes(e->types());
    rig = &e->createObject("Strategy Camera");
    rig->setTag("MainCamera");
    rig->addComponent<Camera>();
    cam = &rig->addComponent<StrategyCamera>();
    cam->pitch = 60;
    cam->distance = 40;
    frame();
  }
  void frame() { e->runFrame(kDt); }
  // Drags the mouse with `button` held by (dx, dy) pixels from the screen centre.
  void drag(int button, float dx, float dy) {
    e->input().setPointer({640, 360, 0});
    frame();
    e->input().setPointerButton(button, true);
    frame();
    e->input().setPointer({640 + dx, 360 + dy, 0});
    frame();
    e->input().setPointerButton(button, false);
    frame();
  }
  // What the centre of the screen looks at on the ground plane y = 0.
  Vec3 groundAtCentre() const {
    Ray r = rig->getComponent<Camera>()->viewportPointToRay({0.5f, 0.5f, 0});
    return r.getPoint(-r.origin.y / r.direction.y);
  }
};

TEST(StrategyCamera, LooksDownAtItsFocusFromItsDistance) {
  Yard y;
  EXPECT_LT((y.groundAtCentre() - Vec3{0, 0, 0}).magnitude(), 0.05f);
  EXPECT_NEAR((y.rig->transform().position() - y.cam->focus).magnitude(), 40, 1e-3f);
}

TEST(StrategyCamera, DraggingTheGroundMovesTheFocusTheOtherWay) {
  Yard y;
  y.drag(0, 100, 0);
  EXPECT_LT(y.cam->focus.x, -1) << "dragging right shows what lies to the left";
  EXPECT_NEAR(y.cam->focus.z, 0, 1e-3f);
  const float yaw = y.cam->yaw;
  y.drag(1, 50, 0);
  EXPECT_NEAR(y.cam->yaw, yaw + 50 * y.cam->dragTurnSpeed, 1e-3f) << "the right button turns";
}

TEST(StrategyCamera, FingerDragPansAndPinchZoomsWithinLimits) {
  Yard y;
  y.e->input().setTouch(1, {600, 300, 0}, TouchPhase::Began);
  y.frame();
  y.e->input().setTouch(1, {600, 400, 0}, TouchPhase::Moved);
  y.frame();
  EXPECT_GT(y.cam->focus.z, 1) << "dragging down shows what lies ahead";
  y.e->input().setTouch(2, {700, 400, 0}, TouchPhase::Began);
  y.frame();
  y.e->input().setTouch(2, {1000, 400, 0}, TouchPhase::Moved);  // fingers four times as far apart
  y.frame();
  EXPECT_NEAR(y.cam->distance, 10, 1e-3f);
  y.e->input().setTouch(2, {1200, 400, 0}, TouchPhase::Moved);
  y.frame();
  EXPECT_FLOAT_EQ(y.cam->distance, y.cam->minDistance);
}

TEST(StrategyCamera, KeysPanAndZoomAndTheFocusStaysInBounds) {
  Yard y;
  y.cam->boundsMax = {20, 0, 20};
  y.e->input().setKey(KeyCode::UpArrow, true);
  for (int i = 0; i < 120; ++i) y.frame();
  EXPECT_FLOAT_EQ(y.cam->focus.z, 20);
  y.e->input().setKey(KeyCode::UpArrow, false);
  for (int i = 0; i < 5; ++i) y.e->input().addScroll(-100), y.frame();
  EXPECT_FLOAT_EQ(y.cam->distance, y.cam->maxDistance);
}

TEST(StrategyCamera, ClickOnATaggedObjectFollowsItAndOnTheGroundClearsIt) {
  Yard y(true);
  y.e->input().setPointer({640, 360, 0});
  auto& selector = y.rig->addComponent<TargetSelector>();
  selector.targetsTag = "Unit";
  Object& ground = y.e->createObject("Ground");
  ground.addComponent<BoxCollider>().setSize({80, 1, 80});
  ground.transform().setPosition({0, -0.5f, 0});
  Object& unit = y.e->createObject("Unit");
  unit.setTag("Unit");
  unit.addComponent<BoxCollider>().setSize({4, 4, 4});
  for (int i = 0; i < 3; ++i) y.frame();
  auto click = [&](Vec3 at) {
    y.e->input().setPointer(at);
    y.e->input().setPointerButton(0, true);
    y.frame();
    y.e->input().setPointerButton(0, false);
    y.frame();
  };
  click({640, 360, 0});
  ASSERT_EQ(y.cam->followTarget(), &unit.transform());
  unit.transform().setPosition({30, 0, 10});
  for (int i = 0; i < 240; ++i) y.frame();
  EXPECT_LT((y.cam->focus - Vec3{30, 0, 10}).magnitude(), 0.1f) << "the focus glides to the target";
  click({640, 2, 0});  // the sky beyond the yard, at the top of the screen
  EXPECT_EQ(y.cam->followTarget(), &unit.transform());
  click({200, 600, 0});  // the ground
  EXPECT_EQ(y.cam->followTarget(), nullptr);
}

}  // namespace
}  // namespace skidpad::test
