// time: the button animation starts from its beginning.
#include "effects/time.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void time::beforeFirstFrame() {
  if (Animation* a = anim.get()) a->setStateTime("Button", 0);
}

void time::describe(TypeBuilder<time>& b) { b.field("anim", &time::anim); }

}  // namespace skidpad
