// Level progress: the level-select buttons lock and unlock from the stored
// progress, the next-level button raises and stores it, the menu button leaves
// it alone.
#include "navigation/navigation_world.h"

#include "core/prefs/preference_store.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_image.h"
#include "navigation/button_settings.h"

#include <optional>

namespace skidpad::test {
namespace {

// With the progress values 1 and 4 used below, these levels fall below, exactly on and above the
// limit.
const int kLevels[] = {1, 3, 4, 5};
const char* kSelectTypes[] = {"LevelManagerUnlocked1", "LevelManagerUnlocked"};

// A level-select screen with a button of each type for each level; the
// ButtonSettings comes last, so the buttons only see the stored progress if
// every on-creation step runs before any before-the-first-frame step.
std::string levelSelectScene(bool withSettings) {
  std::string objects;
  for (const char* type : kSelectTypes)
    for (int level : kLevels) {
      std::string name = std::string(type) + "_" + std::to_string(level);
      objects += R"({"name": ")" + name + R"(", "components": [{"type": "UiButton", "onClick": [{"object": ")" + name +
                 R"(", "component": ")" + type + R"(", "operation": "LevelSelect", "arg": "7"}]}, {"type": ")" + type +
                 R"(", "Level": )" + std::to_string(level) + R"(, "Image": ")" + name +
                 R"(/Lock"}], "children": [{"name": "Lock", "components": [{"type": "UiImage"}]}]}, )";
    }
  // Each button leaves a trailing comma, so some object has to follow. "Empty" fills that place
  // when there are no settings.
  objects += withSettings ? R"({"name": "Settings", "components": [{"type": "ButtonSettings"}]})" : R"({"name": "Empty"})";
  return R"({"objects": [)" + objects + "]}";
}

const char* kLevelEndScene = R"({"objects": [
  {"name": "End", "components": [{"type": "ButtonSettings", "releasedLevel": 5, "nextLevel": "8"}]}]})";

// Each world is a new engine, whose class-wide progress starts at 1.
struct LevelProgressTest : ::testing::Test {};

TEST_F(LevelProgressTest, ButtonsLockFromTheStoredProgress) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    bool settingsInScene;
    int progress;
  };
  const Case cases[] = {
      {"fresh installation", std::nullopt, true, 1},
      {"stored progress loaded by ButtonSettings", 4, true, 4},
      {"no ButtonSettings right after start: the store is not read", 4, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavigationWorld w(levelSelectScene(c.settingsInScene));
    // Stored before the scene opens, because ButtonSettings reads the value when it is created.
    if (c.stored) w->prefs().setInt("levelMenuMo", *c.stored);
    w.open();
    w.frames(1);
    EXPECT_EQ(w->shared<ButtonSettings::Shared>().releasedLevelStatic, c.progress);
    for (const char* type : kSelectTypes)
      for (int level : kLevels) {
        std::string name = std::string(type) + "_" + std::to_string(level);
        SCOPED_TRACE(name);
        // The level equal to the progress is open: at progress 4, level 4 is unlocked and level 5
        // is locked.
        const bool locked = level > c.progress;
        // Both types show the lock image, but LevelManagerUnlocked1 leaves its button pressable
        // while LevelManagerUnlocked also disables it.
        const bool pressable = !locked || std::string(type) == "LevelManagerUnlocked1";
        EXPECT_EQ(w->find(name + "/Lock")->getComponent<UiImage>()->enabled(), locked);
        EXPECT_EQ(w->find(name)->getComponent<UiButton>()->interactable, pressable);
      }
  }
}

