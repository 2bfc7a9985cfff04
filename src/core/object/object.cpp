// Object: activation and component attachment. Hooks run only for objects in
// a running scene; objects still being built by the scene loader stay silent.
#include "core/object/object.h"

#include "core/assert.h"

#include "core/engine/engine.h"
#include "core/registry/type_info.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Holds an object's components and its effective active state, which is its own flag combined with
// its ancestors' and cached in activeInHierarchy_. A change of flag or parent recomputes it and
// passes it down the transform tree. The engine is told of changes only while the object has a
// scene.
Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // All are marked dead before any member is destroyed, so a component's destructor already finds
  // its siblings not alive.
  lifetime_.markDead();
  for (auto& c : components_) c->lifetime_.markDead();
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_.parent();
  updateActiveInHierarchy(p ? p->object().activeInHierarchy_ : true);
}

void Object::parentChanged() {
  Transform* p = transform_.parent();
  updateActiveInHierarchy(p ? p->object().activeInHierarchy_ : true);
  if (scene_) engine_.objectReparented(*this);
}

void Object::updateActiveInHierarchy(bool parentLive) {
  bool live = parentLive && activeSelf_ && !destroying_;
  // An unchanged result leaves the children's input unchanged too, so the subtree is skipped:
  // activating an object under an inactive parent ends here.
  if (live == activeInHierarchy_) return;
  activeInHierarchy_ = live;
  if (scene_) engine_.objectActivationChanged(*this, live);
  for (Transform* c : transform_.children()) c->object().updateActiveInHierarchy(live);
}

Component& Object::attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type) {
  // Taken before the move below empties `c`; it stays valid because the vector owns pointers, not
  // the components themselves.
  Component& ref = *c;
  ref.object_ = this;
  ref.hooks_ = hooks;
  ref.type_ = type;
  // Most objects carry a few components: one allocation for them, not one per growth.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  // Comes last, so the engine receives a component that is already linked and listed.
  if (scene_) engine_.componentAttached(ref);
  return ref;
}

const TypeInfo* Object::registeredType(const std::type_info& type) const { return engine_.types().find(std::type_index(type)); }

Component& Object::addRegistered(std::string_view typeName) {
  const TypeInfo* type = engine_.types().find(typeName);
  SKIDPAD_ASSERT(type && type->create, "addRegistered names no registered, creatable type");
  return attach(type->create(), type->hooks, type);
}

Component* Object::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->alive() && c->type_ && c->type_->name == typeName) return c.get();
  return nullptr;
}

std::string Object::path() const {
  std::string p = name_;
  // Prepends each ancestor in turn, so a wheel under a body under a car gives "car/body/wheel".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
  return p;
}

}  // namespace skidpad
