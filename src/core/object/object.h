// Object: a scene object with a name, tag, layer, activation, a transform and
// the components attached to it.
#pragma once

#include "core/object/component.h"
#include "core/object/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace skidpad {

class Engine;
class Scene;

class Object {
 public:
  Object(Engine& engine, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& engine() const { return engine_; }
  Scene* scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  // Exact, case-sensitive tag comparison.
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // Activation: the object is live only when it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // False once destroyed.
  bool alive() const { return lifetime_.alive(); }
  LifeToken* lifeToken() const { return lifetime_.token(); }

  // Adds a component; its creation and enable hooks run now if the object is live
  // in a running scene.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    attach(std::move(owned), hooksOf<T>(), registeredType(typeid(T)));
    return c;
  }
  // Adds a component of the registered type `typeName` (one of the names of
  // class T), made by the registry with that name's row.
  template <class T>
  T& addRegistered(std::string_view typeName) {
    return dynamic_cast<T&>(addRegistered(typeName));
  }
  Component& addRegistered(std::string_view typeName);
  // Adds a component made elsewhere (the registry's factories use this).
  Component& attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // First live component of type T on this object.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // All live components of type T on this object.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First T on this object or its descendants, depth first; inactive ones are
  // skipped unless `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->object().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // First T on this object or its nearest ancestor that has one.
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->object() : nullptr)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // First live component whose registered type name is `typeName`.
  Component* getComponent(std::string_view typeName) const;

  // Slash-separated path of names from the scene root ("Car/Body").
  std::string path() const;
  // The transform's parent changed: activation follows the new parent.
  void parentChanged();

 private:
  friend class Engine;
  friend class Scene;
  void updateActiveInHierarchy(bool parentLive);
  const TypeInfo* registeredType(const std::type_info& type) const;

  Lifetime lifetime_;
  Engine& engine_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline LifeToken* lifeTokenOf(const Object& o) { return o.lifeToken(); }

}  // namespace skidpad
