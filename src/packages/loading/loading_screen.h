// LoadingScreen: the loading-screen service. It changes scenes through a
// loading scene that shows a progress bar while the target is prepared on a
// worker thread, or adds a scene beside the open ones with start and end
// handlers, and reports the progress as a whole percentage.
//
// One service per engine, made on first use and living as long as the engine,
// so it survives every scene load. All of it runs on the main thread except the
// preparation itself (LoadingJob): the target's plan is built and its assets
// warmed off the main thread, and adopted at a frame boundary (endFrame).
//
// The road of loadScene("7"), requested during frame N:
//   frame N     the loading scene is requested from the scene manager; progress 0
//   end of N    the loading scene replaces the current one; the worker starts
//   N+1 ...     the loading scene runs; at each frame's end the progress is read
//   end of M    the work is done and the loading scene has been up for at least
//               minimumShowTime: the target replaces the loading scene
//
// Failures leave the player in a working scene, each reported with Log::error:
// - a target that is not in the build: the request is refused and nothing
//   changes (a running request goes on);
// - a loading scene that is not in the build (or fails to load): the target
//   still loads in the background and replaces the current scene when ready;
// - a target file that fails to prepare: the player goes back to the scene the
//   request came from (a fresh load of it); if that scene is not in the build,
//   the loading scene stays. A failed additive load calls the end handlers, so
//   what the start handlers showed is hidden again.
// A scene change made past the service (a direct load, or a later request of
// the scene manager that overrides the loading scene) drops the running request.
//
// A stopped request's worker is told to stop and ends by itself after its
// current step (the scene build or one asset file); its plan is never adopted.
// Only a scene unload waits for such workers, because they use the scene
// manager and the modules, which the engine tears down with its scenes.
#pragma once

#include "core/engine/engine.h"
#include "core/scene/scene_manager.h"
#include "packages/loading/loading_job.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class LoadingScreen : public EngineModule {
 public:
  using Handler = std::function<void()>;

  explicit LoadingScreen(Engine& engine);
  ~LoadingScreen() override;

  // The engine's loading-screen service, added on first use.
  static LoadingScreen& of(Engine& engine);

  // Replaces the current scene by `loadingScene` from the next frame on, then
  // by `target` once that has been prepared in the background. Stops a running
  // request and sets the progress to 0. With `manualActivation` the prepared
  // target waits for activate(). Returns at once; false when refused.
  bool loadScene(std::string_view target, bool manualActivation = false, std::string_view loadingScene = "LoadScreen");
  // Prepares `name` in the background and opens it beside the open scenes.
  // Stops a running request, sets the progress to 0 and calls the start
  // handlers at once; when the scene is open, calls the end handlers and
  // empties both lists. Returns false when refused.
  bool addScene(std::string_view name);
  // Lets a load requested with manual activation replace the loading scene
  // once it is prepared.
  void activate();

  // Adds a handler to the start or end handlers of the additive load. With an
  // `owner`, the handler is skipped once that component has been destroyed.
  void onLoadStart(Handler handler, Ref<Component> owner = {});
  void onLoadEnd(Handler handler, Ref<Component> owner = {});

  // Percentage of the last request's background work, 0..100; 0 when a request
  // starts and kept after it ends.
  int32_t progress() const { return progress_; }
  // A request is running.
  bool loading() const { return request_.has_value(); }

  // Real seconds a load stays on screen at least (the loading scene, or what the
  // start handlers showed), so a quick load does not flash by. Real time, so it
  // passes while the game is paused.
  float minimumShowTime = 0.5f;
  // Each frame waits for the background work to finish, so which frame a
  // scene arrives in does not depend on how fast the worker ran. Headless runs
  // set it: their reports must be the same from run to run.
  bool waitForWork = false;

  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;
  void endFrame() override;

 private:
  struct Request {
    Request();
    Request(Request&&) noexcept;
    ~Request();
    BuildEntry target;
    bool additive = false;
    bool manualActivation = false;
    bool activated = false;
    // The loading scene is requested but not up yet; the worker starts after it.
    bool switching = false;
    // The loading scene replaced the player's scene.
    bool showingLoadingScene = false;
    std::string loadingScene;
    // Where a failed load takes the player back to; empty when nowhere in the build.
    std::string returnScene;
    std::unique_ptr<LoadingJob> job;
    float shownFor = 0;
  };
  struct OwnedHandler {
    Handler fn;
    Ref<Component> owner;
  };

  const BuildEntry* checkedEntry(std::string_view name);
  void stop();
  void start(Request& r);
  void finish();
  void fail(const Request& r, const std::exception& error);
  void endAdditive();
  static void call(const std::vector<OwnedHandler>& handlers);
  void waitRetired();

  Engine& engine_;
  std::optional<Request> request_;
  // Stopped jobs whose workers are still ending; kept until they have.
  std::vector<std::unique_ptr<LoadingJob>> retired_;
  std::vector<OwnedHandler> startHandlers_;
  std::vector<OwnedHandler> endHandlers_;
  int32_t progress_ = 0;
};

}  // namespace skidpad