TEST_F(LevelProgressTest, ALockedButtonLoadsOnlyIfItStaysInteractable) {
  struct Case {
    const char* button;
    std::string scene;
  };
  // Nothing is stored, so the progress is 1 and level 5 is locked for both types. The first button
  // still loads "7"; the second ignores the click and the scene stays "Start".
  const Case cases[] = {{"LevelManagerUnlocked1_5", "7"}, {"LevelManagerUnlocked_5", "Start"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    NavigationWorld w(levelSelectScene(true));
    w.open();
    w.frames(1);
    w->find(c.button)->getComponent<UiButton>()->click();
    w.frames(1);
    EXPECT_EQ(w.active(), c.scene);
  }
}

TEST_F(LevelProgressTest, NextLevelRaisesTheProgressButNeverLowersIt) {
  struct Case {
    int progress;
    int releasedLevel;
    int expected;
    std::optional<int> stored;
  };
  // A higher releasedLevel is taken over and stored: 3 and 5 give 5. A lower one changes nothing
  // and stores nothing: 5 and 2 leave 5. An equal one is still stored although the value doesn't
  // change.
  const Case cases[] = {
      {3, 5, 5, 5},
      {5, 2, 5, std::nullopt},
      {4, 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress) + ", releasedLevel " + std::to_string(c.releasedLevel));
    NavigationWorld w(R"({"objects": [{"name": "End", "components": [{"type": "ButtonSettings", "releasedLevel": )" +
                      std::to_string(c.releasedLevel) + R"(, "nextLevel": "8"}]}]})");
    // Set before opening. As the store holds no value, creating ButtonSettings leaves this one in
    // place.
    w->shared<ButtonSettings::Shared>().releasedLevelStatic = c.progress;
    w.open();
    w.frames(1);
    w.call("End", "ButtonSettings", "ButtonNextLevel");
    EXPECT_EQ(w->shared<ButtonSettings::Shared>().releasedLevelStatic, c.expected);
    EXPECT_EQ(w->prefs().hasKey("levelMenuMo"), c.stored.has_value());
    if (c.stored) EXPECT_EQ(w->prefs().getInt("levelMenuMo"), *c.stored);
    w.frames(1);
    // The next level is loaded in all three cases, even when the progress wasn't raised.
    EXPECT_EQ(w.active(), "LoadScreen");
    ASSERT_TRUE(w.runUntilScene("8"));
  }
}

TEST_F(LevelProgressTest, RecordedProgressReachesTheNextRun) {
  std::string prefsDir = writeTree({});
  {
    // The inner block ends the first engine before the second one starts. The two share just the
    // preference directory, so the 5 seen later must have come from the store.
    NavigationWorld first(kLevelEndScene, kLoadScreenWithBar, prefsDir);
    first.open();
    first.frames(1);
    first.call("End", "ButtonSettings", "ButtonNextLevel");
  }
  // A new run (a new engine) starts with the class-wide value at 1 again.
  NavigationWorld second(levelSelectScene(true), kLoadScreenWithBar, prefsDir);
  second.open();
  second.frames(1);
  EXPECT_EQ(second->shared<ButtonSettings::Shared>().releasedLevelStatic, 5);
  EXPECT_FALSE(second->find("LevelManagerUnlocked_5/Lock")->getComponent<UiImage>()->enabled());
  EXPECT_TRUE(second->find("LevelManagerUnlocked_5")->getComponent<UiButton>()->interactable);
}

// The client has already read its progress when the host raises its own from 1 to 5. Class-wide
// values are kept per engine, so a plain static variable would break this test by showing 5 in
// both.
TEST_F(LevelProgressTest, TwoEnginesInOneProcessKeepTheirOwnProgress) {
  NavigationWorld host(kLevelEndScene);
  NavigationWorld client(levelSelectScene(true));
  host.open();
  client.open();
  host.frames(1);
  client.frames(1);
  host.call("End", "ButtonSettings", "ButtonNextLevel");
  // Gives the client a frame in which a leaked value could reach its buttons.
  client.frames(1);
  EXPECT_EQ(host->shared<ButtonSettings::Shared>().releasedLevelStatic, 5);
  EXPECT_EQ(client->shared<ButtonSettings::Shared>().releasedLevelStatic, 1);
  EXPECT_TRUE(client->find("LevelManagerUnlocked_5/Lock")->getComponent<UiImage>()->enabled());
}

TEST_F(LevelProgressTest, MenuButtonLeavesTheProgressAlone) {
  NavigationWorld w(kLevelEndScene);
  w.open();
  w.frames(1);
  w.call("End", "ButtonSettings", "ButtonMenu");
  w.frames(1);
  // The scene and the preference key have the same name here; the checks below make sure that
  // going to the one doesn't write the other.
  EXPECT_EQ(w.active(), "levelMenuMo");
  EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", "levelMenuMo"}));
  EXPECT_EQ(w->shared<ButtonSettings::Shared>().releasedLevelStatic, 1);
  EXPECT_FALSE(w->prefs().hasKey("levelMenuMo"));
}

}  // namespace
}  // namespace skidpad::test
