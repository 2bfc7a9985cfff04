// time: the button animation is rewound to its start before the first frame,
// and only then.
#include "effects/time.h"

#include "core/animation/animation_module.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Puts two animation states at 1.5 s and runs frames with the rewinding component attached, to
// show that one frame resets only the Button state and a second resets nothing.
TEST(AnimationRewinder, RewindsButtonOnceBeforeTheFirstFrame) {
  TestEngine e;
  installAnimation(*e);
  Object& o = e->createObject("Button");
  auto& anim = o.addComponent<Animation>();
  // With no automatic playback, a changed time cannot come from the animation running.
  anim.playAutomatically = false;
  anim.states = {{"Button", 2.0f, false}, {"Other", 2.0f, false}};
  anim.setStateTime("Button", 1.5f);
  anim.setStateTime("Other", 1.5f);
  o.addComponent<time>().anim = Ref<Animation>(&anim);
  e->runFrame(0.25f);
  EXPECT_FLOAT_EQ(anim.stateTime("Button"), 0);
  EXPECT_FLOAT_EQ(anim.stateTime("Other"), 1.5f) << "other states keep their time";
  anim.setStateTime("Button", 1.0f);
  e->runFrame(0.25f);
  EXPECT_FLOAT_EQ(anim.stateTime("Button"), 1.0f) << "nothing after the first frame";
}

TEST(AnimationRewinder, MissingAnimationIsHarmless) {
  TestEngine e;
  // The anim field stays unset; getting through the first frame is the whole test.
  e->createObject("Button").addComponent<time>();
  e->runFrame(0.25f);
  SUCCEED();
}

}  // namespace
}  // namespace skidpad::test
