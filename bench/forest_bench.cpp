// Level 2 with a forest beside it: N extra trees (a mesh and a static capsule
// each) in a band the autopilot's car never reaches. Load and first frame,
// headless driving speed in simulated seconds per wall-clock second, and the
// change to an empty scene that tears it all down. The goals: 6,000 trees
// load and run a frame in under 100 ms, drive within 1.2 times the speed of
// 60 trees, and a scene change tears down in under 10 ms.
#include "game_engine.h"

#include "core/log.h"
#include "core/physics/capsule_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/scene/scene_plan.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace skidpad {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Level2Forest(benchmark::State& state) {
  const int trees = static_cast<int>(state.range(0));
  constexpr float kFrame = 1 / 60.0f;
  constexpr int kDriveFrames = 20 * 60;
  double load = 0, drive = 0, change = 0;
  for (auto _ : state) {
    auto engine = makeGameEngine();
    installPhysics(*engine);
    PresentationOptions headless;
    headless.mode = PresentationMode::None;
    headless.audio = false;
    installPresentation(*engine, headless);
    installAnimation(*engine);
    engageAutopilot(*engine);
    Log::setEcho(false);
    engine->scenes().loadBuildList();

    auto start = Clock::now();
    if (!engine->scenes().loadNow("2")) {
      state.SkipWithError("scene \"2\" did not load");
      return;
    }
    for (int i = 0; i < trees; ++i) {
      Object& tree = engine->createObject("Tree");
      tree.transform().setPosition({2000 + (i % 100) * 4.0f, 2, (i / 100) * 4.0f});
      tree.addComponent<MeshRenderer>();
      auto& trunk = tree.addComponent<CapsuleCollider>();
      trunk.setRadius(0.4f);
      trunk.setHeight(4);
    }
    engine->runFrame(kFrame);
    load += msSince(start);

    start = Clock::now();
    for (int i = 0; i < kDriveFrames; ++i) engine->runFrame(kFrame);
    drive += msSince(start);

    start = Clock::now();
    ScenePlan empty;
    empty.name = "Empty";
    engine->scenes().buildNow(std::move(empty), false);
    engine->runFrame(kFrame);
    change += msSince(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n;
  state.counters["sim_per_wall"] = kDriveFrames * kFrame * 1e3 / (drive / n);
  state.counters["change_ms"] = change / n;
}

BENCHMARK(BM_Level2Forest)->Arg(60)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
