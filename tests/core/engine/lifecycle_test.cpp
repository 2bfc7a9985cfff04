// The engine's call order on a tiny scene: creation before first frame,
// physics steps, each-frame, IK, after-frame and GUI; activation and destroys.
#include "support/probe.h"

#include "core/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skidpad::test {
namespace {

// Records which hooks the engine calls on Probe components and in what order, for scenes loaded
// from files and for objects made in code. The probes append "label:hook" entries to one list that
// all of them share, so tests clear it after the setup and then compare what the next frames add.
// Other tests follow object lifetime through Ref handles and check how lookups treat inactive
// objects. Time moves only through runFrame, which makes the number of physics steps predictable.
std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

const char* kBuild = R"({"scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "file": "scenes/b.json"}]})";

// Picks the calls of one hook from all probes, in call order. The colon is part of the match, so a
// hook whose name merely ends in the same letters is left out.
std::vector<std::string> only(const std::string& hook) {
  std::vector<std::string> out;
  for (auto& c : probeCalls())
    if (c.ends_with(":" + hook)) out.push_back(c);
  return out;
}

TEST(EngineLifecycle, CreationOfTheWholeSceneComesBeforeAnyFirstFrame) {
  auto dir = writeTree({{"build.json", kBuild},
                        {"scenes/a.json", scene(R"({"name": "P", "components": [{"type": "Probe", "label": "p"}],
                          "children": [{"name": "Q", "components": [{"type": "Probe", "label": "q"}]}]},
                         {"name": "R", "components": [{"type": "Probe", "label": "r"}]})")},
                        {"scenes/b.json", scene("")}});
  TestEngine e(dir);
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("A"));
  // Create and enable come as a pair for each component, with parents before their children. No
  // start appears yet, since that waits for the first frame.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"p:create", "p:enable", "q:create", "q:enable", "r:create",
                                                     "r:enable"}));
  probeCalls().clear();
  e->clock().fixedDeltaTime = 0.02f;
  // 0.025 s holds one fixed step of 0.02 s, so each probe gets exactly one physics call. Start
  // comes before it, and each phase covers all the probes before the next phase begins.
  e->runFrame(0.025f);
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"p:start", "q:start", "r:start", "p:physics", "q:physics",
                                                     "r:physics", "p:frame", "q:frame", "r:frame", "p:ik", "q:ik",
                                                     "r:ik", "p:after", "q:after", "r:after", "p:gui", "q:gui",
                                                     "r:gui"}));
}

TEST(EngineLifecycle, PhysicsStepsFollowScaledTimeWithACatchUpCap) {
  TestEngine e;
  Object& o = e->createObject("P");
  o.addComponent<Probe>();
  struct Case {
    float timeScale;
    float dt;
    int frames;
    std::size_t steps;
  };
  // With a fixed step of 0.02 s, one second gives 50 steps, and ten frames of 0.02 s at half scale
  // give 5. A single 10 s frame would need 500 steps but is held to 16. The cases share one
  // engine, so time left over from one carries into the next.
  for (Case c : {Case{1, 1 / 60.0f, 60, 50}, Case{0, 1 / 60.0f, 60, 0}, Case{0.5f, 0.02f, 10, 5}, Case{1, 10.0f, 1, 16}}) {
    e->clock().timeScale = c.timeScale;
    probeCalls().clear();
    for (int i = 0; i < c.frames; ++i) e->runFrame(c.dt);
    EXPECT_EQ(only("physics").size(), c.steps) << "scale " << c.timeScale << " dt " << c.dt;
  }
}

TEST(EngineLifecycle, LiveOnlyWhenEveryAncestorIsActive) {
  TestEngine e;
  Object& parent = e->createObject("Parent");
  Object& child = e->createObject("Child", &parent.transform());
  auto& probe = child.addComponent<Probe>();
  probe.label = "c";
  // Gets start out of the way, so that it does not show up in the calls compared below.
  e->runFrame(0.01f);
  probeCalls().clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  e->runFrame(0.01f);
  // The child is switched off before its parent comes back, so the parent's activation must not
  // enable it. The one c:enable comes when both are on.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  child.setActive(true);
  e->runFrame(0.01f);
  // There is no second start after reactivation. There is no c:physics either: the 0.02 s step
  // falls due in the second of the three 0.01 s frames, while the object is inactive. Other frame
  // lengths would change this list.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"c:disable", "c:enable", "c:frame", "c:ik", "c:after", "c:gui"}));
}

TEST(EngineLifecycle, InactiveObjectsAreCreatedOnFirstActivation) {
  auto dir = writeTree({{"build.json", kBuild},
                        {"scenes/a.json", scene(R"({"name": "P", "active": false,
                            "components": [{"type": "Probe", "label": "p"}]})")},
                        {"scenes/b.json", scene("")}});
  TestEngine e(dir);
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("A"));
  e->runFrame(0.01f);
  EXPECT_TRUE(probeCalls().empty());
  e->find("P");
  // The lookup goes through the scene because the engine's find returns only live objects and this
  // one is still inactive.
  e->scenes().activeScene()->find("P")->setActive(true);
  e->runFrame(0.01f);
  EXPECT_EQ(probeCalls().front(), "p:create");
  // Entry 1 is the enable call, so start is the third call, made by the frame that follows
  // activation.
  EXPECT_EQ(probeCalls()[2], "p:start");
}

