// ScenePlan: a scene file read, checked and built into detached objects that
// no hook has seen yet. Making a plan touches nothing of the running game, so a
// loading screen can make one on a worker thread; the engine adopts it on the
// main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class Object;

struct ScenePlan {
  ScenePlan();
  ScenePlan(ScenePlan&&) noexcept;
  ScenePlan& operator=(ScenePlan&&) noexcept;
  ~ScenePlan();

  std::string name;
  int buildIndex = -1;
  // Every object of the scene, parents before children, roots in file order.
  std::vector<std::unique_ptr<Object>> objects;
  // Asset files the scene names (meshes, textures, sounds), for warming caches.
  std::vector<std::string> assets;
};

}  // namespace skidpad
