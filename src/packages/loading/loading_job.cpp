// LoadingJob: the worker that builds a scene plan and warms its assets.
#include "packages/loading/loading_job.h"

#include <chrono>

namespace skidpad {

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()),
      result_(std::async(std::launch::async, &LoadingJob::run, std::cref(scenes), std::move(entry), std::move(modules),
                         shared_)) {}

LoadingJob::~LoadingJob() {
  if (result_.valid()) result_.wait();
}

bool LoadingJob::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

ScenePlan LoadingJob::run(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules,
                          std::shared_ptr<Shared> shared) {
  ScenePlan plan = scenes.prepare(entry);
  const float steps = 1.0f + static_cast<float>(plan.assets.size());
  shared->fraction.store(1.0f / steps, std::memory_order_release);
  for (std::size_t i = 0; i < plan.assets.size(); ++i) {
    // A stopped load ends early; its half-warmed plan is dropped here, on the thread that built it.
    if (shared->cancelled.load(std::memory_order_acquire)) return {};
    const std::vector<std::string> file{plan.assets[i]};
    for (EngineModule* m : modules) m->prepareAssets(file);
    shared->fraction.store(static_cast<float>(i + 2) / steps, std::memory_order_release);
  }
  return plan;
}

}  // namespace skidpad
