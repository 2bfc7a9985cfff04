// Loading-screen requests of the game: each Example button's target scene,
// the loading scene's progress bar, and the additive load with its own slider.
#include "navigation/navigation_world.h"

#include "core/ui/ui_button.h"
#include "core/ui/ui_slider.h"
#include "navigation/example_level_button.h"

#include <cmath>

namespace skidpad::test {
namespace {

// Puts one component of every listed type on a single object, so a test picks a button by its type
// name alone.
std::string exampleButtonsScene() {
  std::string components;
  for (const ExampleTarget& t : kExampleTargets)
    components += std::string(components.empty() ? "" : ", ") + R"({"type": ")" + t.type + R"("})";
  return R"({"objects": [{"name": "Buttons", "components": [)" + components + "]}]}";
}

const char* kAdder = R"({"objects": [
  {"name": "Adder", "components": [{"type": "UiSlider", "maxValue": 100}, {"type": "ExampleAddictive2"}]},
  {"name": "Button", "components": [{"type": "UiButton", "onClick": [
      {"object": "Adder", "component": "ExampleAddictive2", "operation": "LoadAsync2"}]}]}]})";

TEST(LoadingRequestsTest, EachExampleButtonOpensItsSceneThroughTheLoadingScreen) {
  // Written out by hand instead of being taken from kExampleTargets, so a wrong entry in that
  // table fails the test. The numbers in type and scene often differ: Example5 opens "3" and
  // Example11 opens "7".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Example", "1"},       {"Example2", "2"},       {"Example5", "3"},       {"Example7", "4"},
      {"Example8", "5"},      {"Example9", "6"},       {"Example11", "7"},      {"Example12", "8"},
      {"Example13", "9"},     {"Example14", "10"},     {"Example15", "11"},     {"Example16", "12"},
      {"Example17", "13"},    {"Example18", "14"},     {"Example19", "15"},     {"Example20", "16"},
      {"Example9TV", "9TV"},  {"Example13TV", "13TV"}, {"Example14TV", "14TV"}, {"Example16TV", "16TV"},
      {"ExampleM", "Button1"}};
  NavigationWorld w(exampleButtonsScene());
  for (const auto& [type, scene] : expected) {
    SCOPED_TRACE(type);
    // One world serves all types. Opening returns to the start scene, which has the buttons, and
    // clearing the list afterwards drops the entry for that return.
    w.open();
    w.entered.clear();
    w.call("Buttons", type, "Loadlevel");
    ASSERT_TRUE(w.runUntilScene(scene));
    EXPECT_EQ(w.entered, (std::vector<std::string>{"LoadScreen", scene}));
  }
}

TEST(LoadingRequestsTest, ProgressBarFollowsTheServiceInWholePercent) {
  NavigationWorld w(exampleButtonsScene());
  w.open();
  w.frames(1);
  w.call("Buttons", "Example11", "Loadlevel");
  w.frames(1);
  ASSERT_EQ(w.active(), "LoadScreen");
  UiSlider* bar = w->find("Bar")->getComponent<UiSlider>();
  std::vector<float> shown;
  // The condition runs a frame itself, so that the progress can be read right before the frame in
  // which the bar shows it.
  ASSERT_TRUE(w.runUntil([&] {
    if (w.active() != "LoadScreen") return true;
    const int32_t progress = w.service().progress();
    w->runFrame(0.1f);
    // The frame may have left the loading scene and destroyed the bar with it, so the pointer is
    // used only while that scene is still active.
    if (w.active() == "LoadScreen") {
      EXPECT_EQ(bar->value(), static_cast<float>(progress)) << "the bar shows the progress of its frame";
      shown.push_back(bar->value());
    }
    return false;
  }));
  EXPECT_EQ(w.active(), "7");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], std::round(shown[i]));
    EXPECT_LE(shown[i], 100);
    // The bar may stand still between frames but must not go back.
    if (i) EXPECT_GE(shown[i], shown[i - 1]);
  }
}

TEST(LoadingRequestsTest, ProgressBarWithoutARequestShowsTheLastProgress) {
  NavigationWorld w(exampleButtonsScene());
  // Entered directly instead of through a request, so the bar has just the service's initial
  // progress to show.
  ASSERT_TRUE(w->scenes().loadNow("LoadScreen"));
  w.frames(2);
  EXPECT_EQ(w->find("Bar")->getComponent<UiSlider>()->value(), 0) << "no request yet";

  w.open();
  w.call("Buttons", "Example", "Loadlevel");
  ASSERT_TRUE(w.runUntilScene("1"));
  ASSERT_TRUE(w->scenes().loadNow("LoadScreen"));
  w.frames(2);
  EXPECT_EQ(w->find("Bar")->getComponent<UiSlider>()->value(), 100) << "the finished request's progress stays";
}

TEST(LoadingRequestsTest, AdditiveLoadShowsItsSliderOnlyWhileSceneFourIsAdded) {
  NavigationWorld w(kAdder);
  w.open();
  // These pointers stay usable through both presses because the additive load leaves the start
  // scene open.
  Object* adder = w->find("Adder");
  UiSlider* slider = adder->getComponent<UiSlider>();
  w.frames(1);
  EXPECT_FALSE(adder->activeSelf()) << "hidden before the button is pressed";

  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press + 1));
    // A value left over from before, so the 0 checked after the click proves that the slider was
    // set anew.
    slider->setValue(55);
    w->find("Button")->getComponent<UiButton>()->click();
    EXPECT_TRUE(adder->activeSelf()) << "shown at once";
    EXPECT_EQ(slider->value(), 0) << "with the new request's progress";
    w.frames(1);
    EXPECT_EQ(slider->value(), 0);
    ASSERT_TRUE(w.runUntil([&] { return !w.service().loading(); }));
    EXPECT_FALSE(adder->activeSelf()) << "hidden again once the scene is added";
    EXPECT_EQ(w.active(), "Start") << "the scene with the button stays";
    // Each press adds another copy of scene "4" beside the start scene: two open scenes after the
    // first press, three after the second.
    ASSERT_EQ(w->scenes().openScenes().size(), static_cast<std::size_t>(press + 2));
    EXPECT_EQ(w->scenes().openScenes().back()->name(), "4");
  }
}

TEST(LoadingRequestsTest, HandlersOfAnAdditiveLoadCutShortDieWithTheirScene) {
  NavigationWorld w(kAdder);
  w.open();
  w.frames(1);
  w->find("Button")->getComponent<UiButton>()->click();
  // Leaving the scene stops the load before its end handlers run.
  ASSERT_TRUE(w->scenes().loadNow("Start"));
  EXPECT_FALSE(w.service().loading());
  // Looked up again because the earlier object went with its scene. The frame that follows lets
  // the new one hide itself.
  Object* adder = w->find("Adder");
  w.frames(1);
  ASSERT_FALSE(adder->activeSelf());

  w->find("Button")->getComponent<UiButton>()->click();
  EXPECT_TRUE(adder->activeSelf());
  ASSERT_TRUE(w.runUntil([&] { return !w.service().loading(); }));
  EXPECT_FALSE(adder->activeSelf());
  EXPECT_EQ(w->scenes().openScenes().back()->name(), "4");
}

}  // namespace
}  // namespace skidpad::test
