// Scene files: objects, fields, references, prefabs, the build list, and the
// errors a broken file gives, which leave the running scene in place.
#include "support/probe.h"

#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "core/serial/located_json.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Loads small scenes from text and checks the live objects, then breaks one file at a time and
// checks the message and the scene left running. The position in this list is the build index:
// Good is 0, Bad 1 and Missing 2. The fixture writes the files, with the Bad scene's text chosen
// by each test, and loads the list. loadNow acts at once, while loadScene and addScene wait for
// the end of the frame.
const char* kBuild = R"({"scenes": [
  {"name": "Good", "file": "scenes/good.json"},
  {"name": "Bad", "file": "scenes/bad.json"},
  {"name": "Missing", "file": "scenes/missing.json"}]})";

// Car refers to HUD, which comes later in the file, so references can be resolved only once the
// objects exist. Kart2 renames the prefab's root and changes its Wheel; the leading slash in
// "/HUD" looks from the scene, where a plain path would look inside the prefab.
const char* kGood = R"({"objects": [
  {"name": "Car", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Probe", "label": "car", "speed": 2.5, "count": 3, "flag": true,
                   "offset": [0, 1, 0], "target": "Car/Body", "peer": "HUD", "items": ["HUD", "Car"]}],
   "children": [{"name": "Body", "active": false}]},
  {"name": "HUD", "components": [{"type": "Probe", "label": "hud", "enabled": false}]},
  {"prefab": "kart", "name": "Kart2", "position": [5, 0, 0],
   "overrides": [{"path": "Wheel", "active": false, "components": {"Probe": {"speed": 9, "peer": "/HUD"}}}]}
]})";

// Both targets are read relative to the prefab: "Wheel" is the child, and "." is the root even
// when it is written on the child.
const char* kKart = R"({"name": "Kart", "components": [{"type": "Probe", "label": "kart", "target": "Wheel"}],
  "children": [{"name": "Wheel", "components": [{"type": "Probe", "label": "wheel", "target": "."}]}]})";

struct SceneLoadTest : ::testing::Test {
  std::string dir;
  std::unique_ptr<TestEngine> e;
  // Has to be called before a test touches e. Calling it again gives a new directory and a new
  // engine, so no state carries over; the new engine is built before the old one is destroyed.
  void open(const std::string& bad) {
    dir = writeTree({{"build.json", kBuild}, {"scenes/good.json", kGood}, {"scenes/bad.json", bad},
                     {"prefabs/kart.json", kKart}});
    e = std::make_unique<TestEngine>(dir);
    (*e)->scenes().loadBuildList();
    Log::clear();
  }
};

TEST_F(SceneLoadTest, BuildsObjectsFieldsReferencesAndPrefabs) {
  open("{}");
  ASSERT_TRUE((*e)->scenes().loadNow("Good")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  Engine& en = **e;
  Object* car = en.find("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->tag(), "Player");
  EXPECT_EQ(car->layer(), 8);
  // A turn of 90 degrees about y takes forward from +z to +x.
  EXPECT_NEAR(car->transform().forward().x, 1, 1e-5);
  auto* p = car->getComponent<Probe>();
  EXPECT_EQ(p->label, "car");
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, Vec3(0, 1, 0));
  // Body is inactive, yet the path still finds it, both for the reference and for this lookup. In
  // the same way the disabled Probe on HUD can still be a peer.
  EXPECT_EQ(p->target.get(), &en.scenes().activeScene()->find("Car/Body")->transform().object());
  EXPECT_FALSE(p->target->activeSelf());
  EXPECT_EQ(p->peer->label, "hud");
  EXPECT_FALSE(p->peer->enabled());
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[1].get(), car);

  // The object carries the name given in the scene, not the prefab's own "Kart".
  Object* kart = en.find("Kart2");
  ASSERT_NE(kart, nullptr);
  EXPECT_EQ(kart->transform().position(), Vec3(5, 0, 0));
  Object* wheel = en.scenes().activeScene()->find("Kart2/Wheel");
  EXPECT_EQ(kart->getComponent<Probe>()->target.get(), wheel);
  // The prefab says nothing about active or speed on Wheel; false here and 9 below come from the
  // scene's overrides, while its target is still the prefab's.
  EXPECT_FALSE(wheel->activeSelf());
  auto* wp = wheel->getComponent<Probe>();
  EXPECT_FLOAT_EQ(wp->speed, 9);
  EXPECT_EQ(wp->target.get(), kart) << "\".\" in a prefab is its root";
  EXPECT_EQ(wp->peer->label, "hud");
}

