// Animation start zones (Anim … Anim6): trigger volumes that keep an animator
// switched off until the player's car first drives in, then let it run on.
#pragma once

#include "core/animation/animator.h"
#include "core/object/component.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// The one implementation behind the six zone types.
class AnimationStartZone : public Component {
 public:
  // Holds the animated object still until the car arrives.
  void beforeFirstFrame() override;
  // The car ("Player") switches the animator on for good.
  void onTriggerEnter(Collider& other) override;

  template <class T>
  static void describe(TypeBuilder<T>& b) {
    // Private, but set in the scene.
    b.field("myAnimation", static_cast<Ref<Animator> T::*>(&AnimationStartZone::myAnimation));
  }

 private:
  Ref<Animator> myAnimation;
};

class Anim : public AnimationStartZone {};
class Anim2 : public AnimationStartZone {};
class Anim3 : public AnimationStartZone {};
class Anim4 : public AnimationStartZone {};
class Anim5 : public AnimationStartZone {};
class Anim6 : public AnimationStartZone {};

}  // namespace skidpad
