// SceneManager: build list, requests, and swapping a built plan in.
#include "core/scene/scene_manager.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/scene/scene_builder.h"

#include <filesystem>

namespace skidpad {

// Holds the open scenes and moves the objects of built plans into them. A load by name or index
// goes through prepare, which may throw while the open scenes are still untouched, and then
// buildNow, which does the swap. loadNow runs both at once, while requests wait in the single slot
// pending_ for applyPending. Entries are handed around as pointers into build_, so the list must
// not be read again while a request is pending.
SceneManager::SceneManager(Engine& engine, std::string assetsDir) : engine_(engine), assetsDir_(std::move(assetsDir)) {
  // Objects made before any scene loads (tests, tools) live in an untitled scene.
  open_.push_back(std::make_unique<Scene>("", -1));
  active_ = open_.back().get();
}

// Releasing scenes calls into the engine, so the engine must still be usable when the manager is
// destroyed.
SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::loadBuildList() {
  const std::string path = (std::filesystem::path(assetsDir_) / "build.json").string();
  try {
    readBuildList(loadLocatedJson(path));
  } catch (const nlohmann::json::exception& e) {
    throw jsonLibraryError(path, e);
  }
}

void SceneManager::readBuildList(const LocatedJson& doc) {
  const auto& root = doc.value;
  if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
    doc.fail(root, "the build list is {\"scenes\": [{\"name\": NAME, \"file\": PATH}, ...]}");
  std::vector<BuildEntry> entries;
  for (const auto& e : root["scenes"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
      doc.fail(e, "a build entry is {\"name\": NAME, \"file\": PATH}");
    // The index is the entry's position, 0 for the first, and entry(int) relies on that when it
    // indexes build_ directly.
    BuildEntry b{e["name"].get<std::string>(), static_cast<int>(entries.size()), e["file"].get<std::string>()};
    for (auto& other : entries)
      if (other.name == b.name) doc.fail(e, "scene \"" + b.name + "\" is listed twice");
    entries.push_back(std::move(b));
  }
  // Replaced only once the whole list has passed, so a broken file leaves the earlier list in
  // place.
  build_ = std::move(entries);
}

const BuildEntry* SceneManager::entry(std::string_view name) const {
  for (auto& e : build_)
    if (e.name == name) return &e;
  return nullptr;
}

const BuildEntry* SceneManager::entry(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) return nullptr;
  return &build_[static_cast<std::size_t>(buildIndex)];
}

bool SceneManager::request(const BuildEntry* e, bool additive, const std::string& what) {
  if (!e) {
    Log::error(what + " is not in the build");
    engine_.markFailed();
    return false;
  }
  // A later request in the same frame wins, as the last load asked for is the one the player sees.
  pending_ = Request{e, additive};
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  return request(entry(name), false, "scene \"" + std::string(name) + "\"");
}

bool SceneManager::loadScene(int buildIndex) {
  return request(entry(buildIndex), false, "scene with build index " + std::to_string(buildIndex));
}

bool SceneManager::addScene(std::string_view name) {
  return request(entry(name), true, "scene \"" + std::string(name) + "\"");
}

void SceneManager::applyPending() {
  if (!pending_) return;
  Request r = *pending_;
  // Cleared before the load, because objects waking up or listeners may request another scene from
  // inside buildNow. That request then stays for the next call instead of being wiped here.
  pending_.reset();
  try {
    buildNow(prepare(*r.entry), r.additive);
  } catch (const JsonError& e) {
    Log::error(e.what());
    engine_.markFailed();
  }
}

ScenePlan SceneManager::prepare(const BuildEntry& e) const {
  const std::string path = (std::filesystem::path(assetsDir_) / e.file).string();
  // Errors raised by the JSON library itself are turned into JsonError, the type that applyPending
  // and loadNow catch.
  try {
    return SceneBuilder(engine_, assetsDir_).build(loadLocatedJson(path), e.name, e.index);
  } catch (const nlohmann::json::exception& error) {
    throw jsonLibraryError(path, error);
  }
}

bool SceneManager::loadNow(std::string_view name, bool additive) {
  const BuildEntry* e = entry(name);
  if (!e) {
    Log::error("scene \"" + std::string(name) + "\" is not in the build");
    engine_.markFailed();
    return false;
  }
  try {
    return buildNow(prepare(*e), additive);
  } catch (const JsonError& err) {
    Log::error(err.what());
    engine_.markFailed();
    return false;
  }
}

void SceneManager::unloadAll() {
  // The engine is told about each scene while its objects still exist; clearing the list then
  // frees them, which would leave active_ dangling.
  for (auto& s : open_) engine_.releaseScene(*s);
  open_.clear();
  active_ = nullptr;
}

Object* SceneManager::instantiate(ScenePlan plan) {
  if (!active_) return nullptr;
  std::vector<Object*> roots;
  for (auto& o : plan.objects) {
    Object& adopted = active_->adopt(std::move(o));
    if (!adopted.transform().parent()) roots.push_back(&adopted);
  }
  // Waking starts only after the whole plan is adopted, so code run by one root finds the others
  // already in the scene.
  for (Object* root : roots) engine_.awaken(*root);
  return roots.empty() ? nullptr : roots.front();
}

bool SceneManager::buildNow(ScenePlan plan, bool additive) {
  if (!additive) {
    unloadAll();
    engine_.scheduler().clear();
  }
  open_.push_back(std::make_unique<Scene>(plan.name, plan.buildIndex));
  Scene& scene = *open_.back();
  // An added scene leaves the active one as it is, unless there is none.
  if (!additive || !active_) active_ = &scene;
  std::vector<Object*> roots;
  for (auto& o : plan.objects) {
    Object& adopted = scene.adopt(std::move(o));
    if (!adopted.transform().parent()) roots.push_back(&adopted);
  }
  for (Object* root : roots) engine_.awaken(*root);
  engine_.forEachModule([&](EngineModule& m) { m.sceneLoaded(scene); });
  // The size is read anew on each turn, so a listener added during the loop is called in this same
  // pass.
  for (std::size_t i = 0; i < enteredListeners_.size(); ++i) enteredListeners_[i](scene);
  return true;
}

}  // namespace skidpad
