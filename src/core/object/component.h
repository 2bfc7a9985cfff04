// Component: the base of everything attached to a scene object. The engine
// calls the hooks below at fixed points of each frame, on the main thread.
#pragma once

#include "core/object/ref.h"
#include "core/time/sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace skidpad {

class Collider;
class Engine;
class Object;
class Transform;
struct TypeInfo;
// Lists a component type's fields in its describe(); see core/registry/type_registry.h.
template <class T>
class TypeBuilder;

// Which hooks a component type overrides; the engine only calls those.
enum Hook : uint32_t {
  kHookBeforeFirstFrame = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookTriggerEnter = 1u << 2,
  kHookTriggerExit = 1u << 3,
  kHookFrame = 1u << 4,
  kHookIkPass = 1u << 5,
  kHookAfterFrame = 1u << 6,
  kHookGui = 1u << 7,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  // The registered type (name, fields, operations); null for unregistered helpers.
  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;
  // The row of data this component's registered name carries (see TypeRegistry::add).
  template <class R>
  const R& row() const {
    return *static_cast<const R*>(rowData(typeid(R)));
  }

  // Enabled flag of this component; it runs only while enabled and its object is live.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // False once destroyed (its object's destruction included).
  bool alive() const { return lifetime_.alive(); }
  LifeToken* lifeToken() const { return lifetime_.token(); }

  // Engine hooks, by when they run.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void beforeFirstFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onFrame() {}
  virtual void onIkPass(int layer) {}
  virtual void afterFrame() {}
  virtual void onGui() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Runs `action` once after `delay` seconds of game time.
  void schedule(float delay, std::function<void()> action);
  // Runs `action` after `delay` seconds, then every `interval` seconds.
  void scheduleRepeating(float delay, float interval, std::function<void()> action);
  // Drops every pending scheduled operation of this component.
  void cancelScheduled();
  // Starts a timed sequence owned by this component.
  void startSequence(Sequence sequence);

 private:
  friend class Object;
  friend class Engine;
  const void* rowData(const std::type_info& rowType) const;
  Lifetime lifetime_;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
};

inline LifeToken* lifeTokenOf(const Component& c) { return c.lifeToken(); }

// The hooks a component type overrides, worked out from its member types.
template <class T>
constexpr uint32_t hooksOf() {
  uint32_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::beforeFirstFrame), void (Component::*)()>) h |= kHookBeforeFirstFrame;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) h |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>) h |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>) h |= kHookTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) h |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::onIkPass), void (Component::*)(int)>) h |= kHookIkPass;
  if constexpr (!std::is_same_v<decltype(&T::afterFrame), void (Component::*)()>) h |= kHookAfterFrame;
  if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) h |= kHookGui;
  return h;
}

}  // namespace skidpad
