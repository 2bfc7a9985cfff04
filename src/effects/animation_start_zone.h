// Animation start zones (Anim … Anim6): trigger volumes that keep an animator
// switched off until the player's car first drives in, then let it run on.
#pragma once

#include "core/animation/animator.h"
#include "core/object/component.h"

#include <array>

namespace skidpad {

// One class under the six zone names (kAnimationStartZones).
class AnimationStartZone : public Component {
 public:
  // Holds the animated object still until the car arrives.
  void beforeFirstFrame() override;
  // The car ("Player") switches the animator on for good.
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<AnimationStartZone>& b);

 private:
  Ref<Animator> myAnimation;
};

inline constexpr std::array<const char*, 6> kAnimationStartZones{"Anim", "Anim2", "Anim3", "Anim4", "Anim5", "Anim6"};

}  // namespace skidpad
