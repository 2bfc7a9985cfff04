// SceneManager: the build list, the open scenes, and loading by name or build
// index (replacing the open scenes) or additively. Requests made during a frame
// take effect at its end; a scene that fails to load leaves the open one running.
#pragma once

#include "core/scene/scene.h"
#include "core/scene/scene_plan.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Engine;
class LocatedJson;

struct BuildEntry {
  std::string name;
  int index = 0;
  std::string file;  // relative to the assets directory
};

class SceneManager {
 public:
  SceneManager(Engine& engine, std::string assetsDir);
  ~SceneManager();

  // Reads assets/build.json; throws JsonError when it is broken.
  void loadBuildList();
  const std::vector<BuildEntry>& buildList() const { return build_; }
  const BuildEntry* entry(std::string_view name) const;
  const BuildEntry* entry(int buildIndex) const;
  const std::string& assetsDir() const { return assetsDir_; }

  // Requests a scene change at the end of the frame. A scene that is not in
  // the build is reported in the log and the request is dropped (returns false).
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Requests a scene to be opened beside the open ones.
  bool addScene(std::string_view name);

  // Loads a scene at once (outside a frame: start-up, tests). On error the
  // message is logged, the open scenes stay, and false is returned.
  bool loadNow(std::string_view name, bool additive = false);
  // Adds the objects of `plan` to the active scene and wakes them, as if they
  // had been created there (spawned objects); returns the first root.
  Object* instantiate(ScenePlan plan);
  // Builds a plan made earlier (possibly on another thread) at once.
  bool buildNow(ScenePlan plan, bool additive);
  // Reads and checks a scene file into a plan; safe on a worker thread.
  // Throws JsonError on any fault of the file.
  ScenePlan prepare(const BuildEntry& entry) const;

  // The scene new objects go into: the last one loaded by replacement.
  Scene* activeScene() const { return active_; }
  int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
  const std::vector<std::unique_ptr<Scene>>& openScenes() const { return open_; }

  // Adds a listener called each time a scene is entered (loaded or added),
  // after its objects were created.
  void onSceneEntered(std::function<void(Scene&)> listener) { enteredListeners_.push_back(std::move(listener)); }

  // Applies a pending request; the engine calls this at the end of each frame.
  void applyPending();
  bool hasPending() const { return pending_.has_value(); }

 private:
  struct Request {
    const BuildEntry* entry;
    bool additive;
  };
  bool request(const BuildEntry* e, bool additive, const std::string& what);
  void readBuildList(const LocatedJson& doc);
  void unloadAll();

  Engine& engine_;
  std::string assetsDir_;
  std::vector<BuildEntry> build_;
  std::vector<std::unique_ptr<Scene>> open_;
  Scene* active_ = nullptr;
  std::optional<Request> pending_;
  std::vector<std::function<void(Scene&)>> enteredListeners_;
};

}  // namespace skidpad
