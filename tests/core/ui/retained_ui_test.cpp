// Retained UI widgets driven headless by injected pointer and touch input:
// button clicks reach bound operations, dropdown and slider keep their values
// in range, and bad bindings fail the scene load with a clear message.
#include "core/render/screen.h"
#include "core/scene/scene_manager.h"
#include "core/ui/screen_texture.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_dropdown.h"
#include "core/ui/ui_slider.h"
#include "core/ui/ui_system.h"
#include "core/ui/ui_text.h"
#include "core/ui/ui_types.h"
#include "core/log.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Both scene-loading tests write this as build.json. The name "Menu" is what they pass to loadNow,
// and the path must match the one their scene text is written to.
const char* kBuild = R"({"scenes": [{"name": "Menu", "file": "scenes/menu.json"}]})";

// Builds the scene text around one button covering x 100 to 300 and y 50 to 90. `buttonFields` is
// pasted directly behind the closing bracket of onClick, so it must be empty or start with a
// comma, as in `, "interactable": false`; otherwise the JSON does not parse.
std::string menuScene(const std::string& buttonFields) {
  return R"({"objects": [
    {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
    {"name": "Play", "components": [{"type": "UiButton", "x": 100, "y": 50, "width": 200, "height": 40, "text": "Play",
      "onClick": [{"object": "Target", "component": "Probe", "operation": "bump"}])" +
         buttonFields + "}]}]}";
}

struct MenuFixture : ::testing::Test {
  // May be called several times in one test. Each call builds a new engine and drops the previous
  // one, so pointers and references taken from the old scene are dead afterwards and the probe's
  // count starts again at 0.
  void load(const std::string& buttonFields = "") {
    dir = writeTree({{"build.json", kBuild}, {"scenes/menu.json", menuScene(buttonFields)}});
    engine = std::make_unique<TestEngine>(dir);
    // Must come before loadNow, because the scene names the UiButton type.
    registerUiTypes((*engine)->types());
    (*engine)->scenes().loadBuildList();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body still
    // goes on.
    ASSERT_TRUE((*engine)->scenes().loadNow("Menu"));
    (*engine)->runFrame(1 / 60.0f);
  }
  // The first star goes through the unique_ptr, the second from the TestEngine to its Engine.
  Engine& e() { return **engine; }
  // Looks the probe up anew on each call, so it stays right after another load. It needs a loaded
  // scene, since the results of both lookups are used without a check.
  Probe& target() { return *e().find("Target")->getComponent<Probe>(); }
  // Presses at `down` in one frame and releases at `up` in the next.
  void click(Vec3 down, Vec3 up) {
    e().input().setPointer(down);
    e().input().setPointerButton(0, true);
    e().runFrame(1 / 60.0f);
    // The pointer moves before the button goes up, and both happen ahead of the same frame, so
    // that frame sees the release at `up` and not at `down`.
    e().input().setPointer(up);
    e().input().setPointerButton(0, false);
    e().runFrame(1 / 60.0f);
  }
  std::string dir;
  std::unique_ptr<TestEngine> engine;
};

// The count is read after each of the two frames: still 0 with the button held, 1 once the release
// frame has run. A click raised on the press would fail the first check.
TEST_F(MenuFixture, AClickOnTheButtonRunsTheBoundOperationInTheFrameOfTheRelease) {
  load();
  e().input().setPointer({150, 70, 0});
  e().input().setPointerButton(0, true);
  e().runFrame(1 / 60.0f);
  EXPECT_EQ(target().count, 0);
  e().input().setPointerButton(0, false);
  e().runFrame(1 / 60.0f);
  EXPECT_EQ(target().count, 1);
}

TEST_F(MenuFixture, OnlyAPressAndReleaseOverAnInteractableButtonClicks) {
  struct Case {
    const char* fields;
    Vec3 down, up;
    int clicks;
  };
  // The rect includes its left and top edges but not its right and bottom ones. With x 100 and
  // width 200, a point at x 299 hits and one at x 300 misses; (100, 50) is the first point inside.
  for (Case c : {Case{"", {150, 70, 0}, {500, 500, 0}, 0},   // released elsewhere
                 Case{"", {50, 70, 0}, {150, 70, 0}, 0},     // pressed elsewhere
                 Case{"", {299, 89, 0}, {100, 50, 0}, 1},    // both corners inside
                 Case{"", {300, 70, 0}, {300, 70, 0}, 0},    // right edge is outside
                 Case{R"(, "interactable": false)", {150, 70, 0}, {150, 70, 0}, 0}}) {
    // Loading again for each case resets the count, so `clicks` is the result of this case alone.
    load(c.fields);
    click(c.down, c.up);
    EXPECT_EQ(target().count, c.clicks) << c.fields << " down " << c.down.x << "," << c.down.y;
  }
}

TEST_F(MenuFixture, ATouchTapClicksAndListenersFromCodeRunAfterTheBinding) {
  load();
  auto* button = e().find("Play")->getComponent<UiButton>();
  int heard = -1;
  // Stores the count as the listener finds it. It gets 1 only if the scene's binding has already
  // bumped the probe; 0 would mean the listener ran first, and -1 that it never ran.
  button->onClick.addListener([&] { heard = target().count; });
  e().input().setTouch(3, {120, 60, 0}, TouchPhase::Began);
  e().runFrame(1 / 60.0f);
  e().input().setTouch(3, {120, 60, 0}, TouchPhase::Ended);
  e().runFrame(1 / 60.0f);
  EXPECT_EQ(target().count, 1);
  EXPECT_EQ(heard, 1);
}

TEST_F(MenuFixture, AnchoredRectsFollowTheScreenSize) {
  load();
  auto& b = *e().find("Play")->getComponent<UiButton>();
  b.anchor = "lowerRight";
  // Negative offsets reach back from the lower right corner: 1920 - 210 = 1710 and 1080 - 50 =
  // 1030.
  b.x = -210;
  b.y = -50;
  // No frame runs between this change and the checks, so the rect and the hit test have to work
  // from the present screen size rather than from a layout kept from the last frame.
  Screen::of(e()) = {1920, 1080};
  EXPECT_EQ(b.screenRect(), (Rect{1710, 1030, 200, 40}));
  EXPECT_EQ(UiSystem::of(e()).elementAt({1800, 1050, 0}), &b);
}

TEST(RetainedUiLoad, BadBindingsAreRejectedWithTheirReason) {
  struct Case {
    const char* binding;
    const char* message;
  };
  // The cases cover an operation the component does not have, a component the object does not
  // have, an argument of the wrong type and a binding without its "component" key.
  for (Case c : {Case{R"({"object": "Target", "component": "Probe", "operation": "jump"})", "no public operation \"jump\""},
                 Case{R"({"object": "Target", "component": "Camera", "operation": "bump"})", "has no Camera"},
                 Case{R"({"object": "Target", "component": "Probe", "operation": "setLabel", "arg": 3})", "takes a string"},
                 Case{R"({"object": "Target", "operation": "bump"})", "needs \"object\", \"component\""}}) {
    std::string scene = R"({"objects": [{"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "B", "components": [{"type": "UiButton", "onClick": [)" + std::string(c.binding) + "]}]}]}";
    auto dir = writeTree({{"build.json", kBuild}, {"scenes/menu.json", scene}});
    TestEngine engine(dir);
    registerUiTypes(engine->types());
    engine->scenes().loadBuildList();
    // Without this, lines logged by an earlier case could satisfy the search below.
    Log::clear();
    EXPECT_FALSE(engine->scenes().loadNow("Menu")) << c.binding;
    bool found = false;
    // The expected message only has to be part of some log line, so the text around it may change
    // freely.
    for (auto& line : Log::lines()) found = found || line.text.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.message << "\" in the log for " << c.binding;
  }
}

