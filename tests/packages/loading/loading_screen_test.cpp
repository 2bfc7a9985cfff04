// The loading-screen service: the road through the loading scene, progress,
// stopped requests, additive loads with their handlers, failures, and the
// preparation running on a worker thread.
#include "packages/loading/loading_screen.h"

#include "support/probe.h"

#include "core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace skidpad::test {
namespace {

using Names = std::vector<std::string>;

// Asset files of the level: with the plan they make eight steps, so the
// progress goes 12, 25, 38, 50, 62, 75, 88, 100 (halves to even).
const Names kLevelAssets = {"sounds/a.wav", "textures/b.png", "meshes/c.obj", "sounds/d.ogg",
                            "textures/e.png", "meshes/f.gltf", "sounds/g.wav"};
// None of these assets exists on disk, so each weighs the same as the plan and a step is 12.5 %.
// The first step gives 12 and the third, 37.5, gives 38.
const std::vector<int32_t> kLevelSteps = {12, 25, 38, 50, 62, 75, 88, 100};

// Each asset path is the label of one Probe, in list order. The preparation finds the files
// through these labels.
std::string levelScene() {
  std::string objects;
  for (std::size_t i = 0; i < kLevelAssets.size(); ++i)
    objects += std::string(i ? ", " : "") + R"({"name": "Prop)" + std::to_string(i) +
               R"(", "components": [{"type": "Probe", "label": ")" + kLevelAssets[i] + "\"}]}";
  return R"({"objects": [)" + objects + "]}";
}

// Lets the test hold the worker before each asset file; shared with the test
// module so that it can be read after the engine is gone.
struct Gate {
  // Guards the counts and lists below, which the worker and the test thread both use.
  std::mutex mutex;
  std::condition_variable changed;
  // A total since the start, not a number per call: after allow(2) the third call waits.
  int allowed = INT_MAX;
  int warmed = 0;
  // Calls entered but not finished, including one that is held.
  int inCall = 0;
  // Time each file takes once let through, so a worker is caught mid-call.
  std::chrono::milliseconds work{0};
  Names files;
  std::vector<std::thread::id> threads;

  void allow(int files) {
    {
      std::lock_guard lock(mutex);
      allowed = files;
    }
    // Sent after the lock is released, so a woken worker does not have to wait for it again.
    changed.notify_all();
  }
  // Returns a copy made under the lock, so the test can look at a list while the worker goes on
  // adding to its own.
  template <class T>
  T read(T Gate::*field) {
    std::lock_guard lock(mutex);
    return this->*field;
  }
};

class GateModule : public EngineModule {
 public:
  explicit GateModule(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
  void prepareAssets(const std::vector<std::string>& files) override {
    std::unique_lock lock(gate_->mutex);
    ++gate_->inCall;
    gate_->threads.push_back(std::this_thread::get_id());
    // Waiting gives the mutex up, which lets the test call allow() or read a count while the
    // worker is held here.
    gate_->changed.wait(lock, [&] { return gate_->warmed < gate_->allowed; });
    if (gate_->work.count()) {
      // The lock is released for the sleep too, otherwise the test could not see a call in
      // progress.
      lock.unlock();
      std::this_thread::sleep_for(gate_->work);
      lock.lock();
    }
    // Recorded only after the wait, so a held file is not yet in the list.
    gate_->files.insert(gate_->files.end(), files.begin(), files.end());
    ++gate_->warmed;
    --gate_->inCall;
  }

 private:
  std::shared_ptr<Gate> gate_;
};

// Starts each test in Menu with a fresh engine, an open gate and an empty log. The scenes on disk
// include one with broken JSON and one with a mesh of known size.
struct LoadingScreenTest : ::testing::Test {
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::unique_ptr<TestEngine> te;
  Names entered;

  void SetUp() override {
    std::string dir = writeTree({
        {"build.json", R"({"scenes": [
          {"name": "Menu", "file": "scenes/menu.json"},
          {"name": "LoadScreen", "file": "scenes/load_screen.json"},
          {"name": "Level", "file": "scenes/level.json"},
          {"name": "Other", "file": "scenes/other.json"},
          {"name": "Side", "file": "scenes/side.json"},
          {"name": "Broken", "file": "scenes/broken.json"},
          {"name": "Heavy", "file": "scenes/heavy.json"}]})"},
        {"scenes/menu.json", R"({"objects": [
          {"name": "MenuRoot", "components": [{"type": "Probe", "label": "menu"}]},
          {"name": "Slider", "components": [{"type": "Probe", "label": "slider"}]}]})"},
        {"scenes/load_screen.json", R"({"objects": [{"name": "Bar"}]})"},
        {"scenes/level.json", levelScene()},
        {"scenes/other.json", R"({"objects": [{"name": "OtherRoot"}]})"},
        {"scenes/side.json", R"({"objects": [{"name": "SideRoot"}]})"},
        {"scenes/broken.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}"},
        {"scenes/heavy.json", R"({"objects": [
          {"name": "Big", "components": [{"type": "Probe", "label": "meshes/big.obj"}]},
          {"name": "Small", "components": [{"type": "Probe", "label": "sounds/small.wav"}]}]})"},
        {"meshes/big.obj", std::string(3 * 64 * 1024, '#')},
    });
    te = std::make_unique<TestEngine>(dir);
    engine().addModule(std::make_unique<GateModule>(gate));
    engine().scenes().loadBuildList();
    // Hooked up before the menu is loaded, which is why the expected lists begin with Menu.
    engine().scenes().onSceneEntered([this](const Scene& s) { entered.push_back(s.name()); });
    ASSERT_TRUE(engine().scenes().loadNow("Menu"));
    // Without this a quick load would be held on the loading scene, and most tests do not want
    // that delay.
    service().minimumShowTime = 0;
    Log::clear();
  }
  void TearDown() override {
    // A test may end with the gate closed. The engine waits for its worker when it goes, so the
    // gate must open first or the reset would hang.
    gate->allow(INT_MAX);
    te.reset();
  }

  Engine& engine() { return **te; }
  // The service is made and added to the engine on first use, and later calls return the same one.
  LoadingScreen& service() { return LoadingScreen::of(engine()); }
  std::string active() { return engine().scenes().activeScene()->name(); }
  void frame() { engine().runFrame(0.02f); }
  // Runs frames until `done` holds, giving the worker real time between them.
  bool runUntil(const std::function<bool()>& done) {
    // Turns a load that never finishes into a failed test rather than a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      frame();
      // The 0.02 s of a frame is only simulated, so without a real pause the loop could spin
      // through many frames before the worker gets anywhere.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool logged(const std::string& text) {
    return std::any_of(Log::lines().begin(), Log::lines().end(), [&](const LogLine& l) {
      return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
    });
  }
};

