// LoadingJob: the worker that builds a scene plan and warms its assets.
#include "packages/loading/loading_job.h"

#include <chrono>

namespace skidpad {

bool LoadingJob::Work::step(Shared& shared) {
  // A stopped load ends early; its half-warmed plan is dropped by the job.
  if (shared.cancelled.load(std::memory_order_acquire)) return true;
  if (!planned) {
    plan = scenes->prepare(entry);
    planned = true;
  } else if (warmed < plan.assets.size()) {
    const std::vector<std::string> file{plan.assets[warmed]};
    for (EngineModule* m : modules) m->prepareAssets(file);
    ++warmed;
  }
  const float steps = 1.0f + static_cast<float>(plan.assets.size());
  shared.fraction.store(static_cast<float>(warmed + 1) / steps, std::memory_order_release);
  return warmed == plan.assets.size();
}

ScenePlan LoadingJob::run(Work work, std::shared_ptr<Shared> shared) {
  while (!work.step(*shared)) {
  }
  if (shared->cancelled.load(std::memory_order_acquire)) return {};
  return std::move(work.plan);
}

#ifdef __EMSCRIPTEN__

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()), work_(Work{&scenes, std::move(entry), std::move(modules), {}, 0, false}) {}

LoadingJob::~LoadingJob() = default;

bool LoadingJob::ready() const {
  if (done_) return true;
  try {
    if (!work_->step(*shared_)) return false;
  } catch (...) {
    error_ = std::current_exception();
  }
  if (shared_->cancelled.load(std::memory_order_acquire)) work_->plan = {};
  done_ = true;
  return true;
}

void LoadingJob::wait() const {
  while (!ready()) {
  }
}

ScenePlan LoadingJob::take() {
  wait();
  if (error_) std::rethrow_exception(error_);
  return std::move(work_->plan);
}

#else

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()),
      result_(std::async(std::launch::async, &LoadingJob::run, Work{&scenes, std::move(entry), std::move(modules), {}, 0, false},
                         shared_)) {}

LoadingJob::~LoadingJob() {
  if (result_.valid()) result_.wait();
}

bool LoadingJob::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

void LoadingJob::wait() const { result_.wait(); }

ScenePlan LoadingJob::take() { return result_.get(); }

#endif

}  // namespace skidpad
