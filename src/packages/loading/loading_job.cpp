// LoadingJob: the worker that builds a scene plan and warms its assets, with
// progress by the bytes of the files decoded.
#include "packages/loading/loading_job.h"

#include "core/scene/scene_manager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace skidpad {

namespace {

// Work of a step in bytes: a file weighs its size, and at least as much as
// the scene build, so files that are missing or tiny still move the bar.
constexpr double kStepWeight = 64 * 1024;

double weightOf(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return error ? kStepWeight : std::max(kStepWeight, static_cast<double>(size));
}

}  // namespace

bool LoadingJob::Work::step(Shared& shared) {
  // A stopped load ends early; its half-warmed plan is dropped by the job.
  if (shared.cancelled.load(std::memory_order_acquire)) return true;
  if (!planned) {
    plan = scenes->prepare(entry);
    planned = true;
    // The progress follows the bytes decoded: the build counts as one light file.
    total = done = kStepWeight;
    for (const std::string& file : plan.assets) {
      weights.push_back(weightOf(std::filesystem::path(scenes->assetsDir()) / file));
      total += weights.back();
    }
  } else {
    const std::vector<std::string> file{plan.assets[warmed]};
    for (EngineModule* m : modules) m->prepareAssets(file);
    done += weights[warmed];
    ++warmed;
  }
  const bool last = warmed == plan.assets.size();
  shared.fraction.store(last && warmed > 0 ? 1.0f : static_cast<float>(done / total), std::memory_order_release);
  return last;
}

ScenePlan LoadingJob::run(Work work, std::shared_ptr<Shared> shared) {
  while (!work.step(*shared)) {
  }
  // A cancelled plan is dropped here, on the thread that built it.
  if (shared->cancelled.load(std::memory_order_acquire)) return {};
  return std::move(work.plan);
}

#ifdef __EMSCRIPTEN__

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()), work_{&scenes, std::move(entry), std::move(modules)} {}

LoadingJob::~LoadingJob() = default;

bool LoadingJob::ready() const {
  if (done_) return true;
  try {
    if (!work_.step(*shared_)) return false;
  } catch (...) {
    error_ = std::current_exception();
  }
  if (shared_->cancelled.load(std::memory_order_acquire)) work_.plan = {};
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
  return std::move(work_.plan);
}

#else

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()),
      result_(std::async(std::launch::async, &LoadingJob::run, Work{&scenes, std::move(entry), std::move(modules)},
                         shared_)) {}

LoadingJob::~LoadingJob() {
  if (result_.valid()) result_.wait();
}

bool LoadingJob::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

void LoadingJob::wait() const { result_.wait(); }

ScenePlan LoadingJob::take() { return result_.get(); }

#endif

}  // namespace skidpad
