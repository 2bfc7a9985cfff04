// Animation start zones: animator off before the first frame, on when the car enters.
#include "effects/animation_start_zone.h"

#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void AnimationStartZone::beforeFirstFrame() {
  if (Animator* a = myAnimation.get()) a->setEnabled(false);
}

void AnimationStartZone::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (Animator* a = myAnimation.get()) a->setEnabled(true);
}

void AnimationStartZone::describe(TypeBuilder<AnimationStartZone>& b) {
  // Private, but set in the scene.
  b.field("myAnimation", &AnimationStartZone::myAnimation);
}

}  // namespace skidpad