TEST_F(LoadingScreenTest, LoadsThroughTheLoadingSceneWithRisingProgress) {
  gate->allow(0);
  ASSERT_TRUE(service().loadScene("Level", false, "LoadScreen"));
  EXPECT_EQ(service().progress(), 0);
  EXPECT_EQ(active(), "Menu") << "the change waits for the end of the frame";
  frame();
  EXPECT_EQ(active(), "LoadScreen");
  EXPECT_EQ(engine().find("MenuRoot"), nullptr);

  std::vector<int32_t> seen{service().progress()};
  // With k files let through, k + 1 of the eight steps are done. At k = 0 only the plan is ready,
  // which gives 12.
  for (int k = 0; k < static_cast<int>(kLevelSteps.size()); ++k) {
    gate->allow(k);
    ASSERT_TRUE(runUntil([&] {
      // Recorded at each poll, so a value that dips or jumps between two steps would show up in
      // the checks below.
      seen.push_back(service().progress());
      return service().progress() == kLevelSteps[k];
    })) << "step " << k;
    // The last step is not held: at 100 the target may be entered at once, so the loading scene
    // need not still be active.
    if (k + 1 == static_cast<int>(kLevelSteps.size())) break;
    // The held worker does not hold the frames up, and the target waits for it.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(active(), "LoadScreen");
    EXPECT_EQ(service().progress(), kLevelSteps[k]);
  }
  ASSERT_TRUE(runUntil([&] { return active() == "Level"; }));
  EXPECT_NE(engine().find("Prop0"), nullptr);
  EXPECT_EQ(entered, (Names{"Menu", "LoadScreen", "Level"}));
  EXPECT_EQ(seen.front(), 0);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  for (int32_t p : seen)
    EXPECT_TRUE(p == 0 || std::find(kLevelSteps.begin(), kLevelSteps.end(), p) != kLevelSteps.end()) << p;
  frame();
  EXPECT_EQ(service().progress(), 100) << "kept after the load";
  EXPECT_FALSE(service().loading());
}

