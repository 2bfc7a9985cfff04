// Level 2 with a forest beside it: N extra trees (a mesh and a static capsule
// each) in a band the autopilot's car never reaches. Load and the first
// frames (until the physics has placed the trees), headless driving speed in
// simulated seconds per wall-clock second, and the change to an empty scene
// that tears it all down. The goals: 6,000 trees load and run in under
// 100 ms, drive within 1.2 times the speed of 60 trees, and a scene change
// tears down in under 10 ms.
#include "game_engine.h"

#include "core/log.h"
#include "core/physics/capsule_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/scene/scene_plan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
  constexpr int kSetUpFrames = 3;
  constexpr int kDriveFrames = 20 * 60;
  // On a shared machine the fastest of the iterations is the steadiest figure.
  double load = 1e9, drive = 1e9, change = 1e9;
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
    // The first physics steps place the trees and move them to the tree of
    // resting objects: part of the load.
    for (int i = 0; i < kSetUpFrames; ++i) engine->runFrame(kFrame);
    load = std::min(load, msSince(start));

    start = Clock::now();
    for (int i = 0; i < kDriveFrames; ++i) engine->runFrame(kFrame);
    drive = std::min(drive, msSince(start));

    start = Clock::now();
    ScenePlan empty;
    empty.name = "Empty";
    engine->scenes().buildNow(std::move(empty), false);
    engine->runFrame(kFrame);
    change = std::min(change, msSince(start));
  }
  state.counters["load_ms"] = load;
  state.counters["sim_per_wall"] = kDriveFrames * kFrame * 1e3 / drive;
  state.counters["change_ms"] = change;
}

BENCHMARK(BM_Level2Forest)->Arg(60)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
