// Component: enabling, and the scheduling helpers that hand work to the engine.
#include "core/object/component.h"

#include "core/assert.h"
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Forwards a component's requests to its object and, through it, to the engine. Object::attach()
// sets the object pointer, so transform(), engine() and the scheduling calls must not be used
// before that, for instance in a constructor. Scheduled work is filed under the component, which
// lets cancelScheduled() name it by owner.
Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::typeName() const {
  static const std::string unnamed = "Component";
  return type_ ? type_->name : unnamed;
}

const void* Component::rowData(const std::type_info& rowType) const {
  // row() casts the returned pointer unchecked, so this exact type match is what makes that cast
  // valid.
  SKIDPAD_ASSERT(type_ && type_->rowType && *type_->rowType == rowType,
                 "the component's registered name carries no row of this kind");
  return type_->row.get();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so a change made outside a scene or under an inactive object is
  // kept without notifying the engine.
  if (object_ && object_->scene() && object_->activeInHierarchy()) engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && alive() && object_ && object_->activeInHierarchy(); }

void Component::schedule(float delay, std::function<void()> action) {
  engine().scheduler().add(*this, engine().clock().time, delay, 0, std::move(action));
}

void Component::scheduleRepeating(float delay, float interval, std::function<void()> action) {
  engine().scheduler().add(*this, engine().clock().time, delay, interval, std::move(action));
}

void Component::cancelScheduled() { engine().scheduler().cancel(*this); }

void Component::startSequence(Sequence sequence) {
  engine().scheduler().start(*this, engine().clock().time, std::move(sequence));
}

}  // namespace skidpad
