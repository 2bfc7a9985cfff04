// Pause: P and "joystick button 8" toggle the class-wide state (unless key
// detection is off), every write logs and sets the time scale, a starting
// SumPause2 resets to running, and the pause freezes the countdown, the
// health drain and the goal's scene change until the game runs again.
#include "level/sum_pause2.h"

#include "core/input/key_code.h"
#include "core/physics/collider.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_slider.h"
#include "core/ui/ui_text.h"
#include "level/health_manager.h"
#include "level/respawn.h"
#include "level_fixture.h"
#include "platform/physics/physics_module.h"

#include <set>
#include <thread>

namespace skidpad::test {
namespace {

// Returns one bare object without an enclosing list, so callers can join several with ", " into a
// scene. The flag is written as a JSON literal, not as a quoted string.
std::string pauseObject(const std::string& name, bool detect = true) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "UiImage"},
      {"type": "SumPause2", "detectEscapeKey": )" +
         (detect ? "true" : "false") + "}]}";
}

// Keeps the matching lines in log order, including repeats, so tests can check how often the state
// was written as well as its last value. Lines pile up until Log::clear().
std::vector<std::string> pauseLog() {
  std::vector<std::string> out;
  for (auto& l : Log::lines())
    if (l.text.starts_with("Pause status set to ")) out.push_back(l.text);
  return out;
}

// Holds the key for one frame and then runs a second frame with it released. Without that second
// frame, a following press of the same key would look like one long hold instead of a new press.
void press(Engine& e, KeyCode key) {
  e.input().setKey(key, true);
  e.runFrame(0.02f);
  e.input().setKey(key, false);
  e.runFrame(0.02f);
}

TEST(PauseKeys, PAndJoystickButton8ToggleOnlyWithKeyDetection) {
  struct Case {
    KeyCode key;
    bool detect;
  };
  for (Case c : {Case{KeyCode::P, true}, Case{KeyCode::JoystickButton8, true}, Case{KeyCode::P, false},
                 Case{KeyCode::JoystickButton8, false}, Case{KeyCode::Escape, true}}) {
    SCOPED_TRACE(std::string(keyName(c.key)) + (c.detect ? " detecting" : " not detecting"));
    LevelScenes s({{"Level", pauseObject("Pause", c.detect)}});
    s.load("Level");
    s.run(1, 0.02f);
    // A starting SumPause2 logs its own reset to running. Clearing after the first frame leaves
    // just the lines caused by the key presses.
    Log::clear();
    // Escape is expected to do nothing even with detectEscapeKey set to true: the flag switches
    // the detection of P and joystick button 8.
    const bool toggles = c.detect && c.key != KeyCode::Escape;
    press(s.e(), c.key);
    EXPECT_EQ(SumPause2::Status(s.e()), toggles);
    EXPECT_EQ(s.e().clock().timeScale, toggles ? 0.0f : 1.0f);
    // In a toggling case this press undoes the first one. In the other cases nothing has changed
    // yet, so the same expectation of a running game holds for both.
    press(s.e(), c.key);
    EXPECT_FALSE(SumPause2::Status(s.e()));
    EXPECT_EQ(s.e().clock().timeScale, 1.0f);
    const std::vector<std::string> toggled = {"Pause status set to True", "Pause status set to False"};
    // The empty list is stricter than checking the state, since a write of the unchanged value
    // would log a line too.
    EXPECT_EQ(pauseLog(), toggles ? toggled : std::vector<std::string>());
    // The button's operation works either way.
    s.find("Pause").getComponent<SumPause2>()->TogglePause();
    EXPECT_TRUE(SumPause2::Status(s.e()));
    EXPECT_EQ(s.e().clock().timeScale, 0.0f);
  }
}

TEST(PauseKeys, EveryWriteLogsAndSetsTheScaleEvenWithoutAChange) {
  LevelScenes s({{std::string("Level"), R"({"name": "Nothing"})"}});
  s.load("Level");
  // A scale that is neither 0 nor 1 shows that writing false sets the scale even though the status
  // is already false. The scene has no SumPause2, so both log lines come from the direct calls.
  s.e().clock().timeScale = 0.5f;
  SumPause2::setStatus(s.e(), false);
  EXPECT_EQ(s.e().clock().timeScale, 1.0f);
  SumPause2::setStatus(s.e(), false);
  EXPECT_EQ(pauseLog(), (std::vector<std::string>{"Pause status set to False", "Pause status set to False"}));
}

