// LoadingJob: one background preparation of a scene on a worker thread — the
// scene file read and built into a plan, then each asset file it names
// decoded by the engine's modules (which upload it when the plan is adopted)
// — with the fraction done readable from the main thread. The plan is handed over only through the job's future.
// The browser build has no worker threads: there the same steps run one per
// ready() call on the main thread, so loading never blocks a frame for long.
#pragma once

#include "core/engine/engine.h"
#include "core/scene/scene_manager.h"
#include "core/scene/scene_plan.h"

#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <vector>

namespace skidpad {

class LoadingJob {
 public:
  // Starts the worker. `scenes` and `modules` must outlive it: whoever can
  // tear them down calls wait() first.
  LoadingJob(const SceneManager& scenes, BuildEntry entry, std::vector<EngineModule*> modules);
  // Waits for the worker.
  ~LoadingJob();
  LoadingJob(const LoadingJob&) = delete;
  LoadingJob& operator=(const LoadingJob&) = delete;

  // Share of the work done, 0..1, by bytes: each asset file weighs its size
  // (at least 64 KB, as much as building the plan). Exactly 1 once ready() is
  // true for a job that succeeded.
  float fraction() const { return shared_->fraction.load(std::memory_order_acquire); }
  // The worker has ended (with a plan, an error, or after a cancel).
  bool ready() const;
  // Asks the worker to stop after its current step; its plan is never used.
  void cancel() { shared_->cancelled.store(true, std::memory_order_release); }
  // Blocks until the worker has ended.
  void wait() const;
  // The plan, once ready; rethrows the worker's error (JsonError for a broken file).
  ScenePlan take();

 private:
  // What the worker and the main thread both touch; the worker keeps it alive.
  struct Shared {
    std::atomic<float> fraction{0};
    std::atomic<bool> cancelled{false};
  };
  // The preparation, a step at a time: the plan first, then one asset file.
  struct Work {
    const SceneManager* scenes;
    BuildEntry entry;
    std::vector<EngineModule*> modules;
    ScenePlan plan;
    std::vector<double> weights;  // of the asset files, in bytes
    double total = 0, done = 0;
    std::size_t warmed = 0;
    bool planned = false;
    // Does the next step; true once nothing is left (or the job was cancelled).
    bool step(Shared& shared);
  };
  static ScenePlan run(Work work, std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
#ifdef __EMSCRIPTEN__
  mutable Work work_;
  mutable std::exception_ptr error_;
  mutable bool done_ = false;
#else
  std::future<ScenePlan> result_;
#endif
};

}  // namespace skidpad
