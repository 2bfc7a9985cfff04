// On-screen controls feed the virtual axes and buttons from injected touches.
#include "core/engine/engine.h"
#include "packages/input/virtual_button.h"
#include "packages/input/virtual_stick.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Places controls on the screen, injects touches by finger id and reads the virtual axes and
// buttons they feed. A touch passes through a control in one frame and reaches the input in the
// next, so two frames run before a value is read. Controls that share an axis must also keep it
// right when one of them is let go.
TEST(VirtualControls, AStickAndAButtonHeldByTwoFingersFeedAxesAndButtons) {
  TestEngine e;
  auto& stick = e->createObject("Stick").addComponent<VirtualStick>();
  stick.x = 50, stick.y = 500, stick.width = 200, stick.height = 200;  // centre (150, 600), radius 100
  auto& jump = e->createObject("Jump").addComponent<VirtualButton>();
  jump.button = "Jump";
  jump.x = 1000, jump.y = 550, jump.width = 120, jump.height = 120;
  e->runFrame(0.02f);

  e->input().setTouch(1, {200, 550, 0}, TouchPhase::Began);  // half right, half up
  e->input().setTouch(2, {1050, 600, 0}, TouchPhase::Began);
  e->runFrame(0.02f);  // the controls see the touches after the frame's updates
  e->runFrame(0.02f);  // and the input latches what they fed at the next frame
  // The touch lies 50 pixels right of the centre: (200 - 150) / 100 = 0.5.
  EXPECT_NEAR(e->input().virtualAxis("Horizontal"), 0.5f, 1e-5);
  // Screen y grows downwards while the axis grows upwards: (600 - 550) / 100 = 0.5.
  EXPECT_NEAR(e->input().virtualAxis("Vertical"), 0.5f, 1e-5);
  EXPECT_TRUE(e->input().virtualButton("Jump"));

  e->input().setTouch(1, {400, 600, 0}, TouchPhase::Moved);  // dragged far right: clamped to 1
  e->input().setTouch(2, {1050, 600, 0}, TouchPhase::Ended);
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  // The offset is 250 pixels, 2.5 times the radius, and is cut to 1.
  EXPECT_NEAR(e->input().virtualAxis("Horizontal"), 1, 1e-5);
  EXPECT_NEAR(e->input().virtualAxis("Vertical"), 0, 1e-5);
  EXPECT_FALSE(e->input().virtualButton("Jump"));

  e->input().setTouch(1, {400, 600, 0}, TouchPhase::Ended);
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  EXPECT_EQ(e->input().virtualAxis("Horizontal"), 0);
}

TEST(VirtualControls, ArrowButtonsOnOneAxisKeepItWhileEitherIsHeld) {
  TestEngine e;
  auto& left = e->createObject("Left").addComponent<VirtualButton>();
  left.axis = "Horizontal", left.axisValue = -1, left.x = 0, left.y = 600, left.width = 100, left.height = 100;
  auto& right = e->createObject("Right").addComponent<VirtualButton>();
  right.axis = "Horizontal", right.axisValue = 1, right.x = 120, right.y = 600, right.width = 100, right.height = 100;
  e->input().setTouch(1, {50, 650, 0}, TouchPhase::Began);
  e->runFrame(0.02f);
  // The point is inside the right button, which spans x from 120 to 220, so both arrows are now
  // held.
  e->input().setTouch(2, {170, 650, 0}, TouchPhase::Began);
  e->runFrame(0.02f);
  e->input().setTouch(2, {170, 650, 0}, TouchPhase::Ended);
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  // Letting go of the right arrow must not clear the axis, because the left one still feeds -1.
  EXPECT_NEAR(e->input().virtualAxis("Horizontal"), -1, 1e-5);
  EXPECT_TRUE(left.held());
  EXPECT_FALSE(right.held());
}

}  // namespace
}  // namespace skidpad::test
