// Frame time of the offscreen renderer on a driving scene: 200 objects, 4
// tyre-smoke emitters and, in the second case, 2,000 live skid-mark sections
// (each its own object with a 4-vertex mesh, as the skid marks make them), at
// 1280 x 720. The goal: the sections add under 10 % to the frame time.
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "platform/presentation.h"
#include "platform/render/gl_renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace skidpad {
namespace {

void buildScene(Engine& e, int sections) {
  Object& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 6, -14});
  cam.transform().lookAt({0, 0, 12});
  cam.addComponent<Camera>();
  Object& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  Object& ground = e.createObject("Ground");
  ground.transform().setLocalScale({20, 1, 20});
  auto& g = ground.addComponent<MeshRenderer>();
  g.mesh = "plane";
  g.material().texture = "asphalt";
  g.material().textureScale = {20, 20};
  // 200 objects: boxes, cylinders and spheres in a grid, the first a car-sized box.
  const char* shapes[] = {"box", "cylinder", "sphere"};
  for (int i = 0; i < 200; ++i) {
    Object& o = e.createObject("Prop");
    float x = static_cast<float>(i % 20 - 10) * 4.0f, z = static_cast<float>(i / 20) * 6.0f + 2;
    o.transform().setPosition({x, 0.5f, z});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = i == 0 ? "box" : shapes[i % 3];
    r.material().setColor("_Color", {0.3f + 0.07f * static_cast<float>(i % 10), 0.4f, 0.8f - 0.06f * static_cast<float>(i % 10), 1});
  }
  for (int i = 0; i < 4; ++i) {
    Object& smoke = e.createObject("Smoke");
    smoke.transform().setPosition({static_cast<float>(i % 2) * 1.6f - 0.8f, 0.2f, static_cast<float>(i / 2) * 2.6f - 1});
    auto& ps = smoke.addComponent<ParticleSystem>();
    ps.rateOverTime = 40;
  }
  auto skid = std::make_shared<Material>();
  skid->shader = ShaderKind::Transparent;
  skid->texture = "skid";
  for (int i = 0; i < sections; ++i) {
    int track = i % 4, step = i / 4;
    float x = static_cast<float>(track) * 1.6f - 2.4f + 0.5f * std::sin(static_cast<float>(step) * 0.05f);
    float z = static_cast<float>(step) * 0.1f;
    Object& mark = e.createObject("Mark");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{x + 0.2f, 0.01f, z}, {x - 0.2f, 0.01f, z}, {x - 0.2f, 0.01f, z + 0.1f}, {x + 0.2f, 0.01f, z + 0.1f}});
    mesh->setTriangles({0, 1, 2, 2, 3, 0});
    mesh->recalculateNormals();
    mesh->setUvs({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    mark.addComponent<MeshFilter>().setMesh(mesh);
    mark.addComponent<MeshRenderer>().setSharedMaterial(skid);
  }
}

// One engine with its own offscreen window and scene.
struct BenchRun {
  std::unique_ptr<Engine> engine;
  Presentation* presentation = nullptr;
  std::string error;

  explicit BenchRun(int sections) {
    EngineConfig config;
    config.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
    engine = std::make_unique<Engine>(config);
    registerPresentationTypes(engine->types());
    PresentationOptions o;
    o.mode = PresentationMode::Offscreen;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    try {
      presentation = &installPresentation(*engine, o);
    } catch (const PresentationError& e) {
      error = e.what();
      return;
    }
    buildScene(*engine, sections);
    // Warm up: fill the smoke emitters and upload the meshes.
    for (int i = 0; i < 90; ++i) engine->runFrame(1 / 60.0f);
    glFinish();
  }
  // Milliseconds of one frame, drawing finished.
  double frame() {
    auto start = std::chrono::steady_clock::now();
    engine->runFrame(1 / 60.0f);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Frame time of one scene.
void BM_OffscreenFrame(benchmark::State& state) {
  BenchRun run(static_cast<int>(state.range(0)));
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(run.frame() / 1000);
  const RenderStats& s = *run.presentation->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["batchedMeshes"] = s.batchedMeshes;
  state.counters["particles"] = s.particles;
}

// The two scenes side by side, a frame of each in turn, so a busy machine
// slows both alike; reports the median frame times and what the sections add.
void BM_SkidSectionOverhead(benchmark::State& state) {
  BenchRun without(0), with(2000);
  if (!without.error.empty() || !with.error.empty()) {
    state.SkipWithError((without.error + with.error).c_str());
    return;
  }
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(without.frame());
    b.push_back(with.frame());
  }
  double ma = median(a), mb = median(b);
  state.counters["msWithout"] = ma;
  state.counters["msWith"] = mb;
  state.counters["overheadPercent"] = ma > 0 ? (mb - ma) / ma * 100 : 0;
}

BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);
BENCHMARK(BM_SkidSectionOverhead)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
