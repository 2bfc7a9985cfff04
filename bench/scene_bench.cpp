// Scene build and teardown: N props (a mesh and a static capsule each) are
// created, one frame runs with physics, and all of them are destroyed again.
// Both halves should grow linearly with N.
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/capsule_collider.h"
#include "core/render/mesh_renderer.h"
#include "platform/physics/physics_module.h"

#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    objects.clear();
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
    for (Object* o : objects) engine.destroy(*o);
    engine.runFrame(1 / 30.0f);
  }
  state.SetItemsProcessed(state.iterations() * props);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneBuildAndTeardown)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
