// Scene build and teardown: N props (a mesh and a static capsule each) are
// created, one frame runs with physics, and all of them are destroyed again,
// one by one or by a change to an empty scene. Both halves should grow
// linearly with N.
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/capsule_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/scene/scene_plan.h"
#include "platform/physics/physics_module.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace skidpad {
namespace {

struct PropScene {
  PropScene() {
    config.assetsDir = dir.string();
    registerPhysicsTypes(engine.types());
    installPhysics(engine);
  }
  ~PropScene() { std::filesystem::remove_all(dir); }

  std::vector<Object*> addProps(int props) {
    std::vector<Object*> objects;
    for (int i = 0; i < props; ++i) {
      Object& tree = engine.createObject("Tree");
      tree.transform().setPosition({(i % 100) * 4.0f, 2, (i / 100) * 4.0f});
      tree.addComponent<MeshRenderer>();
      auto& capsule = tree.addComponent<CapsuleCollider>();
      capsule.setRadius(0.4f);
      capsule.setHeight(4);
      objects.push_back(&tree);
    }
    return objects;
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skidpad-bench-scene-" + std::to_string(getpid()));
  EngineConfig config;
  Engine engine{config};
};

using Clock = std::chrono::steady_clock;

// Builds the props and runs a frame, then tears them down with `teardown`
// and runs a frame, timing the two halves.
template <class Teardown>
void timeHalves(benchmark::State& state, Teardown teardown) {
  PropScene scene;
  Clock::duration build{}, down{};
  for (auto _ : state) {
    auto start = Clock::now();
    std::vector<Object*> objects = scene.addProps(static_cast<int>(state.range(0)));
    scene.engine.runFrame(1 / 30.0f);
    auto built = Clock::now();
    teardown(scene.engine, objects);
    scene.engine.runFrame(1 / 30.0f);
    build += built - start;
    down += Clock::now() - built;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / state.iterations(); };
  state.counters["build_ms"] = ms(build);
  state.counters["teardown_ms"] = ms(down);
}

void BM_SceneBuildAndTeardown(benchmark::State& state) {
  timeHalves(state, [](Engine& engine, const std::vector<Object*>& objects) {
    for (Object* o : objects) engine.destroy(*o);
  });
}

void BM_SceneChange(benchmark::State& state) {
  timeHalves(state, [](Engine& engine, const std::vector<Object*>&) {
    ScenePlan empty;
    empty.name = "Empty";
    engine.scenes().buildNow(std::move(empty), false);
  });
}

BENCHMARK(BM_SceneBuildAndTeardown)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChange)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