// Both components act on the same class-wide state. One press of P therefore goes from false to
// true to false: two log lines and a game that still runs. The button is bound to PauseB alone, so
// one click toggles once and leaves the game paused.
TEST(PauseKeys, TwoComponentsToggleTwicePerKeyButABoundButtonOnce) {
  LevelScenes s({{"Level", pauseObject("PauseA") + ", " + pauseObject("PauseB") + R"(,
      {"name": "Button", "components": [{"type": "UiButton",
        "onClick": [{"object": "PauseB", "component": "SumPause2", "operation": "TogglePause"}]}]})"}});
  s.load("Level");
  s.run(1, 0.02f);
  Log::clear();
  press(s.e(), KeyCode::P);
  EXPECT_FALSE(SumPause2::Status(s.e()));
  EXPECT_EQ(pauseLog().size(), 2u);
  s.find("Button").getComponent<UiButton>()->click();
  EXPECT_TRUE(SumPause2::Status(s.e()));
  EXPECT_EQ(s.e().clock().timeScale, 0.0f);
}

TEST(PauseStart, APausingSceneStartsRunningAnOtherSceneStaysFrozen) {
  struct Case {
    const char* scene;
    // Stands for the expected status as well: 0 means still paused, 1 means reset to running.
    float scale;
  };
  for (Case c : {Case{"WithPause", 1}, Case{"WithoutPause", 0}}) {
    LevelScenes s({{"Menu", pauseObject("Pause")},
                   {"WithPause", pauseObject("Pause")},
                   {"WithoutPause", R"({"name": "Nothing"})"}});
    s.load("Menu");
    // The component has to start before the toggle. Its reset on starting would otherwise undo the
    // pause that the test needs.
    s.run(1, 0.02f);
    s.find("Pause").getComponent<SumPause2>()->TogglePause();
    ASSERT_EQ(s.e().clock().timeScale, 0.0f);
    Log::clear();
    // An immediate scene change still works while paused.
    s.e().scenes().loadScene(c.scene);
    // These frames run at time scale 0, so the scene change must not depend on game time passing.
    s.run(3, 0.02f);
    ASSERT_EQ(s.e().scenes().activeScene()->name(), c.scene);
    EXPECT_EQ(s.e().clock().timeScale, c.scale) << c.scene;
    EXPECT_EQ(SumPause2::Status(s.e()), c.scale == 0) << c.scene;
    const std::vector<std::string> reset = {"Pause status set to False"};
    EXPECT_EQ(pauseLog(), c.scale == 1 ? reset : std::vector<std::string>()) << c.scene;
  }
}

TEST(PauseEffects, FreezesCountdownHealthDrainAndGoalUntilResumed) {
  // The order of the scenes gives their build index: "Next" is 0, "One" is 1 and "Level" is 2.
  // With levelMenuMo at 0 the goal leads to "One".
  LevelScenes s({{"Next", R"({"name": "Nothing"})"},
                 {"One", R"({"name": "Nothing"})"},
                 {"Level", pauseObject("Pause") + R"(,
      {"name": "Text", "components": [{"type": "UiText"}]},
      {"name": "Timer", "components": [{"type": "CountDown1", "text": "Text"}]},
      {"name": "Bar", "components": [{"type": "UiSlider", "maxValue": 100}]},
      {"name": "Health", "components": [{"type": "PlayerManager", "healthBar": "Bar"}]},
      {"name": "Car", "components": [{"type": "Animator", "states": [{"name": "WIN00"}]}, {"type": "respawn"}]},
      {"name": "Goal", "tag": "goal", "components": [{"type": "BoxCollider", "isTrigger": true}]})"}});
  registerPhysicsTypes(s.e().types());
  s.e().shared<respawn::Shared>().levelMenuMo = 0;
  // Set before the load so that the drain starts from a known value: 98 when the pause begins and
  // 96 at the end.
  s.e().shared<HealthManager::Shared>().PlayerManager = 100;
  s.load("Level");
  auto text = [&] { return s.find("Text").getComponent<UiText>()->text; };
  s.run(1, 0.25f);
  s.e().notifyTrigger(s.find("Car"), *s.find("Goal").getComponent<Collider>(), true);
  s.run(4, 0.25f);  // 1 s of the goal's 2 s wait
  ASSERT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 98);

  // The key is handled by hand because press() runs frames of 0.02 s, which would upset the count
  // of 0.25 s frames on which the goal's wait is checked.
  s.e().input().setKey(KeyCode::P, true);
  s.run(1, 0.25f);
  s.e().input().setKey(KeyCode::P, false);
  ASSERT_TRUE(SumPause2::Status(s.e()));
  const std::string shown = text();
  // Ten seconds of frames, far more than what is left of the goal's wait, so a wait that ignored
  // the time scale would have changed the scene by now.
  s.run(40, 0.25f);
  EXPECT_EQ(text(), shown);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 98);
  EXPECT_EQ(s.e().scenes().activeScene()->name(), "Level");

  s.e().input().setKey(KeyCode::P, true);
  s.run(1, 0.25f);
  s.e().input().setKey(KeyCode::P, false);
  ASSERT_FALSE(SumPause2::Status(s.e()));
  // Of the two frames in which P is down, one counts towards the goal's wait. That makes 4 + 1 + 2
  // = 7 frames, or 1.75 s, here, and the next frame completes the 2 s.
  s.run(2, 0.25f);
  EXPECT_NE(text(), shown) << "the countdown goes on";
  EXPECT_EQ(s.e().scenes().activeScene()->name(), "Level");
  s.run(1, 0.25f);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 96);
  EXPECT_EQ(s.e().scenes().activeScene()->name(), "One") << "the goal's remaining second has passed";
}

TEST(PauseEvent, HandlersAreNeverCalledAndConcurrentChangesAreKept) {
  LevelScenes s({{"Level", pauseObject("Pause")}});
  s.load("Level");
  s.run(1, 0.02f);
  int calls = 0;
  // The handler counts its calls, and two real state changes follow. The count staying at 0 shows
  // that a change of the pause state doesn't raise the event.
  auto id = s.e().shared<SumPause2::Shared>().pauseEvent.add([&](bool) { ++calls; });
  press(s.e(), KeyCode::P);
  press(s.e(), KeyCode::P);
  EXPECT_EQ(calls, 0);
  s.e().shared<SumPause2::Shared>().pauseEvent.remove(id);
  EXPECT_EQ(s.e().shared<SumPause2::Shared>().pauseEvent.handlerCount(), 0u);

  constexpr int kThreads = 4, kEach = 300;
  // Sized before the threads start, and each thread touches just its own inner list. The event is
  // thus what the threads contend for, not the test's bookkeeping.
  std::vector<std::vector<PauseEvent::HandlerId>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) ids[t].push_back(s.e().shared<SumPause2::Shared>().pauseEvent.add([](bool) {}));
      // Removes the even positions while other threads may still be adding, which leaves 150 of
      // 300 handlers per thread, 600 in total.
      for (int i = 0; i < kEach; i += 2) s.e().shared<SumPause2::Shared>().pauseEvent.remove(ids[t][i]);
    });
  for (auto& t : threads) t.join();
  std::set<PauseEvent::HandlerId> unique;
  for (auto& list : ids) unique.insert(list.begin(), list.end());
  // The lists also hold the ids already removed, so 1200 distinct values mean that no id was given
  // out twice, not even after its handler was gone.
  EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(s.e().shared<SumPause2::Shared>().pauseEvent.handlerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
  for (auto& list : ids)
    for (int i = 1; i < kEach; i += 2) s.e().shared<SumPause2::Shared>().pauseEvent.remove(list[i]);
  EXPECT_EQ(s.e().shared<SumPause2::Shared>().pauseEvent.handlerCount(), 0u);
}

}  // namespace
}  // namespace skidpad::test