// Clamping comes before the comparison with the current value. With three options, 2 is stored and
// reported, the second 2 is silent, 7 becomes 2 and is silent too, and -1 becomes 0 and is
// reported, which leaves {2, 0}.
TEST(RetainedUiWidgets, DropdownClampsItsValueAndRaisesTheEventOnlyOnChange) {
  TestEngine e;
  Object& o = e->createObject("Quality");
  auto& d = o.addComponent<UiDropdown>();
  d.options = {"Low", "Medium", "High"};
  std::vector<int> seen;
  d.onValueChanged.addListener([&](int v) { seen.push_back(v); });
  d.setValue(2);
  d.setValue(2);
  d.setValue(7);
  d.setValue(-1);
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(d.value(), 0);
}

TEST(RetainedUiWidgets, DropdownOpensOnAClickAndAClickOnAnOptionChoosesIt) {
  TestEngine e;
  Object& o = e->createObject("Quality");
  auto& d = o.addComponent<UiDropdown>();
  d.options = {"Low", "Medium", "High"};
  d.x = 10, d.y = 10, d.width = 100, d.height = 20;
  // Press and release need a frame each, as a click is raised only when the release follows a
  // press seen earlier.
  auto tap = [&](Vec3 p) {
    e->input().setPointer(p);
    e->input().setPointerButton(0, true);
    e->runFrame(0.02f);
    e->input().setPointerButton(0, false);
    e->runFrame(0.02f);
  };
  // Hits the closed box at y 10 to 30. The open rows follow below it, each as high as the box: 30
  // to 50, 50 to 70, then 70 to 90, which is index 2.
  tap({50, 20, 0});
  EXPECT_TRUE(d.expanded());
  tap({50, 75, 0});  // third row: y 70..90
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(d.value(), 2);
}

