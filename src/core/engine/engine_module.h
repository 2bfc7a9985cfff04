// EngineModule: a platform service (physics, rendering, audio, GUI, ...) plugged
// into the engine, called at its fixed points of each frame.
#pragma once

namespace skidpad {

class Engine;
class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // A scene's objects were built and their creation hooks ran.
  virtual void sceneLoaded(Scene& scene) {}
  // A scene is about to be torn down.
  virtual void sceneUnloading(Scene& scene) {}
  // Advances the simulation by one fixed step of `dt` seconds and delivers its
  // trigger notifications (after the components' physics-step hooks ran).
  virtual void physicsStep(float dt) {}
  // Solves what the IK pass hooks asked for (after the components' IK hooks).
  virtual void ikPass() {}
  // Draws the frame (after the GUI hooks).
  virtual void render() {}
  // Called at the very end of the frame, after destroys took effect.
  virtual void endFrame() {}
};

}  // namespace skidpad
