// A minute of level 1 driven by the autopilot, as the headless demo runs it:
// simulated seconds per wall-clock second, and what a 60 Hz frame costs split
// into physics (the simulation steps), components (every hook and the rest of
// the engine's frame) and rendering offscreen (drawing finished). The goals:
// at least 1000 times real time headless without rendering, and under 1 ms of
// CPU per frame for physics plus components.
#include "game_engine.h"
#include "vehicle/autopilot.h"
#include "core/animation/animation_module.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "platform/physics/physics_module.h"
#include "platform/presentation.h"
#include "platform/render/gl_renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace skidpad {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 60 * 60;

// Time spent between an opening and a closing probe module; the engine calls
// modules in the order they were added, so the two bracket the modules between.
struct Split {
  Clock::time_point physicsStart, renderStart;
  double physics = 0, render = 0;
};

class OpenProbe : public EngineModule {
 public:
  explicit OpenProbe(Split& s) : s_(s) {}
  void physicsStep(float) override { s_.physicsStart = Clock::now(); }
  void render() override { s_.renderStart = Clock::now(); }

 private:
  Split& s_;
};

class CloseProbe : public EngineModule {
 public:
  CloseProbe(Split& s, bool drawn) : s_(s), drawn_(drawn) {}
  void physicsStep(float) override { s_.physics += seconds(s_.physicsStart); }
  void render() override {
    if (drawn_) glFinish();
    s_.render += seconds(s_.renderStart);
  }

 private:
  static double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  }
  Split& s_;
  bool drawn_;
};

struct Level1Run {
  std::unique_ptr<Engine> engine;
  Presentation* presentation = nullptr;
  Split split;
  std::string error;

  explicit Level1Run(PresentationMode mode) {
    engine = makeGameEngine();
    PresentationOptions o;
    o.mode = mode;
    o.vsync = false;
    o.audio = false;
    engine->addModule(std::make_unique<OpenProbe>(split));
    installPhysics(*engine);
    engine->addModule(std::make_unique<CloseProbe>(split, false));
    engine->addModule(std::make_unique<OpenProbe>(split));
    try {
      presentation = &installPresentation(*engine, o);
    } catch (const PresentationError& e) {
      error = e.what();
      return;
    }
    engine->addModule(std::make_unique<CloseProbe>(split, mode != PresentationMode::None));
    installAnimation(*engine);
    engageAutopilot(*engine);
    Log::setEcho(false);
    engine->scenes().loadBuildList();
    if (!engine->scenes().loadNow("1")) error = "scene \"1\" did not load";
  }

  // Runs the minute; returns its wall-clock seconds.
  double runMinute() {
    split = {};
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine->runFrame(kFrame);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  void report(benchmark::State& state, double wall) const {
    const double perFrame = 1e3 / kFrames;
    state.SetIterationTime(wall);
    state.counters["simSecondsPerWallSecond"] = kFrames * kFrame / wall;
    state.counters["physicsMsPerFrame"] = split.physics * perFrame;
    state.counters["renderMsPerFrame"] = split.render * perFrame;
    state.counters["componentsMsPerFrame"] = (wall - split.physics - split.render) * perFrame;
    state.counters["physicsPlusComponentsMsPerFrame"] = (wall - split.render) * perFrame;
    const Scene* scene = engine->scenes().activeScene();
    state.counters["stillInLevel1"] = scene && scene->name() == "1";
    if (const RenderStats* drawn = presentation->stats()) {
      state.counters["drawCalls"] = drawn->drawCalls;
      state.counters["particles"] = drawn->particles;
    }
  }
};

void level1Minute(benchmark::State& state, PresentationMode mode) {
  Level1Run run(mode);
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) run.report(state, run.runMinute());
}

// Headless without rendering, as tests and the headless demo run.
void BM_Level1MinuteHeadless(benchmark::State& state) { level1Minute(state, PresentationMode::None); }

// The same minute drawn offscreen at 1280 x 720.
void BM_Level1MinuteOffscreen(benchmark::State& state) { level1Minute(state, PresentationMode::Offscreen); }

BENCHMARK(BM_Level1MinuteHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Level1MinuteOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