TEST_F(LoadingScreenTest, ProgressFollowsTheBytesOfTheFilesDecoded) {
  // The build weighs 64 KB, the 192 KB mesh three times that, and the missing
  // sound as much as the build: 20 %, then 80 %, then 100 %.
  gate->allow(0);
  ASSERT_TRUE(service().loadScene("Heavy"));
  int allowed = 0;
  for (int32_t step : {20, 80, 100}) {
    ASSERT_TRUE(runUntil([&] { return service().progress() == step; })) << step << " %";
    // The next file is let through only once the current step was seen, so no step can pass
    // unnoticed. The sizes add up to 320 KB: 64 gives 20 % and 64 + 192 gives 80 %.
    gate->allow(++allowed);
  }
  ASSERT_TRUE(runUntil([&] { return active() == "Heavy"; }));
  EXPECT_EQ(gate->read(&Gate::files), (Names{"meshes/big.obj", "sounds/small.wav"}));
}

TEST_F(LoadingScreenTest, PreparationRunsOnAWorkerThread) {
  ASSERT_TRUE(service().loadScene("Level"));
  ASSERT_TRUE(runUntil([&] { return active() == "Level"; }));
  EXPECT_EQ(gate->read(&Gate::files), kLevelAssets);
  for (std::thread::id id : gate->read(&Gate::threads)) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(LoadingScreenTest, ASecondRequestStopsTheFirst) {
  gate->allow(0);
  ASSERT_TRUE(service().loadScene("Level"));
  frame();
  // At this point the plan is done and the first worker has no file finished.
  ASSERT_TRUE(runUntil([&] { return service().progress() == kLevelSteps[0]; }));
  ASSERT_TRUE(service().loadScene("Other"));
  EXPECT_EQ(service().progress(), 0);
  gate->allow(INT_MAX);
  ASSERT_TRUE(runUntil([&] { return active() == "Other"; }));
  // Extra frames give the stopped request time to bring up Level, if it still could.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(entered, (Names{"Menu", "LoadScreen", "LoadScreen", "Other"}));
  EXPECT_EQ(gate->read(&Gate::warmed), 1) << "the stopped worker ends after its current file";
  EXPECT_EQ(service().progress(), 100);
}

// Scene changes wait for the end of the frame, so the later requests replace the earlier ones
// before the loading scene is entered, and it shows up once.
TEST_F(LoadingScreenTest, RepeatedRequestsInOneFrameLoadOnce) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(service().loadScene("Other"));
  ASSERT_TRUE(runUntil([&] { return active() == "Other"; }));
  EXPECT_EQ(entered, (Names{"Menu", "LoadScreen", "Other"}));
}

