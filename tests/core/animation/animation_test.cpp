// Legacy animation: per-state time read and write, playing with game time,
// stopping at the end unless looping, and playing automatically from a scene.
#include "core/animation/animation.h"

#include "core/animation/animation_module.h"
#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Gives an engine one object whose Animation holds two states, Button of 1 s and Pulse of 0.5 s,
// and checks how state time moves as frames run. The tests that use it make a fresh instance, call
// play or setStateTime, step game time through run and read the time back. The last test loads the
// component from a scene file instead, to check what starts without a call to play. Log lines are
// shared by the whole program, so the unknown-state test clears them before counting.
struct ButtonAnimation {
  TestEngine e;
  Animation* anim = nullptr;

  // The states are filled in after addComponent has returned, and the tests count on nothing
  // playing until they call play.
  explicit ButtonAnimation(bool loop = false) {
    installAnimation(*e);
    anim = &e->createObject("Button").addComponent<Animation>();
    anim->states = {{"Button", 1.0f, loop}, {"Pulse", 0.5f, true}};
  }
  void run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) e->runFrame(dt);
  }
};

TEST(LegacyAnimation, StateTimeReadAndWrite) {
  ButtonAnimation b;
  EXPECT_FLOAT_EQ(b.anim->stateTime("Button"), 0);
  EXPECT_FLOAT_EQ(b.anim->stateLength("Button"), 1);
  b.anim->setStateTime("Button", 0.4f);
  EXPECT_FLOAT_EQ(b.anim->stateTime("Button"), 0.4f);
  b.run(3);
  EXPECT_FLOAT_EQ(b.anim->stateTime("Button"), 0.4f) << "not playing, so it holds";
  b.anim->play("Button");
  b.run(3);
  EXPECT_NEAR(b.anim->stateTime("Button"), 0.7f, 1e-5f) << "plays on from the written time";
  b.anim->setStateTime("Button", 0);
  b.run(1);
  EXPECT_NEAR(b.anim->stateTime("Button"), 0.1f, 1e-5f);
}

TEST(LegacyAnimation, StopsAtTheEndUnlessLooping) {
  struct Case {
    bool loop;
    bool playing;
    float time;
  };
  // Fifteen frames of 0.1 s run 1.5 s against a length of 1 s. Without looping the time holds at
  // 1.0 and the state stops; with looping the time reads 1.5, not wrapped back to 0.5.
  for (Case c : {Case{false, false, 1.0f}, Case{true, true, 1.5f}}) {
    ButtonAnimation b(c.loop);
    b.anim->play("Button");
    b.run(15);
    EXPECT_EQ(b.anim->isPlaying("Button"), c.playing) << "loop " << c.loop;
    EXPECT_NEAR(b.anim->stateTime("Button"), c.time, 1e-4f) << "loop " << c.loop;
  }
}

TEST(LegacyAnimation, PlayRewindsAnEndedStateAndStopsTheOthers) {
  ButtonAnimation b;
  b.anim->play("Button");
  b.run(12);
  ASSERT_FALSE(b.anim->isPlaying());
  b.anim->play("Button");
  EXPECT_FLOAT_EQ(b.anim->stateTime("Button"), 0);
  b.run(2);
  b.anim->play("Pulse");
  EXPECT_FALSE(b.anim->isPlaying("Button"));
  // Button had reached 0.2 s, so this shows that playing another state also rewinds the one it
  // stops.
  EXPECT_FLOAT_EQ(b.anim->stateTime("Button"), 0);
  b.e->clock().timeScale = 0;
  b.run(3);
  EXPECT_FLOAT_EQ(b.anim->stateTime("Pulse"), 0) << "a time scale of 0 freezes it";
}

TEST(LegacyAnimation, UnknownStateLogsAnErrorAndChangesNothing) {
  ButtonAnimation b;
  Log::clear();
  b.anim->setStateTime("Buton", 0.5f);
  b.anim->play("Buton");
  EXPECT_FLOAT_EQ(b.anim->stateTime("Buton"), 0);
  EXPECT_FALSE(b.anim->isPlaying());
  // setStateTime, play and stateTime each log one line for the unknown name, while isPlaying
  // without a name adds none.
  ASSERT_EQ(Log::lines().size(), 3u);
  EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
  EXPECT_NE(Log::lines()[0].text.find("no state named \"Buton\""), std::string::npos);
}

TEST(LegacyAnimation, PlaysItsFirstStateAutomaticallyFromAScene) {
  auto dir = writeTree({{"build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/menu.json"}]})"},
                        {"scenes/menu.json", R"({"objects": [
                          {"name": "Play", "components": [{"type": "Animation", "states": [{"name": "Button", "length": 1.0}]}]},
                          {"name": "Quit", "components": [{"type": "Animation", "playAutomatically": false,
                            "states": [{"name": "Button", "length": 1.0}]}]}]})"}});
  TestEngine e(dir);
  registerAnimationTypes(e->types());
  installAnimation(*e);
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("Menu")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  auto* play = e->find("Play")->getComponent<Animation>();
  auto* quit = e->find("Quit")->getComponent<Animation>();
  // Loading the scene is enough to start the state; no frame has run yet.
  EXPECT_TRUE(play->isPlaying("Button"));
  EXPECT_FALSE(quit->isPlaying());
  e->runFrame(0.25f);
  EXPECT_NEAR(play->stateTime("Button"), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(quit->stateTime("Button"), 0);
}

}  // namespace
}  // namespace skidpad::test
