// LoadingScreen: requests, the frame-boundary hand-over of prepared scenes, and
// the handlers of the additive load.
#include "packages/loading/loading_screen.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/math/scalar.h"
#include "core/render/lazy_module.h"
#include "core/scene/scene_manager.h"

#include <exception>

namespace skidpad {

LoadingScreen::LoadingScreen(Engine& engine) : engine_(engine) {}

LoadingScreen::~LoadingScreen() {
  stop();
  waitRetired();
}

LoadingScreen& LoadingScreen::of(Engine& engine) { return lazyModule<LoadingScreen>(engine); }

// ------------------------------------------------------------------ requests

const BuildEntry* LoadingScreen::checkedEntry(std::string_view name) {
  const BuildEntry* e = engine_.scenes().entry(name);
  if (!e) {
    Log::error("scene \"" + std::string(name) + "\" is not in the build");
    engine_.markFailed();
  }
  return e;
}

bool LoadingScreen::loadScene(std::string_view target, bool manualActivation, std::string_view loadingScene) {
  const BuildEntry* e = checkedEntry(target);
  if (!e) return false;
  // A request made from the loading scene keeps the way back of the request that showed it.
  SceneManager& scenes = engine_.scenes();
  std::string from = scenes.activeScene() ? scenes.activeScene()->name() : std::string();
  if (from == loadingScene) from = request_ ? request_->returnScene : std::string();
  if (!scenes.entry(from)) from.clear();

  stop();
  progress_ = 0;
  Request& r = request_.emplace();
  r.target = *e;
  r.manualActivation = manualActivation;
  r.loadingScene = std::string(loadingScene);
  r.returnScene = std::move(from);
  // When the loading scene is not in the build (logged by the scene manager),
  // the target still loads and replaces the current scene directly.
  r.switching = scenes.loadScene(loadingScene);
  return true;
}

LoadingScreen::Request::Request() = default;
LoadingScreen::Request::Request(Request&&) noexcept = default;
LoadingScreen::Request::~Request() = default;

bool LoadingScreen::addScene(std::string_view name) {
  const BuildEntry* e = checkedEntry(name);
  if (!e) return false;
  stop();
  progress_ = 0;
  Request& r = request_.emplace();
  r.target = *e;
  r.additive = true;
  // A copy: a handler may add handlers, or make a request of its own.
  call(std::vector<OwnedHandler>(startHandlers_));
  return true;
}

void LoadingScreen::activate() {
  if (request_) request_->activated = true;
}

void LoadingScreen::onLoadStart(Handler handler, Ref<Component> owner) {
  startHandlers_.push_back({std::move(handler), std::move(owner)});
}

void LoadingScreen::onLoadEnd(Handler handler, Ref<Component> owner) {
  endHandlers_.push_back({std::move(handler), std::move(owner)});
}

void LoadingScreen::call(const std::vector<OwnedHandler>& handlers) {
  for (const OwnedHandler& h : handlers) {
    const bool ownerGone = h.owner.token() && !h.owner;
    if (!ownerGone && h.fn) h.fn();
  }
}

// -------------------------------------------------------------- the worker

void LoadingScreen::stop() {
  if (!request_) return;
  if (request_->job) {
    request_->job->cancel();
    retired_.push_back(std::move(request_->job));
  }
  request_.reset();
}

void LoadingScreen::waitRetired() {
  for (auto& job : retired_) job->wait();
  retired_.clear();
}

void LoadingScreen::start(Request& r) {
  r.switching = false;
  std::vector<EngineModule*> modules;
  for (auto& m : engine_.modules())
    if (m.get() != this) modules.push_back(m.get());
  r.job = std::make_unique<LoadingJob>(engine_.scenes(), r.target, std::move(modules));
}

// --------------------------------------------------------- frame boundary

void LoadingScreen::sceneLoaded(Scene& scene) {
  if (!request_ || !request_->switching) return;
  if (scene.name() == request_->loadingScene)
    request_->showingLoadingScene = true;
  else
    stop();  // a later request of the scene manager replaced the loading scene
}

void LoadingScreen::sceneUnloading(Scene& scene) {
  // Leaving for the loading scene is part of the request; any other unload (a
  // scene change past the service, or the engine shutting down) ends it. The
  // workers use the scene manager and the modules, so none may outlive this.
  if (request_ && !request_->switching) stop();
  waitRetired();
}

void LoadingScreen::endFrame() {
  std::erase_if(retired_, [](const std::unique_ptr<LoadingJob>& job) { return job->ready(); });
  if (!request_) return;
  Request& r = *request_;
  if (!r.job) {
    // The worker starts once the loading scene is up (or has failed to come up).
    if (r.switching && engine_.scenes().hasPending()) return;
    start(r);
    return;
  }
  if (waitForWork) r.job->wait();
  // Ready first: a finished job's fraction is then its final one.
  const bool ready = r.job->ready();
  progress_ = roundToInt(r.job->fraction() * 100.0f);
  r.shownFor += engine_.clock().unscaledDeltaTime;
  if (!ready || r.shownFor < minimumShowTime) return;
  if (r.manualActivation && !r.activated) return;
  finish();
}

void LoadingScreen::finish() {
  // The request ends before the plan is adopted, so the unload that adoption
  // causes is not taken for a scene change past the service.
  Request r = std::move(*request_);
  request_.reset();
  ScenePlan plan;
  try {
    plan = r.job->take();
  } catch (const std::exception& error) {
    fail(r, error);
    return;
  }
  engine_.scenes().buildNow(std::move(plan), r.additive);
  if (r.additive) endAdditive();
}

void LoadingScreen::fail(const Request& r, const std::exception& error) {
  Log::error(error.what());
  engine_.markFailed();
  if (r.additive)
    endAdditive();
  else if (r.showingLoadingScene && !r.returnScene.empty())
    engine_.scenes().loadNow(r.returnScene);
}

void LoadingScreen::endAdditive() {
  std::vector<OwnedHandler> ending = std::move(endHandlers_);
  endHandlers_.clear();
  startHandlers_.clear();
  call(ending);
}

}  // namespace skidpad