TEST_F(SceneLoadTest, BrokenFilesNameFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Each message starts with the line expected after the file name. An empty message marks the one
  // text that must load: there A's Probe names its own object as peer, which is allowed, while a
  // peer without a Probe is refused.
  const std::vector<Case> cases = {
      {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", ":2: bad JSON"},
      {"{\"objects\": [\n{\"name\": \"A\",\n \"components\": [{\"type\": \"Nope\"}]}]}", ":3: unknown component type \"Nope\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [\n{\"type\": \"Probe\", \"sped\": 1}]}]}", ":2: Probe has no field \"sped\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"speed\": \"fast\"}]}]}", ":2: \"speed\" of Probe: expected a number"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n\n \"speed\": -1}]}]}", ":3: \"speed\" of Probe must be at least 0"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"target\": \"Nowhere\"}]}]}", ":2: \"target\" of Probe: reference \"Nowhere\" names no object"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"secret\": 1}]}]}", ":2: \"secret\" of Probe is working state"},
      {"{\"objects\": [{\"name\": \"A\",\n \"colour\": 1}]}", ":2: unknown key \"colour\" in an object"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"peer\": \"A\"}]},\n {\"name\": \"B\"}]}", ""},
      {"{\"objects\": [{\"name\": \"B\"}, {\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"peer\": \"B\"}]}]}", ":2: \"peer\" of Probe: object \"B\" has no Probe"},
      {"{\"objects\": [\n{\"prefab\": \"nope\"}]}", ":2: no prefab \"nope\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [\n{\"type\": \"Probe\", \"count\": -1}]}]}",
       ":2: Probe on \"A\": count must not be negative"},
      {"{\"objects\": [{\"prefab\": \"kart\", \"overrides\": [\n{\"path\": \"Tyre\"}]}]}", ":2: override path \"Tyre\" names nothing"},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps failed() honest, as a flag set by an earlier case would
    // otherwise pass the check below.
    open(c.text);
    ASSERT_TRUE((**e).scenes().loadNow("Good"));
    Log::clear();
    bool ok = (**e).scenes().loadNow("Bad");
    if (c.message.empty()) {
      EXPECT_TRUE(ok) << c.text;
      continue;
    }
    EXPECT_FALSE(ok) << c.text;
    ASSERT_FALSE(Log::lines().empty()) << c.text;
    const std::string& text = Log::lines().back().text;
    EXPECT_NE(text.find("scenes/bad.json" + c.message), std::string::npos) << text;
    EXPECT_EQ((**e).scenes().activeScene()->name(), "Good") << "the running scene stays";
    EXPECT_NE((**e).find("Car"), nullptr);
    EXPECT_TRUE((**e).failed());
  }
}

TEST_F(SceneLoadTest, SceneNotInTheBuildOrFileMissing) {
  open("{}");
  ASSERT_TRUE((**e).scenes().loadNow("Good"));
  EXPECT_FALSE((**e).scenes().loadScene("Nowhere"));
  EXPECT_NE(Log::lines().back().text.find("scene \"Nowhere\" is not in the build"), std::string::npos);
  EXPECT_FALSE((**e).scenes().loadNow("Missing"));
  EXPECT_NE(Log::lines().back().text.find("scenes/missing.json:1: cannot open"), std::string::npos);
  EXPECT_EQ((**e).scenes().activeScene()->name(), "Good");
}

TEST_F(SceneLoadTest, RequestsApplyAtTheEndOfTheFrameAndTimeScaleSurvives) {
  // The Bad slot holds a valid scene here, so build index 1 loads "Other".
  open(R"({"objects": [{"name": "Other"}]})");
  Engine& en = **e;
  ASSERT_TRUE(en.scenes().loadNow("Good"));
  // With scaled time at a standstill the switch must still happen, and the new scene must not
  // reset the scale to 1.
  en.clock().timeScale = 0;
  EXPECT_TRUE(en.scenes().loadScene(1));
  // The request is only noted so far: Car lives until runFrame ends.
  EXPECT_NE(en.find("Car"), nullptr);
  en.runFrame(0.01f);
  EXPECT_EQ(en.find("Car"), nullptr);
  EXPECT_NE(en.find("Other"), nullptr);
  EXPECT_EQ(en.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(en.clock().timeScale, 0);
  // addScene keeps what is running, so both Other and Car exist afterwards, and the active index
  // stays 1 rather than moving to the added scene's 0.
  EXPECT_TRUE(en.scenes().addScene("Good"));
  en.runFrame(0.01f);
  EXPECT_NE(en.find("Other"), nullptr);
  EXPECT_NE(en.find("Car"), nullptr);
  EXPECT_EQ(en.scenes().activeBuildIndex(), 1);
}

TEST(BuildList, BrokenBuildListsAreRefused) {
  // The texts are, in order, a list where an object is needed, an entry without a file, and two
  // entries of the same name, which would make loading by name ambiguous.
  for (const char* text : {"[]", R"({"scenes": [{"name": "A"}]})",
                           R"({"scenes": [{"name": "A", "file": "a"}, {"name": "A", "file": "b"}]})"}) {
    auto dir = writeTree({{"build.json", text}});
    TestEngine e(dir);
    EXPECT_THROW(e->scenes().loadBuildList(), JsonError) << text;
  }
}

}  // namespace
}  // namespace skidpad::test
