// destroyAfter: a per-object countdown on the scaled frame step.
#include "effects/destroy_after.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void destroyAfter::onFrame() {
  timer = timer + engine().clock().deltaTime;
  if (destroyTime <= timer) engine().destroy(object());
}

void destroyAfter::describe(TypeBuilder<destroyAfter>& b) {
  b.field("destroyTime", &destroyAfter::destroyTime).state("timer", &destroyAfter::timer);
}

}  // namespace skidpad
