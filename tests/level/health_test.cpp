// Health: PlayerManager drains 2 a second of game time into its slider and
// restarts the current build index with full health at 0; the holding manager
// keeps 100; pick-ups add to PlayerManager's health only, once per entry
// notification, and remove themselves; health carries over between scenes.
#include "level/health_manager.h"

#include "core/physics/box_collider.h"
#include "core/ui/ui_slider.h"
#include "level/health_pickup.h"
#include "level_fixture.h"
#include "platform/physics/physics_module.h"

namespace skidpad::test {
namespace {

// Runs levels with a health manager, a slider and four pick-ups, and follows the health values
// kept in the engine's shared state across frames, pick-ups and scene changes. The first frame of
// a level schedules the drain, so the tests run that frame before they count seconds. They often
// write the shared value afterwards to start near the case of interest. Pick-ups are triggered by
// a direct notification, which changes the health at once, while their removal and the drain need
// frames.
std::string healthLevel(const std::string& manager) {
  return R"({"name": "Bar", "components": [{"type": "UiSlider", "minValue": 0, "maxValue": 100}]},
    {"name": "Health", "components": [{"type": ")" +
         manager + R"(", "healthBar": "Bar"}]},
    {"name": "Plus20", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "pickup"}]},
    {"name": "Plus90", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "pickup_Health"}]},
    {"name": "Plus100", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "pickup_Health_INF"}]},
    {"name": "Plus0", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "pickup_Health_Text"}]},
    {"name": "Other", "components": [{"type": "BoxCollider"}]})";
}

struct HealthScenes : ::testing::Test {
  // Menu takes build index 0, so a restart that went to the first scene instead of the current one
  // would show in the scene name.
  LevelScenes s{{{"Menu", "{\"name\": \"Nothing\"}"},
                 {"Drain", healthLevel("PlayerManager")},
                 {"C3", healthLevel("PlayerManager_C3")},
                 {"Hold", healthLevel("PlayerManager666Mo")}}};
  void SetUp() override {
    // Needed before a scene is loaded, because the levels contain BoxCollider components.
    registerPhysicsTypes(s.e().types());
    s.e().shared<HealthManager::Shared>().PlayerManager = 100;
    s.e().shared<HealthManager::Shared>().PlayerManager_C3 = 100;
    s.e().shared<HealthManager::Shared>().PlayerManager666Mo = 100;
  }
  float bar() { return s.find("Bar").getComponent<UiSlider>()->value(); }
  std::string scene() { return s.e().scenes().activeScene()->name(); }
  // Runs whole seconds of game time in quarter-second frames.
  void seconds(int n) { s.run(4 * n, 0.25f); }
  void touch(const std::string& pickup) {
    s.e().notifyTrigger(s.find(pickup), *s.find("Other").getComponent<Collider>(), true);
  }
};

TEST_F(HealthScenes, DrainsTwoASecondAndRestartsTheLevelAtZero) {
  s.load("Drain");
  s.run(1, 0.25f);  // the first frame schedules the drain
  const int entered = s.scenesEntered;
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 98);
  EXPECT_FLOAT_EQ(bar(), 98);
  // 25 ticks in total: 100 - 25 * 2 = 50. After 24 more the health is 2, and the 50th tick brings
  // it to 0.
  seconds(24);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 50) << "after 25 s";
  seconds(24);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 2);
  EXPECT_EQ(s.scenesEntered, entered);
  seconds(1);
  EXPECT_EQ(s.scenesEntered, entered + 1) << "the 50th tick restarts the level";
  EXPECT_EQ(scene(), "Drain");
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 100);
  // The restarted level needs its own first frame to schedule a new drain.
  s.run(1, 0.25f);
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 98) << "the restarted level drains from full health";
}

