// Level 1 reached through the loading screen, drawn offscreen at 1280 x 720:
// what the first frame of the level costs against a normal frame of it (the
// mean of frames 100 to 159 after it). The goal: the first frame costs at
// most twice a normal one, because the loading worker decoded the level's
// assets and the adopt step uploaded them before it.
#include "app/game_session.h"
#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "packages/loading/loading_screen.h"
#include "platform/presentation.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>

namespace skidpad {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1 / 60.0f;

// Wall-clock seconds of one frame, drawing finished.
double timedFrame(Engine& engine) {
  auto start = Clock::now();
  engine.runFrame(kFrame);
  glFinish();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Level1FirstFrameAfterLoading(benchmark::State& state) {
  for (auto _ : state) {
    RunOptions options;
    options.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
    options.prefsDir = (std::filesystem::temp_directory_path() / "skidpad-loading-bench").string();
    PresentationOptions p;
    p.mode = PresentationMode::Offscreen;
    p.vsync = false;
    p.audio = false;
    Log::setEcho(false);
    GameSession session(options, p);
    Engine& engine = session.engine();
    engine.scenes().loadBuildList();
    if (!engine.scenes().loadNow("levelMenuMo")) {
      state.SkipWithError("the menu did not load");
      return;
    }
    for (int i = 0; i < 10; ++i) timedFrame(engine);
    LoadingScreen::of(engine).loadScene("1");
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (engine.scenes().activeScene()->name() != "1" && Clock::now() < giveUp) timedFrame(engine);
    if (engine.scenes().activeScene()->name() != "1") {
      state.SkipWithError("level 1 did not open");
      return;
    }
    const double first = timedFrame(engine);
    const double second = timedFrame(engine);
    double normal = 0;
    for (int i = 2; i < 160; ++i) {
      double t = timedFrame(engine);
      if (i >= 100) normal += t / 60;
    }
    state.SetIterationTime(first);
    state.counters["firstFrameMs"] = first * 1e3;
    state.counters["secondFrameMs"] = second * 1e3;
    state.counters["normalFrameMs"] = normal * 1e3;
    state.counters["firstOverNormal"] = first / normal;
  }
}

BENCHMARK(BM_Level1FirstFrameAfterLoading)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
