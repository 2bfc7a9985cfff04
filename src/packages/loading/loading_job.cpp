// LoadingJob: the worker that builds a scene plan and warms its assets, with
// progress by the bytes of the files decoded.
#include "packages/loading/loading_job.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace skidpad {

LoadingJob::LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules)
    : shared_(std::make_shared<Shared>()),
      result_(std::async(std::launch::async, &LoadingJob::run, std::cref(scenes), std::move(entry), std::move(modules),
                         shared_)) {}

LoadingJob::~LoadingJob() {
  if (result_.valid()) result_.wait();
}

bool LoadingJob::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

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

ScenePlan LoadingJob::run(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules,
                          std::shared_ptr<Shared> shared) {
  ScenePlan plan = scenes.prepare(entry);
  // The progress follows the bytes decoded: the build counts as one light file.
  std::vector<double> weights;
  double total = kStepWeight;
  for (const std::string& file : plan.assets) {
    weights.push_back(weightOf(std::filesystem::path(scenes.assetsDir()) / file));
    total += weights.back();
  }
  double done = kStepWeight;
  shared->fraction.store(static_cast<float>(done / total), std::memory_order_release);
  for (std::size_t i = 0; i < plan.assets.size(); ++i) {
    // A stopped load ends early; its half-warmed plan is dropped here, on the thread that built it.
    if (shared->cancelled.load(std::memory_order_acquire)) return {};
    const std::vector<std::string> file{plan.assets[i]};
    for (EngineModule* m : modules) m->prepareAssets(file);
    done += weights[i];
    shared->fraction.store(i + 1 == plan.assets.size() ? 1.0f : static_cast<float>(done / total),
                           std::memory_order_release);
  }
  return plan;
}

}  // namespace skidpad
