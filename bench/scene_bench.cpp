// Scene build and teardown: N props (a mesh and a static capsule each) are
// created, one frame runs with physics, and all of them are destroyed again.
// Both halves should grow linearly with N.
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/capsule_collider.h"
#include "core/render/mesh_renderer.h"
#include "platform/physics/physics_module.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace skidpad {
namespace {

void BM_SceneBuildAndTeardown(benchmark::State& state) {
  const int props = static_cast<int>(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("skidpad-bench-scene-" + std::to_string(getpid()));
  EngineConfig config;
  config.assetsDir = dir.string();
  Engine engine(config);
  registerPhysicsTypes(engine.types());
  installPhysics(engine);
  std::vector<Object*> objects;
  using Clock = std::chrono::steady_clock;
  Clock::duration build{}, teardown{};
  for (auto _ : state) {
    objects.clear();
    auto start = Clock::now();
    for (int i = 0; i < props; ++i) {
      Object& tree = engine.createObject("Tree");
      tree.transform().setPosition({(i % 100) * 4.0f, 2, (i / 100) * 4.0f});
      tree.addComponent<MeshRenderer>();
      auto& capsule = tree.addComponent<CapsuleCollider>();
      capsule.setRadius(0.4f);
      capsule.setHeight(4);
      objects.push_back(&tree);
    }
    engine.runFrame(1 / 30.0f);
    auto built = Clock::now();
    for (Object* o : objects) engine.destroy(*o);
    engine.runFrame(1 / 30.0f);
    build += built - start;
    teardown += Clock::now() - built;
  }
  state.SetItemsProcessed(state.iterations() * props);
  auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / state.iterations(); };
  // The two halves, each with its frame: build and run one, destroy and run one.
  state.counters["build_ms"] = ms(build);
  state.counters["teardown_ms"] = ms(teardown);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneBuildAndTeardown)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
