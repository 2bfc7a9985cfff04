// Timed destroyers: a removal request for `item` each frame; the earliest one wins.
#include "effects/timed_destroyer.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void TimedDestroyer::onFrame() { NewMethod(); }

void TimedDestroyer::NewMethod() {
  Object* o = item.get();
  if (!o || requested_ == o) return;
  engine().destroy(*o, delay_);
  requested_ = item;
}

void TimedDestroyer::describe(TypeBuilder<TimedDestroyer>& b) { b.field("item", &TimedDestroyer::item); }

}  // namespace skidpad