TEST_F(LoadingScreenTest, AdditiveLoadCallsStartAtOnceAndEndOnce) {
  auto* menu = engine().find("MenuRoot")->getComponent<Probe>();
  Object* slider = engine().find("Slider");
  int starts = 0, ends = 0, sliderEnds = 0;
  service().onLoadStart([&] { ++starts; }, menu);
  service().onLoadEnd([&] { ++ends; }, menu);
  service().onLoadEnd([&] { ++sliderEnds; }, slider->getComponent<Probe>());
  ASSERT_TRUE(service().addScene("Side"));
  EXPECT_EQ(starts, 1) << "within the request";
  EXPECT_EQ(ends, 0);
  // The owner goes while the load is under way, so its handler must be dropped rather than called
  // at the end.
  engine().destroy(*slider);
  ASSERT_TRUE(runUntil([&] { return !service().loading(); }));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(sliderEnds, 0) << "the owner was destroyed";
  EXPECT_EQ(active(), "Menu");
  EXPECT_NE(engine().find("MenuRoot"), nullptr);
  EXPECT_NE(engine().find("SideRoot"), nullptr);
  EXPECT_EQ(service().progress(), 100);

  // Both lists were emptied; a fresh handler sees the progress back at 0.
  int startProgress = -1;
  service().onLoadStart([&] { startProgress = service().progress(); });
  ASSERT_TRUE(service().addScene("Side"));
  EXPECT_EQ(startProgress, 0);
  ASSERT_TRUE(runUntil([&] { return !service().loading(); }));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  // The menu and two copies of Side: adding a scene that is already open opens it again.
  EXPECT_EQ(engine().scenes().openScenes().size(), 3u);
}

TEST_F(LoadingScreenTest, ScenesNotInTheBuildAreLoggedAndThePlayerStays) {
  int starts = 0;
  service().onLoadStart([&] { ++starts; });
  EXPECT_FALSE(service().loadScene("Nowhere"));
  EXPECT_TRUE(logged("scene \"Nowhere\" is not in the build"));
  EXPECT_FALSE(service().addScene("Elsewhere"));
  EXPECT_TRUE(logged("scene \"Elsewhere\" is not in the build"));
  // The request is refused before the start handlers run, so a handler never waits for an end that
  // will not come.
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(service().loading());
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(entered, (Names{"Menu"}));
  EXPECT_NE(engine().find("MenuRoot"), nullptr);
}

TEST_F(LoadingScreenTest, AMissingLoadingSceneStillLoadsTheTarget) {
  // The request still counts as accepted: only the loading scene is skipped, and the change goes
  // straight from Menu to Other.
  ASSERT_TRUE(service().loadScene("Other", false, "NoScreen"));
  EXPECT_TRUE(logged("scene \"NoScreen\" is not in the build"));
  ASSERT_TRUE(runUntil([&] { return active() == "Other"; }));
  EXPECT_EQ(entered, (Names{"Menu", "Other"}));
}

TEST_F(LoadingScreenTest, ABrokenTargetIsLoggedAndThePlayerLandsInAWorkingScene) {
  struct Case {
    bool fromBuild;  // whether the scene the request comes from is in the build
    std::string landsIn;
  };
  // After a failure the player goes back to the scene the request came from. A scene built from a
  // plan has no file to load again, so in that case the player stays in the loading scene.
  for (const Case& c : {Case{true, "Menu"}, Case{false, "LoadScreen"}}) {
    if (!c.fromBuild) {
      ScenePlan scratch;
      scratch.name = "Scratch";
      engine().scenes().buildNow(std::move(scratch), false);
    }
    // Cleared for each case, so the second one cannot pass on the error logged by the first.
    Log::clear();
    ASSERT_TRUE(service().loadScene("Broken"));
    ASSERT_TRUE(runUntil([&] { return !service().loading(); }));
    frame();
    EXPECT_TRUE(logged("scenes/broken.json:2: bad JSON"));
    EXPECT_EQ(active(), c.landsIn);
  }
  // The first three names belong to the first case, out and back. The last two belong to the
  // second, which ends where it failed.
  EXPECT_EQ(entered, (Names{"Menu", "LoadScreen", "Menu", "Scratch", "LoadScreen"}));

  // An additive load that fails ends like one that succeeds, for its handlers.
  int ends = 0;
  service().onLoadEnd([&] { ++ends; });
  ASSERT_TRUE(service().addScene("Broken"));
  ASSERT_TRUE(runUntil([&] { return !service().loading(); }));
  EXPECT_EQ(ends, 1);
  // Nothing of the broken scene stays open beside the loading scene.
  EXPECT_EQ(engine().scenes().openScenes().size(), 1u);
}

