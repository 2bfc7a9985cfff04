// The mouse as a finger: down, resting, lifted, and out of the way of a real finger.
#include "packages/input/mouse_finger.h"

#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

TEST(MouseFinger, TheHeldLeftButtonIsAFingerThatRestsWhileThePointerKeepsStill) {
  TestEngine e;
  e->createObject("Finger").addComponent<MouseFinger>();
  auto phase = [&]() -> std::optional<TouchPhase> {
    for (const Touch& t : e->input().touches())
      if (t.id == MouseFinger::kFingerId) return t.phase;
    return std::nullopt;
  };
  e->input().setPointer({100, 200, 0});
  e->input().setPointerButton(0, true);
  e->runFrame(0.02f);  // the finger is fed here and seen from the next frame
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), TouchPhase::Began);
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), TouchPhase::Stationary);
  e->input().setPointer({140, 200, 0});
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), TouchPhase::Moved);
  e->input().setPointerButton(0, false);
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), TouchPhase::Ended);
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), std::nullopt);

  e->input().setTouch(3, {500, 500, 0}, TouchPhase::Began);
  e->runFrame(0.02f);
  e->input().setPointerButton(0, true);
  e->runFrame(0.02f);
  e->runFrame(0.02f);
  EXPECT_EQ(phase(), std::nullopt) << "a real finger on the screen keeps the mouse out";
}

}  // namespace
}  // namespace skidpad::test
