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

void reportHalves(benchmark::State& state, Clock::duration build, Clock::duration teardown) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / state.iterations(); };
  // The two halves, each with its frame: build and run one, tear down and run one.
  state.counters["build_ms"] = ms(build);
  state.counters["teardown_ms"] = ms(teardown);
}

void BM_SceneBuildAndTeardown(benchmark::State& state) {
  PropScene scene;
  Engine& engine = scene.engine;
  Clock::duration build{}, teardown{};
  for (auto _ : state) {
    auto start = Clock::now();
    std::vector<Object*> objects = scene.addProps(static_cast<int>(state.range(0)));
    engine.runFrame(1 / 30.0f);
    auto built = Clock::now();
    for (Object* o : objects) engine.destroy(*o);
    engine.runFrame(1 / 30.0f);
    build += built - start;
    teardown += Clock::now() - built;
  }
  reportHalves(state, build, teardown);
}

void BM_SceneChange(benchmark::State& state) {
  PropScene scene;
  Engine& engine = scene.engine;
  Clock::duration build{}, teardown{};
  for (auto _ : state) {
    auto start = Clock::now();
    scene.addProps(static_cast<int>(state.range(0)));
    engine.runFrame(1 / 30.0f);
    auto built = Clock::now();
    ScenePlan empty;
    empty.name = "Empty";
    engine.scenes().buildNow(std::move(empty), false);
    engine.runFrame(1 / 30.0f);
    build += built - start;
    teardown += Clock::now() - built;
  }
  reportHalves(state, build, teardown);
}

BENCHMARK(BM_SceneBuildAndTeardown)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChange)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