TEST_F(LoadingScreenTest, AQuickLoadStaysUpForTheMinimumRealTimeEvenWhilePaused) {
  // Game time stands still, so a minimum counted in scaled time would never run out and the load
  // would hang.
  engine().clock().timeScale = 0;
  service().minimumShowTime = 0.2f;
  ASSERT_TRUE(service().loadScene("Other"));
  frame();
  int framesShown = 0;
  ASSERT_TRUE(runUntil([&] {
    if (active() != "LoadScreen") return true;
    ++framesShown;
    return false;
  }));
  EXPECT_EQ(active(), "Other");
  // 0.2 / 0.02 = 10 frames at the least.
  EXPECT_GE(framesShown, 10) << "0.2 s of 0.02 s frames";
}

TEST_F(LoadingScreenTest, ManualActivationHoldsThePreparedTarget) {
  ASSERT_TRUE(service().loadScene("Other", true));
  ASSERT_TRUE(runUntil([&] { return service().progress() == 100; }));
  // Without the manual flag these frames would be enough to enter the target, which is already
  // prepared.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(active(), "LoadScreen");
  service().activate();
  frame();
  EXPECT_EQ(active(), "Other");
}

TEST_F(LoadingScreenTest, ASceneChangePastTheServiceDropsTheRequest) {
  gate->allow(0);
  ASSERT_TRUE(service().loadScene("Level"));
  frame();
  ASSERT_TRUE(runUntil([&] { return service().progress() == kLevelSteps[0]; }));
  // Goes to the scene manager directly, so the service has to notice by itself that its request is
  // out of date.
  ASSERT_TRUE(engine().scenes().loadScene("Other"));
  gate->allow(INT_MAX);
  frame();
  EXPECT_EQ(active(), "Other");
  EXPECT_FALSE(service().loading());
  // The gate is open now, so a request that was still alive would have time to bring up Level.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(entered, (Names{"Menu", "LoadScreen", "Other"}));
}

TEST_F(LoadingScreenTest, ShuttingDownDuringALoadWaitsForTheWorkerAndTheNextEngineStartsFresh) {
  gate->allow(0);
  ASSERT_TRUE(service().loadScene("Level"));
  frame();
  ASSERT_TRUE(runUntil([&] { return service().progress() == kLevelSteps[0]; }));
  // The worker reads this only after its wait ends, which cannot happen before allow() below. Each
  // file then takes 5 ms, so the engine is destroyed with work still going on.
  gate->work = std::chrono::milliseconds(5);
  gate->allow(INT_MAX);
  te.reset();
  EXPECT_EQ(gate->read(&Gate::inCall), 0) << "no worker outlives its engine";
  const int warmed = gate->read(&Gate::warmed);
  // Six times the work of one file, enough for a worker left running to raise the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(gate->read(&Gate::warmed), warmed);

  te = std::make_unique<TestEngine>();
  // Must come before service(), which would create the module.
  EXPECT_EQ(engine().module<LoadingScreen>(), nullptr);
  EXPECT_EQ(service().progress(), 0);
  EXPECT_FALSE(service().loading());
  EXPECT_EQ(engine().module<LoadingScreen>(), &service());
}

}  // namespace
}  // namespace skidpad::test
