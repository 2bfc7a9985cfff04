// Timed destroyers: each removes its item its own delay after its first frame,
// whatever happens in between, and a missing item is harmless.
#include "effects/timed_destroyer.h"

#include "effects/animation_effects_types.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skidpad::test {
namespace {

// A timed destroyer of registered type `type` on a new object "name".
TimedDestroyer& addDestroyer(Engine& e, const char* name, const char* type) {
  if (!e.types().find(type)) registerAnimationEffectTypes(e.types());
  return e.createObject(name).addRegistered<TimedDestroyer>(type);
}

// Frames of `dt` run until `item` is gone (at most `limit`).
int framesUntilGone(const char* type, float dt, int startFrame, int limit = 2000) {
  TestEngine e;
  Object& item = e->createObject("Item");
  Ref<Object> watch(&item);
  // The destroyer joins late, so its first frame is not the engine's first.
  for (int i = 0; i < startFrame; ++i) e->runFrame(dt);
  addDestroyer(*e, "Destroyer", type).item = watch;
  for (int i = 1; i <= limit; ++i) {
    e->runFrame(dt);
    if (!watch) return i;
  }
  return -1;
}

TEST(TimedDestroyer, EachTypeRemovesItsItemItsDelayAfterItsFirstFrame) {
  struct Case {
    const char* type;
    float delay;
  };
  const Case cases[] = {{"DGOOT2", 3.0f},   {"DGOOT3", 6.0f},
                        {"DGOOT4NN", 13.0f}, {"DGOOT7", 2.0f},
                        {"DGOOT8", 1.0f},   {"DGOOT9", 4.0f}};
  const float dt = 0.125f;
  for (const Case& c : cases) {
    // The destroyer's first frame is frame 1 of the run; its request falls due
    // `delay` later, in frame 1 + delay / dt.
    EXPECT_EQ(framesUntilGone(c.type, dt, 7, 2000), 1 + static_cast<int>(std::lround(c.delay / dt))) << c.type;
  }
}

TEST(TimedDestroyer, RepeatedRequestsDoNotPostponeTheRemoval) {
  TestEngine e;
  Object& item = e->createObject("Item");
  Ref<Object> watch(&item);
  auto& d = addDestroyer(*e, "D", "DGOOT8");
  d.item = watch;
  for (int i = 0; i < 8; ++i) e->runFrame(0.125f);
  EXPECT_TRUE(watch) << "7 of 8 steps after the first frame";
  e->runFrame(0.125f);
  EXPECT_FALSE(watch) << "1.0 s after the first frame, though asked again every frame since";
}

TEST(TimedDestroyer, AnItemSetLaterGoesItsDelayAfterItWasSet) {
  TestEngine e;
  Ref<Object> a(&e->createObject("A"));
  Ref<Object> b(&e->createObject("B"));
  auto& d = addDestroyer(*e, "D", "DGOOT8");
  d.item = a;
  for (int i = 0; i < 4; ++i) e->runFrame(0.125f);
  d.item = b;
  for (int i = 0; i < 5; ++i) e->runFrame(0.125f);
  EXPECT_FALSE(a) << "the first item keeps its request";
  EXPECT_TRUE(b);
  for (int i = 0; i < 3; ++i) e->runFrame(0.125f);
  EXPECT_TRUE(b) << "asked for first in frame 5";
  e->runFrame(0.125f);
  EXPECT_FALSE(b);
}

TEST(TimedDestroyer, FollowsTheTimeScaleAndToleratesAMissingItem) {
  TestEngine e;
  Object& item = e->createObject("Item");
  Ref<Object> watch(&item);
  addDestroyer(*e, "D", "DGOOT8").item = watch;
  addDestroyer(*e, "Empty", "DGOOT2");
  e->runFrame(0.25f);
  e->clock().timeScale = 0;
  for (int i = 0; i < 20; ++i) e->runFrame(0.25f);
  EXPECT_TRUE(watch) << "paused";
  e->clock().timeScale = 1;
  for (int i = 0; i < 4; ++i) e->runFrame(0.25f);
  EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace skidpad::test
