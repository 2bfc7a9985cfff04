// Animation start zones: the animator stays off until a "Player" collider
// enters, then runs on; other tags and later entries change nothing.
#include "effects/animation_start_zone.h"

#include "core/animation/animation_module.h"
#include "core/physics/box_collider.h"
#include "core/scene/scene_manager.h"
#include "effects/animation_effects_types.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// A zone of type `zoneType` whose animator (state "Open", 10 s) sits on "Door",
// and a car collider to drive into it.
struct ZoneFixture {
  // Held by pointer because the engine needs the directory, which the constructor body writes
  // first. The raw pointers below refer to objects inside this engine.
  std::unique_ptr<TestEngine> e;
  Object* zone = nullptr;
  Animator* door = nullptr;
  BoxCollider* car = nullptr;

  explicit ZoneFixture(const std::string& zoneType) {
    auto dir = writeTree({{"build.json", R"({"scenes": [{"name": "A", "file": "a.json"}]})"},
                          {"a.json", R"({"objects": [
                            {"name": "Door", "components": [{"type": "Animator", "states": [{"name": "Open", "length": 10}]}]},
                            {"name": "Zone", "components": [{"type": ")" +
                                         zoneType + R"(", "myAnimation": "Door"}]}]})"}});
    e = std::make_unique<TestEngine>(dir);
    Engine& en = **e;
    // Both registrations must come before loadNow, since the scene names the Animator and the zone
    // type.
    registerAnimationTypes(en.types());
    registerAnimationEffectTypes(en.types());
    installAnimation(en);
    en.scenes().loadBuildList();
    // The ASSERT macros of GoogleTest cannot be used in a constructor, so a failed load is only
    // recorded here and the lines below still run.
    EXPECT_TRUE(en.scenes().loadNow("A"));
    zone = en.find("Zone");
    door = en.find("Door")->getComponent<Animator>();
    // The state is already playing, so the door would move from the first frame if the zone did
    // not hold the animator.
    door->play("Open");
    Object& c = en.createObject("Car");
    car = &c.addComponent<BoxCollider>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) (*e)->runFrame(0.25f);
  }
  // Reports the entry directly, with no need for the colliders to overlap. The tag is set first
  // because the zone judges the collider during the call.
  void enter(const std::string& tag) {
    car->object().setTag(tag);
    (*e)->notifyTrigger(*zone, *car, true);
  }
};

TEST(AnimationStartZone, EveryZoneTypeHoldsTheAnimatorUntilThePlayerEnters) {
  for (const char* type : {"Anim", "Anim2", "Anim3", "Anim4", "Anim5", "Anim6"}) {
    ZoneFixture f(type);
    EXPECT_TRUE(f.door->enabled()) << type << ": the scene leaves it on";
    // The zone switches the animator off once frames run, not on load, which is why the check
    // above still finds it on.
    f.frames(2);
    EXPECT_FALSE(f.door->enabled()) << type;
    EXPECT_FLOAT_EQ(f.door->normalizedTime(), 0) << type << ": the door does not move";
    f.enter("Player");
    EXPECT_TRUE(f.door->enabled()) << type;
    f.frames(2);
    // Two frames of 0.25 s are 0.5 s of a 10 s state, so 0.05.
    EXPECT_FLOAT_EQ(f.door->normalizedTime(), 0.05f) << type;
  }
}

TEST(AnimationStartZone, OnlyTheExactPlayerTagStartsIt) {
  for (const char* tag : {"Untagged", "player", "Player ", "Pick Up"}) {
    ZoneFixture f("Anim");
    // This frame lets the zone switch the animator off first; otherwise it would still be on from
    // the load and the check would fail for every tag.
    f.frames(1);
    f.enter(tag);
    EXPECT_FALSE(f.door->enabled()) << "tag \"" << tag << "\"";
  }
}

TEST(AnimationStartZone, ASecondEntryDoesNotRestartTheAnimation) {
  ZoneFixture f("Anim3");
  f.frames(1);
  f.enter("Player");
  f.frames(4);
  f.enter("Player");
  f.frames(2);
  EXPECT_TRUE(f.door->enabled());
  // A restart on the second entry would read 0.05, from the last two frames only.
  EXPECT_FLOAT_EQ(f.door->normalizedTime(), 0.15f) << "6 frames of 0.25 s since the first entry";
}

}  // namespace
}  // namespace skidpad::test
