// Level-exit volumes: each type's tag and scene, how it loads, and what it ignores.
#include "navigation/navigation_world.h"

#include "core/physics/box_collider.h"

namespace skidpad::test {
namespace {

// Objects are named after their type so that a test can look them up by it. LoadLevel5 appears
// twice: once with its default scene and once with NewLevel set to "9".
const char* kExits = R"({"objects": [
  {"name": "LoadLevel4", "components": [{"type": "LoadLevel4"}]},
  {"name": "LoadLevel14TV", "components": [{"type": "LoadLevel14TV"}]},
  {"name": "LoadLevel5", "components": [{"type": "LoadLevel5"}]},
  {"name": "LoadLevel5Set", "components": [{"type": "LoadLevel5", "NewLevel": "9"}]},
  {"name": "LoadLevelOK", "components": [{"type": "LoadLevelOK"}]},
  {"name": "LoadLevelOK1", "components": [{"type": "LoadLevelOK1"}]},
  {"name": "LL", "components": [{"type": "LL"}]},
  {"name": "LLOK", "components": [{"type": "LLOK"}]}]})";

struct ExitWorld : NavigationWorld {
  // Opens the scene and runs one frame, so the volumes have started before a test touches them.
  ExitWorld() : NavigationWorld(kExits) {
    open();
    frames(1);
  }
  // A collider on an object with `tag`, entering (or leaving) the volume `exit`.
  void touch(const std::string& exit, const std::string& tag, bool enter = true) {
    Object& other = engine->createObject("Other");
    other.setTag(tag);
    auto& collider = other.addComponent<BoxCollider>();
    engine->notifyTrigger(*engine->find(exit), collider, enter);
  }
};

TEST(LevelExitTest, EachVolumeLoadsItsSceneOnItsTag) {
  struct Case {
    const char* exit;
    const char* tag;
    const char* scene;  // "Start" when nothing happens
    bool throughLoadingScreen;
  };
  // Besides the expected loads, the table holds near misses: "player" in lower case, and tags that
  // belong to another type of exit.
  const Case cases[] = {
      {"LoadLevel4", "Player", "14", true},
      {"LoadLevel14TV", "Player", "14TV", true},
      {"LoadLevel5", "Player", "16TV", false},
      {"LoadLevel5Set", "Player", "9", false},
      {"LoadLevelOK", "Player", "OK", false},
      {"LoadLevelOK", "player", "Start", false},
      {"LoadLevelOK", "Pick Up", "Start", false},
      {"LoadLevelOK1", "Player", "OK1", false},
      {"LL", "End", "Game Over", false},
      {"LL", "Player", "Start", false},
      {"LLOK", "OKAY", "OK", false},
      {"LLOK", "Player", "Start", false},
      {"LoadLevel4", "End", "Start", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exit) + " with " + c.tag);
    ExitWorld w;
    w.touch(c.exit, c.tag);
    // One frame is enough for a direct load to finish, while an exit that uses the loading screen
    // has just reached that screen.
    w.frames(1);
    if (c.throughLoadingScreen) {
      EXPECT_EQ(w.active(), "LoadScreen");
      ASSERT_TRUE(w.runUntilScene(c.scene));
      EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", "LoadScreen", c.scene}));
    } else {
      EXPECT_EQ(w.active(), c.scene);
    }
  }
}

TEST(LevelExitTest, LeavingAVolumeDoesNothing) {
  for (const char* exit : {"LoadLevel4", "LoadLevel5", "LoadLevelOK"}) {
    SCOPED_TRACE(exit);
    ExitWorld w;
    w.touch(exit, "Player", false);
    w.frames(3);
    // The list of entered scenes is compared rather than the active one, so a brief visit
    // elsewhere would be noticed too.
    EXPECT_EQ(w.entered, std::vector<std::string>{"Start"});
  }
}

TEST(LevelExitTest, SeveralCarCollidersInOneFrameLoadTheSameScene) {
  for (const char* exit : {"LoadLevel14TV", "LoadLevelOK1"}) {
    SCOPED_TRACE(exit);
    ExitWorld w;
    for (int i = 0; i < 3; ++i) w.touch(exit, "Player");
    const std::string scene = std::string(exit) == "LoadLevel14TV" ? "14TV" : "OK1";
    ASSERT_TRUE(w.runUntilScene(scene));
    // Loading-screen entries are dropped before comparing, so repeated requests may enter that
    // screen more than once, but the target scene must be entered exactly once.
    w.entered.erase(std::remove(w.entered.begin(), w.entered.end(), "LoadScreen"), w.entered.end());
    EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", scene}));
  }
}

}  // namespace
}  // namespace skidpad::test
