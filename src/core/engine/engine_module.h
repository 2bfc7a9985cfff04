// EngineModule: a platform service (physics, rendering, audio, GUI, ...) plugged
// into the engine, called at its fixed points of each frame.
#pragma once

#include <string>
#include <vector>

namespace skidpad {

class Engine;
class Object;
class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // Reads the asset files a scene about to load names into memory, so its
  // first frames do not stall. Called on a loading worker thread: a module
  // that caches assets must make this safe against its main-thread use.
  virtual void prepareAssets(const std::vector<std::string>& files) {}
  // A scene's objects were built and their creation hooks ran.
  virtual void sceneLoaded(Scene& scene) {}
  // A scene is about to be torn down.
  virtual void sceneUnloading(Scene& scene) {}
  // An object in a scene was given another parent; its descendants moved with it.
  virtual void objectReparented(Object& object) {}
  // Advances the simulation by one fixed step of `dt` seconds and delivers its
  // trigger notifications (after the components' physics-step hooks ran).
  virtual void physicsStep(float dt) {}
  // Solves what the IK pass hooks asked for (after the components' IK hooks).
  virtual void ikPass() {}
  // Advances by the frame's game time `dt` what is only seen, never simulated
  // (particles), after the after-frame hooks: the same in every run mode.
  virtual void advance(float dt) {}
  // Draws the frame (after the GUI hooks).
  virtual void render() {}
  // Called at the very end of the frame, after destroys took effect.
  virtual void endFrame() {}
};

}  // namespace skidpad