TEST(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  TestEngine e;
  Object& a = e->createObject("A");
  auto& pa = a.addComponent<Probe>();
  pa.label = "a";
  Object& b = e->createObject("B", &a.transform());
  b.addComponent<Probe>().label = "b";
  Ref<Object> keep(&a);
  Ref<Probe> probeRef(&pa);
  e->runFrame(0.01f);
  probeCalls().clear();

  e->destroy(a);
  // Destroy only queues the object: handles stay valid and it counts as alive until the running
  // frame ends.
  EXPECT_TRUE(keep);
  EXPECT_TRUE(a.alive());
  e->runFrame(0.01f);
  EXPECT_FALSE(keep);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(e->find("A"), nullptr);
  EXPECT_EQ(e->find("B"), nullptr);
  // The frame's ordinary hooks come first in the list, so only the last four calls belong to the
  // destroy. The child goes before its parent, and each is disabled before it is destroyed.
  auto tail = std::vector<std::string>(probeCalls().end() - 4, probeCalls().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"b:disable", "b:destroy", "a:disable", "a:destroy"}));
  probeCalls().clear();
  e->runFrame(0.01f);
  EXPECT_TRUE(probeCalls().empty());
}

TEST(EngineLifecycle, DelayedDestroyRunsOnGameTime) {
  TestEngine e;
  Ref<Object> o(&e->createObject("Smoke"));
  e->destroy(*o, 0.5f);
  e->clock().timeScale = 0;
  // Ten seconds of frames pass, but at time scale 0 the delay of 0.5 s does not count down.
  for (int i = 0; i < 100; ++i) e->runFrame(0.1f);
  EXPECT_TRUE(o);
  e->clock().timeScale = 1;
  for (int i = 0; i < 4; ++i) e->runFrame(0.1f);
  EXPECT_TRUE(o);
  // Brings game time to 0.51 s, a little past the delay, so the result does not hang on rounding
  // at exactly 0.5.
  e->runFrame(0.11f);
  EXPECT_FALSE(o);
}

TEST(EngineLifecycle, ComponentsAddedDuringAFrameStartNextFrame) {
  TestEngine e;
  Object& o = e->createObject("O");
  o.addComponent<Probe>().label = "first";
  e->runFrame(0.01f);
  probeCalls().clear();
  o.addComponent<Probe>().label = "second";
  // Creation and enable run inside addComponent, before the caller sets any field.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"probe:create", "probe:enable"}));
  e->runFrame(0.01f);
  // The first two entries are the create and enable from addComponent. Start is the first thing
  // the next frame calls, ahead of the older probe's hooks, and by then the label has been set.
  EXPECT_EQ(probeCalls()[2], "second:start");
}

TEST(EngineLifecycle, FindByTagAndNameSeesOnlyLiveObjects) {
  TestEngine e;
  Object& a = e->createObject("Cam");
  a.setTag("MainCamera");
  Object& b = e->createObject("Other");
  b.setTag("MainCamera");
  EXPECT_EQ(e->findWithTag("MainCamera"), &a);
  a.setActive(false);
  // With the first match inactive, the search passes over it and returns the next live one.
  EXPECT_EQ(e->findWithTag("MainCamera"), &b);
  EXPECT_EQ(e->findAllWithTag("MainCamera").size(), 1u);
  // Tags are compared with upper and lower case kept apart.
  EXPECT_EQ(e->findWithTag("maincamera"), nullptr);
  EXPECT_EQ(e->find("Other"), &b);
}

TEST(EngineLifecycle, ComponentLookupOnChildrenAndAncestors) {
  TestEngine e;
  Object& car = e->createObject("Car");
  auto& carProbe = car.addComponent<Probe>();
  Object& body = e->createObject("Body", &car.transform());
  Object& hands = e->createObject("Hands", &body.transform());
  EXPECT_EQ(hands.getComponentInParent<Probe>(), &carProbe);
  EXPECT_EQ(car.getComponentInChildren<Probe>(), &carProbe);
  auto& handsProbe = hands.addComponent<Probe>();
  // The search begins at the object itself, so its own component wins over the one on Car.
  EXPECT_EQ(hands.getComponentInParent<Probe>(), &handsProbe);
  body.setActive(false);
  car.getComponent<Probe>()->setEnabled(true);
  // Hands is inactive through its parent, and the search skips inactive objects unless true is
  // passed.
  EXPECT_EQ(body.getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(body.getComponentInChildren<Probe>(true), &handsProbe);
  // A path for find starts below the transform it is called on, while path() starts at the root
  // and includes the root's name.
  EXPECT_EQ(car.transform().find("Body/Hands"), &hands.transform());
  EXPECT_EQ(hands.path(), "Car/Body/Hands");
}

}  // namespace
}  // namespace skidpad::test