TEST_F(HealthScenes, PickUpsAddToPlayerManagerAndRemoveThemselves) {
  struct Case {
    const char* pickup;
    int32_t before;
    int32_t after;
  };
  // Sums are not capped at 100: 60 + 90 gives 150. Plus0 adds nothing but is still used up.
  for (Case c : {Case{"Plus20", 60, 80}, Case{"Plus90", 60, 150}, Case{"Plus100", 10, 110}, Case{"Plus0", 60, 60}}) {
    // Reloading brings back the pick-ups, and the health is then set by hand because it is not
    // reset by a load.
    s.load("Drain");
    s.run(1, 0.25f);
    s.e().shared<HealthManager::Shared>().PlayerManager = c.before;
    touch(c.pickup);
    EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, c.after) << c.pickup;
    s.run(1, 0.25f);
    EXPECT_EQ(s.e().find(c.pickup), nullptr) << c.pickup << " is used up";
  }
}

TEST_F(HealthScenes, EveryEntryBeforeTheRemovalCounts) {
  s.load("Drain");
  s.run(1, 0.25f);
  s.e().shared<HealthManager::Shared>().PlayerManager = 10;
  touch("Plus20");
  // No frame runs between the two entries, so the pick-up still exists and counts twice: 10 + 20 +
  // 20 = 50.
  touch("Plus20");
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 50);
}

TEST_F(HealthScenes, AboveFullTheSliderStaysFullAndTheDrainTakesLonger) {
  s.load("Drain");
  s.run(1, 0.25f);
  s.e().shared<HealthManager::Shared>().PlayerManager = 60;
  touch("Plus90");
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 148);
  // The slider's maximum is 100, so it shows full while the health is 148.
  EXPECT_FLOAT_EQ(bar(), 100);
  const int entered = s.scenesEntered;
  // 73 more ticks take 148 to 2; the 75th tick overall reaches 0 and restarts the level.
  seconds(73);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 2);
  EXPECT_EQ(s.scenesEntered, entered) << "150 needs 75 ticks";
  seconds(1);
  EXPECT_EQ(s.scenesEntered, entered + 1);
}

TEST_F(HealthScenes, WithTheC3ManagerPickUpsChangeTheOtherHealth) {
  s.load("C3");
  s.run(1, 0.25f);
  touch("Plus90");
  seconds(1);
  // The pick-up adds 90 to PlayerManager, which nothing drains here, while the C3 value loses its
  // 2 and is what the slider shows.
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 190);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager_C3, 98);
  EXPECT_FLOAT_EQ(bar(), 98);
}

TEST_F(HealthScenes, HoldingManagerKeepsItsHealthFull) {
  s.load("Hold");
  s.run(1, 0.25f);
  s.e().shared<HealthManager::Shared>().PlayerManager666Mo = 3;
  const int entered = s.scenesEntered;
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager666Mo, 100);
  EXPECT_FLOAT_EQ(bar(), 100);
  // A draining manager would have restarted the level after 50 s, so 60 s is long enough to tell
  // them apart.
  seconds(60);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager666Mo, 100);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 100);
  EXPECT_EQ(s.scenesEntered, entered);
}

TEST_F(HealthScenes, HealthCarriesOverWhenALevelIsLeftWithoutARestart) {
  s.load("Drain");
  s.run(1, 0.25f);
  s.e().shared<HealthManager::Shared>().PlayerManager = 42;
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 40);
  s.e().scenes().loadScene("Drain");
  // Two frames cover the scene change and the scheduling of the new drain, before the second that
  // takes 40 to 38.
  s.run(1, 0.25f);
  s.run(1, 0.25f);
  seconds(1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 38);
}

TEST_F(HealthScenes, ManagerWithoutSliderStillDrainsAndRestarts) {
  s.load("Drain");
  // Cleared before the first frame, so the manager runs without a slider from the start. From 4,
  // two ticks reach 0.
  s.find("Health").getComponent<HealthManager>()->healthBar = nullptr;
  s.run(1, 0.25f);
  s.e().shared<HealthManager::Shared>().PlayerManager = 4;
  const int entered = s.scenesEntered;
  seconds(2);
  EXPECT_EQ(s.scenesEntered, entered + 1);
  EXPECT_EQ(s.e().shared<HealthManager::Shared>().PlayerManager, 100);
}

}  // namespace
}  // namespace skidpad::test
