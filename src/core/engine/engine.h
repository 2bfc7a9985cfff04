// Engine: owns the frame loop, the clock, input, scenes, the type registry and
// the platform modules, and runs every component hook in its fixed order.
//
// One frame (runFrame):
//   1. input latches this frame's state; the clock advances by the scaled step
//   2. before-the-first-frame hooks of components that have not started
//   3. zero or more fixed physics steps: physics-step hooks, then the modules'
//      simulation step with its trigger notifications
//   4. each-frame hooks, then due scheduled operations and timed sequences
//   5. IK pass hooks, then the modules' IK solve
//   6. after-frame hooks, then the modules advance what is only seen (particles)
//   7. GUI hooks, then the modules render
//   8. destroys take effect, then a requested scene change; preferences
//      changed since the last write are written if one is due
#pragma once

#include "core/engine/engine_module.h"
#include "core/engine/shared_values.h"
#include "core/input/input.h"
#include "core/object/ref.h"
#include "core/time/frame_clock.h"
#include "core/time/scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skidpad {

class Collider;
class Component;
class Object;
class PreferenceStore;
class Random;
class Scene;
class SceneManager;
class Storage;
class Transform;
class TypeRegistry;

// What the program around the engine can do; scene objects that need a missing
// feature stay hidden (FeatureGate).
struct PlatformFeatures {
  // The program can end itself (a browser page cannot).
  bool quit = true;
};

struct EngineConfig {
  std::string assetsDir = "assets";
  // Where preferences are kept; none keeps them in memory for this engine only.
  std::shared_ptr<Storage> prefsStorage;
  uint64_t seed = 0;
  bool headless = true;
  PlatformFeatures features;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  Input& input() { return input_; }
  Random& random() { return *random_; }
  PreferenceStore& prefs() { return *prefs_; }
  TypeRegistry& types() { return *types_; }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  // The class-wide values of component type T (`T::Shared`), this engine's own.
  template <class S>
  S& shared() {
    return shared_.get<S>();
  }
  SharedValues& sharedValues() { return shared_; }
  // Moved transforms that asked for it (Transform::reportMoves), oldest
  // first; the physics takes and clears the list.
  std::vector<Ref<Transform>>& movedTransforms() { return movedTransforms_; }

  // Platform modules, called in the order added.
  void addModule(std::unique_ptr<EngineModule> module);
  // Makes a module of type M from `args`, adds it and returns it.
  template <class M, class... Args>
  M& emplaceModule(Args&&... args) {
    auto owned = std::make_unique<M>(std::forward<Args>(args)...);
    M& made = *owned;
    addModule(std::move(owned));
    return made;
  }
  // The first module of type M, or nullptr. Found modules are remembered per
  // type, since services are looked up on every call into them.
  template <class M>
  M* module() const {
    static const std::size_t slot = nextModuleSlot();
    if (slot < moduleCache_.size() && moduleCache_[slot]) return static_cast<M*>(moduleCache_[slot]);
    for (auto& m : modules_)
      if (auto* found = dynamic_cast<M*>(m.get())) {
        if (slot >= moduleCache_.size()) moduleCache_.resize(slot + 1);
        moduleCache_[slot] = found;
        return found;
      }
    return nullptr;
  }
  const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }
  // Calls `fn` on every module, including modules added during the loop.
  void forEachModule(const std::function<void(EngineModule&)>& fn);

  // Runs one frame of `unscaledDt` seconds of real time.
  void runFrame(float unscaledDt);

  // Creates an empty live object in the active scene, under `parent` if given.
  Object& createObject(std::string name, Transform* parent = nullptr);
  // Destroys an object with its children and components, at the end of this
  // frame, or after `delay` seconds of game time.
  void destroy(Object& object, float delay = 0);
  // Destroys one component at the end of this frame.
  void destroy(Component& component);
  // First live object with the tag, in scene order, or nullptr.
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Live object by name, or by a path of names from a scene root ("Car/Body").
  Object* find(std::string_view nameOrPath) const;

  // Delivers a trigger notification to every live component of `receiver`.
  void notifyTrigger(Object& receiver, Collider& other, bool enter);

  // Asks the app to quit at the end of the frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Set when something went wrong that a headless run must report by its exit code.
  void markFailed() { failed_ = true; }
  bool failed() const { return failed_; }

 private:
  friend class Object;
  friend class SceneManager;
  friend class Component;

  // Registration of a newly attached component into the hook lists.
  void componentAttached(Component& c);
  // Runs creation and enable hooks for a newly live object tree.
  void awaken(Object& root);
  void objectActivationChanged(Object& o, bool live);
  void objectReparented(Object& o);
  void componentEnabledChanged(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyNow(Object& object);
  void flushDestroys();
  void runDelayedDestroys();
  // Runs the destroy hooks of every object of `scene`; the scene frees them.
  void releaseScene(Scene& scene);
  template <class Fn>
  void forEachWithHook(uint32_t hook, Fn&& fn);
  // A new index into moduleCache_ for each module type asked for.
  static std::size_t nextModuleSlot();
  void compactHookLists();

  EngineConfig config_;
  FrameClock clock_;
  Input input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<TypeRegistry> types_;
  SharedValues shared_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  mutable std::vector<void*> moduleCache_;

  std::vector<Component*> hookLists_[8];
  std::vector<Ref<Component>> unstarted_;
  std::vector<Ref<Object>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Transform>> movedTransforms_;
  bool listsDirty_ = false;
  // Objects whose components were destroyed one by one in this flush.
  std::vector<Ref<Object>> lostComponents_;
  // Objects destroyed since the last flush, for their scenes to free.
  std::vector<const Object*> destroyedObjects_;
  bool quitRequested_ = false;
  bool failed_ = false;
  double physicsAccumulator_ = 0;
};

}  // namespace skidpad
