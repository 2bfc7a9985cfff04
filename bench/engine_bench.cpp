// Engine benchmarks: the frame loop's cost per component call, and loading a
// large scene file.
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace skidpad {
namespace {

// A component with the cheapest possible each-frame hook.
struct Ticker : Component {
  int ticks = 0;
  void onFrame() override { ++ticks; }
  static void describe(TypeBuilder<Ticker>& b) { b.field("ticks", &Ticker::ticks); }
};

std::string tempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("skidpad-bench-") + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  return dir.string();
}

EngineConfig config(const std::string& dir) {
  EngineConfig c;
  c.assetsDir = dir;
  return c;
}

// Time per frame divided by the number of live components called.
void BM_FrameLoopPerComponentCall(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  std::string dir = tempDir("frame");
  Engine engine(config(dir));
  for (int i = 0; i < objects; ++i) engine.createObject("O" + std::to_string(i)).addComponent<Ticker>();
  engine.runFrame(1 / 60.0f);
  for (auto _ : state) engine.runFrame(1 / 60.0f);
  // Shown in seconds per call (for example "7.4n" is 7.4 ns).
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(objects),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerComponentCall)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reads, builds and adopts a scene of N objects with a component each.
void BM_LoadLargeScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  std::string dir = tempDir("load");
  {
    std::ofstream build(dir + "/build.json");
    build << R"({"scenes": [{"name": "Big", "file": "scenes/big.json"}]})";
    std::ofstream scene(dir + "/scenes/big.json");
    scene << "{\"objects\": [\n";
    for (int i = 0; i < objects; ++i)
      scene << (i ? ",\n" : "") << "  {\"name\": \"O" << i << "\", \"tag\": \"Pick Up\", \"position\": [" << i
            << ", 0.5, " << -i << "], \"rotation\": [0, 45, 0], \"components\": [{\"type\": \"Ticker\", \"ticks\": 1}]}";
    scene << "\n]}\n";
  }
  Engine engine(config(dir));
  engine.types().add<Ticker>("Ticker");
  engine.scenes().loadBuildList();
  for (auto _ : state) {
    if (!engine.scenes().loadNow("Big")) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_LoadLargeScene)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
