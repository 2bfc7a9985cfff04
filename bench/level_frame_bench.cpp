// Drawing cost of every level at 1280 x 720 offscreen, at the default quality:
// each level is loaded, driven by the autopilot for two seconds, and then the
// presentation's part of each of 60 frames is timed (drawing finished), with
// the draw calls of the last frame. The goal: under 16.7 ms a frame on a CPU
// rasteriser (Mesa's llvmpipe). Frames are fixed 1/60 s steps, so every run
// of a build draws the same views. The two settling seconds are not drawn.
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

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace skidpad {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.0f;
constexpr int kSettleFrames = 120;
constexpr int kTimedFrames = 60;

// Brackets the presentation module: the engine calls modules' render in the
// order they were added.
struct RenderClock {
  Clock::time_point start;
  double lastMs = 0;
};

class RenderStart : public EngineModule {
 public:
  explicit RenderStart(RenderClock& c) : c_(c) {}
  void render() override { c_.start = Clock::now(); }

 private:
  RenderClock& c_;
};

class RenderEnd : public EngineModule {
 public:
  explicit RenderEnd(RenderClock& c) : c_(c) {}
  void render() override {
    glFinish();
    c_.lastMs = std::chrono::duration<double, std::milli>(Clock::now() - c_.start).count();
  }

 private:
  RenderClock& c_;
};

// One engine drawing offscreen, shared by every level's case.
struct LevelRig {
  std::unique_ptr<Engine> engine;
  Presentation* presentation = nullptr;
  RenderClock clock;
  std::string error;

  LevelRig() {
    engine = makeGameEngine();
    PresentationOptions o;
    o.mode = PresentationMode::Offscreen;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.audio = false;
    installPhysics(*engine);
    engine->addModule(std::make_unique<RenderStart>(clock));
    try {
      presentation = &installPresentation(*engine, o);
    } catch (const PresentationError& e) {
      error = e.what();
      return;
    }
    engine->addModule(std::make_unique<RenderEnd>(clock));
    installAnimation(*engine);
    engageAutopilot(*engine);
    Log::setEcho(false);
    engine->scenes().loadBuildList();
  }

  static LevelRig& get() {
    static LevelRig rig;
    return rig;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LevelFrame(benchmark::State& state, const std::string& level) {
  LevelRig& rig = LevelRig::get();
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  if (!rig.engine->scenes().loadNow(level)) {
    state.SkipWithError(("scene \"" + level + "\" did not load").c_str());
    return;
  }
  rig.presentation->setDrawing(false);
  for (int i = 0; i < kSettleFrames; ++i) rig.engine->runFrame(kFrame);
  rig.presentation->setDrawing(true);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kTimedFrames; ++i) {
      rig.engine->runFrame(kFrame);
      ms.push_back(rig.clock.lastMs);
    }
    state.SetIterationTime(median(ms) / 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["medianMs"] = median(ms);
  state.counters["worstMs"] = ms.empty() ? 0 : ms.back();
  const RenderStats* s = rig.presentation->stats();
  state.counters["drawCalls"] = s ? s->drawCalls : 0;
}

// Level 1 to 16, the levels a player drives.
const bool kRegistered = [] {
  for (int n = 1; n <= 16; ++n) {
    std::string level = std::to_string(n);
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + level).c_str(),
                                 [level](benchmark::State& s) { BM_LevelFrame(s, level); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
