// Long frames: game time and physics time advance together, however slow the
// frames and whatever the time scale.
#include "support/probe.h"

#include "core/engine/engine_module.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

struct StepCounter : EngineModule {
  double* physicsTime;
  explicit StepCounter(double* t) : physicsTime(t) {}
  void physicsStep(float dt) override { *physicsTime += dt; }
};

TEST(FrameStepTest, GameTimeAndPhysicsTimeAgreeOnLongFrames) {
  struct Case {
    float frameStep;
    float timeScale;
  };
  const Case cases[] = {{0.2f, 1}, {0.25f, 1}, {1.0f / 3, 1}, {2.0f, 1}, {0.25f, 4}, {1.0f / 60, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame step " << c.frameStep << ", time scale " << c.timeScale);
    TestEngine e;
    double physicsTime = 0;
    e->addModule(std::make_unique<StepCounter>(&physicsTime));
    e->clock().timeScale = c.timeScale;
    for (int i = 0; i < 60; ++i) e->runFrame(c.frameStep);
    // What is left over is less than one fixed step.
    EXPECT_NEAR(e->clock().time, physicsTime, e->clock().fixedDeltaTime);
    EXPECT_GT(physicsTime, 0);
  }
}

}  // namespace
}  // namespace skidpad::test