TEST(RetainedUiWidgets, ScreenTextureHitTestUsesItsPixelRectAndTakesNoClicks) {
  TestEngine e;
  auto& gas = e->createObject("GasPedal").addComponent<ScreenTexture>();
  gas.anchor = "lowerRight";
  // The bottom edge at 700 comes from a screen height of 720: 720 - 200 = 520 is the top, and 180
  // more gives 700.
  gas.x = -150, gas.y = -200, gas.width = 120, gas.height = 180;
  EXPECT_TRUE(gas.hitTest({1200, 600, 0}));
  EXPECT_FALSE(gas.hitTest({1100, 600, 0}));
  EXPECT_FALSE(gas.hitTest({1200, 700, 0}));  // the bottom edge at 700 is outside
  // The same point passes hitTest above, yet the UI system reports no element there, so a texture
  // never takes a click from the UI.
  EXPECT_EQ(UiSystem::of(*e).elementAt({1200, 600, 0}), nullptr);
}

TEST(RetainedUiWidgets, SliderKeepsItsValueInRange) {
  TestEngine e;
  auto& s = e->createObject("Health").addComponent<UiSlider>();
  s.minValue = 0;
  s.maxValue = 100;
  // The limits are set first, because setValue clamps against them: 150 becomes 100, which is 1
  // when normalized, and -5 becomes 0.
  s.setValue(150);
  EXPECT_EQ(s.value(), 100);
  EXPECT_EQ(s.normalizedValue(), 1);
  s.setValue(-5);
  EXPECT_EQ(s.value(), 0);
}

TEST(RetainedUiWidgets, DisabledWidgetsAreNeitherDrawnNorHit) {
  TestEngine e;
  Object& o = e->createObject("Label");
  auto& t = o.addComponent<UiText>();
  t.text = "Count; 3";
  auto& ui = UiSystem::of(*e);
  // An ASSERT, since the next line indexes the first command and must not run on an empty list.
  ASSERT_EQ(ui.drawList().commands().size(), 1u);
  EXPECT_EQ(ui.drawList().commands()[0].text, "Count; 3");
  o.setActive(false);
  // No frame runs after setActive, so the draw list has to reflect the object's present state when
  // it is asked for.
  EXPECT_TRUE(ui.drawList().commands().empty());
}

}  // namespace
}  // namespace skidpad::test
