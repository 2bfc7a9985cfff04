// destroyAfter: the object goes in the first frame in which the counted game
// time reaches destroyTime, and a paused game stops the count.
#include "effects/destroy_after.h"

#include "effects/animation_effects_types.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

TEST(DestroyAfter, GoesInTheFrameTheTimerReachesDestroyTime) {
  struct Case {
    float destroyTime;
    float dt;
    int frames;  // frames of the component that the object lives through
  };
  // 5.0 s is reached exactly at frame 20 (0.25 s steps), not earlier; 0 goes at once.
  for (Case c : {Case{5.0f, 0.25f, 20}, Case{5.1f, 0.25f, 21}, Case{0.0f, 0.25f, 1}, Case{0.0f, 0.0f, 1}}) {
    TestEngine e;
    Object& o = e->createObject("Mark");
    Ref<Object> watch(&o);
    o.addComponent<destroyAfter>().destroyTime = c.destroyTime;
    int gone = -1;
    for (int i = 1; i <= 100 && gone < 0; ++i) {
      e->runFrame(c.dt);
      if (!watch) gone = i;
    }
    EXPECT_EQ(gone, c.frames) << "destroyTime " << c.destroyTime << " dt " << c.dt;
  }
}

TEST(DestroyAfter, FreezesWhileTheTimeScaleIsZero) {
  TestEngine e;
  Object& o = e->createObject("Mark");
  Ref<Object> watch(&o);
  o.addComponent<destroyAfter>();
  for (int i = 0; i < 10; ++i) e->runFrame(0.25f);
  e->clock().timeScale = 0;
  for (int i = 0; i < 100; ++i) e->runFrame(0.25f);
  EXPECT_TRUE(watch);
  e->clock().timeScale = 1;
  for (int i = 0; i < 9; ++i) e->runFrame(0.25f);
  EXPECT_TRUE(watch) << "4.75 s counted";
  e->runFrame(0.25f);
  EXPECT_FALSE(watch);
}

TEST(DestroyAfter, RegisteredWithItsDefaultAndTimer) {
  TestEngine e;
  registerAnimationEffectTypes(e->types());
  const TypeInfo* t = e->types().find("destroyAfter");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->fields.size(), 2u);
  EXPECT_EQ(t->fields[0].name, "destroyTime");
  EXPECT_TRUE(t->fields[0].isPublic);
  EXPECT_EQ(t->fields[1].name, "timer");
  EXPECT_FALSE(t->fields[1].isPublic);
  auto c = t->create();
  EXPECT_EQ(t->fields[0].read(*c), 5.0);
  EXPECT_EQ(t->fields[1].read(*c), 0.0);
}

}  // namespace
}  // namespace skidpad::test
